#include "dialogs/WorkingCopySave.h"

#include "settings/Globals.h"
#include "platform/MessageService.h"
#include "project/WorkingCopy.h"

bool SaveWorkingCopyReportingFailure(QWidget* parent)
{
    const SaveProjectResult saved = SaveCurrentProject();
    if (saved)
        return true;
    gvProjectChanged = true;
    MsgBox(saved.error, MsgButtons::Ok, MsgIcon::Exclamation, QString(), 0, parent);
    return false;
}
