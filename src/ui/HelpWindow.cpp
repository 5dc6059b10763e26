#include "ui/HelpWindow.h"

#include "settings/Globals.h"

#include <QAction>
#include <QApplication>
#include <QDesktopServices>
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
}

HelpWindow* HelpWindow::instance()
{
    return openWindow().data();
}

HelpWindow* HelpWindow::ShowPage(const QUrl& page)
{
    QPointer<HelpWindow>& window = openWindow();
    if (!window)
        window = new HelpWindow;
    window->m_browser->setSource(page);
    // A modal window takes the input of every window outside it: help asked
    // for while one is up belongs to it, so it stands in front and takes
    // clicks.
    if (QWidget* modal = QApplication::activeModalWidget(); modal && modal->window() != window)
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
