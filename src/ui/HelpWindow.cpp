#include "ui/HelpWindow.h"

#include "settings/Globals.h"

#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QKeySequence>
#include <QScreen>
#include <QShortcut>
#include <QStyle>
#include <QTextBrowser>
#include <QToolBar>
#include <QUrl>
#include <QVBoxLayout>

namespace {
QPointer<HelpWindow>& openWindow()
{
    static QPointer<HelpWindow> window;
    return window;
}
} // namespace

HelpWindow::HelpWindow()
{
    setObjectName(QStringLiteral("frmHelp"));
    setAttribute(Qt::WA_DeleteOnClose, true);
    setWindowTitle(QStringLiteral("Tallix Help"));

    auto* bar = new QToolBar(this);
    bar->setObjectName(QStringLiteral("HelpToolbar"));
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    m_index = bar->addAction(QStringLiteral("&Contents"));
    m_index->setObjectName(QStringLiteral("HelpIndex"));
    m_back = bar->addAction(QStringLiteral("&Back"));
    m_back->setObjectName(QStringLiteral("HelpBack"));
    m_forward = bar->addAction(QStringLiteral("&Forward"));
    m_forward->setObjectName(QStringLiteral("HelpForward"));
    m_back->setEnabled(false);
    m_forward->setEnabled(false);

    m_browser = new QTextBrowser(this);
    m_browser->setObjectName(QStringLiteral("HelpBrowser"));
    // Pages of the help stay here; a web address goes to the browser.
    m_browser->setOpenLinks(false);
    connect(m_browser, &QTextBrowser::anchorClicked, this, [this](const QUrl& link) {
        if (link.isLocalFile() || link.isRelative())
            m_browser->setSource(m_browser->source().resolved(link));
        else
            QDesktopServices::openUrl(link);
    });
    connect(m_browser, &QTextBrowser::backwardAvailable, m_back, &QAction::setEnabled);
    connect(m_browser, &QTextBrowser::forwardAvailable, m_forward, &QAction::setEnabled);
    connect(m_browser, &QTextBrowser::sourceChanged, this, [this] {
        const QString title = m_browser->documentTitle();
        setWindowTitle(title.isEmpty() ? QStringLiteral("Tallix Help") : title);
    });
    connect(m_index, &QAction::triggered, this, &HelpWindow::showIndex);
    connect(m_back, &QAction::triggered, m_browser, &QTextBrowser::backward);
    connect(m_forward, &QAction::triggered, m_browser, &QTextBrowser::forward);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(bar);
    layout->addWidget(m_browser, 1);
    resize(720, 560);

    // Esc closes the help, as it closes the program's dialogs.
    auto* close = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(close, &QShortcut::activated, this, &QWidget::close);
}

void HelpWindow::placeOnScreen(const QWidget* over)
{
    const QScreen* screen = over ? over->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    // The window manager adds a title bar above the window and a frame
    // around it: both stay on the screen, clear of a panel along an edge.
    const QRect available = screen->availableGeometry();
    const int titleBar = style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, this);
    constexpr int border = 8;
    const QSize room(available.width() - 2 * border, available.height() - titleBar - 2 * border);
    const QSize size = QSize(720, 560).boundedTo(room);
    const int left = available.left() + (available.width() - size.width()) / 2;
    const int top = available.top() + titleBar + border + (room.height() - size.height()) / 2;
    setGeometry(left, top, size.width(), size.height());
}

HelpWindow* HelpWindow::instance()
{
    return openWindow().data();
}

HelpWindow* HelpWindow::ShowPage(const QUrl& page)
{
    QPointer<HelpWindow>& window = openWindow();
    QWidget* modal = QApplication::activeModalWidget();
    if (modal && modal->window() == window)
        modal = nullptr;
    if (!window) {
        window = new HelpWindow;
        QWidget* over = modal ? modal->window() : QApplication::activeWindow();
        window->placeOnScreen(over);
    }
    window->m_browser->setSource(page);
    // A modal window takes the input of every window outside it: help asked
    // for while one is up belongs to it, so it stands in front and takes
    // clicks.
    if (modal)
        window->belongTo(modal->window());
    window->show();
    window->raise();
    window->activateWindow();
    return window;
}

void HelpWindow::belongTo(QWidget* owner)
{
    if (parentWidget() == owner)
        return;
    if (m_owner)
        m_owner->removeEventFilter(this);
    m_owner = owner;
    const QRect placed = geometry();
    const bool shown = isVisible();
    setParent(owner, Qt::Window);
    setGeometry(placed);
    if (owner)
        owner->installEventFilter(this);
    if (shown)
        show();
}

bool HelpWindow::eventFilter(QObject* watched, QEvent* event)
{
    // The modal window goes: help stays open, with the modal window that
    // opened it if any is still up, else on its own.
    if (watched == m_owner && event->type() == QEvent::Hide) {
        const auto ownerOf = [](const QWidget* w) {
            return w->parentWidget() ? w->parentWidget()->window() : nullptr;
        };
        QWidget* next = ownerOf(m_owner);
        while (next && !(next->isModal() && next->isVisible()))
            next = ownerOf(next);
        belongTo(next);
    }
    return QWidget::eventFilter(watched, event);
}

QUrl HelpWindow::currentPage() const
{
    return m_browser->source();
}

void HelpWindow::showIndex()
{
    m_browser->setSource(
        QUrl::fromLocalFile(gvProgramDirectory + QStringLiteral("Help/index.html")));
}
