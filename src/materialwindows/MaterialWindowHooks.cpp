/*
 * Shows, hides and tests the material windows and gives messages that several screens can share.
 * The hooks are one object for the whole program: a hook that is set takes over its action, an
 * empty one leaves the plain Qt calls or a message. Hiding and testing work on the same widget,
 * the frame around the window when there is one.
 */
#include "materialwindows/MaterialWindowHooks.h"

#include "materials/MaterialDatabase.h"
#include "platform/MessageService.h"

#include <QMdiSubWindow>
#include <QWidget>

namespace {
// The window as the user sees it: its frame in the main window, or itself.
QWidget* frameOf(QWidget* window)
{
    // A window without a parent is fine here: qobject_cast gives null for null, and the window
    // itself is returned.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(window->parentWidget()))
        return sub;
    return window;
}
} // namespace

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

void HideMaterialWindow(QWidget* window)
{
    if (!window)
        return;
    frameOf(window)->hide();
}

bool IsMaterialWindowHidden(const QWidget* window)
{
    // isVisible() needs all ancestors visible as well, so a window also counts as hidden while the
    // main window around it is; a null window counts as not hidden.
    return window && !frameOf(const_cast<QWidget*>(window))->isVisible();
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

bool RefuseWhileMaterialDatabaseInUse(QWidget* parent)
{
    if (!gvMaterialDatabaseInUse)
        return false;
    MsgBox(QStringLiteral("You will not be able to open the Materials database, as it is already "
                          "open in another screen.  You can only open the database to edit or "
                          "open the database to select from, but not both at the same time."),
           MsgButtons::Ok, MsgIcon::Exclamation, QStringLiteral("Database already open elsewhere"),
           0, parent);
    return true;
}

std::optional<QStringList> ReadCategoriesSayingWhyNot(const QString& path, bool edited,
                                                      QWidget* parent)
{
    QStringList categories;
    QString error;
    if (ReadMaterialCategories(path, categories, &error))
        return categories;
    MsgBox(UnreadableCategoriesMessage(path, error, edited), MsgButtons::Ok, MsgIcon::Exclamation,
           QString(), 0, parent);
    return std::nullopt;
}
