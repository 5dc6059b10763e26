#include "values/ReaderProcess.h"

#include "values/AddressSanitizer.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QProcess>

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <climits>

void LimitReaderProcess(long long memoryBytes, int cpuSeconds)
{
    // No core dump of a file the library could not read.
    const rlimit core{0, 0};
    setrlimit(RLIMIT_CORE, &core);
    const rlimit cpu{rlim_t(cpuSeconds), rlim_t(cpuSeconds) + 1};
    setrlimit(RLIMIT_CPU, &cpu);
#ifndef TALLIX_ADDRESS_SANITIZER
    const rlimit memory{rlim_t(memoryBytes), rlim_t(memoryBytes)};
    setrlimit(RLIMIT_AS, &memory);
#else
    (void)memoryBytes;
#endif
}

QString ReaderProgramPath(const char* program)
{
    return QCoreApplication::applicationDirPath() + QLatin1Char('/') + QLatin1String(program);
}

namespace {

// Run in the reading process between its fork and its start: only what may be
// called there (no allocation, no lock). The process is killed when the one
// that started it ends, and keeps standard input, output and error only: every
// other descriptor is closed as it starts, so it can neither hold a file,
// pipe or lock of the program open nor write to them.
void KeepReaderToItsParent(pid_t parent)
{
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    // The parent may have ended before the signal was asked for.
    if (getppid() != parent)
        _exit(127);
    if (close_range(STDERR_FILENO + 1, ~0U, CLOSE_RANGE_CLOEXEC) == 0)
        return;
    // A kernel without close_range: each descriptor the process may hold.
    rlimit files{};
    const int most = getrlimit(RLIMIT_NOFILE, &files) == 0 && files.rlim_cur < rlim_t(INT_MAX)
                         ? int(files.rlim_cur)
                         : 65536;
    for (int fd = STDERR_FILENO + 1; fd < most; ++fd)
        fcntl(fd, F_SETFD, FD_CLOEXEC);
}

} // namespace

ReaderProcessOutput RunReaderProcess(
    const QString& program, const QStringList& arguments, std::chrono::milliseconds timeout,
    qsizetype largestOutput, const ReaderProcessWords& words,
    const std::function<void(const QByteArray& outputSoFar)>& outputSoFar)
{
    ReaderProcessOutput result;
    // One deadline for the whole run: every wait takes only the time left.
    const QDeadlineTimer deadline(timeout);
    const auto timeLeft = [&deadline] {
        return int(std::clamp<qint64>(deadline.remainingTime(), 0, INT_MAX));
    };
    QProcess reader;
    reader.setProgram(program);
    reader.setArguments(arguments);
    reader.setStandardInputFile(QProcess::nullDevice());
    // What the library or a sanitizer says about a bad file is not for the user.
    reader.setStandardErrorFile(QProcess::nullDevice());
    reader.setChildProcessModifier([parent = getpid()] { KeepReaderToItsParent(parent); });
    reader.start(QIODevice::ReadOnly);
    if (!reader.waitForStarted(std::max(timeLeft(), 1))) {
        result.failure = QStringLiteral("The program's %1 \"%2\" could not be started.")
                             .arg(words.reader, program);
        return result;
    }
    const auto stop = [&reader, &result](const QString& why) {
        reader.kill();
        reader.waitForFinished();
        result.output.clear();
        result.failure = why;
        return result;
    };
    while (reader.state() != QProcess::NotRunning) {
        if (deadline.hasExpired()) {
            const auto seconds = std::chrono::ceil<std::chrono::seconds>(timeout).count();
            return stop(seconds == 1 ? QStringLiteral("Reading it took longer than 1 second.")
                                     : QStringLiteral("Reading it took longer than %1 seconds.")
                                           .arg(seconds));
        }
        // Without new output (the process closed it) only its end is left to wait for.
        if (!reader.waitForReadyRead(timeLeft()) && reader.state() != QProcess::NotRunning)
            reader.waitForFinished(timeLeft());
        result.output += reader.readAllStandardOutput();
        if (result.output.size() > largestOutput)
            return stop(words.tooMuchOutput);
        if (outputSoFar)
            outputSoFar(result.output);
    }
    result.output += reader.readAllStandardOutput();
    if (outputSoFar)
        outputSoFar(result.output);
    if (reader.exitStatus() != QProcess::NormalExit || reader.exitCode() != 0) {
        result.output.clear();
        result.failure = QStringLiteral(
            "It may be damaged or too large: reading it stopped before the end.");
        return result;
    }
    result.ok = true;
    return result;
}
