#include "values/ReaderProcess.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QProcess>

#include <sys/resource.h>

#include <algorithm>

#if defined(__SANITIZE_ADDRESS__)
#define TALLIX_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TALLIX_ADDRESS_SANITIZER 1
#endif
#endif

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

ReaderProcessOutput RunReaderProcess(
    const QString& program, const QStringList& arguments, std::chrono::milliseconds timeout,
    qsizetype largestOutput, const ReaderProcessWords& words,
    const std::function<void(const QByteArray& outputSoFar)>& outputSoFar)
{
    ReaderProcessOutput result;
    const QDeadlineTimer deadline(timeout);
    QProcess reader;
    reader.setProgram(program);
    reader.setArguments(arguments);
    reader.setStandardInputFile(QProcess::nullDevice());
    // What the library or a sanitizer says about a bad file is not for the user.
    reader.setStandardErrorFile(QProcess::nullDevice());
    reader.start(QIODevice::ReadOnly);
    if (!reader.waitForStarted(int(std::max<qint64>(deadline.remainingTime(), 1)))) {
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
        const int wait = int(std::max<qint64>(deadline.remainingTime(), 1));
        // Without new output (the process closed it) only its end is left to wait for.
        if (!reader.waitForReadyRead(wait) && reader.state() != QProcess::NotRunning)
            reader.waitForFinished(wait);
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
