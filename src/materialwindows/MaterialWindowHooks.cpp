#include "materialwindows/MaterialWindowHooks.h"

#include "platform/MessageService.h"

#include <QWidget>

MaterialWindowHooks& MaterialHooks()
{
    static MaterialWindowHooks hooks;
    return hooks;
}

void ShowMaterialWindow(QWidget* window)
{
    if (!window)
        return;
    if (MaterialHooks().showChild) {
        MaterialHooks().showChild(window);
        return;
    }
    window->show();
    window->raise();
    window->activateWindow();
}

void RunMaterialHook(const std::function<void()>& hook, QWidget* parent)
{
    if (hook) {
        hook();
        return;
    }
    MsgBox(QStringLiteral("This option is not yet available in this program."), MsgButtons::Ok,
           MsgIcon::Information, QString(), 0, parent);
}
