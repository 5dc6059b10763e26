// The program's side of the start-up benchmark (bench_startup): the
// program's own start-up, linked as the program is and with nothing of the
// benchmark's, started once per measured start. It names the moment the
// window its mode names ("main-window" or "splash", in
// TALLIX_BENCH_STARTUP_CHILD) has painted its first frame, the window's X id
// and the processor time used so far on its standard output. On the way it
// ends the splash window's pause as soon as the splash window has painted, as
// the user's key does, and answers the first start's question for the user's
// company with Skip as soon as it has painted.
//
// The modes "end-normal" and "end-full-screen" prepare a data root instead:
// the program starts, waits for the end of its start-up and is ended by
// closing its main window, a normal window of 1024 by 700 pixels or one
// filling the screen, as a user's run ends; the placement and everything else
// the end of a run writes are left for the next start. (A maximised end is
// not one of them: without a window manager nothing maximises the window at
// the next start, so it would start smaller than the yardstick it is set
// against.)

#include "StartupChild.h"

#include "mainwindow/Startup.h"
#include "mainwindow/frmMDI.h"
#include "settings/Globals.h"
#include "platform/StartupPreparation.h"
#include "startup/Main.h"
#include "startup/StartupLock.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

// Tells the parent the moment the window's first frame was done and the
// window's X id, and ends the process at once, without the program's
// shutdown. Under an X server the parent times the frame by the server's
// events and ends the process itself, so the window stays until then.
void reportAndEnd(qint64 painted, QWidget* window)
{
    timespec cpu{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu);
    std::printf("%lld %llu %lld\n", static_cast<long long>(painted),
                static_cast<unsigned long long>(window->winId()),
                static_cast<long long>(cpu.tv_sec) * 1000000000 + cpu.tv_nsec);
    std::fflush(stdout);
    if (qEnvironmentVariableIsSet("TALLIX_BENCH_KEEP_WINDOW"))
        return;
    ReleaseInstanceLock();
    std::_Exit(0);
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

// Watches every paint of the application. When the window named `target`
// has painted its first frame (its own paint and its children's, posted with
// high priority so that nothing queued runs first), the moment is reported.
// When `splashFirst` is set, the splash window's first frame is answered with
// a key press instead, which ends its pause.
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
            QCoreApplication::postEvent(this, new QEvent(KeyToSplash), Qt::HighEventPriority);
        } else if (!m_painted && window->objectName() == m_target) {
            m_painted = true;
            m_window = window;
            QCoreApplication::postEvent(this, new QEvent(FrameDone), Qt::HighEventPriority);
        }
        return false;
    }

    bool event(QEvent* event) override
    {
        if (event->type() == FrameDone)
        {
            reportAndEnd(monotonicNanoseconds(), m_window);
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
            pressAKeyOnTheSplashWindow();
            return true;
        }
        return QObject::event(event);
    }

private:
    static constexpr QEvent::Type FrameDone = QEvent::Type(QEvent::User + 1);
    static constexpr QEvent::Type KeyToSplash = QEvent::Type(QEvent::User + 2);
    static constexpr QEvent::Type SkipQuestion = QEvent::Type(QEvent::User + 3);

    QString m_target;
    bool m_waitForSplash = false;
    bool m_questionAnswered = false;
    bool m_painted = false;
    QWidget* m_window = nullptr;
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
    // The program's own start-up, from the application object on.
    SetApplicationNames();
    BeginStartupPreparation();
    QApplication app(argc, argv);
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
    return app.exec();
}
