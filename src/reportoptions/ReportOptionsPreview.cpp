/*
 * Builds a toolbar and a scrolled page view and turns clicks on either into page changes, zoom
 * steps or signals. Tool buttons and the page box meet in ToolClick(), which handles paging itself
 * through showPage() and emits a signal for the rest. A press on the page stores its button in
 * m_button, and the click that follows hands it to PageClick(). The owner must call
 * documentChanged() after redrawing the canvas, so that the page, its size and the page box agree
 * again.
 */
#include "reportoptions/ReportOptionsPreview.h"

#include "reports/ReportPreviewWidget.h"

#include <QAction>
#include <QPainter>
#include <QPixmap>
#include <QToolButton>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLayout>
#include <QScrollArea>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

// A small printer drawn in code: the fonts at hand have no printer sign.
QIcon PrinterIcon()
{
    // With a one-pixel pen drawRect reaches one pixel past its width and height: the last sheet
    // starts at y 10 with height 5 and ends on row 15, the lowest of the 16. The drawing order
    // matters, since this sheet must cover part of the body.
    QPixmap picture(16, 16);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(Qt::white);
    painter.drawRect(4, 1, 7, 5); // the sheet going in
    painter.setBrush(QColor(0x80, 0x80, 0x80));
    painter.drawRect(1, 6, 13, 6); // the body
    painter.setBrush(Qt::white);
    painter.drawRect(4, 10, 7, 5); // the sheet coming out
    return QIcon(picture);
}

} // namespace

ReportOptionsPreview::ReportOptionsPreview(const ReportCanvas& canvas, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("PreviewPanel"));
    m_toolBar = new QToolBar(QStringLiteral("Preview Toolbar"), this);
    m_toolBar->setObjectName(QStringLiteral("PreviewActiveBar"));
    m_toolBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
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
        {"ToolPrintReports", "Print Reports", nullptr},
        {"ToolPreviousPage", "Previous Page", "\u25c0"},
        {"ToolNextPage", "Next Page", "\u25b6"},
    };
    for (const auto& tool : tools) {
        const QString key = QString::fromLatin1(tool.key);
        QAction* action = tool.face ? m_toolBar->addAction(QString::fromUtf8(tool.face))
                                    : m_toolBar->addAction(PrinterIcon(), QString());
        action->setObjectName(key);
        action->setToolTip(QString::fromLatin1(tool.text));
        // The key is captured by value because the loop's string is gone by the time a button is
        // clicked.
        connect(action, &QAction::triggered, this, [this, key] { ToolClick(key); });
        // The preview's side of the window is narrow: the buttons show signs.
        QWidget* button = m_toolBar->widgetForAction(action);
        button->setFixedWidth(20);
        // The toolbar's text-only style would hide the drawn icon, so the one tool without a face
        // gets its own style.
        if (!tool.face)
            static_cast<QToolButton*>(button)->setToolButtonStyle(Qt::ToolButtonIconOnly);
    }
    auto* lblPage = new QLabel(QStringLiteral("Page:"), m_toolBar);
    lblPage->setObjectName(QStringLiteral("lblPage"));
    m_toolBar->addWidget(lblPage);
    m_pageBox = new QComboBox(m_toolBar);
    m_pageBox->setObjectName(QStringLiteral("ToolPageNumber"));
    m_pageBox->setToolTip(QStringLiteral("Page Number"));
    m_pageBox->setEditable(true);
    // Typed numbers are not added as items, so the list holds just the pages put there by
    // fillPageBox().
    m_pageBox->setInsertPolicy(QComboBox::NoInsert);
    m_pageBox->setFixedWidth(48);
    m_toolBar->addWidget(m_pageBox);
    // The activated signal comes from the user's choice and not from changes made in code, so
    // refilling the box does not call back into ToolClick().
    connect(m_pageBox, &QComboBox::activated, this,
            [this] { ToolClick(QStringLiteral("ToolPageNumber")); });

    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("vsPreviewPort"));
    m_scroll->setAlignment(Qt::AlignCenter);
    m_scroll->setBackgroundRole(QPalette::Dark);
    // The page and the grey around it are no box: a click on them zooms and
    // the keys go on into the box being typed.
    m_scroll->setFocusPolicy(Qt::NoFocus);
    m_page = new ReportPreviewWidget(canvas);
    m_page->setObjectName(QStringLiteral("vsPreview"));
    m_page->setZoom(20);
    m_page->setMouseTracking(true);
    m_page->setCursor(Qt::CrossCursor);
    // The page was created without a parent; the scroll area takes ownership of it here.
    m_scroll->setWidget(m_page);
    m_scroll->setMouseTracking(true);
    // Without tracking, move events arrive only while a button is held. The viewport needs it as
    // well as the page, because it receives the moves over the area around the page.
    m_scroll->viewport()->setMouseTracking(true);
    m_page->installEventFilter(this);
    m_scroll->viewport()->installEventFilter(this);
    // The click handler below takes no button from its signal, so the press records it first: 1
    // for left, 2 for right and 0 for others, which PageClick() ignores.
    connect(m_page, &ReportPreviewWidget::pressed, this, [this](Qt::MouseButton button) {
        m_button = button == Qt::LeftButton ? 1 : button == Qt::RightButton ? 2 : 0;
    });
    connect(m_page, &ReportPreviewWidget::clicked, this, [this] { PageClick(m_button); });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_toolBar);
    layout->addWidget(m_scroll, 1);
}

void ReportOptionsPreview::setToolBarVisible(bool visible)
{
    m_toolBar->setVisible(visible);
}

int ReportOptionsPreview::pageCount() const
{
    return m_page->pageCount();
}

int ReportOptionsPreview::page() const
{
    return m_page->page();
}

int ReportOptionsPreview::zoom() const
{
    return m_page->zoom();
}

void ReportOptionsPreview::setZoom(int percent)
{
    m_page->setZoom(percent);
    // The scroll area does not resize its widget, so the page has to take its new size itself for
    // the scroll range to fit the zoom.
    m_page->adjustSize();
}

void ReportOptionsPreview::documentChanged()
{
    // The page number is read before the view is told of the new document. From page 3, a new
    // document of 4 pages returns to 3, while one of 2 pages stays where the view put itself.
    const int shown = m_page->page();
    m_page->documentChanged();
    if (shown > 1 && shown <= m_page->pageCount())
        m_page->setPage(shown);
    m_page->adjustSize();
    fillPageBox();
}

bool ReportOptionsPreview::showPage(int page)
{
    // This check also stops the paging buttons at both ends: Previous on page 1 asks for page 0
    // and is refused, as is Next on the last page.
    if (page < 1 || page > m_page->pageCount())
        return false;
    m_page->setPage(page);
    m_pageBox->setEditText(QString::number(m_page->page()));
    return true;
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
        showPage(page() - 1);
    else if (key == QLatin1String("ToolNextPage"))
        showPage(page() + 1);
    else if (key == QLatin1String("ToolPageNumber")) {
        // A text that is no page of the document changes nothing.
        bool ok = false;
        // A text such as "abc" or an empty one fails here; "7" in a document of 5 pages converts
        // but is refused by showPage(), and the typed text stays in the box.
        const int wanted = m_pageBox->currentText().trimmed().toInt(&ok);
        if (ok)
            showPage(wanted);
    }
}

void ReportOptionsPreview::PageClick(int button)
{
    // The limit is tested before the step, so a click at 200 still asks for 210, and at 210 a left
    // click does nothing.
    if (button == 1 && zoom() <= 200)
        setZoom(zoom() + 10);
    else if (button == 2 && zoom() > ReportPreviewWidget::MinimumZoom)
        setZoom(zoom() - 10);
}

bool ReportOptionsPreview::eventFilter(QObject* watched, QEvent* event)
{
    Q_UNUSED(watched);
    if (event->type() == QEvent::MouseMove)
        emit pageMouseMoved();
    // The move is only observed: the base filter returns false, so the page and the viewport still
    // receive the event.
    return QWidget::eventFilter(watched, event);
}

void ReportOptionsPreview::fillPageBox()
{
    m_pageBox->clear();
    for (int p = 1; p <= m_page->pageCount(); ++p)
        m_pageBox->addItem(QString::number(p));
    // Adding the first item to an empty box makes it current and puts "1" in the edit field, so
    // the real page number has to be written after the loop.
    m_pageBox->setEditText(m_page->page() > 0 ? QString::number(m_page->page()) : QString());
}
