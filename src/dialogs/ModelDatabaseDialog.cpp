/*
 * Fills one open-file request, starting in the shared browse folder and filtered to .mdb files,
 * and returns the dialog's result unchanged.
 */
#include "dialogs/ModelDatabaseDialog.h"

#include "settings/Globals.h"
#include "platform/MessageService.h"

QString ChooseModelDatabaseFile(QWidget* parent, const QString& title)
{
    FileDialogRequest request;
    request.title = title;
    request.directory = gvModelDatabaseBrowseDirectory;
    request.fileName = QStringLiteral("*.mdb");
    request.filter = QStringLiteral("TALLIX Database (*.mdb *.MDB)");
    return GetOpenFileName(request, parent);
}
