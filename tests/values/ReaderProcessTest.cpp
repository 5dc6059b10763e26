// The reading processes' common rules, with shell commands for readers: one
// deadline for the whole run, no descriptor of the program handed on, and no
// reader left running when the program ends.
#include "values/ReaderProcess.h"

#include "QStringPrinter.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QThread>

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace {

ReaderProcessOutput runShell(const char* script, std::chrono::milliseconds timeout)
{
    return RunReaderProcess(QStringLiteral("/bin/sh"), {"-c", QString::fromLatin1(script)}, timeout,
                            1 << 20);
}

// A reader that does not end is stopped when the time given has passed since
// the call, however its waits fall, and the message names that time. A wait
// that took the whole time again rather than the time left would stop it a
// whole deadline late: the check leaves that much to spare, so that a busy
// machine, slow to stop and reap the reader, does not fail it.
TEST(ReaderProcess, AReaderThatDoesNotEndIsStoppedAtItsDeadline)
{
    const struct
    {
        const char* name;
        const char* script;
    } cases[] = {
        {"writes nothing", "exec sleep 60"},
        {"writes, then nothing", "echo started; exec sleep 60"},
    };
    for (const auto& c : cases) {
        QElapsedTimer clock;
        clock.start();
        const ReaderProcessOutput read = runShell(c.script, std::chrono::seconds(5));
        const qint64 took = clock.elapsed();
        EXPECT_FALSE(read.ok) << c.name;
        EXPECT_TRUE(read.output.isEmpty()) << c.name;
        EXPECT_EQ(read.failure, "Reading it took longer than 5 seconds.") << c.name;
        EXPECT_GE(took, 5000) << c.name;
        EXPECT_LT(took, 10000) << c.name;
    }
}

// A descriptor the program holds without close-on-exec (as libraries leave
// them) does not reach the reader: it has its standard streams and nothing
// else.
TEST(ReaderProcess, TheReaderHoldsOnlyItsStandardStreams)
{
    const int held = ::open("/dev/null", O_RDONLY);
    ASSERT_GE(held, 0);
    ASSERT_LT(held, 1024);
    const ReaderProcessOutput read = runShell("n=0; while [ $n -lt 1024 ]; do "
                                              "[ -e /proc/$$/fd/$n ] && printf '%s ' $n; "
                                              "n=$((n + 1)); done",
                                              std::chrono::seconds(20));
    ::close(held);
    ASSERT_TRUE(read.ok) << read.failure.toStdString();
    EXPECT_EQ(read.output, "0 1 2 ");
}

// A program that ends (here: is killed) while its reader runs takes the
// reader with it.
TEST(ReaderProcess, TheReaderEndsWithTheProgram)
{
    QProcess program;
    program.start(QCoreApplication::applicationDirPath() + "/tallix-reader-host",
                  {"/bin/sh", "-c", "echo $$; exec sleep 60"});
    ASSERT_TRUE(program.waitForStarted());
    QByteArray said;
    while (!said.contains('\n') && program.waitForReadyRead(20000))
        said += program.readAllStandardOutput();
    const pid_t reader = pid_t(said.trimmed().toInt());
    ASSERT_GT(reader, 0) << said.toStdString();
    program.kill();
    ASSERT_TRUE(program.waitForFinished());

    // Running: not gone, nor ended and waiting to be reaped.
    const auto running = [reader] {
        QFile stat(QStringLiteral("/proc/%1/stat").arg(reader));
        if (!stat.open(QIODevice::ReadOnly))
            return false;
        const QByteArray fields = stat.readAll();
        const qsizetype state = fields.lastIndexOf(')') + 2;
        return state < fields.size() && fields[state] != 'Z' && fields[state] != 'X';
    };
    const QDeadlineTimer patience(5000);
    while (running() && !patience.hasExpired())
        QThread::msleep(20);
    const bool survived = running();
    if (survived)
        ::kill(reader, SIGKILL);
    EXPECT_FALSE(survived);
}

} // namespace
