// The program's side of the start-up benchmark (bench_startup): the
// program's own start-up, linked as the program is and with nothing of the
// benchmark's, started once per measured start under an X server. It marks
// its frames on its windows for the benchmark (FrameMark.h): in the mode
// "main-window" (TALLIX_BENCH_STARTUP_CHILD) the main window's first paint,
// and the start-up's frame: the main window with the windows that open with
// it (the tip of the day, the project explorer, as the options ask) drawn
// once the start-up has ended; in the mode "splash" the splash window's first
// paint. On the way it ends the splash window's pause as soon as the splash
// window has painted, as the user's key does, and answers the first start's
// question for the user's company with Skip as soon as it has painted. At the
// start-up's frame it writes what the yardstick is to show to
// $TALLIX_BENCH_SHAPE (see StartupYardstick.cpp): the sizes of its windows,
// the explorer's tree, the tip's text and the menus and toolbar of the
// program's command table.
//
// The modes "end-normal" and "end-full-screen" prepare a data root instead:
// the program starts, waits for the end of its start-up and is ended by
// closing its main window, a normal window of 1024 by 700 pixels or one
// filling the screen, as a user's run ends; the placement and everything else
// the end of a run writes are left for the next start. (A maximised end is
// not one of them: without a window manager nothing maximises the window at
// the next start, so it would start smaller than the yardstick it is set
// against.)

#include "FrameMark.h"
#include "StartupChild.h"

#include "explorer/frmExplorer.h"
#include "mainwindow/CommandTable.h"

#include "mainwindow/Startup.h"
#include "mainwindow/frmMDI.h"
#include "settings/Globals.h"
#include "platform/StartupPreparation.h"
#include "startup/Main.h"
#include "startup/StartupLock.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiSubWindow>
#include <QScreen>
#include <QSet>
#include <QTimer>
#include <QTreeWidget>
#include <QWidget>

#include <cstdlib>
#include <functional>

namespace {

// The yardstick's layout lines for the program's command table: the menu
// bar's menus with their items and sub-menus, the pop-up bands no menu
// reaches, and the toolbar's buttons.
QByteArray furnishedLayout()
{
    QByteArray layout;
    const auto line = [&layout](char kind, int depth, bool separator, const QString& caption) {
        layout += kind;
        layout += '\t' + QByteArray::number(depth) + '\t' + (separator ? "1" : "0") + '\t' +
                  caption.toUtf8() + '\n';
    };
    QStringList reached;
    std::function<void(const QString&, int)> addBand = [&](const QString& name, int depth) {
        const BandDefinition* band = CommandTable::band(name);
        if (!band)
            return;
        reached << name;
        for (const BandEntry& entry : band->entries) {
            const ToolDefinition* tool = CommandTable::find(entry.key);
            if (!tool)
                continue;
            if (!tool->subMenuBand.isEmpty()) {
                line('M', depth, entry.beginGroup, tool->caption);
                addBand(tool->subMenuBand, depth + 1);
            } else {
                line('I', depth, entry.beginGroup, tool->caption);
            }
        }
    };
    addBand(QStringLiteral("Main Menu"), 0);
    for (const BandDefinition& band : CommandTable::bands()) {
        if (band.kind == BandDefinition::Popup && !reached.contains(band.name)) {
            line('P', 0, false, band.name);
            addBand(band.name, 1);
        }
    }
    if (const BandDefinition* toolbar = CommandTable::band(QStringLiteral("Main Toolbar"))) {
        for (const BandEntry& entry : toolbar->entries) {
            const ToolDefinition* tool = CommandTable::find(entry.key);
            QString caption = CommandTable::toolbarCaption(entry.key);
            if (caption.isEmpty() && tool)
                caption = QString(tool->caption).remove(QLatin1Char('&'));
            line('T', 0, entry.beginGroup, caption);
        }
    }
    return layout;
}

QByteArray field(const QString& text)
{
    QString flat = text;
    flat.replace(QLatin1Char('\t'), QLatin1Char(' '));
    flat.replace(QLatin1Char('\n'), QStringLiteral("\\n"));
    return flat.toUtf8();
}

QByteArray rect(const QRect& r)
{
    return QByteArray::number(r.x()) + '\t' + QByteArray::number(r.y()) + '\t' +
           QByteArray::number(r.width()) + '\t' + QByteArray::number(r.height());
}

// What the yardstick is to show, as the program showed it (see
// StartupYardstick.cpp for the lines).
void writeShape(const QSize& splash, QWidget* mainWindow)
{
    const QString path = qEnvironmentVariable("TALLIX_BENCH_SHAPE");
    if (path.isEmpty())
        return;
    QByteArray shape;
    shape += "splash\t" + QByteArray::number(splash.width()) + '\t' +
             QByteArray::number(splash.height()) + '\n';
    shape += "main\t" + rect(mainWindow->geometry()) + '\t' +
             (mainWindow->isMaximized() ? "1" : "0") + '\n';
    if (auto* explorer = mainWindow->findChild<frmExplorer*>(); explorer && explorer->isVisible()) {
        auto* sub = qobject_cast<QMdiSubWindow*>(explorer->parentWidget());
        shape += "explorer\t" + rect(sub ? sub->geometry() : explorer->geometry()) + '\n';
        std::function<void(QTreeWidgetItem*, int)> add = [&](QTreeWidgetItem* item, int depth) {
            shape += "node\t" + QByteArray::number(depth) + '\t' +
                     (item->isExpanded() ? "1" : "0") + '\t' + field(item->text(0)) + '\n';
            for (int i = 0; i < item->childCount(); ++i)
                add(item->child(i), depth + 1);
        };
        QTreeWidget* tree = explorer->projectTree();
        for (int i = 0; tree && i < tree->topLevelItemCount(); ++i)
            add(tree->topLevelItem(i), 0);
    }
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->objectName() != QLatin1String("frmTip") || !window->isVisible())
            continue;
        const auto* text = window->findChild<QLabel*>(QStringLiteral("lblTipText"));
        shape += "tip\t" + rect(window->geometry()) + '\t' +
                 field(text ? text->text() : QString()) + '\n';
    }
    shape += furnishedLayout();
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(shape);
}

// Ends the splash window's pause as the user's key does.
void pressAKeyOnTheSplashWindow()
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->objectName() != QLatin1String("frmSplash"))
            continue;
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
        QCoreApplication::sendEvent(window, &press);
        break;
    }
}

// Watches every paint of the application. The window named `target` has its
// first paint marked, and for the main window the start-up's frame: once the
// start-up has ended, every window shown (the main window with its MDI
// children, the tip of the day) has painted. A mark is made from an event
// posted with high priority, so it is handled once the paint under way has
// been sent to the X server and before anything queued runs. When
// `splashFirst` is set, the splash window's first frame is answered with a
// key press instead, which ends its pause.
class FirstFrameWatcher : public QObject
{
public:
    FirstFrameWatcher(QString target, bool splashFirst)
        : m_target(std::move(target)), m_waitForSplash(splashFirst)
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Paint || !watched->isWidgetType())
            return false;
        QWidget* window = static_cast<QWidget*>(watched)->window();
        if (window->objectName() == QLatin1String("frmUserCompany") && !m_questionAnswered) {
            m_questionAnswered = true;
            QCoreApplication::postEvent(this, new QEvent(SkipQuestion), Qt::HighEventPriority);
        } else if (m_waitForSplash && window->objectName() == QLatin1String("frmSplash")) {
            m_waitForSplash = false;
            m_splashSize = window->size();
            QCoreApplication::postEvent(this, new QEvent(KeyToSplash), Qt::HighEventPriority);
        } else if (!m_window && window->objectName() == m_target) {
            m_window = window;
            QCoreApplication::postEvent(this, new QEvent(FirstPaint), Qt::HighEventPriority);
        } else if (m_window && m_target == QLatin1String("frmMDI") && !gvStartingUp &&
                   !m_framed) {
            if (m_paintedAfterStartup.isEmpty())
                LogStep("start-up ended");
            m_paintedAfterStartup.insert(window);
            if (EveryShownWindowPainted(m_paintedAfterStartup)) {
                m_framed = true;
                QCoreApplication::postEvent(this, new QEvent(FrameDone), Qt::HighEventPriority);
            }
        }
        return false;
    }

    bool event(QEvent* event) override
    {
        if (event->type() == FirstPaint) {
            MarkFrame(m_window, FirstPaintMark);
            if (m_target != QLatin1String("frmMDI")) {
                writeShape(m_window->size(), m_window);
                frameDone();
            }
            return true;
        }
        if (event->type() == FrameDone) {
            writeShape(m_splashSize, m_window);
            frameDone();
            return true;
        }
        if (event->type() == SkipQuestion) {
            for (QWidget* window : QApplication::topLevelWidgets()) {
                if (auto* skip = window->findChild<QAbstractButton*>(QStringLiteral("cmdSkip"));
                    skip && window->objectName() == QLatin1String("frmUserCompany"))
                    skip->click();
            }
            return true;
        }
        if (event->type() == KeyToSplash) {
            LogStep("key to splash");
            pressAKeyOnTheSplashWindow();
            LogStep("key handled");
            return true;
        }
        return QObject::event(event);
    }

private:
    // The benchmark ends the process once it has seen the mark.
    void frameDone() { MarkFrame(m_window, FrameMark); }

    static constexpr QEvent::Type FrameDone = QEvent::Type(QEvent::User + 1);
    static constexpr QEvent::Type KeyToSplash = QEvent::Type(QEvent::User + 2);
    static constexpr QEvent::Type SkipQuestion = QEvent::Type(QEvent::User + 3);
    static constexpr QEvent::Type FirstPaint = QEvent::Type(QEvent::User + 4);

    QString m_target;
    bool m_waitForSplash = false;
    bool m_questionAnswered = false;
    bool m_framed = false;
    QSize m_splashSize;
    QWidget* m_window = nullptr;
    QSet<QWidget*> m_paintedAfterStartup;
};

} // namespace

// Closes the main window as the user does once the start-up has ended.
void endTheRunWhenStarted(bool fullScreen)
{
    frmMDI* window = frmMDI::instance();
    if (!window || gvStartingUp) {
        QTimer::singleShot(10, [fullScreen] { endTheRunWhenStarted(fullScreen); });
        return;
    }
    window->showNormal();
    const QScreen* screen = window->screen();
    window->setGeometry(fullScreen && screen ? screen->availableGeometry()
                                             : QRect(0, 0, 1024, 700));
    window->close();
}

int main(int argc, char** argv)
{
    const QByteArray mode = qgetenv(ChildVariable).isEmpty() ? QByteArray("main-window")
                                                             : qgetenv(ChildVariable);
    LogStep("main");
    // The program's own start-up, from the application object on.
    SetApplicationNames();
    BeginStartupPreparation();
    QApplication app(argc, argv);
    LogStep("application");
    StepWatcher steps;
    app.installEventFilter(&steps);
    if (mode.startsWith("end-")) {
        // The splash window's pause is not waited for.
        QTimer::singleShot(0, pressAKeyOnTheSplashWindow);
        if (!StartTallix(ProgramStartupHooks()))
            return 1;
        endTheRunWhenStarted(mode == "end-full-screen");
        const int code = app.exec();
        ReleaseInstanceLock();
        return code;
    }
    const bool mainWindow = mode == "main-window";
    FirstFrameWatcher watcher(mainWindow ? QStringLiteral("frmMDI") : QStringLiteral("frmSplash"),
                              mainWindow);
    app.installEventFilter(&watcher);
    if (!StartTallix(ProgramStartupHooks()))
        return 1;
    LogStep("splash shown");
    return app.exec();
}
