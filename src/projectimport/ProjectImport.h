#pragma once

#include "materials/MaterialDatabase.h"

#include <QString>
#include <QStringList>

#include <vector>

// Taking chosen parts of another project file into the open project, and
// what the import dialog shows of that file beforehand. The source is only
// read; nothing here shows a message: each operation returns what happened
// and the text to show.

// The source path last chosen or proposed in the import dialog; it keeps its
// value between showings of the dialog.
extern QString gvImportSourcePath;

// The parts of the source that an import takes over.
struct ImportChoices
{
    bool project = true;            // general project data
    bool client = true;             // the client block
    bool company = true;            // the company block
    bool materials = true;          // material and accessory lines, material totals
    bool labor = true;              // labour lines, labour totals
    bool footnotes = true;          // the sales proposal's footnotes
    bool accessoryFootnotes = true; // the accessories report's footnotes
    bool systems = true;            // the five systems with the equipment totals
};

struct ImportResult
{
    bool imported = false;
    QString error; // the message for the user when not imported
    // The import was refused: it would take a figure of the job beyond the
    // largest amount. Its message is a warning.
    bool refused = false;
    // The open project differs from what it was before the import.
    bool changed = false;
    // What the user is told of what the source held that the program does
    // not take as it held it (ReadJobMessage): the units and lines that came
    // in at $0.00, the tax rate that came in at 0 %. Empty when there is
    // nothing to tell.
    QString read;
    // What the user is told of the job's "Profit (%)" when it could not
    // price the figures imported (ProfitNote); empty when there is nothing
    // to tell.
    QString note;
    // The material database was not loaded and a load of it was tried.
    bool materialsAttempted = false;
    MaterialLoadResult materials;

    explicit operator bool() const { return imported; }
};

// Replaces the chosen parts of the open project by those of the project file.
// The file is opened read-only; a file that is missing, is no database or is
// no project file changes nothing and gives NotAProjectFileMessage(). A file
// one of whose chosen tables cannot be read (a row that cannot be stepped, a
// value longer than any field keeps) changes nothing either and gives
// UnreadableSourceMessage() naming the table.
//
// Each block is read field by field: a field the source lacks, or whose value
// is Null or out of range, leaves its target as it was. Fixed-width texts are
// cut or padded, not trimmed; only the unit's database names are trimmed.
// - Project: the general data, ProgramVersion becoming gvVersionText.
// - Client, company: their blocks, without mail address and web page.
// - Systems: each row of the per-system tables goes to the system its
//   SystemNumber (1 to 5) names, a later row for the same system winning;
//   the prices, the cooling and heating operating costs, the three units;
//   the unit list prices are worked out again. The source's Model row, tax
//   rate and "Profit (%)" come as File > Open reads the source (ReadJob):
//   the row stays where it follows the units the job then holds, else it is
//   derived from them; a "Profit (%)" the read sets aside is named in `read`
//   as File > Open names it. The tax and totals are the job's own, worked
//   out for what it then holds.
// - Materials: lines 0 to 999 from the source's rows in stored order, the
//   lines past them cleared; the material groups of the price totals.
// - Labour: lines 0 to 14 the same way; the labour group of the totals.
// - Footnotes, accessory footnotes: the source's footnotes, the count being
//   the number of rows.
// A table the source lacks contributes nothing. What a chosen block brings
// passes the rule every reader of a project file keeps (ReadJob): a unit or
// line that holds an amount beyond the largest amount (or hours beyond the
// largest hours) comes in at $0.00, and a tax rate the summary does not take
// at 0 %, named in `read`, the totals following what was taken. An import
// that would take a line, a row, the tax or a total of the project beyond
// the largest amount, the project keeping its "Profit (%)", changes nothing
// and gives a message that names the source and the figure. When the
// project changed, gvProjectChanged is set. Nothing is shown or told: the
// dialog runs the import as one take and tells `note`. When
// gvMaterialsLoaded is false the material database is loaded at the end
// (materialsAttempted and materials report it).
ImportResult ImportProjectFileData(const QString& fileName, const ImportChoices& choices);

// "This is not a properly formatted Tallix for Windows Project File."
QString NotAProjectFileMessage();
// "This project file cannot be read: " and why (ProjectTableReader::failure).
QString UnreadableSourceMessage(const QString& failure);

// The project file most recently added to the main window's recent-file
// list, as the dialog proposes it; empty when the list names none.
QString DefaultImportSource();

// One read-only preview grid: its column captions and its rows as shown.
struct PreviewGrid
{
    QStringList captions;
    std::vector<QStringList> rows;
};

// What the import dialog shows of a project file.
struct ImportPreview
{
    // False when the file is missing, is no database or is no project file,
    // or a table of it cannot be read; the lines and the grids' rows are then
    // empty (the captions are kept).
    bool readable = false;
    // The message for the user when not readable: UnreadableSourceMessage()
    // naming the table that cannot be read, UnreadableFileNameText() for a
    // path with a name that is not text, else UnreadablePreviewMessage().
    QString error;
    // The project, client and company blocks as one line each, built from
    // the first row of their tables, every field trimmed, a Null field shown
    // as nothing; empty when the table holds no row. Texts here and in the
    // grids are shown as wide as their columns are declared.
    QString project;
    QString client;
    QString company;
    PreviewGrid materials;          // item quantity, description, sale price
    PreviewGrid labor;              // hours, description, price
    PreviewGrid footnotes;          // names
    PreviewGrid accessoryFootnotes; // names
    // One row for each system number found in all three unit tables: the
    // number, then manufacturer, model number, type, quantity and
    // description of the cooling unit, the heating unit and the water heater.
    PreviewGrid systems;
};
ImportPreview ReadImportPreview(const QString& fileName);

// "This project file is corrupted and unusable."
QString UnreadablePreviewMessage();
