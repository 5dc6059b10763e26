#pragma once

#include <QImage>
#include <QWidget>

class ReportCanvas;

// Shows one page of a report canvas's document at a zoom (100: the paper's
// real size on the screen). The widget takes the size of the page; put it
// in a scroll area. Mouse presses and clicks are passed on as signals.
class ReportPreviewWidget : public QWidget
{
    Q_OBJECT
public:
    static constexpr int MinimumZoom = 10;
    static constexpr int MaximumZoom = 210;

    explicit ReportPreviewWidget(const ReportCanvas& canvas, QWidget* parent = nullptr);

    // The page shown, the first being 1; 0 while the document has no page.
    int page() const { return m_page; }
    void setPage(int page);
    int pageCount() const;
    // Percent; kept within MinimumZoom and MaximumZoom.
    int zoom() const { return m_zoom; }
    void setZoom(int percent);

    // The canvas's document changed: shows its first page again.
    void documentChanged();

    QSize sizeHint() const override;
    // The shown page as the widget paints it.
    QImage renderedPage() const;

signals:
    void pressed(Qt::MouseButton button);
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QSize pageSize() const;
    void refit();

    const ReportCanvas& m_canvas;
    int m_page = 0;
    int m_zoom = 100;
    mutable QImage m_cache; // the shown page at the current zoom
    mutable int m_cachedPage = -1;
    mutable int m_cachedZoom = -1;
    bool m_pressInside = false;
};
