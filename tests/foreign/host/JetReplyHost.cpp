// Stands in for the program where a test measures what a Jet reader's reply
// costs it: opens the file named by its argument through a reader that sends
// the file itself back as its reply, takes from it what the commercial import
// takes, and writes how far its memory rose above where it stood before, at
// its peak, then what it read or why it could not.

#include "foreign/BrantelFile.h"
#include "foreign/DatabaseDump.h"

#include <QCoreApplication>
#include <QFile>

#include <cstdio>

// The measure is the program's own memory: AddressSanitizer's quarantine of
// freed blocks is left out of it.
extern "C" const char* __asan_default_options()
{
    return "quarantine_size_mb=0";
}

namespace {

// A figure of /proc/self/status ("VmRSS", "VmHWM") in bytes.
qint64 statusBytes(const QByteArray& key)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(key + ':'))
            return line.mid(key.size() + 1).trimmed().split(' ').front().toLongLong() * 1024;
    }
    return -1;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 2)
        return 2;
    // The peak is counted from here: the high-water mark is set back to what
    // the process holds now.
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
    clear.close();
    const qint64 before = statusBytes("VmRSS");

    QString error;
    QString read;
    if (const auto source =
            OpenJetSourceThrough(QStringLiteral("/bin/cat"), QFile::decodeName(argv[1]), &error)) {
        const auto general = ReadBrantelGeneral(*source, &error);
        const auto systems = ReadBrantelSystems(*source, BrantelSystemRowLimit, &error);
        const auto version = ReadBrantelVersion(*source, &error);
        if (general && *general && systems && version && *version)
            read = QStringLiteral("%1, %2 systems, version %3")
                       .arg((*general)->ProjectTitle.text())
                       .arg(systems->size())
                       .arg((*version)->Major.text());
    }
    const qint64 peak = statusBytes("VmHWM");
    std::printf("%lld\n%s\n", peak - before, qPrintable(read.isEmpty() ? error : read));
    return 0;
}
