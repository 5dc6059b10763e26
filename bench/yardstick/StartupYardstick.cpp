// The yardstick of the start-up benchmark: a minimal program linked only with
// Qt that does the Qt work of the program's start-up without the program's
// own, started the same way, its frames marked as the program's are
// (FrameMark.h).
//
//   startup   what the user sees of the program's start-up: the hourglass
//             from the start; a frameless label window of the splash
//             window's size shown and painted; then a main window of the
//             program's placement furnished with the program's menus, pop-up
//             menus and toolbar buttons (blank icons), a status bar of five
//             panels and an MDI area, shown; after its first paint, MDI
//             children of the kinds and sizes the program's start-up opens:
//             a window with a tree of the same items (and a details list
//             beside it) and a dialog of the tip's size with its text and
//             buttons; the label window closed and the hourglass ended. Its
//             frame is marked when every window shown has painted since.
//   label     the splash window's yardstick: the label window alone, its
//             first paint marked.
//
// What the program showed is read from $TALLIX_BENCH_SHAPE, written by the
// program side at its start-up's frame, a line per thing, fields split by tabs:
//   splash W H               the splash window's size
//   main X Y W H MAXIMISED   the main window's placement
//   explorer X Y W H         the explorer's MDI child, then its tree:
//   node DEPTH EXPANDED TEXT one line per item, in order
//   tip X Y W H TEXT         the tip of the day (\n in TEXT a line break)
//   M|I|P|T DEPTH SEP CAPTION  a menu (on the menu bar at depth 0, else in the
//                            menu one level up), a menu item, a pop-up menu of
//                            its own, a toolbar button; SEP 1 puts a separator
//                            line before it

#include "startup/FrameMark.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSet>
#include <QSplitter>
#include <QStatusBar>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

namespace {

struct Shape
{
    QSize splash{500, 300};
    QRect main{0, 0, 1024, 700};
    bool maximised = false;
    bool explorer = false;
    QRect explorerGeometry;
    struct Node
    {
        int depth;
        bool expanded;
        QString text;
    };
    std::vector<Node> nodes;
    bool tip = false;
    QRect tipGeometry;
    QString tipText;
    std::vector<QList<QByteArray>> layout;
};

QRect rectAt(const QList<QByteArray>& fields, int at)
{
    return QRect(fields.value(at).toInt(), fields.value(at + 1).toInt(),
                 fields.value(at + 2).toInt(), fields.value(at + 3).toInt());
}

Shape readShape()
{
    Shape shape;
    QFile file(qEnvironmentVariable("TALLIX_BENCH_SHAPE"));
    if (!file.open(QIODevice::ReadOnly))
        std::_Exit(2);
    for (const QByteArray& line : file.readAll().split('\n')) {
        const QList<QByteArray> fields = line.split('\t');
        const QByteArray& kind = fields.at(0);
        if (kind == "splash" && fields.size() >= 3) {
            shape.splash = QSize(fields.at(1).toInt(), fields.at(2).toInt());
        } else if (kind == "main" && fields.size() >= 6) {
            shape.main = rectAt(fields, 1);
            shape.maximised = fields.at(5) == "1";
        } else if (kind == "explorer" && fields.size() >= 5) {
            shape.explorer = true;
            shape.explorerGeometry = rectAt(fields, 1);
        } else if (kind == "node" && fields.size() >= 4) {
            shape.nodes.push_back({fields.at(1).toInt(), fields.at(2) == "1",
                                   QString::fromUtf8(fields.at(3))});
        } else if (kind == "tip" && fields.size() >= 6) {
            shape.tip = true;
            shape.tipGeometry = rectAt(fields, 1);
            shape.tipText = QString::fromUtf8(fields.at(5)).replace(QStringLiteral("\\n"),
                                                                    QStringLiteral("\n"));
        } else if (kind.size() == 1 && fields.size() >= 4) {
            shape.layout.push_back(fields);
        }
    }
    return shape;
}

void furnish(QMainWindow& window, const Shape& shape)
{
    QPixmap blankPixmap(24, 24);
    blankPixmap.fill(Qt::transparent);
    const QIcon blank(blankPixmap);
    QToolBar* toolbar = window.addToolBar(QStringLiteral("Main Toolbar"));
    toolbar->setIconSize(QSize(24, 24));
    std::vector<QMenu*> menus; // the open menu of each depth
    static std::vector<std::unique_ptr<QMenu>> popups;
    for (const QList<QByteArray>& fields : shape.layout) {
        const char kind = fields.at(0).at(0);
        const auto depth = std::size_t(fields.at(1).toInt());
        const bool separator = fields.at(2) == "1";
        const QString caption = QString::fromUtf8(fields.at(3));
        QMenu* parent = depth > 0 && depth <= menus.size() ? menus[depth - 1] : nullptr;
        if (kind == 'T') {
            if (separator)
                toolbar->addSeparator();
            toolbar->addAction(blank, caption);
            continue;
        }
        if (separator && parent)
            parent->addSeparator();
        QMenu* menu = nullptr;
        if (kind == 'M')
            menu = parent ? parent->addMenu(caption) : window.menuBar()->addMenu(caption);
        else if (kind == 'P')
            menu = popups.emplace_back(std::make_unique<QMenu>(caption)).get();
        else if (kind == 'I' && parent)
            parent->addAction(caption);
        if (menu) {
            menus.resize(depth);
            menus.push_back(menu);
        }
    }
    for (int i = 0; i < 5; ++i) {
        auto* panel = new QLabel(QStringLiteral("Panel %1").arg(i));
        panel->setFrameShape(QFrame::Panel);
        window.statusBar()->addPermanentWidget(panel, i == 1 ? 1 : 0);
    }
    window.setCentralWidget(new QMdiArea);
}

// The windows the program's start-up opens with its main window.
void openStartupChildren(QMainWindow& window, const Shape& shape)
{
    auto* area = static_cast<QMdiArea*>(window.centralWidget());
    if (shape.explorer) {
        auto* content = new QSplitter;
        auto* tree = new QTreeWidget(content);
        tree->setHeaderHidden(true);
        std::vector<QTreeWidgetItem*> parents;
        std::vector<QTreeWidgetItem*> expand;
        for (const Shape::Node& node : shape.nodes) {
            parents.resize(std::size_t(node.depth));
            QTreeWidgetItem* item = parents.empty()
                                        ? new QTreeWidgetItem(tree, {node.text})
                                        : new QTreeWidgetItem(parents.back(), {node.text});
            parents.push_back(item);
            if (node.expanded)
                expand.push_back(item);
        }
        for (QTreeWidgetItem* item : expand)
            item->setExpanded(true);
        auto* details = new QTreeWidget(content);
        details->setHeaderLabels({QStringLiteral("Name"), QStringLiteral("Value")});
        QMdiSubWindow* sub = area->addSubWindow(content);
        sub->setWindowTitle(QStringLiteral("Project Explorer"));
        sub->setGeometry(shape.explorerGeometry);
        sub->show();
    }
    if (shape.tip) {
        auto* tip = new QDialog(&window);
        tip->setWindowTitle(QStringLiteral("Tip of the Day"));
        auto* text = new QLabel(shape.tipText);
        text->setWordWrap(true);
        text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        auto* buttons = new QHBoxLayout;
        buttons->addWidget(new QCheckBox(QStringLiteral("&Show Tips at Startup")));
        buttons->addStretch(1);
        buttons->addWidget(new QPushButton(QStringLiteral("&Next Tip")));
        buttons->addWidget(new QPushButton(QStringLiteral("OK")));
        auto* layout = new QVBoxLayout(tip);
        layout->addWidget(new QLabel(QStringLiteral("Did you know...")));
        layout->addWidget(text, 1);
        layout->addLayout(buttons);
        tip->setGeometry(shape.tipGeometry);
        tip->show();
        tip->raise();
        tip->activateWindow();
    }
}

// Marks the frames: the label window's or the main window's first paint,
// and (startup) the frame once the children are open and every window shown
// has painted since.
class Frames : public QObject
{
public:
    Frames(QWidget* first, std::function<void()> afterFirstPaint)
        : m_watched(first), m_afterFirstPaint(std::move(afterFirstPaint))
    {
    }
    void watch(QWidget* window) { m_watched = window; }
    void childrenOpen() { m_childrenOpen = true; }

protected:
    bool eventFilter(QObject* object, QEvent* event) override
    {
        if (event->type() != QEvent::Paint || !object->isWidgetType() || m_framed)
            return false;
        QWidget* window = static_cast<QWidget*>(object)->window();
        if (!m_childrenOpen) {
            if (window == m_watched && !m_painted.contains(window)) {
                m_painted.insert(window);
                QCoreApplication::postEvent(this, new QEvent(FirstPaint), Qt::HighEventPriority);
            }
            return false;
        }
        m_paintedAfter.insert(window);
        if (EveryShownWindowPainted(m_paintedAfter)) {
            m_framed = true;
            QCoreApplication::postEvent(this, new QEvent(FrameDone), Qt::HighEventPriority);
        }
        return false;
    }

    bool event(QEvent* event) override
    {
        if (event->type() == FirstPaint) {
            QWidget* window = m_watched;
            MarkFrame(window, FirstPaintMark);
            m_afterFirstPaint();
            return true;
        }
        if (event->type() == FrameDone) {
            MarkFrame(m_watched, FrameMark);
            return true;
        }
        return QObject::event(event);
    }

private:
    static constexpr QEvent::Type FirstPaint = QEvent::Type(QEvent::User + 1);
    static constexpr QEvent::Type FrameDone = QEvent::Type(QEvent::User + 2);
    QWidget* m_watched;
    std::function<void()> m_afterFirstPaint;
    QSet<QWidget*> m_painted;
    QSet<QWidget*> m_paintedAfter;
    bool m_childrenOpen = false;
    bool m_framed = false;
};

} // namespace

int main(int argc, char** argv)
{
    LogStep("main");
    QApplication app(argc, argv);
    LogStep("application");
    StepWatcher steps;
    app.installEventFilter(&steps);
    const QByteArray mode = argc > 1 ? QByteArray(argv[1]) : QByteArray("startup");
    const Shape shape = readShape();
    if (mode == "startup")
        QApplication::setOverrideCursor(Qt::WaitCursor);
    auto splash = std::make_unique<QLabel>(QStringLiteral("Tallix"));
    splash->setWindowFlags(Qt::SplashScreen | Qt::FramelessWindowHint);
    splash->setAlignment(Qt::AlignCenter);
    splash->setFixedSize(shape.splash);
    std::unique_ptr<QMainWindow> main;
    std::unique_ptr<Frames> frames;
    bool mainPainted = false;
    frames = std::make_unique<Frames>(splash.get(), [&] {
        if (mode != "startup") {
            MarkFrame(splash.get(), FrameMark);
            return;
        }
        if (!main) {
            // The splash window has painted: the main window follows.
            LogStep("making main window");
            main = std::make_unique<QMainWindow>();
            furnish(*main, shape);
            main->setGeometry(shape.main);
            frames->watch(main.get());
            if (shape.maximised)
                main->showMaximized();
            else
                main->show();
            return;
        }
        if (mainPainted)
            return;
        // The main window has painted: the windows that open with it.
        mainPainted = true;
        LogStep("opening children");
        openStartupChildren(*main, shape);
        splash->close();
        frames->childrenOpen();
        QApplication::restoreOverrideCursor();
        // As the program's start-up ends by giving its toolbar its icons,
        // the main window paints again even with no child opened.
        main->update();
    });
    app.installEventFilter(frames.get());
    splash->show();
    return app.exec();
}
