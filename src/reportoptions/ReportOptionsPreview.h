#pragma once

#include <QWidget>

class QComboBox;
class QScrollArea;
class QToolBar;
class ReportCanvas;
class ReportPreviewWidget;

// The report options window's preview: its toolbar ("PreviewActiveBar":
// Refresh, Preview Reports, Print Reports, Previous Page, Next Page and the
// page box) above the page of a canvas's document ("vsPreview"). A left click
// on the page zooms in by 10 percent, a right click out by 10.
class ReportOptionsPreview : public QWidget
{
    Q_OBJECT
public:
    ReportOptionsPreview(const ReportCanvas& canvas, QWidget* parent = nullptr);

    // The canvas's document was drawn anew: shows the page shown before when
    // the document still has it, else its first page.
    void documentChanged();

    int pageCount() const;
    // The page shown, from 1; 0 without pages.
    int page() const;
    // Shows the page when the document has it; returns whether it did.
    bool showPage(int page);
    int zoom() const;
    void setZoom(int percent);

    ReportPreviewWidget* pageView() const { return m_page; }
    QComboBox* pageBox() const { return m_pageBox; }
    // The banner window shows the page without the toolbar.
    void setToolBarVisible(bool visible);

    // The toolbar's actions, by tool key.
    void ToolClick(const QString& key);
    // A click on the page with the left (1) or right (2) button.
    void PageClick(int button);

signals:
    void refreshRequested();
    void previewReportsRequested();
    void printRequested();
    // The mouse moved over the page.
    void pageMouseMoved();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fillPageBox();

    QToolBar* m_toolBar = nullptr;
    QComboBox* m_pageBox = nullptr;
    QScrollArea* m_scroll = nullptr;
    ReportPreviewWidget* m_page = nullptr;
    int m_button = 0;
};
