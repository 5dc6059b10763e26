/*
 * Builds the sales proposal from the top down: banner, client and company summary, equipment
 * table, then footnotes if there are any. The client and company come from the open project's
 * global records, and the report options decide which optional rows appear. Styles are canvas
 * state that stays in force until changed, so each section sets the header style for its heading
 * and the body style again before its content.
 */
#include "project/Project.h"
#include "report/ReportCanvas.h"
#include "report/ReportPrimitives.h"
#include "reportdata/ReportOptionsSettings.h"
#include "reports/FootnotePrinting.h"
#include "reports/ProjectReports.h"
#include "reports/ProposalTables.h"
#include "reports/ReportHelpers.h"
#include "reports/TitleAndBanner.h"
#include "settings/INIFileHandler.h"
#include "values/MessageText.h"

namespace {

// Leaves the secondary-header style in force; the caller switches back to the body style. The
// style comes first because SectionHeadingBox measures the current font's line to find the room
// needed and the depth of the box.
void heading(ReportCanvas& canvas, const QString& title)
{
    ApplySecondaryHeaderStyle(canvas);
    SectionHeadingBox(canvas, title);
}

// The client beside the contracting company, four cells a row; each name,
// address and number on one line and never turned around.
ReportTable projectSummary(const ReportOptions& options)
{
    const GPDClientRec& client = GPDClientFormat;
    const GPDCompanyRec& company = GPDCompanyFormat;
    const auto shown = [](const auto& field) { return OneLineName(field.trimmed()); };
    // Columns in pairs: the client's label and value, then the company's. A row with nothing for
    // the client still passes two empty cells, so that the company's stay on the right.
    ReportTable table = ReportTable::fromFormat(QStringLiteral("<1540|<+3600|<1540|<+3600"));
    // With the representative shown, the company name moves to a row of its own above, and the
    // client's name stands beside the representative.
    if (OptionOn(options.CompanyRep)) {
        table.addRow({QString(), QString(), QStringLiteral("Company:"), shown(company.Name)});
        table.addRow({QStringLiteral("Client:"), shown(client.Name), QStringLiteral("Company Rep:"),
                      shown(company.Representative)});
    } else {
        table.addRow({QStringLiteral("Client:"), shown(client.Name), QStringLiteral("Company:"),
                      shown(company.Name)});
    }
    if (OptionOn(options.CompanyID) && !company.CompanyIDNumber.isBlank())
        table.addRow(
            {QString(), QString(), QStringLiteral("ID Number:"), shown(company.CompanyIDNumber)});
    table.addRow({QStringLiteral("Address:"), shown(client.Address), QStringLiteral("Address:"),
                  shown(company.Address)});
    table.addRow({QStringLiteral("City:"), shown(client.CityStateZip), QStringLiteral("City:"),
                  shown(company.CityStateZip)});
    table.addRow({QStringLiteral("Phone:"), shown(client.Phone), QStringLiteral("Phone:"),
                  shown(company.Phone)});
    QStringList fax;
    // Each side has its own option, and a side switched off keeps its place with empty cells. The
    // row is added in either case.
    fax << (OptionOn(options.ClientFax) ? QStringLiteral("Fax:") : QString())
        << (OptionOn(options.ClientFax) ? shown(client.Fax) : QString())
        << (OptionOn(options.CompanyFax) ? QStringLiteral("Fax:") : QString())
        << (OptionOn(options.CompanyFax) ? shown(company.Fax) : QString());
    table.addRow(fax);
    // A comment keeps its lines, each printed as typed.
    const QString clientComment = LinesAsTyped(client.Comment.trimmed());
    const QString companyComment = LinesAsTyped(company.Comment.trimmed());
    if (!clientComment.isEmpty() || !companyComment.isEmpty()) {
        // A comment needs both text and its own print flag at exactly 1; otherwise that side's
        // label and text stay empty.
        const bool clientShown = !clientComment.isEmpty() && client.ClientPrintComment == 1;
        const bool companyShown = !companyComment.isEmpty() && company.CompanyPrintComment == 1;
        table.addRow({clientShown ? QStringLiteral("Comment:") : QString(),
                      clientShown ? clientComment : QString(),
                      companyShown ? QStringLiteral("Comment:") : QString(),
                      companyShown ? companyComment : QString()});
    }
    return table;
}

} // namespace

void PrintSalesProposal(ReportCanvas& canvas)
{
    PrintReportBanner(canvas);
    ApplySecondaryHeaderStyle(canvas);
    // Table border 0 holds for the summary table; PrintProposalSystems sets border 2 for its own.
    SetReportDefaults(canvas, 0, 0);

    canvas.paragraph(QString());
    heading(canvas, QStringLiteral("Project Summary"));
    ApplyBodyStyle(canvas);
    canvas.paragraph(QString());
    canvas.addTable(projectSummary(ReadReportOptions(gvIniFileHandler())));

    canvas.paragraph(QString());
    heading(canvas, QStringLiteral("Sales Report"));
    ApplyBodyStyle(canvas);
    canvas.paragraph(QString());
    // Draws nothing when no system is priced, and the heading above then stands alone.
    PrintProposalSystems(canvas);

    canvas.paragraph(QString());
    NewPageIfNearBottom(canvas);
    // Set before the test, so without footnotes the report ends in this style and whatever is
    // drawn next has to choose its own.
    ApplySecondaryHeaderStyle(canvas);
    if (gvNumOfFootnotes > 0) {
        SectionHeadingBox(canvas, QStringLiteral("Footnotes"));
        ApplyBodyStyle(canvas);
        canvas.paragraph(QString());
        PrintProposalFootnotes(canvas);
    }
}
