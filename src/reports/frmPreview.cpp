/*
 * Runs the print preview window: a report driver fills m_canvas, and vsPreview shows the pages it
 * holds. Buttons, combos, keys and clicks all end in a few handlers that either change the page or
 * zoom of vsPreview or draw the report again through drawReport. drawReport picks the driver by
 * the chooser's text and tells vsPreview that the document changed. RefreshToolbar has to follow a
 * drawing, because the page list is built from the new page count. Printing and saving draw the
 * report again first, so they work on current data.
 */
#include "reports/frmPreview.h"

#include "platform/MessageService.h"
#include "reports/PageFrame.h"
#include "reports/ReportDrivers.h"
#include "reports/ReportPreviewWidget.h"
#include "reports/ReportPrinting.h"
#include "ui/FieldHelpers.h"
#include "ui/HelpContext.h"
#include "ui/Twips.h"
#include "values/Values.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QStyle>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>
#include <exception>

bool gvPreviewLoaded = false;

// Builds the toolbar and page area in code and connects them. The event filter loop stands last
// because findChildren returns just the widgets that exist by then; a control created after it
// would not pass Page Up and Page Down to the window.
frmPreview::frmPreview(QWidget* parent) : FormBase(parent)
{
    setObjectName(QStringLiteral("frmPreview"));
    setWindowTitle(QStringLiteral("Print Preview..."));
    setPlacementSection(QStringLiteral("frmPreview"), PlacementRestore::Never);
    setSizeGripEnabled(true);

    // The object names given here are working keys: the click and combo handlers receive a tool's
    // name and compare it with these texts, so a renamed tool stops responding.
    ActiveBar = Named(new QToolBar(QStringLiteral(" Preview Toolbar"), this), "ActiveBar");
    lblReport = Named(new QLabel(QStringLiteral("Report:"), ActiveBar), "lblReport");
    ToolReportName = Named(new QComboBox(ActiveBar), "ToolReportName");
    ToolReportName->setToolTip(QStringLiteral("Report"));
    lblZoom = Named(new QLabel(QStringLiteral("Zoom:"), ActiveBar), "lblZoom");
    ToolZoom = Named(new QComboBox(ActiveBar), "ToolZoom");
    ToolZoom->setToolTip(QStringLiteral("Zoom"));
    ToolZoom->setEditable(true);
    // Keeps a typed zoom from being added to the list as a new entry.
    ToolZoom->setInsertPolicy(QComboBox::NoInsert);
    lblPage = Named(new QLabel(QStringLiteral("Page:"), ActiveBar), "lblPage");
    ToolPageNumber = Named(new QComboBox(ActiveBar), "ToolPageNumber");
    ToolPageNumber->setToolTip(QStringLiteral("Page Number"));

    auto button = [this](const char* name, const QString& caption) {
        auto* b = Named(new QToolButton(ActiveBar), name);
        b->setText(caption);
        b->setToolTip(caption);
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        return b;
    };
    ToolPreviousPage = button("ToolPreviousPage", QStringLiteral("Previous Page"));
    ToolPreviousPage->setArrowType(Qt::LeftArrow);
    ToolNextPage = button("ToolNextPage", QStringLiteral("Next Page"));
    ToolNextPage->setArrowType(Qt::RightArrow);
    ToolPrintPage = button("ToolPrintPage", QStringLiteral("Print Page"));
    ToolSaveAsPdf = button("ToolSaveAsPdf", QStringLiteral("Save as PDF"));
    ToolClose = button("ToolClose", QStringLiteral("Close"));
    // The arrows show as arrows; the caption stays their tool tip.
    ToolPreviousPage->setToolButtonStyle(Qt::ToolButtonIconOnly);
    ToolNextPage->setToolButtonStyle(Qt::ToolButtonIconOnly);
    // Narrow combos and icons keep the tools within the window; the chooser's
    // list is as wide as its longest entry.
    const QFontMetrics fm(ToolReportName->font());
    const int arrow = fm.height() + 16;
    ToolReportName->setFixedWidth(fm.horizontalAdvance(QStringLiteral("Detailed Cost Report")) +
                                  arrow);
    ToolReportName->view()->setMinimumWidth(
        fm.horizontalAdvance(QStringLiteral("Optional Accessories Report")) + arrow);
    ToolZoom->setFixedWidth(fm.horizontalAdvance(QStringLiteral("2000")) + arrow);
    ToolPageNumber->setFixedWidth(fm.horizontalAdvance(QStringLiteral("9999")) + arrow);
    ToolSaveAsPdf->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    ToolSaveAsPdf->setToolButtonStyle(Qt::ToolButtonIconOnly);
    ToolClose->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    ToolClose->setToolButtonStyle(Qt::ToolButtonIconOnly);
    // The order of this list is the order on the toolbar. The casts give the entries the one
    // common type that a braced list in a range for needs.
    for (QWidget* tool : {static_cast<QWidget*>(lblReport), static_cast<QWidget*>(ToolReportName),
                          static_cast<QWidget*>(lblZoom), static_cast<QWidget*>(ToolZoom),
                          static_cast<QWidget*>(lblPage), static_cast<QWidget*>(ToolPageNumber),
                          static_cast<QWidget*>(ToolPreviousPage),
                          static_cast<QWidget*>(ToolNextPage), static_cast<QWidget*>(ToolPrintPage),
                          static_cast<QWidget*>(ToolSaveAsPdf), static_cast<QWidget*>(ToolClose)})
        ActiveBar->addWidget(tool);

    ViewPort = Named(new QScrollArea(this), "ViewPort");
    ViewPort->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    ViewPort->setBackgroundRole(QPalette::Dark);
    vsPreview = Named(new ReportPreviewWidget(m_canvas, ViewPort), "vsPreview");
    ViewPort->setWidget(vsPreview);
    // The loop at the end reaches the viewport as well; Qt keeps a filter object installed once
    // per watched object, so an event is still filtered once.
    ViewPort->viewport()->installEventFilter(this);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(ActiveBar);
    layout->addWidget(ViewPort, 1);
    setMinimumWidth(TwipsToPixelsX(9000));
    resize(TwipsToPixelsX(10000), TwipsToPixelsY(6900));

    // Must be set before a driver draws, so that the rule applies from the first new page on.
    m_canvas.setNewPageHandler(ReportPageFrameRule);

    for (QToolButton* b : {ToolPreviousPage, ToolNextPage, ToolPrintPage, ToolSaveAsPdf, ToolClose})
        connect(b, &QToolButton::clicked, this, [this, b] { ActiveBar_Click(b->objectName()); });
    // activated is sent for a choice by the user and not for an index set by code, unlike
    // currentIndexChanged.
    for (QComboBox* combo : {ToolReportName, ToolZoom, ToolPageNumber})
        connect(combo, &QComboBox::activated, this,
                [this, combo] { ActiveBar_ComboSelChange(combo->objectName()); });
    // A typed zoom applies when Enter is pressed in the box.
    connect(ToolZoom->lineEdit(), &QLineEdit::returnPressed, this,
            [this] { ActiveBar_Click(ToolZoom->objectName()); });
    connect(vsPreview, &ReportPreviewWidget::pressed, this,
            [this](Qt::MouseButton b) { vsPreview_MouseDown(b); });
    connect(vsPreview, &ReportPreviewWidget::clicked, this, [this] { vsPreview_Click(); });

    // The window sees Page Up and Page Down before its controls do.
    for (QWidget* child : findChildren<QWidget*>())
        child->installEventFilter(this);
}

void frmPreview::Form_Load()
{
    gvPreviewLoaded = true;
    SetHelpContextID(vsPreview, 1100);
    InitializeToolbarCombos();
}

void frmPreview::Form_Unload(bool& cancel)
{
    Q_UNUSED(cancel);
    gvPreviewLoaded = false;
}

// The report names must match the texts drawReport compares, letter for letter, or choosing one
// draws nothing.
void frmPreview::InitializeToolbarCombos()
{
    ToolReportName->clear();
    ToolReportName->addItems(
        {QStringLiteral("All Reports"), QStringLiteral("Title Page Report"),
         QStringLiteral("Sales Proposal"), QStringLiteral("Detailed Cost Report"),
         QStringLiteral("Optional Accessories Report"), QStringLiteral("Installer's Report")});
    // Qt selects the first item added to an empty combo, so the choice has to be cleared after
    // filling. DrawShownReportAgain reads this empty choice as "All Reports".
    ToolReportName->setCurrentIndex(-1);
    ToolZoom->clear();
    ToolZoom->addItems({QStringLiteral("25"), QStringLiteral("50"), QStringLiteral("75"),
                        QStringLiteral("100"), QStringLiteral("125"), QStringLiteral("150"),
                        QStringLiteral("175"), QStringLiteral("200")});
    ToolZoom->setCurrentIndex(-1);
    ToolPageNumber->clear();
}

void frmPreview::RefreshToolbar(const QString& reportName)
{
    // While this is set, ActiveBar_ComboSelChange returns at once, so filling the boxes cannot
    // start another drawing or page change.
    m_refreshing = true;
    if (!reportName.isEmpty())
        ToolReportName->setCurrentIndex(ToolReportName->findText(reportName));
    ToolZoom->setCurrentText(QString::number(vsPreview->zoom()));
    ToolPageNumber->clear();
    const int count = vsPreview->pageCount();
    for (int page = 1; page <= count; ++page)
        ToolPageNumber->addItem(QString::number(page));
    // This box is not editable, so setCurrentText selects an existing entry or does nothing; the
    // list has to be filled first.
    ToolPageNumber->setCurrentText(QString::number(vsPreview->page()));
    m_refreshing = false;
}

void frmPreview::ShowDrawingProblems()
{
    if (!m_canvas.warnings().isEmpty())
        MsgBox(m_canvas.warnings().join(QLatin1Char('\n')), MsgButtons::Ok, MsgIcon::Exclamation,
               QString(), 0, this);
}

// Does not write the open windows back, unlike DrawShownReportAgain; a caller that wants their
// latest entries must do that first.
void frmPreview::DrawAllReports()
{
    drawReport(QStringLiteral("All Reports"));
    RefreshToolbar(QStringLiteral("All Reports"));
}

bool frmPreview::DrawShownReportAgain()
{
    WriteBackProjectWindows();
    // Read before the drawing replaces the document, so that the same page can be asked for
    // afterwards.
    const int page = vsPreview->page();
    const QString shown = ToolReportName->currentIndex() < 0
                              ? QStringLiteral("All Reports")
                              : ToolReportName->currentText().trimmed();
    const bool drawn = drawReport(shown);
    if (page > 1)
        vsPreview->setPage(page);
    RefreshToolbar();
    return drawn;
}

bool frmPreview::drawReport(const QString& name)
{
    // Stays null for a text that names no report; the function then returns false without a
    // message and leaves the canvas as it was.
    void (*driver)(ReportCanvas&) = nullptr;
    if (name == QLatin1String("All Reports"))
        driver = PrintSelectedReports;
    else if (name == QLatin1String("Title Page Report"))
        driver = PreviewTitlePageReport;
    else if (name == QLatin1String("Sales Proposal"))
        driver = PreviewSalesProposal;
    else if (name == QLatin1String("Detailed Cost Report"))
        driver = PreviewDetailedCostReport;
    else if (name == QLatin1String("Optional Accessories Report"))
        driver = PreviewOptionalAccessoriesReport;
    else if (name == QLatin1String("Installer's Report"))
        driver = PreviewInstallersReport;
    if (!driver)
        return false;
    QString failure;
    {
        // The inner block ends the hourglass before a message box can open.
        HourglassScope busy;
        // What the job holds is drawn; the command that asked for the
        // drawing wrote the open windows back first, the box typed and not
        // left taken.
        try {
            driver(m_canvas);
        } catch (const std::exception& error) {
            failure = QString::fromLocal8Bit(error.what());
        }
        // Runs after a failed drawing too, because the driver may already have changed the canvas
        // that vsPreview shows.
        vsPreview->documentChanged();
    }
    if (!failure.isEmpty())
        MsgBox(QStringLiteral("The report could not be drawn: ") + failure, MsgButtons::Ok,
               MsgIcon::Exclamation, QString(), 0, this);
    // Warnings are shown whether or not the drawing failed, and they do not turn the result to
    // false.
    ShowDrawingProblems();
    return failure.isEmpty();
}

// The box is set from the page vsPreview reports back, not from the argument, so it shows the page
// really in view.
void frmPreview::showPage(int page)
{
    vsPreview->setPage(page);
    ToolPageNumber->setCurrentText(QString::number(vsPreview->page()));
}

void frmPreview::ActiveBar_Click(const QString& tool)
{
    const int page = vsPreview->page();
    if (tool == QLatin1String("ToolPreviousPage")) {
        if (page > 1)
            showPage(page - 1);
    } else if (tool == QLatin1String("ToolNextPage")) {
        if (page != vsPreview->pageCount())
            showPage(page + 1);
    } else if (tool == QLatin1String("ToolPrintPage")) {
        // The page prints the job as it is now: a figure taken in another
        // window since the drawing is in it.
        if (page < 1 || !DrawShownReportAgain() || vsPreview->page() < 1)
            return;
        // The page is asked for again below because the new drawing may have fewer pages than the
        // old one; the value read at the top could be out of date. First and last page are the
        // same, so one page is printed.
        QString error;
        PrintOutcome outcome;
        {
            HourglassScope busy;
            outcome = PrintReportPages(m_canvas.pages(), vsPreview->page(), vsPreview->page(), this,
                                       &error);
        }
        if (outcome == PrintOutcome::Failed)
            MsgBox(QStringLiteral("The page could not be printed: ") + error, MsgButtons::Ok,
                   MsgIcon::Exclamation, QString(), 0, this);
    } else if (tool == QLatin1String("ToolSaveAsPdf")) {
        // The file holds the job as it is now, as the page printed does.
        if (!DrawShownReportAgain())
            return;
        QString error;
        // A false result with an empty error text is passed over without a message.
        if (!SaveReportAsPdf(m_canvas.pages(), this, &error) && !error.isEmpty())
            MsgBox(error, MsgButtons::Ok, MsgIcon::Exclamation, QString(), 0, this);
    } else if (tool == QLatin1String("ToolClose")) {
        Unload();
    } else if (tool == QLatin1String("ToolZoom")) {
        const QString text = ToolZoom->currentText().trimmed();
        if (!text.isEmpty()) {
            // The text is rounded to a whole number, so 87.6 is passed on as 88. The box then
            // shows the zoom vsPreview reports.
            vsPreview->setZoom(static_cast<int>(std::lround(SafeSingle(text))));
            ToolZoom->setCurrentText(QString::number(vsPreview->zoom()));
        }
    }
}

void frmPreview::ActiveBar_ComboSelChange(const QString& tool)
{
    if (m_refreshing)
        return;
    if (tool == QLatin1String("ToolReportName")) {
        WriteBackProjectWindows();
        drawReport(ToolReportName->currentText().trimmed());
        // Called without a name, so the user's choice in the chooser stays while the page list is
        // rebuilt.
        RefreshToolbar();
    } else if (tool == QLatin1String("ToolZoom")) {
        ActiveBar_Click(tool);
    } else if (tool == QLatin1String("ToolPageNumber")) {
        const QString text = ToolPageNumber->currentText().trimmed();
        bool ok = false;
        const int page = text.toInt(&ok);
        // Text that is no number is ignored, and so is page 0 while the document is empty.
        if (ok && !(page == 0 && vsPreview->pageCount() == 0))
            vsPreview->setPage(page);
    }
}

void frmPreview::Form_KeyDown(int keyCode)
{
    const int page = vsPreview->page();
    if (keyCode == Qt::Key_PageDown && page < vsPreview->pageCount())
        showPage(page + 1);
    else if (keyCode == Qt::Key_PageUp && page > 1)
        showPage(page - 1);
}

void frmPreview::vsPreview_MouseDown(Qt::MouseButton button)
{
    LastMouseButton = button;
}

// The click signal brings no button, so this relies on the one stored by vsPreview_MouseDown at
// the press before it. The limit is tested before the step: a left click at 200 still asks for
// 210, and at 210 it asks for nothing more.
void frmPreview::vsPreview_Click()
{
    const int zoom = vsPreview->zoom();
    if (LastMouseButton == Qt::LeftButton && zoom <= 200)
        vsPreview->setZoom(zoom + 10);
    else if (LastMouseButton == Qt::RightButton && zoom >= 10)
        vsPreview->setZoom(zoom - 10);
    ToolZoom->setCurrentText(QString::number(vsPreview->zoom()));
}

void frmPreview::ViewPort_MouseDown(Qt::MouseButton button, const QPoint& globalPos)
{
    if (button == Qt::RightButton)
        PopUpBand(QStringLiteral("Reports"), globalPos);
}

// Page Up and Page Down are consumed even on the first or last page, so the focused combo or the
// scroll area does not act on them as well. Mouse presses are only observed and go on to the base
// class.
bool frmPreview::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_PageUp || key == Qt::Key_PageDown) {
            Form_KeyDown(key);
            return true;
        }
    }
    if (watched == ViewPort->viewport() && event->type() == QEvent::MouseButtonPress) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        ViewPort_MouseDown(mouse->button(), mouse->globalPosition().toPoint());
    }
    return FormBase::eventFilter(watched, event);
}
