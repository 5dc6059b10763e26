/*
 * Finds the common folder in up to two steps: a recorded one is returned at once, otherwise a file
 * dialog asks the user for it. An accepted choice is passed on for recording before it is
 * returned. Cancelling and choosing an unsuitable file both end in the same message and an empty
 * text.
 */
#include "startup/CommonDirectory.h"

#include "platform/MessageService.h"
#include "settings/IniFunctions.h"
#include "values/FileHelpers.h"

namespace {

// The number shown when the user cancelled the dialog that locates the help
// file, the cancel code of the common file dialog.
constexpr int CancelErrorNumber = 32755;

} // namespace

QString GetCommonDirectory(QWidget* parent)
{
    const QString recorded = RecordedCommonDirectory();
    if (!recorded.isEmpty())
        return recorded;

    MsgBox(QStringLiteral("TALLIX encountered an error while trying to find\n"
                          "the directory on your hard disk where the Corvane Software\n"
                          "common files are located.  Please locate the file CORVANE.HLP in "
                          "the following dialog..."),
           MsgButtons::Ok, MsgIcon::Exclamation, QStringLiteral("Directory Not Found"), 0, parent);

    FileDialogRequest request;
    request.title = QStringLiteral("Locate CORVANE.HLP in the Corvane Common Directory");
    request.fileName = QStringLiteral("CORVANE.HLP");
    request.defaultSuffix = QStringLiteral("HLP");
    request.filter = QStringLiteral("Data File (*.HLP *.hlp)");
    const QString chosen = GetOpenFileName(request, parent);

    // Stays 0 when the chosen file does not exist or has another name; a cancelled dialog shows
    // 32755, so the closing message tells the two cases apart.
    int errorNumber = 0;
    if (chosen.isEmpty()) {
        errorNumber = CancelErrorNumber;
    } else if (FileExists(chosen) &&
               ExtractFileName(chosen).toUpper() == QLatin1String("CORVANE.HLP")) {
        // The name was compared in upper case, so "corvane.hlp" passes too; the folder is kept,
        // not the file.
        const QString folder = ParentPath(chosen);
        SaveCommonDirectory(folder);
        return folder;
    }

    MsgBox(QStringLiteral("The Corvane Software common directory was not found.  \n"
                          "Since Zazivara requires files in this directory, the program will have "
                          "to end: ") +
               QString::number(errorNumber),
           MsgButtons::Ok, MsgIcon::Exclamation, QStringLiteral("File Not Found"), 0, parent);
    return QString();
}
