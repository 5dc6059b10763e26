#pragma once

#include "project/Project.h"
#include "report/ReportTable.h"
#include "reportdata/ReportOptionsSettings.h"

#include <QStringList>

class ReportCanvas;

// The sales proposal's equipment table, drawn at the canvas's current
// position in the canvas's font: for one priced system its cooling unit,
// heating unit and (when priced) water heater side by side; for two to five
// priced systems one column per system, in a cooling, a heating and a
// water-heater group of rows. Which optional rows print is read from the
// report options as the table is drawn. Under the table stand the notes of
// the water heaters that also heat the space. Nothing is drawn when no
// system is priced.
void PrintProposalSystems(ReportCanvas& canvas);

// The same for a given project and options.
void PrintProposalSystems(ReportCanvas& canvas, const ProjectDocument& project,
                          const ReportOptions& options);

// What PrintProposalSystems draws: the table (no columns when no system is
// priced), whether an empty line follows it, and the notes under it.
struct ProposalTableDrawing
{
    ReportTable table;
    bool emptyLineAfter = false;
    QStringList notes;
};
ProposalTableDrawing ProposalEquipmentTable(const ProjectDocument& project,
                                            const ReportOptions& options);
