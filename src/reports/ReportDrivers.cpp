/*
 * Turns the saved report options into finished documents. PrintSelectedReports strings the chosen
 * builders together in one document, while the previews run a single builder through single(),
 * which brackets it with startDoc and endDoc. Builders draw from wherever the canvas stands, so
 * page breaks between reports are made here. The options are read afresh at each run that needs
 * them.
 */
#include "reports/ReportDrivers.h"

#include "project/Project.h"
#include "report/ReportCanvas.h"
#include "reportdata/ReportOptionsSettings.h"
#include "reports/PageFrame.h"
#include "reports/ProjectReports.h"
#include "reports/ReportHelpers.h"
#include "reports/TitleAndBanner.h"
#include "settings/INIFileHandler.h"

namespace {

ReportOptions selection()
{
    return ReadReportOptions(gvIniFileHandler());
}

void costReport(ReportCanvas& canvas, const ReportOptions& options)
{
    if (OptionOn(options.ShowDealersCost))
        PrintDetailedCostReportDealer(canvas);
    else
        PrintDetailedCostReportCustomer(canvas);
}

template <class Builder> void single(ReportCanvas& canvas, Builder build)
{
    // When the document cannot be started, neither the builder nor endDoc runs.
    if (!canvas.startDoc())
        return;
    build(canvas);
    canvas.endDoc();
}

} // namespace

void PrintSelectedReports(ReportCanvas& canvas)
{
    const ReportOptions o = selection();
    const bool title = OptionOn(o.PrintTitleReport);
    const bool proposal = OptionOn(o.PrintSalesReport);
    canvas.startDoc();
    if (title)
        PrintTitlePageReport(canvas);
    if (proposal) {
        // Has to be set before newPage(), because the frame rule looks at the flag as the page
        // begins.
        gvSuppressPageHeader = true;
        if (title)
            canvas.newPage();
        PrintSalesProposal(canvas);
    }
    // Later reports start a new page only after the title page or the
    // proposal, never after one another.
    const bool breakBefore = title || proposal;
    if (OptionOn(o.PrintDetailedCostReport)) {
        gvSuppressPageHeader = true;
        if (breakBefore)
            canvas.newPage();
        costReport(canvas, o);
    }
    // The accessories report is chosen only for a project that has
    // accessories; the setting outlives the project it was ticked in.
    if (OptionOn(o.PrintOptionalAccessoriesRpt) && ProjectHasAccessory(gvProject)) {
        if (breakBefore)
            canvas.newPage();
        PrintOptionalAccessoriesReport(canvas);
    }
    // With only this and the cost report selected, breakBefore is false and no page is started
    // here: this one goes on from where the cost report stopped.
    if (OptionOn(o.PrintInstallersReport)) {
        if (breakBefore)
            canvas.newPage();
        PrintInstallersReport(canvas);
    }
    canvas.endDoc();
}

void PreviewTitlePageReport(ReportCanvas& canvas)
{
    single(canvas, PrintTitlePageReport);
}

void PreviewSalesProposal(ReportCanvas& canvas)
{
    single(canvas, PrintSalesProposal);
}

void PreviewDetailedCostReport(ReportCanvas& canvas)
{
    // Only the choice between dealer's and customer's view is taken from the options; whether the
    // report is ticked for printing plays no part.
    const ReportOptions o = selection();
    single(canvas, [&o](ReportCanvas& c) { costReport(c, o); });
}

void PreviewOptionalAccessoriesReport(ReportCanvas& canvas)
{
    single(canvas, PrintOptionalAccessoriesReport);
}

void PreviewInstallersReport(ReportCanvas& canvas)
{
    single(canvas, PrintInstallersReport);
}

void PreviewBanner(ReportCanvas& canvas)
{
    canvas.startDoc();
    PrintReportBanner(canvas);
    canvas.endDoc();
}
