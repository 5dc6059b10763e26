#include "materials/WorkbookReader.h"

#include "materials/SpreadsheetImport.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>

// AddressSanitizer reserves terabytes of address space for itself, so an
// address-space limit would stop a sanitized reading process before it reads
// anything; there the sanitizer's own allocation limits stand in for it
// (cmd/WorkbookReaderMain.cpp).
#if defined(__SANITIZE_ADDRESS__)
#define TALLIX_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TALLIX_ADDRESS_SANITIZER 1
#endif
#endif

namespace {

// What the reading process writes, in QDataStream form: any number of progress
// records, then one result record.
constexpr quint8 kProgressRecord = 'P'; // qint32 rows read so far
constexpr quint8 kResultRecord = 'R';   // ok, error, count, then each material

// No workbook of the format holds more than this; a process that writes more
// is not telling the truth.
constexpr qsizetype kLargestOutput = qsizetype(256) << 20;

void prepare(QDataStream& stream)
{
    stream.setVersion(QDataStream::Qt_6_4);
    stream.setFloatingPointPrecision(QDataStream::SinglePrecision);
}

void limitResources()
{
    // No core dump of a workbook the library could not read.
    const rlimit core{0, 0};
    setrlimit(RLIMIT_CORE, &core);
    // A loop in the library ends at the CPU limit (SIGXCPU, then SIGKILL).
    const rlimit cpu{kWorkbookReaderCpuSeconds, kWorkbookReaderCpuSeconds + 1};
    setrlimit(RLIMIT_CPU, &cpu);
#ifndef TALLIX_ADDRESS_SANITIZER
    const rlimit memory{rlim_t(kWorkbookReaderMemoryBytes), rlim_t(kWorkbookReaderMemoryBytes)};
    setrlimit(RLIMIT_AS, &memory);
#endif
}

// Hands the progress records at the start of output, from offset on, to
// progress and moves offset past them.
void readProgress(const QByteArray& output, qsizetype& offset,
                  const std::function<void(int rows)>& progress)
{
    constexpr qsizetype kRecordSize = 1 + 4;
    while (output.size() - offset >= kRecordSize && quint8(output.at(offset)) == kProgressRecord) {
        QDataStream in(output.sliced(offset, kRecordSize));
        prepare(in);
        quint8 tag = 0;
        qint32 rows = 0;
        in >> tag >> rows;
        offset += kRecordSize;
        if (progress)
            progress(rows);
    }
}

// The result record, which must fill the rest of the output exactly.
bool readResult(const QByteArray& output, SpreadsheetReadResult& result)
{
    QDataStream in(output);
    prepare(in);
    quint8 tag = 0;
    quint32 count = 0;
    in >> tag >> result.ok >> result.error >> count;
    if (tag != kResultRecord)
        return false;
    for (quint32 i = 0; i < count && in.status() == QDataStream::Ok; ++i) {
        SpreadsheetMaterial material;
        in >> material.partNumber >> material.description >> material.unitCost >> material.listCost;
        result.materials.push_back(std::move(material));
    }
    return in.status() == QDataStream::Ok && in.atEnd();
}

} // namespace

QString WorkbookReaderPath()
{
    return QCoreApplication::applicationDirPath() + QLatin1Char('/') +
           QLatin1String(kWorkbookReaderProgram);
}

SpreadsheetReadResult ReadMaterialsWorkbook(const QString& path,
                                            const std::function<void(int rows)>& progress,
                                            std::chrono::milliseconds timeout)
{
    const QDeadlineTimer deadline(timeout);
    QProcess reader;
    reader.setProgram(WorkbookReaderPath());
    reader.setArguments({path});
    reader.setStandardInputFile(QProcess::nullDevice());
    // What the library or a sanitizer says about a bad file is not for the user.
    reader.setStandardErrorFile(QProcess::nullDevice());
    reader.start(QIODevice::ReadOnly);
    if (!reader.waitForStarted(int(std::max<qint64>(deadline.remainingTime(), 1))))
        return UnreadableWorkbook(
            path, QStringLiteral("The program's workbook reader \"%1\" could not be started.")
                      .arg(reader.program()));

    QByteArray output;
    qsizetype offset = 0;
    auto stop = [&reader](const QString& path, const QString& why) {
        reader.kill();
        reader.waitForFinished();
        return UnreadableWorkbook(path, why);
    };
    while (reader.state() != QProcess::NotRunning) {
        if (deadline.hasExpired()) {
            const auto seconds = std::chrono::ceil<std::chrono::seconds>(timeout).count();
            return stop(
                path, seconds == 1
                          ? QStringLiteral("Reading it took longer than 1 second.")
                          : QStringLiteral("Reading it took longer than %1 seconds.").arg(seconds));
        }
        const int wait = int(std::max<qint64>(deadline.remainingTime(), 1));
        // Without new output (the process closed it) only its end is left to wait for.
        if (!reader.waitForReadyRead(wait) && reader.state() != QProcess::NotRunning)
            reader.waitForFinished(wait);
        output += reader.readAllStandardOutput();
        if (output.size() > kLargestOutput)
            return stop(path, QStringLiteral("Its reader wrote more than any workbook holds."));
        readProgress(output, offset, progress);
    }
    output += reader.readAllStandardOutput();
    readProgress(output, offset, progress);

    SpreadsheetReadResult result;
    if (reader.exitStatus() != QProcess::NormalExit || reader.exitCode() != 0 ||
        !readResult(output.sliced(offset), result))
        return UnreadableWorkbook(
            path, QStringLiteral("It may be damaged or too large: reading it stopped before the "
                                 "end."));
    if (!result.ok)
        result.materials.clear();
    return result;
}

int RunWorkbookReader(int argc, char** argv)
{
    if (argc != 2) {
        std::fputs("usage: tallix-workbook-reader WORKBOOK.xls\n", stderr);
        return 2;
    }
    limitResources();
    QFile out;
    if (!out.open(STDOUT_FILENO, QIODevice::WriteOnly))
        return 1;
    QDataStream stream(&out);
    prepare(stream);
    const SpreadsheetReadResult result =
        ReadMaterialsWorkbookInProcess(QFile::decodeName(argv[1]), [&](int rows) {
            stream << kProgressRecord << qint32(rows);
            out.flush();
        });
    stream << kResultRecord << result.ok << result.error << quint32(result.materials.size());
    for (const SpreadsheetMaterial& material : result.materials)
        stream << material.partNumber << material.description << material.unitCost
               << material.listCost;
    out.flush();
    return stream.status() == QDataStream::Ok && out.error() == QFileDevice::NoError ? 0 : 1;
}
