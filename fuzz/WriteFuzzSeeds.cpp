// write-fuzz-seeds <folder>: writes the seeds of FuzzSeeds.h into
// <folder>/<reader>/, for fuzz/run.sh.
#include "FuzzSeeds.h"

#include <QGuiApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: write-fuzz-seeds <folder>\n");
        return 2;
    }
    QString error;
    if (!WriteFuzzSeeds(QString::fromLocal8Bit(argv[1]), &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    return 0;
}
