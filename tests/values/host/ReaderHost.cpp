// Stands in for the program where a test ends it while its reading process
// runs: runs the program named by its arguments as a reading process, and
// passes on what that process writes as it comes.

#include "values/ReaderProcess.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 2)
        return 2;
    QStringList arguments;
    for (int i = 2; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    qsizetype passed = 0;
    const ReaderProcessOutput read =
        RunReaderProcess(QString::fromLocal8Bit(argv[1]), arguments, std::chrono::minutes(1),
                         1 << 20, {}, [&passed](const QByteArray& output) {
                             std::fwrite(output.constData() + passed, 1,
                                         std::size_t(output.size() - passed), stdout);
                             std::fflush(stdout);
                             passed = output.size();
                         });
    return read.ok ? 0 : 1;
}
