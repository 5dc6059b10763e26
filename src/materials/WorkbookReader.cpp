#include "materials/WorkbookReader.h"

#include "materials/SpreadsheetImport.h"
#include "values/ReaderProcess.h"

#include <QDataStream>
#include <QFile>

#include <unistd.h>

#include <cstdio>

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
    return ReaderProgramPath(kWorkbookReaderProgram);
}

SpreadsheetReadResult ReadMaterialsWorkbook(const QString& path,
                                            const std::function<void(int rows)>& progress,
                                            std::chrono::milliseconds timeout)
{
    qsizetype offset = 0;
    const ReaderProcessOutput read = RunReaderProcess(
        WorkbookReaderPath(), {path}, timeout, kLargestOutput,
        {QStringLiteral("workbook reader"),
         QStringLiteral("Its reader wrote more than any workbook holds.")},
        [&offset, &progress](const QByteArray& output) { readProgress(output, offset, progress); });
    if (!read.ok)
        return UnreadableWorkbook(path, read.failure);

    SpreadsheetReadResult result;
    if (!readResult(read.output.sliced(offset), result))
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
    LimitReaderProcess(kWorkbookReaderMemoryBytes, kWorkbookReaderCpuSeconds);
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
