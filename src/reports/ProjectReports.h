#pragma once

class ReportCanvas;
struct ProjectDocument;

// The report builders. Each draws its report into the document a driver has
// started (ReportDrivers.h), from the current position on, and ends nothing.
// They read the open project and the report settings; none writes either.

// The sales proposal: banner, project summary, the equipment table of the
// priced systems and the footnotes.
void PrintSalesProposal(ReportCanvas& canvas);

// The numbered list of the project's optional accessories between the
// accessories report's footnotes.
void PrintOptionalAccessoriesReport(ReportCanvas& canvas);
// Whether the project has an optional accessory among its saved material
// lines: without one there is no accessories report to print or choose.
bool ProjectHasAccessory(const ProjectDocument& project);

// The installer's report: project block, equipment, the materials and labour
// with write-in columns and the labour summary form.
void PrintInstallersReport(ReportCanvas& canvas);

// The detailed cost report in the dealer's view (costs, margins, profits,
// graphs) and in the customer's view (sale prices only).
void PrintDetailedCostReportDealer(ReportCanvas& canvas);
void PrintDetailedCostReportCustomer(ReportCanvas& canvas);
