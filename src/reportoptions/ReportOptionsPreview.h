#pragma once

#include <QImage>
#include <QWidget>

#include <functional>

class QComboBox;
class QLabel;
class QScrollArea;
class QToolBar;

// The report options window's preview: its toolbar ("PreviewActiveBar":
// Refresh, Preview Reports, Print Reports, Previous Page, Next Page and the
// page box) above the page shown ("vsPreview"). A left click on the page
// zooms in by 10 percent (up to 210), a right click out by 10 (down to 10).
class ReportOptionsPreview : public QWidget
{
    Q_OBJECT
public:
    explicit ReportOptionsPreview(QWidget* parent = nullptr);

    // The pages of the document drawn last: their number and how to render
    // one (pages count from 1) at a scale of screen pixels per point.
    using PageRenderer = std::function<QImage(int page, double scale)>;
    void setDocument(int pageCount, PageRenderer renderer);

    int pageCount() const { return m_pageCount; }
    // The page shown, from 1; 0 without pages.
    int page() const { return m_page; }
    // Shows the page when the document has it; returns whether it did.
    bool showPage(int page);
    int zoom() const { return m_zoom; }
    void setZoom(int percent);

    QWidget* pageView() const;
    // The banner dialog shows the page without the toolbar.
    void setToolBarVisible(bool visible);
    QComboBox* pageBox() const { return m_pageBox; }

    // The toolbar's actions, by tool key.
    void ToolClick(const QString& key);
    // A left (1) or right (2) click on the page.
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
    void render();
    void fillPageBox();

    QToolBar* m_toolBar = nullptr;
    QComboBox* m_pageBox = nullptr;
    QScrollArea* m_scroll = nullptr;
    QLabel* m_pageLabel = nullptr;
    PageRenderer m_renderer;
    int m_pageCount = 0;
    int m_page = 0;
    int m_zoom = 25;
};
