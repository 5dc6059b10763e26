#pragma once

#include <QObject>

class QFrame;
class QScrollBar;
class QWidget;

// Scrolling view ports: a window whose fields may not fit on the screen lays
// them on one content widget ("View") shown through a frame ("View_Port").
// When the window's inside is smaller than the content, scroll bars beside
// the frame move the content; when it is larger, the frame is centred, with a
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

// The range of one scroll bar after the frame changed size: frame fw, content
// w, present offset (scroll position) ox, all twips. The maximum is how far
// the content exceeds the frame (at least 0); a page is a quarter of the
// frame plus 1; an offset beyond the new maximum is pulled back to it.
struct ViewScrollRange
{
    int maximum = 0;
    int largeChange = 1;
    int offset = 0;
    bool valueSet = false; // the bar's value was set (to the new maximum)

    bool operator==(const ViewScrollRange&) const = default;
};
ViewScrollRange ViewScrollRangeFor(int frameSize, int contentSize, int offset);

// Puts a window's content (a widget that lays out its own controls) at the
// given size into a new view port of the window.
class ViewPort;
ViewPort* InstallViewPort(QWidget* form, QWidget* content, int widthPx, int heightPx);

// The view port of one window. The content widget `view` ("View") lies in
// the frame "View_Port", which the window's inside shows; the scroll bars
// "View_Hscr" and "View_Vscr" and the corner box "View_Corner" lie beside it
// on the window. The window lays out nothing else: its inside belongs to the
// view port. A window inside the main window is sized through its frame.
class ViewPort : public QObject
{
    Q_OBJECT
public:
    ViewPort(QWidget* form, QWidget* view);

    // The view port a window carries, or nullptr.
    static ViewPort* of(QWidget* form);

    QFrame* viewPort() const { return m_viewPort; }
    QWidget* view() const { return m_view; }
    QScrollBar* horizontalBar() const { return m_hscr; }
    QScrollBar* verticalBar() const { return m_vscr; }
    QWidget* corner() const { return m_corner; }

    // The set-up: bars and corner hidden, content at the origin, no border;
    // in the normal state the window's inside becomes the content plus 10
    // twips on each axis. With guardResize the window's own resize handling
    // stays quiet during that move.
    void InitViewPort(bool guardResize = true);
    // The resize handling: a normal window is trimmed to its content, then
    // the frame and bars are laid out (not while minimised).
    void ResizeViewPort();
    // The main window's "Reset to Full Size": the set-up with the window's
    // resize handling running, then that handling once more.
    void ResetToFullSize();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* frameWindow() const; // the window whose size and state count
    Qt::WindowStates windowState() const;
    void resizeInside(int widthPx, int heightPx);
    void ShrinkFormToView();
    void SetViewScrollBars();
    void ViewPortResized();

    QWidget* m_form = nullptr;
    QWidget* m_view = nullptr;
    QFrame* m_viewPort = nullptr;
    QScrollBar* m_hscr = nullptr;
    QScrollBar* m_vscr = nullptr;
    QWidget* m_corner = nullptr;
    bool m_resizing = false;  // the resize flag: set while the window is moved here
    bool m_scrolling = false; // the scroll flag: set while the ranges are set
};
