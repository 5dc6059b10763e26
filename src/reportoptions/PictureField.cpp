/*
 * Lets the user pick a picture file and draws a named picture into a label, leaving the label
 * alone when nothing can be shown.
 */
#include "reportoptions/PictureField.h"

#include "platform/LogoPicture.h"
#include "platform/MessageService.h"
#include "settings/Globals.h"
#include "values/FileHelpers.h"
#include "values/MessageText.h"

#include <QLabel>
#include <QPixmap>

QString BrowsePictureFile(QWidget* parent)
{
    FileDialogRequest request;
    request.directory = gvProgramDirectory;
    request.filter = QStringLiteral("Picture Files (*.bmp *.wmf *.emf *.dib *.ico *.gif *.jpg "
                                    "*.png *.BMP *.WMF *.EMF *.DIB *.ICO *.GIF *.JPG *.PNG)");
    const QString chosen = GetOpenFileName(request, parent);
    // A name that is no existing file gives the same empty result as Cancel, so callers need one
    // test.
    return !chosen.isEmpty() && FileExists(chosen) ? chosen : QString();
}

void ShowPictureFile(QLabel* box, const QString& name, bool quiet, QWidget* parent)
{
    const QString file = ExistingPictureFile(name.trimmed());
    if (file.isEmpty())
        return;
    const QImage image = LoadPictureFile(file);
    if (image.isNull()) {
        if (!quiet)
            MsgBox(QStringLiteral("The picture %1 cannot be read.").arg(QuotedName(file)),
                   MsgButtons::Ok, MsgIcon::Exclamation, QString(), 0, parent);
        return;
    }
    // The aspect ratio is kept: in a box of 104 by 104, a 200 by 100 picture is drawn 100 by 50.
    box->setPixmap(QPixmap::fromImage(image).scaled(box->size() - QSize(4, 4), Qt::KeepAspectRatio,
                                                    Qt::SmoothTransformation));
}
