#include "reportoptions/ReportOptionsPreview.h"

#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLayout>
#include <QMouseEvent>
#include <QPixmap>
#include <QScrollArea>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Screen pixels per point at 100 percent.
double pixelsPerPoint(const QWidget* widget)
{
    return widget->logicalDpiX() / 72.0;
}

} // namespace

ReportOptionsPreview::ReportOptionsPreview(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("PreviewPanel"));
    m_toolBar = new QToolBar(QStringLiteral("Preview Toolbar"), this);
    m_toolBar->setObjectName(QStringLiteral("PreviewActiveBar"));
    m_toolBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    m_toolBar->setIconSize(QSize(12, 12));
    m_toolBar->setStyleSheet(QStringLiteral("QToolButton { padding: 0px 2px; }"));
    m_toolBar->setMovable(false);
    m_toolBar->setContentsMargins(0, 0, 0, 0);
    m_toolBar->layout()->setSpacing(1);
    const struct
    {
        const char* key;
        const char* text;
        const char* face;
    } tools[] = {
        {"ToolRefresh", "Refresh", "\u21bb"},
        {"ToolPreviewReports", "Preview Reports", "\u2750"},
        {"ToolPrintReports", "Print Reports", "\u2399"},
        {"ToolPreviousPage", "Previous Page", "\u25c0"},
        {"ToolNextPage", "Next Page", "\u25b6"},
    };
    for (const auto& tool : tools) {
        const QString key = QString::fromLatin1(tool.key);
        QAction* action = m_toolBar->addAction(QString::fromUtf8(tool.face));
        action->setObjectName(key);
        action->setToolTip(QString::fromLatin1(tool.text));
        connect(action, &QAction::triggered, this, [this, key] { ToolClick(key); });
        // The preview's side of the window is narrow: the buttons show signs.
        m_toolBar->widgetForAction(action)->setFixedWidth(20);
    }
    auto* lblPage = new QLabel(QStringLiteral("Page:"), m_toolBar);
    lblPage->setObjectName(QStringLiteral("lblPage"));
    m_toolBar->addWidget(lblPage);
    m_pageBox = new QComboBox(m_toolBar);
    m_pageBox->setObjectName(QStringLiteral("ToolPageNumber"));
    m_pageBox->setToolTip(QStringLiteral("Page Number"));
    m_pageBox->setEditable(true);
    m_pageBox->setInsertPolicy(QComboBox::NoInsert);
    m_pageBox->setMinimumContentsLength(2);
    m_pageBox->setFixedWidth(48);
    m_toolBar->addWidget(m_pageBox);
    connect(m_pageBox, &QComboBox::activated, this,
            [this] { ToolClick(QStringLiteral("ToolPageNumber")); });

    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("vsPreview"));
    m_scroll->setAlignment(Qt::AlignCenter);
    m_scroll->setBackgroundRole(QPalette::Dark);
    m_pageLabel = new QLabel;
    m_pageLabel->setObjectName(QStringLiteral("vsPreviewPage"));
    m_pageLabel->setMouseTracking(true);
    m_scroll->setWidget(m_pageLabel);
    m_scroll->setMouseTracking(true);
    m_scroll->viewport()->setMouseTracking(true);
    m_pageLabel->installEventFilter(this);
    m_scroll->viewport()->installEventFilter(this);
    m_pageLabel->setCursor(Qt::CrossCursor);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_toolBar);
    layout->addWidget(m_scroll, 1);
}

QWidget* ReportOptionsPreview::pageView() const
{
    return m_scroll;
}

void ReportOptionsPreview::setToolBarVisible(bool visible)
{
    m_toolBar->setVisible(visible);
}

void ReportOptionsPreview::setDocument(int pageCount, PageRenderer renderer)
{
    m_pageCount = std::max(0, pageCount);
    m_renderer = std::move(renderer);
    m_page = m_pageCount > 0 ? std::clamp(m_page, 1, m_pageCount) : 0;
    fillPageBox();
    render();
}

bool ReportOptionsPreview::showPage(int page)
{
    if (page < 1 || page > m_pageCount)
        return false;
    m_page = page;
    m_pageBox->setEditText(QString::number(m_page));
    render();
    return true;
}

void ReportOptionsPreview::setZoom(int percent)
{
    m_zoom = std::max(percent, 1);
    render();
}

void ReportOptionsPreview::ToolClick(const QString& key)
{
    if (key == QLatin1String("ToolRefresh"))
        emit refreshRequested();
    else if (key == QLatin1String("ToolPreviewReports"))
        emit previewReportsRequested();
    else if (key == QLatin1String("ToolPrintReports"))
        emit printRequested();
    else if (key == QLatin1String("ToolPreviousPage"))
        showPage(m_page - 1);
    else if (key == QLatin1String("ToolNextPage"))
        showPage(m_page + 1);
    else if (key == QLatin1String("ToolPageNumber")) {
        // A text that is no page of the document changes nothing.
        bool ok = false;
        const int wanted = m_pageBox->currentText().trimmed().toInt(&ok);
        if (ok)
            showPage(wanted);
    }
}

void ReportOptionsPreview::PageClick(int button)
{
    if (button == 1 && m_zoom <= 200)
        setZoom(m_zoom + 10);
    else if (button == 2 && m_zoom > 10)
        setZoom(m_zoom - 10);
}

bool ReportOptionsPreview::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseMove) {
        emit pageMouseMoved();
    } else if (event->type() == QEvent::MouseButtonRelease && watched == m_pageLabel) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        PageClick(mouse->button() == Qt::LeftButton    ? 1
                  : mouse->button() == Qt::RightButton ? 2
                                                       : 0);
    }
    return QWidget::eventFilter(watched, event);
}

void ReportOptionsPreview::fillPageBox()
{
    m_pageBox->clear();
    for (int p = 1; p <= m_pageCount; ++p)
        m_pageBox->addItem(QString::number(p));
    m_pageBox->setEditText(m_page > 0 ? QString::number(m_page) : QString());
}

void ReportOptionsPreview::render()
{
    if (m_page < 1 || !m_renderer) {
        m_pageLabel->setPixmap(QPixmap());
        m_pageLabel->resize(0, 0);
        return;
    }
    const QImage image = m_renderer(m_page, pixelsPerPoint(this) * m_zoom / 100.0);
    m_pageLabel->setPixmap(QPixmap::fromImage(image));
    m_pageLabel->resize(image.size());
}
