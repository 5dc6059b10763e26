#pragma once

#include "report/ReportTable.h"

class ReportCanvas;
struct ProjectDocument;

// The equipment specification table of the detailed cost report and of the
// installer's report: the manufacturer, model number and description of
// each unit of the priced systems and, when the report options ask for
// them, capacity and efficiency. With one priced system the columns are its
// cooling unit, heating unit and (when priced) water heater; with two to
// five, one column per priced system and one group of rows per unit.
enum class EquipmentDataStyle
{
    CostReport,      // manufacturer first, plain labels, plain header row
    InstallersReport // model number first, labels with the unit, shaded header row
};

// The table for the project; no columns when no system is priced.
ReportTable BuildEquipmentDataTable(const ProjectDocument& project, EquipmentDataStyle style);

// Sets the table border to 2 and prints the table (nothing when no system is
// priced); the cost report's tables of two to five systems are followed by
// an empty line.
void PrintEquipmentData(ReportCanvas& canvas, EquipmentDataStyle style);
