#pragma once

// A job holding as many lines of a kind as a project keeps, priced as the
// program prices it, and its file with one line more, as another program or
// an outside tool leaves one: a line a project does not keep, of
// $500,000,000.00.
// - Materials: 1,000 non-taxable material lines "Line 1" ... "Line 1000",
//   one of each at $1.00 sold at $1.19 ($1,190.00), and a 1,001st,
//   "Ductwork".
// - Labor: 15 labour lines "Crew 1" ... "Crew 15" of one hour at $4.00
//   ($60.00), and a 16th, "Crane".
// Nothing is taxed; the job's total is that of its lines.

#include "../explorer/ExplorerFixtures.h"

#include "db/Database.h"
#include "pricing/JobTotals.h"
#include "project/Project.h"

#include <QSqlQuery>

enum class LinesBeyond
{
    Materials,
    Labor,
};

// The job's total, as every way into its file holds it.
inline QString LinesBeyondKeptTotal(LinesBeyond kind)
{
    return kind == LinesBeyond::Materials ? QStringLiteral("$1,190.00") : QStringLiteral("$60.00");
}

// Writes the job; with `oneMore`, its file holds the line beyond those kept.
inline void WriteLinesBeyondKeptJob(const QString& path, LinesBeyond kind, bool oneMore = true)
{
    WriteProjectFile(path, [kind](ProjectDocument& p) {
        p.SystemQuotes.TaxPercentage = 0;
        if (kind == LinesBeyond::Materials) {
            for (std::size_t k = 0; k < SavedMaterialLineCount; ++k) {
                MaterialRec& m = p.Materials[k];
                m.ItemQty = 1;
                m.Description = QStringLiteral("Line %1").arg(k + 1);
                m.UnitCst = 1;
                m.SalePrice = 1.19;
            }
        } else {
            for (std::size_t k = 0; k < SavedLaborRowCount; ++k) {
                LaborListItem& l = p.Labor[k];
                l.QtyHrs = 1;
                l.LaborDescription = QStringLiteral("Crew %1").arg(k + 1);
                l.LaborPerHour = l.LaborCost = l.LaborPrice = 4;
            }
        }
        StoreJobTotals(p);
    });
    if (!oneMore)
        return;
    RunOnFile(path, kind == LinesBeyond::Materials
                        ? QStringLiteral("INSERT INTO Materials (Accessory, ItemQty, Description, "
                                         "PartNumber, Tax, UnitCst, ListCst, GrossMargin, "
                                         "PriceMarkup, ListDiscount, SalePrice) VALUES (0, 1, "
                                         "'Ductwork', '', 0, 4e8, 0, 0, 0, 0, 5e8)")
                        : QStringLiteral("INSERT INTO Labor (QtyHrs, LaborDescription, "
                                         "LaborPerHour, LaborCost, GrossMargin, PriceMarkup, "
                                         "LaborPrice) VALUES (1, 'Crane', 4e8, 4e8, 0, 0, 5e8)"));
}

// What the user is told of the file `name` (as the message names it): the
// line left unread.
inline QString LinesBeyondKeptMessage(const QString& name, LinesBeyond kind)
{
    return kind == LinesBeyond::Materials
               ? QStringLiteral("The project \"%1\" holds more material lines than a project "
                                "keeps, 1,000.\n\nThese lines were left unread:\nmaterial line "
                                "1001 \"Ductwork\" ($500,000,000.00)")
                     .arg(name)
               : QStringLiteral("The project \"%1\" holds more labor lines than a project keeps, "
                                "15.\n\nThese lines were left unread:\nlabor line 16 \"Crane\" "
                                "($500,000,000.00)")
                     .arg(name);
}

// How many lines of the kind a project file holds.
inline qint64 LinesInFile(const QString& path, LinesBeyond kind)
{
    auto db = Database::open(path, Database::Mode::ReadOnly);
    if (!db)
        return -1;
    QSqlQuery count =
        db->query(kind == LinesBeyond::Materials ? QStringLiteral("SELECT COUNT(*) FROM Materials")
                                                 : QStringLiteral("SELECT COUNT(*) FROM Labor"));
    return count.next() ? count.value(0).toLongLong() : -1;
}
