/*
 * Lays a window's content out in a scrollable frame and keeps frame, bars and window size in step.
 * InstallViewPort fixes the content's size and builds the ViewPort, whose event filter then drives
 * the work: a resize of the window trims it and places frame and bars, a resize of the frame sets
 * the bars' ranges, and a bar's value moves the content. The sums are done in twips by free
 * functions that touch no widget, and the results are turned into pixels as widgets are placed.
 * Two flags keep the changes made here from starting the same handling again.
 */
#include "ui/ViewPort.h"

#include "ui/Twips.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFrame>
#include <QMdiSubWindow>
#include <QScrollBar>
#include <QWidget>

#include <algorithm>

namespace {
constexpr int kBar = 255;         // scroll bar thickness, twips
constexpr int kSetUpMargin = 10;  // added to the content on each axis by the set-up
constexpr int kBorderMargin = 11; // a centred frame gets a border from this margin on
} // namespace

// Inside 3000 x 2000 with content 2000 x 2500 gets the vertical bar alone: 2745 twips of width
// remain, the frame is 2000 x 2000, and its left is (2745 - 2000) / 2 = 372, which earns a border.
ViewScrollLayout ViewScrollBarsLayout(int W, int H, int w, int h)
{
    ViewScrollLayout layout;
    int fw = std::max(0, W - kBar);
    int fh = std::max(0, H - kBar);
    // Each axis is compared with the whole inside, before any bar takes its share, so the
    // thickness of one bar does not bring up the other.
    const bool wider = W < w;
    const bool taller = H < h;
    if (taller && !wider) {
        fh = H;
        layout.verticalBar = true;
    } else if (wider && !taller) {
        fw = W;
        layout.horizontalBar = true;
    } else if (wider && taller) {
        layout.horizontalBar = layout.verticalBar = layout.corner = true;
    } else {
        fw = w;
        fh = h;
    }
    fw = std::min(fw, w);
    fh = std::min(fh, h);
    const int availableWidth = W - (layout.verticalBar ? kBar : 0);
    const int availableHeight = H - (layout.horizontalBar ? kBar : 0);
    const int x = availableWidth > w ? (availableWidth - w) / 2 : 0;
    const int y = availableHeight > h ? (availableHeight - h) / 2 : 0;
    // A margin of 11 on either axis is enough for the border.
    layout.border = !(x < kBorderMargin && y < kBorderMargin);
    layout.frameLeft = x;
    layout.frameTop = y;
    layout.frameWidth = fw;
    layout.frameHeight = fh;
    return layout;
}

// A bar for one axis takes its room from the other, hence the crossed conditions. Inside 1500 x
// 3000 with content 2000 x 1000 needs a horizontal bar, so the height becomes 1000 + 255 = 1255
// while the width stays 1500.
InsideSize ShrunkInsideSize(int W, int H, int w, int h)
{
    const int neededHeight = h + (W < w ? kBar : 0);
    const int neededWidth = w + (H < h ? kBar : 0);
    return {std::min(neededWidth, W), std::min(neededHeight, H)};
}

// Frame 2000, content 2500 and offset 700 give a maximum of 500, a page of 501 and an offset
// pulled back to 500 with valueSet true. An offset within the range leaves valueSet false, and the
// caller then leaves the bar's value alone.
ViewScrollRange ViewScrollRangeFor(int frameSize, int contentSize, int offset)
{
    ViewScrollRange range;
    range.maximum = std::max(0, contentSize - frameSize);
    range.largeChange = frameSize / 4 + 1;
    range.offset = offset;
    if (range.maximum < offset) {
        range.offset = range.maximum;
        range.valueSet = true;
    }
    return range;
}

// The window becomes the parent of this object and of the frame, bars and corner, so they are
// deleted with it.
ViewPort::ViewPort(QWidget* form, QWidget* view) : QObject(form), m_form(form), m_view(view)
{
    setObjectName(QStringLiteral("ViewPortGuards"));
    m_viewPort = new QFrame(form);
    m_viewPort->setObjectName(QStringLiteral("View_Port"));
    m_viewPort->setFrameShape(QFrame::NoFrame);
    if (m_view->objectName().isEmpty())
        m_view->setObjectName(QStringLiteral("View"));
    // Changing the parent hides a widget, so the content has to be shown again afterwards.
    m_view->setParent(m_viewPort);
    m_view->move(0, 0);
    m_view->show();

    const auto bar = [form](Qt::Orientation orientation, const QString& name) {
        auto* scroll = new QScrollBar(orientation, form);
        scroll->setObjectName(name);
        scroll->setMinimum(0);
        scroll->setSingleStep(100); // the arrow step, twips
        scroll->hide();
        return scroll;
    };
    m_hscr = bar(Qt::Horizontal, QStringLiteral("View_Hscr"));
    m_vscr = bar(Qt::Vertical, QStringLiteral("View_Vscr"));
    m_corner = new QWidget(form);
    m_corner->setObjectName(QStringLiteral("View_Corner"));
    m_corner->setAutoFillBackground(true);
    m_corner->hide();

    // Dragging the thumb moves the content as it goes.
    connect(m_hscr, &QScrollBar::valueChanged, this, [this](int value) {
        // While ViewPortResized sets the ranges, it places the content itself at the end.
        // Otherwise the bar's value, in twips, is how far the content lies left of the frame's
        // inner edge.
        if (!m_scrolling)
            m_view->move(m_viewPort->contentsRect().left() - TwipsToPixelsX(value), m_view->y());
    });
    connect(m_vscr, &QScrollBar::valueChanged, this, [this](int value) {
        if (!m_scrolling)
            m_view->move(m_view->x(), m_viewPort->contentsRect().top() - TwipsToPixelsY(value));
    });
    m_viewPort->setGeometry(0, 0, m_view->width(), m_view->height());
    form->installEventFilter(this);
    m_viewPort->installEventFilter(this);
}

// Leaves the window's own size as it is; InitViewPort fits the window to the content.
ViewPort* InstallViewPort(QWidget* form, QWidget* content, int widthPx, int heightPx)
{
    content->setFixedSize(widthPx, heightPx);
    return new ViewPort(form, content);
}

ViewPort* ViewPort::of(QWidget* form)
{
    return form ? form->findChild<ViewPort*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

QWidget* ViewPort::frameWindow() const
{
    // Inside an MDI area the subwindow around the form carries the size and the window state, so
    // both are read and changed there.
    if (auto* frame = qobject_cast<QMdiSubWindow*>(m_form->parentWidget()))
        return frame;
    return m_form;
}

Qt::WindowStates ViewPort::windowState() const
{
    return frameWindow()->windowState();
}

void ViewPort::resizeInside(int widthPx, int heightPx)
{
    QWidget* frame = frameWindow();
    if (frame == m_form) {
        m_form->resize(widthPx, heightPx);
        return;
    }
    // A child window of the main window: its frame keeps its decoration.
    const QSize decoration = frame->size() - m_form->size();
    frame->resize(decoration + QSize(widthPx, heightPx));
}

void ViewPort::InitViewPort(bool guardResize)
{
    m_hscr->hide();
    m_vscr->hide();
    m_corner->hide();
    m_viewPort->setFrameShape(QFrame::NoFrame);
    m_view->move(0, 0);
    m_corner->resize(TwipsToPixelsX(kBar), TwipsToPixelsY(kBar));
    // A minimised or maximised window keeps its size; just the bars, border and content position
    // are reset.
    if (windowState() & (Qt::WindowMinimized | Qt::WindowMaximized))
        return;
    // The flag covers resize events that arrive during the call below. A hidden window gets its
    // resize event when it is shown, with the flag down again, and is laid out then.
    if (guardResize)
        m_resizing = true;
    resizeInside(m_view->width() + TwipsToPixelsX(kSetUpMargin),
                 m_view->height() + TwipsToPixelsY(kSetUpMargin));
    if (guardResize) {
        m_resizing = false;
        // A window already on the screen gets no further resize from being
        // shown: it is laid out for its new size here.
        if (m_form->isVisible())
            ResizeViewPort();
    }
}

// Trimming comes first because the bars are placed from the size it leaves. The flag keeps the
// trimming's own resize event from entering here again.
void ViewPort::ResizeViewPort()
{
    if (!(windowState() & (Qt::WindowMinimized | Qt::WindowMaximized))) {
        m_resizing = true;
        ShrinkFormToView();
        m_resizing = false;
    }
    if (!(windowState() & Qt::WindowMinimized))
        SetViewScrollBars();
}

void ViewPort::ResetToFullSize()
{
    // Unguarded, so a resize event raised by the set-up already runs the handling; the call after
    // it also covers a window whose size did not change.
    InitViewPort(false);
    ResizeViewPort();
}

void ViewPort::ShrinkFormToView()
{
    const int W = PixelsToTwipsX(m_form->width());
    const int H = PixelsToTwipsY(m_form->height());
    const InsideSize inside =
        ShrunkInsideSize(W, H, PixelsToTwipsX(m_view->width()), PixelsToTwipsY(m_view->height()));
    if (inside.width == W && inside.height == H)
        return;
    // An axis that needs no trimming passes its present pixel size and so goes through no
    // rounding.
    resizeInside(inside.width == W ? m_form->width() : TwipsToPixelsX(inside.width),
                 inside.height == H ? m_form->height() : TwipsToPixelsY(inside.height));
}

void ViewPort::SetViewScrollBars()
{
    const int Wpx = m_form->width();
    const int Hpx = m_form->height();
    const ViewScrollLayout layout =
        ViewScrollBarsLayout(PixelsToTwipsX(Wpx), PixelsToTwipsY(Hpx),
                             PixelsToTwipsX(m_view->width()), PixelsToTwipsY(m_view->height()));
    const int barW = TwipsToPixelsX(kBar);
    const int barH = TwipsToPixelsY(kBar);
    // Everything is hidden first, so bars from an earlier layout do not stay when the new one
    // needs fewer.
    m_hscr->hide();
    m_vscr->hide();
    m_corner->hide();
    if (layout.verticalBar && !layout.horizontalBar) {
        m_vscr->setGeometry(std::max(0, Wpx - barW), 0, barW, Hpx);
        m_vscr->show();
    } else if (layout.horizontalBar && !layout.verticalBar) {
        m_hscr->setGeometry(0, std::max(0, Hpx - barH), Wpx, barH);
        m_hscr->show();
    } else if (layout.horizontalBar && layout.verticalBar) {
        // With both bars, each stops short by the other's thickness, and the corner box fills the
        // square left between them.
        const int fw = std::max(0, Wpx - barW);
        const int fh = std::max(0, Hpx - barH);
        m_hscr->setGeometry(0, fh, fw, barH);
        m_vscr->setGeometry(fw, 0, barW, fh);
        m_corner->move(fw, fh);
        m_hscr->show();
        m_vscr->show();
        m_corner->show();
        m_corner->raise();
    }
    // The frame in pixels, never larger than the content or the inside.
    const int frameWidth = std::min({TwipsToPixelsX(layout.frameWidth), m_view->width(), Wpx});
    const int frameHeight = std::min({TwipsToPixelsY(layout.frameHeight), m_view->height(), Hpx});
    QRect frame(TwipsToPixelsX(layout.frameLeft), TwipsToPixelsY(layout.frameTop), frameWidth,
                frameHeight);
    if (layout.border) {
        // The line is drawn around the content, in the margin that earned it.
        m_viewPort->setFrameShape(QFrame::Box);
        m_viewPort->setLineWidth(1);
        // The box line takes one pixel on each side, so growing the frame by as much keeps its
        // inner area at the size worked out above: 400 pixels become 402 with 400 inside.
        frame.adjust(-1, -1, 1, 1);
    } else {
        m_viewPort->setFrameShape(QFrame::NoFrame);
    }
    // Compared before the frame is placed, since afterwards the sizes would match.
    const bool resized = m_viewPort->size() != frame.size();
    m_viewPort->setGeometry(frame);
    m_hscr->raise();
    m_vscr->raise();
    m_corner->raise();
    // Placing the frame at a new size raises its resize event, which sets the
    // ranges; a frame that kept its size keeps them.
    if (!resized || !m_viewPort->isVisible())
        ViewPortResized();
}

// The offset is taken from where the content lies, not from the bar. At 96 DPI, content 20 pixels
// left of the inner edge is at offset 300; if the new maximum is 200, the bar is set to 200 and
// the content moves to 13 pixels.
void ViewPort::ViewPortResized()
{
    const QRect inside = m_viewPort->contentsRect();
    const ViewScrollRange horizontal =
        ViewScrollRangeFor(PixelsToTwipsX(inside.width()), PixelsToTwipsX(m_view->width()),
                           PixelsToTwipsX(inside.left() - m_view->x()));
    const ViewScrollRange vertical =
        ViewScrollRangeFor(PixelsToTwipsY(inside.height()), PixelsToTwipsY(m_view->height()),
                           PixelsToTwipsY(inside.top() - m_view->y()));
    // Lowering a maximum below the bar's value changes that value and emits valueChanged, which
    // would move the content before both ranges are set.
    m_scrolling = true;
    m_hscr->setMaximum(horizontal.maximum);
    m_hscr->setPageStep(horizontal.largeChange);
    if (horizontal.valueSet)
        m_hscr->setValue(horizontal.offset);
    m_vscr->setMaximum(vertical.maximum);
    m_vscr->setPageStep(vertical.largeChange);
    if (vertical.valueSet)
        m_vscr->setValue(vertical.offset);
    m_scrolling = false;
    m_view->move(inside.left() - TwipsToPixelsX(horizontal.offset),
                 inside.top() - TwipsToPixelsY(vertical.offset));
}

// Resize events are acted on and still passed on to the widget. The frame's are handled even while
// m_resizing is set, because its ranges must follow its size.
bool ViewPort::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_form && event->type() == QEvent::Resize && !m_resizing)
        ResizeViewPort();
    else if (watched == m_viewPort && event->type() == QEvent::Resize)
        ViewPortResized();
    else if (watched == m_viewPort && event->type() == QEvent::Wheel) {
        // The wheel turns the bar that is shown, as it does over any list.
        QScrollBar* bar = m_vscr->isVisible() ? m_vscr : m_hscr->isVisible() ? m_hscr : nullptr;
        // The vertical bar is preferred when both are shown. A wheel event handed to a bar ends
        // here; with no bar shown it takes its usual way.
        if (bar) {
            QCoreApplication::sendEvent(bar, event);
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}
