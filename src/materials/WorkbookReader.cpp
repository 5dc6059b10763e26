#include "materials/WorkbookReader.h"

#include "materials/SpreadsheetImport.h"
#include "materials/WorkbookRecords.h"
#include "values/ReaderProcess.h"

#include <QDataStream>
#include <QFile>


namespace {

// No workbook of the format holds more than this; a process that writes more
// is not telling the truth.
constexpr qsizetype kLargestOutput = qsizetype(256) << 20;

// Hands the progress records at the start of output, from offset on, to
// progress and moves offset past them.
void readProgress(const QByteArray& output, qsizetype& offset,
                  const std::function<void(int rows)>& progress)
{
    constexpr qsizetype kRecordSize = 1 + 4;
    while (output.size() - offset >= kRecordSize && quint8(output.at(offset)) == kProgressRecord) {
        QDataStream in(output.sliced(offset, kRecordSize));
        PrepareWorkbookRecords(in);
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
    PrepareWorkbookRecords(in);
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
