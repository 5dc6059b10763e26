#pragma once

#include "values/Values.h"

#include <QString>

#include <chrono>
#include <functional>
#include <vector>

// Materials from a spreadsheet workbook (.xls): the first worksheet, from its
// second row (the first is a heading) down to the first row whose first four
// cells are all empty. Column 1 is the part number, 2 the description, 3 the
// unit cost and 4 the list cost; no other column is read.

struct SpreadsheetMaterial
{
    QString partNumber;   // a number becomes its text ("20417", "12.5")
    QString description;  // likewise
    Money unitCost = 0.0; // a cell that is no number, or an empty one, gives 0
    Money listCost = 0.0;

    bool operator==(const SpreadsheetMaterial&) const = default;
};

struct SpreadsheetReadResult
{
    bool ok = false;
    QString error; // "The workbook ... could not be read." and why
    std::vector<SpreadsheetMaterial> materials;
};

// Longest part number or description the Materials table takes.
inline constexpr int kMaterialTextWidth = 255;

// How long a workbook may take to read before its reading process is ended.
inline constexpr std::chrono::milliseconds kWorkbookReadTimeout{60000};

// Reads and checks the whole sheet in a short-lived process of the program's
// own (WorkbookReader.h), limited in memory and time, so that a workbook that
// makes the reading library crash, ask for gigabytes or loop costs the program
// nothing. A workbook that cannot be read, has no worksheet, or holds a part
// number or description longer than the table takes gives ok = false and no
// materials; so does a reading process that crashes, hits its limits or does
// not finish within timeout. progress (optional) is told the number of rows
// read so far now and then.
SpreadsheetReadResult
ReadMaterialsWorkbook(const QString& path, const std::function<void(int rows)>& progress = {},
                      std::chrono::milliseconds timeout = kWorkbookReadTimeout);

// The same reading in this process, as the reading process does it. Only that
// process and the fuzz target call it: the library may crash on a hostile file.
SpreadsheetReadResult
ReadMaterialsWorkbookInProcess(const QString& path,
                               const std::function<void(int rows)>& progress = {});

// Progress is told after every this many rows read or written.
constexpr int MaterialProgressStep = 500;

// The result for a workbook that could not be read: the error names the file
// and says why.
SpreadsheetReadResult UnreadableWorkbook(const QString& path, const QString& why);

// Puts the materials into the Materials table of the material database at
// databasePath, in one transaction: with replace, every row of the table goes
// first. Category stays unset. On failure the table is as it was; false and
// the error text. progress (optional) is told the number of rows written now
// and then.
bool ImportMaterials(const QString& databasePath, const std::vector<SpreadsheetMaterial>& materials,
                     bool replace, QString* error = nullptr,
                     const std::function<void(int rows)>& progress = {});
