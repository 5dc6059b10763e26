#include "settings/IniFunctions.h"

#include "values/FileHelpers.h"
#include "settings/Globals.h"
#include "settings/INIFileHandler.h"
#include "platform/MessageService.h"

namespace {

// The number shown when the user cancelled the dialog that locates the help
// file, the cancel code of the common file dialog.
constexpr int CancelErrorNumber = 32755;

QString recordedFolder(const QString& key)
{
    const QString folder = ReadIniString(CorvaneSoftwareSection(), key, WinIniFileName());
    if (!folder.isEmpty() && DirExists(folder))
        return folder;
    return QString();
}

bool isBlank(const QString& text)
{
    for (const QChar c : text) {
        if (c != QLatin1Char(' '))
            return false;
    }
    return true;
}

} // namespace

QString CorvaneSoftwareSection()
{
    return QStringLiteral("Corvane Software");
}

QString WinIniFileName()
{
    return AddBackslash(WindowsDirectory()) + QStringLiteral("WIN.INI");
}

QString GetCommonDirectory(QWidget* parent)
{
    const QString recorded = recordedFolder(QStringLiteral("CommonDirectory"));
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

    int errorNumber = 0;
    if (chosen.isEmpty()) {
        errorNumber = CancelErrorNumber;
    } else if (FileExists(chosen) &&
               ExtractFileName(chosen).toUpper() == QLatin1String("CORVANE.HLP")) {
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

QString GetOmberlyDirectory()
{
    return recordedFolder(QStringLiteral("OMBERLYDirectory"));
}

QString GetBrantelDirectory()
{
    return recordedFolder(QStringLiteral("BRANTELDirectory"));
}

QString GetHalvornDirectory()
{
    return recordedFolder(QStringLiteral("HALVORNDirectory"));
}

bool SaveCommonDirectory(const QString& folder, ReplacementBatch* batch)
{
    // Written under this spelling; the section name matches the existing
    // "Corvane Software" section regardless of case.
    INIFileHandler winIni(WinIniFileName());
    return winIni.MyWriteAppProfileStrings(QStringLiteral("Corvane SoftWare"),
                                           {{QStringLiteral("CommonDirectory"), folder}}, batch);
}

QString ReadIniString(const QString& section, const QString& key, const QString& fileName)
{
    const INIFileHandler ini(fileName);
    return ini.MyGetAppProfileString(section, key, QString()).left(254);
}

QString AppendWithSeparator(const QString& text, const QString& item)
{
    if (!isBlank(text) && !text.endsWith(QLatin1String("; ")) && !isBlank(item))
        return text + QStringLiteral("; ") + item;
    return text + item;
}

QString DefaultEquipmentDatabase()
{
    const QString stored = ReadIniString(CorvaneSoftwareSection(),
                                         QStringLiteral("DefaultManufacturer"), WinIniFileName())
                               .trimmed();
    if (!stored.isEmpty())
        return stored;
    // A path is kept whole.
    return (gvCommonDirectory + QStringLiteral("Frostel.mdb")).trimmed();
}
