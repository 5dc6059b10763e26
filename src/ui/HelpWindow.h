#pragma once

#include <QPointer>
#include <QWidget>

class QAction;
class QTextBrowser;
class QUrl;

// The program's own help window: the shipped help pages in a browser with
// the index and the back and forward steps. There is one window; asking for
// a page while it is open shows the page there and brings it to the front.
class HelpWindow : public QWidget
{
    Q_OBJECT
public:
    // The open help window, or nullptr.
    static HelpWindow* instance();
    // Shows the page in the help window, opening the window when needed.
    static HelpWindow* ShowPage(const QUrl& page);

    QTextBrowser* browser() const { return m_browser; }
    // The page the window shows.
    QUrl currentPage() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    HelpWindow();

    void showIndex();
    // Sizes and places a new window whole on the screen of `over` (the
    // primary screen without one), its title bar and frame too.
    void placeOnScreen(const QWidget* over);
    // Makes the window a window of its own of the owner (a modal window) or,
    // with none, of no other window; its place on the screen stays.
    void belongTo(QWidget* owner);

    QTextBrowser* m_browser = nullptr;
    QAction* m_index = nullptr;
    QAction* m_back = nullptr;
    QAction* m_forward = nullptr;
    QPointer<QWidget> m_owner; // the modal window the help stands over
};
