// The yardsticks of the start-up benchmark: minimal programs linked only with
// Qt, started the same way as the program, each reporting the moment its
// window's first frame was done (its own paint and its children's) on
// standard output with the window's X id and the processor time it used so
// far, then ending at once.
//
//   bare                 a bare QMainWindow of 1024 x 700
//   label                a bare window showing a label
//   furnished            a QMainWindow furnished as the layout file
//                        ($TALLIX_YARDSTICK_LAYOUT) describes: menus, pop-up
//                        menus and toolbar buttons with blank icons, a status
//                        bar of five panels and an MDI area
//   furnished-maximised  the same, shown maximised (filling the screen)
//
// A layout line is "kind<TAB>depth<TAB>separator<TAB>caption": kind M a menu
// (on the menu bar at depth 0, else in the menu one level up), I a menu item,
// P a pop-up menu of its own, T a toolbar button; separator 1 puts a
// separator line before it.

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QPaintEvent>
#include <QScreen>
#include <QStatusBar>
#include <QToolBar>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <vector>

namespace {

class FirstFrame : public QObject
{
public:
    explicit FirstFrame(QWidget* window) : m_window(window) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!m_painted && event->type() == QEvent::Paint && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->window() == m_window) {
            m_painted = true;
            QCoreApplication::postEvent(this, new QEvent(Done), Qt::HighEventPriority);
        }
        return false;
    }

    bool event(QEvent* event) override
    {
        if (event->type() != Done)
            return QObject::event(event);
        const auto now = std::chrono::steady_clock::now().time_since_epoch();
        timespec cpu{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu);
        std::printf("%lld %llu %lld\n",
                    static_cast<long long>(
                        std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()),
                    static_cast<unsigned long long>(m_window->winId()),
                    static_cast<long long>(cpu.tv_sec) * 1000000000 + cpu.tv_nsec);
        std::fflush(stdout);
        // Under an X server the benchmark times the frame by the server's
        // events and ends the process itself.
        if (qEnvironmentVariableIsSet("TALLIX_BENCH_KEEP_WINDOW"))
            return true;
        std::_Exit(0);
    }

private:
    static constexpr QEvent::Type Done = QEvent::Type(QEvent::User + 1);
    QWidget* m_window;
    bool m_painted = false;
};

void furnish(QMainWindow& window, const QString& layoutFile)
{
    QFile file(layoutFile);
    if (!file.open(QIODevice::ReadOnly))
        std::_Exit(2);
    QPixmap blankPixmap(24, 24);
    blankPixmap.fill(Qt::transparent);
    const QIcon blank(blankPixmap);
    QToolBar* toolbar = window.addToolBar(QStringLiteral("Main Toolbar"));
    toolbar->setIconSize(QSize(24, 24));
    std::vector<QMenu*> menus; // the open menu of each depth
    static std::vector<std::unique_ptr<QMenu>> popups;
    const QList<QByteArray> lines = file.readAll().split('\n');
    for (const QByteArray& line : lines) {
        const QList<QByteArray> fields = line.split('\t');
        if (fields.size() < 4)
            continue;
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

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QByteArray mode = argc > 1 ? QByteArray(argv[1]) : QByteArray("bare");
    std::unique_ptr<QWidget> window;
    if (mode == "label") {
        window = std::make_unique<QLabel>(QStringLiteral("Tallix"));
    } else {
        auto main = std::make_unique<QMainWindow>();
        main->resize(1024, 700);
        if (mode.startsWith("furnished"))
            furnish(*main, qEnvironmentVariable("TALLIX_YARDSTICK_LAYOUT"));
        window = std::move(main);
    }
    FirstFrame watcher(window.get());
    app.installEventFilter(&watcher);
    if (mode == "furnished-maximised") {
        // Filling the screen also where no window manager maximises it, as
        // the program's main window does on a first start.
        if (const QScreen* screen = window->screen())
            window->setGeometry(screen->availableGeometry());
        window->showMaximized();
    }
    else
        window->show();
    return app.exec();
}
