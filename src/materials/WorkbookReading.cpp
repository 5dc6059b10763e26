/*
 * Turns the first worksheet of a workbook into materials and sends them as binary records to
 * standard output. RunWorkbookReader sets the process limits, then calls
 * ReadMaterialsWorkbookInProcess, whose progress callback writes to the same stream that later
 * carries the result. Each row passes through readCell and costOf before its lengths and amounts
 * are checked. The first bad row ends the reading with an error in place of the materials gathered
 * so far.
 */
#include "materials/SpreadsheetImport.h"
#include "materials/WorkbookReader.h"
#include "materials/WorkbookRecords.h"
#include "values/ReaderProcess.h"
#include "values/Values.h"

#include <QFile>

#include <freexl.h>
#include <unistd.h>

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <memory>

// The workbook reading process's side: the only code that calls the workbook
// library, linked into the reading program and not into the program itself.

namespace {

// unique_ptr calls this only for a handle that is not null, so an open that yields no handle
// closes nothing.
struct WorkbookCloser
{
    void operator()(const void* handle) const { freexl_close(handle); }
};
using Workbook = std::unique_ptr<const void, WorkbookCloser>;

// One cell as the import sees it: its text (a number as its decimal text)
// and, for a number, its value.
struct Cell
{
    bool empty = true;
    QString text{QLatin1String("")}; // an empty cell is the empty text, never NULL
    bool isNumber = false;
    double number = 0.0;
};

// A cell the library cannot deliver comes back as an empty one, not as an error, and so do cell
// types the switch doesn't name. Digits stored as text keep isNumber false, which sends them
// through the text branch of costOf.
Cell readCell(const void* workbook, unsigned int row, unsigned short column)
{
    Cell cell;
    FreeXL_CellValue value;
    if (freexl_get_cell_value(workbook, row, column, &value) != FREEXL_OK)
        return cell;
    switch (value.type) {
    case FREEXL_CELL_INT:
        cell.isNumber = true;
        cell.number = value.value.int_value;
        cell.text = QString::number(value.value.int_value);
        break;
    case FREEXL_CELL_DOUBLE:
        cell.isNumber = true;
        cell.number = value.value.double_value;
        // Fifteen significant digits, as a spreadsheet shows a number as text.
        cell.text = QString::number(value.value.double_value, 'g', 15);
        break;
    case FREEXL_CELL_TEXT:
    case FREEXL_CELL_SST_TEXT:
    case FREEXL_CELL_DATE:
    case FREEXL_CELL_DATETIME:
    case FREEXL_CELL_TIME:
        if (value.value.text_value)
            cell.text = QString::fromUtf8(value.value.text_value);
        break;
    default:
        break;
    }
    cell.empty = cell.text.isEmpty();
    return cell;
}

// Infinity and NaN become 0 here, before the range check sees them. A finite number passes through
// unrounded, so the check judges the value the cell really holds.
Money costOf(const Cell& cell)
{
    if (!cell.isNumber)
        return SafeSingle(cell.text);
    // A number beyond any amount is left as it is, to be refused.
    if (!std::isfinite(cell.number))
        return 0.0;
    return cell.number;
}

// Also used with a code the library did not return: a sheet count of zero is reported through the
// illegal sheet index.
QString freexlError(int code)
{
    switch (code) {
    case FREEXL_FILE_NOT_FOUND:
        return QStringLiteral("The file does not exist.");
    case FREEXL_INSUFFICIENT_MEMORY:
        return QStringLiteral("There is not enough memory to read it.");
    case FREEXL_BIFF_UNSELECTED_SHEET:
    case FREEXL_BIFF_ILLEGAL_SHEET_INDEX:
        return QStringLiteral("It has no worksheet.");
    default:
        return QStringLiteral("It is not an Excel 97-2003 workbook, or it is damaged (error %1).")
            .arg(code);
    }
}

} // namespace

SpreadsheetReadResult ReadMaterialsWorkbookInProcess(const QString& path,
                                                     const std::function<void(int rows)>& progress)
{
    const void* handle = nullptr;
    int code = freexl_open(QFile::encodeName(path).constData(), &handle);
    // The handle gets its owner before the code is checked, so whatever a failed open leaves in it
    // is still closed on return.
    Workbook workbook(handle);
    if (code != FREEXL_OK)
        return UnreadableWorkbook(path, freexlError(code));
    // A failure to get this information is no reason to stop; only a definite report of protection
    // is.
    unsigned int protection = 0;
    if (freexl_get_info(handle, FREEXL_BIFF_PASSWORD, &protection) == FREEXL_OK &&
        protection == FREEXL_BIFF_OBFUSCATED)
        return UnreadableWorkbook(path, QStringLiteral("It is protected by a password."));
    unsigned int sheets = 0;
    if (freexl_get_info(handle, FREEXL_BIFF_SHEET_COUNT, &sheets) != FREEXL_OK || sheets == 0)
        return UnreadableWorkbook(path, freexlError(FREEXL_BIFF_ILLEGAL_SHEET_INDEX));
    // The library's size and cell calls work on the selected sheet, so this must come first.
    // Sheets count from 0, and the size is asked for only if the selection worked.
    code = freexl_select_active_worksheet(handle, 0);
    unsigned int rows = 0;
    unsigned short columns = 0;
    if (code == FREEXL_OK)
        code = freexl_worksheet_dimensions(handle, &rows, &columns);
    if (code != FREEXL_OK)
        return UnreadableWorkbook(path, freexlError(code));

    SpreadsheetReadResult result;
    // A sheet with two columns gives used = 2, and cells 2 and 3 keep their empty defaults. With
    // no columns nothing is read, so the first row counts as empty and ends the loop.
    const unsigned short used = std::min<unsigned short>(columns, 4);
    // Library rows count from 0, so 1 is the sheet's second row and messages add 1 to match what a
    // spreadsheet shows.
    for (unsigned int row = 1; row < rows; ++row) {
        Cell cells[4];
        bool allEmpty = true;
        for (unsigned short column = 0; column < used; ++column) {
            cells[column] = readCell(handle, row, column);
            allEmpty = allEmpty && cells[column].empty;
        }
        if (allEmpty)
            break;
        for (int column = 0; column < 2; ++column) {
            if (cells[column].text.size() > kMaterialTextWidth)
                return UnreadableWorkbook(
                    path, QStringLiteral("The %1 in row %2 is longer than %3 characters.")
                              .arg(column == 0 ? QStringLiteral("part number")
                                               : QStringLiteral("description"))
                              .arg(row + 1)
                              .arg(kMaterialTextWidth));
        }
        // A cost beyond the largest amount is refused, naming its cell; the
        // others are taken to the cent.
        Money costs[2] = {};
        // Columns 2 and 3 fill costs 0 and 1. For row index 4 and column 3 the message names the
        // list cost in row 5, column D, since 'A' + 3 is 'D'.
        for (int column = 2; column < 4; ++column) {
            costs[column - 2] = costOf(cells[column]);
            if (!AmountInRange(costs[column - 2]))
                return UnreadableWorkbook(
                    path, QStringLiteral("The %1 in row %2, column %3, is more than %4.")
                              .arg(column == 2 ? QStringLiteral("unit cost")
                                               : QStringLiteral("list cost"))
                              .arg(row + 1)
                              .arg(QLatin1Char(char('A' + column)))
                              .arg(LargestAmountText()));
        }
        result.materials.push_back(
            {cells[0].text, cells[1].text, RoundMoney(costs[0]), RoundMoney(costs[1])});
        if (progress && result.materials.size() % MaterialProgressStep == 0)
            progress(int(result.materials.size()));
    }
    // Set only once the loop has ended normally, so ok never goes with a list cut short by an
    // error.
    result.ok = true;
    return result;
}

// Exit code 2 means wrong arguments and 1 that output failed. An unreadable workbook still ends
// with 0, because its error travels in the result record.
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
    PrepareWorkbookRecords(stream);
    const SpreadsheetReadResult result =
        ReadMaterialsWorkbookInProcess(QFile::decodeName(argv[1]), [&](int rows) {
            // The cast fixes the number at four bytes, which with the tag makes the five-byte
            // record readProgress expects. The flush passes it on at once instead of leaving it in
            // the file's buffer.
            stream << kProgressRecord << qint32(rows);
            out.flush();
        });
    // The order and types here must match what readResult takes out, and nothing may follow the
    // last material, as it requires the data to end there. After a failure the count is 0.
    stream << kResultRecord << result.ok << result.error << quint32(result.materials.size());
    for (const SpreadsheetMaterial& material : result.materials)
        stream << material.partNumber << material.description << material.unitCost
               << material.listCost;
    out.flush();
    // Checked after the flush, since a write error may show up only when buffered bytes go out.
    return stream.status() == QDataStream::Ok && out.error() == QFileDevice::NoError ? 0 : 1;
}
