#pragma once

#include "report/ReportCanvas.h"
#include "ui/FormBase.h"

class QComboBox;
class QLabel;
class QScrollArea;
class QToolBar;
class QToolButton;
class ReportPreviewWidget;

// True while the print preview window is loaded.
extern bool gvPreviewLoaded;

// The print preview window "Print Preview...": a child window of the main
// window whose canvas receives the drawn reports. Its toolbar chooses the
// report to draw, the zoom and the page, pages back and forth, prints the
// shown page, saves the document as a PDF file and closes; clicks on the
// page zoom in (left) and out (right); Page Up and Page Down turn pages; a
// right click beside the page opens the main window's Reports menu.
class frmPreview : public FormBase
{
    Q_OBJECT
public:
    explicit frmPreview(QWidget* parent = nullptr);

    // The canvas the drivers draw on.
    ReportCanvas& canvas() { return m_canvas; }
    ReportPreviewWidget* preview() const { return vsPreview; }

    // The toolbar after drawing: the chooser shows the text given (unchanged
    // when empty), the zoom box the zoom, the page list one entry per page
    // and the page box the shown page.
    void RefreshToolbar(const QString& reportName = QString());
    // Shows the problems met while drawing, if any.
    void ShowDrawingProblems();
    // Draws every selected report, as the job holds it, and refreshes the
    // toolbar for "All Reports".
    void DrawAllReports();
    // Draws the report the chooser shows again, as the job holds it once
    // every open window wrote back (every selected report when none is
    // chosen), on the page shown where the document still has it. False
    // when it could not be drawn (the user was told).
    bool DrawShownReportAgain();

    void InitializeToolbarCombos();
    void ActiveBar_Click(const QString& tool);
    void ActiveBar_ComboSelChange(const QString& tool);
    void Form_KeyDown(int keyCode);
    void vsPreview_MouseDown(Qt::MouseButton button);
    void vsPreview_Click();
    void ViewPort_MouseDown(Qt::MouseButton button, const QPoint& globalPos);

protected:
    void Form_Load() override;
    void Form_Unload(bool& cancel) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Draws the report of that chooser text; false for a text naming none
    // and for a drawing that failed (the user was told).
    bool drawReport(const QString& name);
    void showPage(int page);

    ReportCanvas m_canvas{QStringLiteral("frmPreview")};
    QToolBar* ActiveBar = nullptr;
    QLabel* lblReport = nullptr;
    QComboBox* ToolReportName = nullptr;
    QLabel* lblZoom = nullptr;
    QComboBox* ToolZoom = nullptr;
    QLabel* lblPage = nullptr;
    QComboBox* ToolPageNumber = nullptr;
    QToolButton* ToolPreviousPage = nullptr;
    QToolButton* ToolNextPage = nullptr;
    QToolButton* ToolPrintPage = nullptr;
    QToolButton* ToolSaveAsPdf = nullptr;
    QToolButton* ToolClose = nullptr;
    QScrollArea* ViewPort = nullptr;
    ReportPreviewWidget* vsPreview = nullptr;
    Qt::MouseButton LastMouseButton = Qt::NoButton;
    bool m_refreshing = false;
};
