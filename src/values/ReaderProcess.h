#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <chrono>
#include <functional>

// Files that other programs wrote are parsed by outside libraries that can
// crash, loop or ask for gigabytes on a damaged or hostile file. They are read
// by small programs of our own, installed beside the program, one short-lived
// process per file, which write what they read to their standard output in a
// form the program checks before it takes anything from it.

// Called first by a reading program: the limits it puts on itself before it
// opens the file. At the CPU limit the process gets SIGXCPU, then SIGKILL; at
// the memory limit every allocation fails. (Under AddressSanitizer, which
// reserves terabytes for itself, the address-space limit is left out; the
// reading program's sanitizer options limit its allocations instead.)
void LimitReaderProcess(long long memoryBytes, int cpuSeconds);

// The path of a reading program: beside the running executable.
QString ReaderProgramPath(const char* program);

struct ReaderProcessOutput
{
    bool ok = false;   // the process ran to its end and exited with 0
    QByteArray output; // everything it wrote to its standard output
    QString failure;   // when not ok: why, in the user's words
};

// The words a failure is told in, where they depend on what is read.
struct ReaderProcessWords
{
    // "The program's <reader> "<path>" could not be started."
    QString reader = QStringLiteral("reader");
    // Why a process that wrote more than largestOutput bytes was stopped.
    QString tooMuchOutput = QStringLiteral("Its reader wrote more than the file can hold.");
};

// Runs the reading program on the arguments and takes its whole output. A
// process that cannot start, crashes, hits a limit, writes more than
// largestOutput bytes or is still running when timeout has passed since the
// call is ended and gives the reason in failure. The process holds no
// descriptor of this one but its standard input, output and error, and is
// killed when this process ends. While it runs, and once more when it has ended,
// outputSoFar (when given) sees all the output taken so far, so that a reader
// can report its progress as it goes.
ReaderProcessOutput RunReaderProcess(
    const QString& program, const QStringList& arguments, std::chrono::milliseconds timeout,
    qsizetype largestOutput, const ReaderProcessWords& words = {},
    const std::function<void(const QByteArray& outputSoFar)>& outputSoFar = {});
