#pragma once

#include <QObject>

class QScrollArea;
class QWidget;

// Scrolling view ports: a window whose fields may not fit on the screen lays
// them on one content widget ("View") shown through a scroll area
// ("View_Port"). When the window's inside is smaller than the content, scroll
// bars move the content; when it is larger, the content is centred, with a
// border once the margin reaches 11 twips.

// Where the frame and the bars go for an inside of W x H and content of
// w x h (twips); the bars are 255 twips thick.
struct ViewScrollLayout
{
    bool horizontalBar = false;
    bool verticalBar = false;
    bool corner = false;
    int frameLeft = 0;
    int frameTop = 0;
    int frameWidth = 0;
    int frameHeight = 0;
    bool border = false;

    bool operator==(const ViewScrollLayout&) const = default;
};
ViewScrollLayout ViewScrollBarsLayout(int insideWidth, int insideHeight, int contentWidth,
                                      int contentHeight);

// The inside a normal window is trimmed to so it is never larger than its
// content (plus room for a bar the other axis needs); the window is never
// made larger here.
struct InsideSize
{
    int width = 0;
    int height = 0;

    bool operator==(const InsideSize&) const = default;
};
InsideSize ShrunkInsideSize(int insideWidth, int insideHeight, int contentWidth, int contentHeight);

// The view port of one window: makes `view` the content of a scroll area
// named "View_Port" that fills the window, and refits on every resize of the
// window (the window's resize handler), guarded against its own moves.
class ViewPort : public QObject
{
    Q_OBJECT
public:
    ViewPort(QWidget* form, QWidget* view);

    QScrollArea* viewPort() const { return m_viewPort; }
    QWidget* view() const { return m_view; }

    // The set-up: content at the origin, no border; in the normal state the
    // window's inside becomes the content plus 10 twips on each axis.
    void InitViewPort();
    // The resize handling: a normal window is trimmed to its content, then
    // the frame and bars are laid out (not while minimised).
    void ResizeViewPort();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ShrinkFormToView();
    void SetViewScrollBars();

    QWidget* m_form = nullptr;
    QWidget* m_view = nullptr;
    QScrollArea* m_viewPort = nullptr;
    bool m_resizing = false; // the resize flag: set while the window is moved here
};
