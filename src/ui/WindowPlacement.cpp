/*
 * Works out where windows go and applies the result to Qt widgets. The arithmetic sits in
 * functions that take plain numbers; the widget functions gather screen and window geometry, call
 * them, then move or resize the form. Centring runs in pixels, while stored placements and placing
 * beside a control run in twips and are converted at the widget. The taskbar is deduced from the
 * primary screen's full and available areas: these give a rectangle, the rectangle an edge, and
 * the edge a thickness. Saving and restoring pick their target widget alike and share the key
 * names.
 */
#include "ui/WindowPlacement.h"

#include "settings/INIFileHandler.h"
#include "ui/Twips.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace {
// These key names are the format of the stored section: reader and writer share them, and renaming
// one orphans the values already saved under it.
const QString kLeft = QStringLiteral("Left");
const QString kTop = QStringLiteral("Top");
const QString kWidth = QStringLiteral("Width");
const QString kHeight = QStringLiteral("Height");
const QString kWindowState = QStringLiteral("WindowState");

// Margins that keep a pop-up window off the screen's edges.
constexpr int kEdgeMargin = 100;
// Both margins count twips, the unit PlacementNearControl is fed: at 15 twips a pixel this one is
// 20 pixels.
constexpr int kRightMargin = 300;

QMdiSubWindow* mdiSubWindowOf(QWidget* form)
{
    // A null result, for a null form, no parent or a parent of another type, makes the callers
    // treat the form as a window of its own.
    return form ? qobject_cast<QMdiSubWindow*>(form->parentWidget()) : nullptr;
}

int stateOf(const QWidget* form)
{
    const Qt::WindowStates state = form->windowState();
    // Minimised is tested first because Qt can hold both flags at once: a maximised window that
    // was then minimised gives 1.
    if (state & Qt::WindowMinimized)
        return 1;
    if (state & Qt::WindowMaximized)
        return 2;
    return 0;
}

QRect screenPixels()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Without a primary screen this falls back to the size currentTaskbarRect assumes, so the two
    // still agree.
    return screen ? screen->geometry() : QRect(0, 0, 1024, 768);
}

PixelRect currentTaskbarRect()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return TaskbarRectFromScreen(1024, 768, 0, 0, 1023, 767);
    const QRect full = screen->geometry();
    // Both geometries are in desktop coordinates; the shift makes the available area relative to
    // the screen's own corner, as TaskbarRectFromScreen compares it with 0 and with the screen's
    // size.
    const QRect available = screen->availableGeometry().translated(-full.topLeft());
    // QRect's right and bottom are the last column and row inside it, so a fully available
    // 1920-pixel screen gives a right of 1919.
    return TaskbarRectFromScreen(full.width(), full.height(), available.left(), available.top(),
                                 available.right(), available.bottom());
}
} // namespace

WindowPlacementValues CheckedWindowPlacement(const WindowPlacementValues& stored, int screenWidth,
                                             int screenHeight)
{
    WindowPlacementValues result = stored;
    // Each field is judged by itself, in the unit of the screen size passed in; position and size
    // are not added together.
    if (result.left < 0 || result.left > screenWidth)
        result.left = 0;
    if (result.top < 0 || result.top > screenHeight)
        result.top = 0;
    if (result.width <= 0 || result.width > screenWidth)
        result.width = screenWidth;
    if (result.height <= 0 || result.height > screenHeight)
        result.height = screenHeight;
    if (result.windowState < 0 || result.windowState > 2)
        result.windowState = 0;
    return result;
}

WindowPlacementValues ReadWindowPlacement(const INIFileHandler& ini, const QString& section,
                                          int screenWidth, int screenHeight)
{
    // Read 32 bits wide: a screen wider than 2184 pixels at 15 twips a pixel
    // does not fit the 16-bit settings integer.
    WindowPlacementValues stored;
    // The screen size must be in twips here, like the stored values, since it supplies the size
    // defaults as well as the limits.
    stored.left = ini.MyGetAppProfileLong(section, kLeft, 0);
    stored.top = ini.MyGetAppProfileLong(section, kTop, 0);
    stored.width = ini.MyGetAppProfileLong(section, kWidth, screenWidth / 2);
    stored.height = ini.MyGetAppProfileLong(section, kHeight, screenHeight / 2);
    stored.windowState = ini.MyGetAppProfileLong(section, kWindowState, 0);
    return CheckedWindowPlacement(stored, screenWidth, screenHeight);
}

bool WindowPlacementStored(const INIFileHandler& ini, const QString& section)
{
    // This key is the one to test because WriteWindowPlacement writes it in every state, the four
    // bounds only in the normal one. A key that is present but blank counts as nothing stored.
    return !ini.MyGetAppProfileString(section, kWindowState, QString()).trimmed().isEmpty();
}

void WriteWindowPlacement(INIFileHandler& ini, const QString& section,
                          const WindowPlacementValues& placement)
{
    if (placement.windowState == 0) {
        ini.MyWriteAppProfileString(section, kLeft, QString::number(placement.left));
        ini.MyWriteAppProfileString(section, kTop, QString::number(placement.top));
        ini.MyWriteAppProfileString(section, kWidth, QString::number(placement.width));
        ini.MyWriteAppProfileString(section, kHeight, QString::number(placement.height));
    }
    ini.MyWriteAppProfileString(section, kWindowState, QString::number(placement.windowState));
}

int TaskbarEdgeOf(const PixelRect& taskbar, int screenWidthPx, int screenHeightPx)
{
    // The tests are strict and rely on the rectangle passing the screen's edges. On 1920 by 1080,
    // {-2, 1040, 1922, 1082} is a bottom taskbar, while {-2, -2, 60, 1082} fails the first three
    // tests and is a left one.
    if (taskbar.top > 0 && taskbar.bottom > screenHeightPx)
        return TaskbarBottom;
    if (taskbar.top < 0 && taskbar.bottom < screenHeightPx)
        return TaskbarTop;
    if (taskbar.right > screenWidthPx && taskbar.left > 0)
        return TaskbarRight;
    if (taskbar.left < 0 && taskbar.right < screenWidthPx)
        return TaskbarLeft;
    return TaskbarBottom;
}

int TaskbarThicknessOf(const PixelRect& taskbar, int screenWidthPx, int screenHeightPx,
                       double twipsPerPixelX, double twipsPerPixelY)
{
    double thickness = 0;
    switch (TaskbarEdgeOf(taskbar, screenWidthPx, screenHeightPx)) {
    case TaskbarBottom:
        // Measured from the taskbar's inner side to the screen's edge, so the overshoot is not
        // counted: a top of 1040 on 1080 rows is 40 pixels, or 600 twips at 15 a pixel.
        thickness = (screenHeightPx - taskbar.top) * twipsPerPixelY;
        break;
    case TaskbarTop:
        thickness = taskbar.bottom * twipsPerPixelY;
        break;
    case TaskbarLeft:
        thickness = taskbar.right * twipsPerPixelX;
        break;
    case TaskbarRight:
        thickness = (screenWidthPx - taskbar.left) * twipsPerPixelX;
        break;
    }
    return int(std::lround(thickness));
}

WindowPosition CenteredPosition(int areaWidth, int areaHeight, int formWidth, int formHeight)
{
    WindowPosition position;
    // A form of 800 in an area of 1920 starts at 560. A form as large as the area or larger keeps
    // the 0 the struct starts with, so its top-left corner stays in view.
    if (formWidth < areaWidth)
        position.left = (areaWidth - formWidth) / 2;
    if (formHeight < areaHeight)
        position.top = (areaHeight - formHeight) / 2;
    return position;
}

WindowPosition CenteredOverPosition(int screenWidth, int screenHeight, int ownerLeft, int ownerTop,
                                    int ownerWidth, int ownerHeight, int formWidth, int formHeight)
{
    WindowPosition position;
    // A form wider than its owner sticks out equally on both sides: owner at 500 and 400 wide,
    // form 600 wide, gives 500 - 100 = 400.
    position.left = ownerLeft + (ownerWidth - formWidth) / 2;
    position.top = ownerTop + (ownerHeight - formHeight) / 2;
    if (position.left + formWidth - 1 > screenWidth)
        position.left = screenWidth - formWidth + 1;
    if (position.top + formHeight - 1 > screenHeight)
        position.top = screenHeight - formHeight + 1;
    // Clamping to 0 has to come after the right and bottom limits, which turn negative for a form
    // larger than the screen: 2000 wide on 1920 gives -79, then 0.
    position.left = std::max(position.left, 0);
    position.top = std::max(position.top, 0);
    return position;
}

NearControlPlacement PlacementNearControl(int screenWidth, int screenHeight, int taskbarEdge,
                                          int taskbarThickness, int controlLeft, int controlBottom,
                                          int controlHeight, int formWidth, int formHeight)
{
    const int bottomReserve = taskbarEdge == TaskbarBottom ? taskbarThickness : 0;
    const int topReserve = taskbarEdge == TaskbarTop ? taskbarThickness : 0;
    const int rightReserve = taskbarEdge == TaskbarRight ? taskbarThickness : 0;

    // With a screen height of 16200, a bottom taskbar of 600 and a control 300 high ending at
    // 12000, there is 3500 below and 11600 above.
    const int spaceBelow = screenHeight - controlBottom - kEdgeMargin - bottomReserve;
    const int spaceAbove = controlBottom - controlHeight - kEdgeMargin - topReserve;

    NearControlPlacement placement;
    placement.top = controlBottom;
    // In that example a form 5000 high would end at 17000, past 15500, so it goes above the
    // control, at 12000 - 5000 - 300 = 6700, with its height unchanged.
    if (screenHeight - kEdgeMargin - bottomReserve - topReserve < controlBottom + formHeight) {
        if (spaceAbove > spaceBelow) {
            placement.top = controlBottom - formHeight - controlHeight;
            // A form 12000 high would start at -300 there, so it starts at 100 with a height of
            // 11600 and ends at 11700, exactly the control's top edge.
            if (placement.top < kEdgeMargin) {
                placement.top = topReserve + kEdgeMargin;
                placement.height = spaceAbove;
            }
        } else {
            // The top stays at the control's bottom edge; only the height gives way.
            placement.height = spaceBelow;
        }
    }
    // A control almost as tall as the screen leaves no room: keep the form's
    // own height rather than giving it none.
    if (placement.height && *placement.height <= 0)
        placement.height.reset();

    // On a screen 28800 wide, a form 6000 wide beside a control at 25000 would need 31300, so it
    // moves left to 22500, less the thickness of a right-hand taskbar.
    if (controlLeft + formWidth + kRightMargin > screenWidth)
        placement.left = screenWidth - formWidth - kRightMargin - rightReserve;
    else
        placement.left = controlLeft;
    placement.left = std::max(placement.left, 0);
    return placement;
}

PixelRect TaskbarRectFromScreen(int screenWidthPx, int screenHeightPx, int availableLeft,
                                int availableTop, int availableRight, int availableBottom)
{
    const int w = screenWidthPx;
    const int h = screenHeightPx;
    // The order decides when several edges are reserved: top wins over left, left over right,
    // right over bottom. The 2 pixels added outside the screen are what TaskbarEdgeOf's strict
    // comparisons need.
    if (availableTop > 0)
        return {-2, -2, w + 2, availableTop};
    if (availableLeft > 0)
        return {-2, -2, availableLeft, h + 2};
    // The available right is inclusive, so the taskbar begins one column further: 1859 on a 1920
    // screen gives a left of 1860 and a thickness of 60.
    if (availableRight < w - 1)
        return {availableRight + 1, -2, w + 2, h + 2};
    if (availableBottom < h - 1)
        return {-2, availableBottom + 1, w + 2, h + 2};
    // Nothing is reserved: a top equal to the screen's height makes TaskbarThicknessOf return 0.
    return {-2, h, w + 2, h + 2};
}

QWidget* FindMainWindow()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == QStringLiteral("frmMDI"))
            return widget;
    }
    return nullptr;
}

void CenterForm(QWidget* form)
{
    if (!form)
        return;
    if (QMdiSubWindow* sub = mdiSubWindowOf(form)) {
        // A subwindow's position is relative to the widget that holds it, so the viewport is
        // measured, not the screen, and no screen offset is added to the move.
        QWidget* area = sub->mdiArea() ? sub->mdiArea()->viewport() : sub->parentWidget();
        if (!area)
            return;
        const WindowPosition p =
            CenteredPosition(area->width(), area->height(), sub->width(), sub->height());
        sub->move(p.left, p.top);
        return;
    }
    const QRect screen = screenPixels();
    // The frame is included because move() places a window by its frame's corner.
    const QSize size = form->frameGeometry().size();
    const WindowPosition p =
        CenteredPosition(screen.width(), screen.height(), size.width(), size.height());
    form->move(screen.left() + p.left, screen.top() + p.top);
}

void CenterFormOver(QWidget* form, QWidget* owner)
{
    if (!form)
        return;
    // An MDI child moves in its area's coordinates, so a position worked out on the screen would
    // not fit it; it is centred in its area instead.
    if (!owner || mdiSubWindowOf(form)) {
        CenterForm(form);
        return;
    }
    QWidget* ownerWindow = owner->window();
    const QRect screen = screenPixels();
    const QRect ownerRect = ownerWindow->frameGeometry();
    const QSize size = form->frameGeometry().size();
    // The owner's corner is made relative to the screen for the calculation, and the screen's
    // corner is added back in the move.
    const WindowPosition p =
        CenteredOverPosition(screen.width(), screen.height(), ownerRect.left() - screen.left(),
                             ownerRect.top() - screen.top(), ownerRect.width(), ownerRect.height(),
                             size.width(), size.height());
    form->move(screen.left() + p.left, screen.top() + p.top);
}

int GetTaskbarEdge()
{
    const QRect screen = screenPixels();
    return TaskbarEdgeOf(currentTaskbarRect(), screen.width(), screen.height());
}

int GetTaskbarThickness()
{
    const QRect screen = screenPixels();
    return TaskbarThicknessOf(currentTaskbarRect(), screen.width(), screen.height(),
                              TwipsPerPixelX(), TwipsPerPixelY());
}

void PositionFormNearControl(QWidget* form, QWidget* control)
{
    if (!form || !control)
        return;
    const QRect screen = screenPixels();
    const QPoint controlTopLeft = control->mapToGlobal(QPoint(0, 0)) - screen.topLeft();
    const int controlLeft = PixelsToTwipsX(controlTopLeft.x());
    // Top plus height, the first row below the control, is where a form placed below it starts.
    const int controlBottom = PixelsToTwipsY(controlTopLeft.y() + control->height());
    const int controlHeight = PixelsToTwipsY(control->height());
    const NearControlPlacement placement = PlacementNearControl(
        ScreenWidthTwips(), ScreenHeightTwips(), GetTaskbarEdge(), GetTaskbarThickness(),
        controlLeft, controlBottom, controlHeight, PixelsToTwipsX(form->frameGeometry().width()),
        PixelsToTwipsY(form->frameGeometry().height()));
    // The lower limit of 1 keeps a height of a few twips from ending as a window of no height.
    if (placement.height)
        form->resize(form->width(), std::max(1, TwipsToPixelsY(*placement.height)));
    form->move(screen.left() + TwipsToPixelsX(placement.left),
               screen.top() + TwipsToPixelsY(placement.top));
}

void RestoreWindowPlacement(QWidget* form, const QString& section, bool positionOnly)
{
    if (!form || section.isEmpty())
        return;
    const WindowPlacementValues placement =
        ReadWindowPlacement(gvIniFileHandler(), section, ScreenWidthTwips(), ScreenHeightTwips());
    // For an MDI child the subwindow around the form carries position, size and state, so it is
    // the one restored; SaveWindowPlacement reads from the same widget.
    QWidget* target = mdiSubWindowOf(form) ? form->parentWidget() : form;
    // move() and resize() mirror the pos() and size that were saved: the position includes the
    // frame, the size does not.
    target->move(TwipsToPixelsX(placement.left), TwipsToPixelsY(placement.top));
    if (!positionOnly)
        target->resize(TwipsToPixelsX(placement.width), TwipsToPixelsY(placement.height));
    // The state comes after the bounds, so a window restored as maximised has them to return to.
    // Only these two flags are replaced; others, such as full screen, stay as they are.
    Qt::WindowStates state = target->windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized);
    if (placement.windowState == 1)
        state |= Qt::WindowMinimized;
    else if (placement.windowState == 2)
        state |= Qt::WindowMaximized;
    target->setWindowState(state);
}

void ShowFirstStartMaximised(QWidget* window)
{
    if (!window)
        return;
    // With no screen to ask, the window keeps its bounds and is just maximised.
    if (const QScreen* screen = window->screen())
        window->setGeometry(screen->availableGeometry());
    window->setWindowState((window->windowState() & ~Qt::WindowMinimized) | Qt::WindowMaximized);
}

void SaveWindowPlacement(QWidget* form, const QString& section)
{
    if (!form || section.isEmpty())
        return;
    const QWidget* target = mdiSubWindowOf(form) ? form->parentWidget() : form;
    WindowPlacementValues placement;
    placement.windowState = stateOf(target);
    // Minimised or maximised bounds are not collected: WriteWindowPlacement skips the four keys in
    // those states, so the zeros left here do not reach the file.
    if (placement.windowState == 0) {
        placement.left = PixelsToTwipsX(target->pos().x());
        placement.top = PixelsToTwipsY(target->pos().y());
        placement.width = PixelsToTwipsX(target->width());
        placement.height = PixelsToTwipsY(target->height());
    }
    WriteWindowPlacement(gvIniFileHandler(), section, placement);
}
