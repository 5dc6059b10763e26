#include "ui/ViewPort.h"

#include "ui/Twips.h"

#include <QEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QWidget>

#include <algorithm>

namespace {
constexpr int kBar = 255;         // scroll bar thickness, twips
constexpr int kSetUpMargin = 10;  // added to the content on each axis by the set-up
constexpr int kBorderMargin = 11; // a centred frame gets a border from this margin on
} // namespace

ViewScrollLayout ViewScrollBarsLayout(int W, int H, int w, int h)
{
    ViewScrollLayout layout;
    int fw = std::max(0, W - kBar);
    int fh = std::max(0, H - kBar);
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
    layout.border = !(x < kBorderMargin && y < kBorderMargin);
    layout.frameLeft = x;
    layout.frameTop = y;
    layout.frameWidth = fw;
    layout.frameHeight = fh;
    return layout;
}

InsideSize ShrunkInsideSize(int W, int H, int w, int h)
{
    const int neededHeight = h + (W < w ? kBar : 0);
    const int neededWidth = w + (H < h ? kBar : 0);
    return {std::min(neededWidth, W), std::min(neededHeight, H)};
}

ViewPort::ViewPort(QWidget* form, QWidget* view) : QObject(form), m_form(form), m_view(view)
{
    m_viewPort = new QScrollArea(form);
    m_viewPort->setObjectName(QStringLiteral("View_Port"));
    if (m_view->objectName().isEmpty())
        m_view->setObjectName(QStringLiteral("View"));
    m_viewPort->setWidget(m_view);
    m_viewPort->setWidgetResizable(false);
    m_viewPort->setAlignment(Qt::AlignCenter);
    m_viewPort->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_viewPort->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_viewPort->horizontalScrollBar()->setSingleStep(TwipsToPixelsX(100));
    m_viewPort->verticalScrollBar()->setSingleStep(TwipsToPixelsY(100));
    m_viewPort->setFrameShape(QFrame::NoFrame);
    m_viewPort->setGeometry(form->rect());
    form->installEventFilter(this);
}

void ViewPort::InitViewPort()
{
    m_viewPort->horizontalScrollBar()->setValue(0);
    m_viewPort->verticalScrollBar()->setValue(0);
    m_viewPort->setFrameShape(QFrame::NoFrame);
    if (m_form->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized))
        return;
    m_resizing = true;
    m_form->resize(m_view->width() + TwipsToPixelsX(kSetUpMargin),
                   m_view->height() + TwipsToPixelsY(kSetUpMargin));
    m_resizing = false;
    // The guarded resize did not reach the resize handling: the scroll area
    // takes the window's new inside here.
    m_viewPort->setGeometry(m_form->rect());
}

void ViewPort::ResizeViewPort()
{
    if (!(m_form->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized))) {
        m_resizing = true;
        ShrinkFormToView();
        m_resizing = false;
    }
    if (!(m_form->windowState() & Qt::WindowMinimized))
        SetViewScrollBars();
}

void ViewPort::ShrinkFormToView()
{
    const int W = PixelsToTwipsX(m_form->width());
    const int H = PixelsToTwipsY(m_form->height());
    const InsideSize inside =
        ShrunkInsideSize(W, H, PixelsToTwipsX(m_view->width()), PixelsToTwipsY(m_view->height()));
    if (inside.width == W && inside.height == H)
        return;
    m_form->resize(TwipsToPixelsX(inside.width), TwipsToPixelsY(inside.height));
}

void ViewPort::SetViewScrollBars()
{
    const ViewScrollLayout layout =
        ViewScrollBarsLayout(PixelsToTwipsX(m_form->width()), PixelsToTwipsY(m_form->height()),
                             PixelsToTwipsX(m_view->width()), PixelsToTwipsY(m_view->height()));
    // The scroll area fills the inside; it places its bars and centres the
    // content itself, so only the border is decided here.
    m_viewPort->setFrameShape(layout.border ? QFrame::Box : QFrame::NoFrame);
    m_viewPort->setGeometry(m_form->rect());
}

bool ViewPort::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_form && event->type() == QEvent::Resize && !m_resizing)
        ResizeViewPort();
    return QObject::eventFilter(watched, event);
}
