#include "dialogs/WorkingCopySave.h"

#include "settings/Globals.h"
#include "platform/MessageService.h"
#include "project/Project.h"
#include "project/ProjectStore.h"
#include "project/WorkingCopy.h"

#include <QFileInfo>

bool SaveWorkingCopyReportingFailure(QWidget* parent)
{
    // After the project was closed its working copy is gone: nothing to save.
    if (!gvProjectOpen && !QFileInfo::exists(gvWorkingFileName))
        return true;
    // A working copy that already holds the project is left as it is, so a
    // window closed without an edit rewrites no file.
    ProjectDocument held;
    InitializeProjectDocument(held);
    if (LoadProject(held, gvWorkingFileName).loaded() && held == gvProject)
        return true;
    const SaveProjectResult saved = SaveCurrentProject();
    if (saved)
        return true;
    MsgBox(saved.error, MsgButtons::Ok, MsgIcon::Exclamation, QString(), 0, parent);
    return false;
}
