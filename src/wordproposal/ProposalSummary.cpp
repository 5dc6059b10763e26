#include "wordproposal/ProposalSections.h"

#include "project/Project.h"
#include "reportdata/FootnoteTokens.h"
#include "values/MessageText.h"

#include <QStringList>

#include <algorithm>

using Docx::InchesToPoints;

namespace {

bool IsSet(qint16 flag)
{
    return PassesKeyTest(flag, KeyTest::NotZero);
}

// One row of the summary table: four cell texts.
using SummaryRow = std::array<QString, 4>;

std::vector<SummaryRow> SummaryRows(const ProposalContext& context)
{
    const GPDClientRec& client = context.input.project.GPDClientFormat;
    const GPDCompanyRec& company = context.input.project.GPDCompanyFormat;
    const ReportOptions& options = context.options;
    const auto label = [](const char* text) { return QString::fromLatin1(text); };

    // Values are typed as stored, blanks included, each on one line and never
    // turned around; a value that a setting leaves out is an empty cell
    // beside its label.
    const auto shown = [](const auto& field) { return OneLineName(field.text()); };
    std::vector<SummaryRow> rows;
    rows.push_back({QString(), QString(), label("Company:"), shown(company.Name)});
    rows.push_back({label("Client:"), shown(client.Name), label("Company Rep:"),
                    IsSet(options.CompanyRep) ? shown(company.Representative) : QString()});
    if (!company.CompanyIDNumber.isBlank())
        rows.push_back({QString(), QString(), label("ID Number:"),
                        IsSet(options.CompanyID) ? shown(company.CompanyIDNumber) : QString()});
    rows.push_back(
        {label("Address:"), shown(client.Address), label("Address:"), shown(company.Address)});
    rows.push_back(
        {label("City:"), shown(client.CityStateZip), label("City:"), shown(company.CityStateZip)});
    rows.push_back({label("Phone:"), shown(client.Phone), label("Phone:"), shown(company.Phone)});
    rows.push_back({label("Fax:"), IsSet(options.ClientFax) ? shown(client.Fax) : QString(),
                    label("Fax:"), IsSet(options.CompanyFax) ? shown(company.Fax) : QString()});
    if (!client.Comment.isBlank() || !company.Comment.isBlank()) {
        const bool clientComment = !client.Comment.isBlank() && client.ClientPrintComment == 1;
        const bool companyComment = !company.Comment.isBlank() && company.CompanyPrintComment == 1;
        // A comment keeps its lines, each typed as the user typed it.
        const auto lines = [](const auto& field) { return LinesAsTyped(field.text()); };
        rows.push_back({label("Comment:"), clientComment ? lines(client.Comment) : QString(),
                        label("Comment:"), companyComment ? lines(company.Comment) : QString()});
    }
    return rows;
}

} // namespace

void TypeHeadingBox(ProposalContext& context, const QString& text)
{
    ProposalCursor& cursor = context.cursor;
    cursor.setAlignment(Docx::Alignment::Left);
    Docx::Table& box = cursor.addTable({ProposalTextWidth()});
    box.borders = Docx::TableBorders::box(Docx::Border::single(0.5));
    box.shading = Docx::Shading{};
    box.addRow().cell(0).addParagraph({}, context.heading).addText(text, context.heading);
}

void TypeProjectSummary(ProposalContext& context)
{
    ProposalCursor& cursor = context.cursor;
    TypeHeadingBox(context, QStringLiteral("Project Summary"));
    cursor.typeParagraph();

    // Eight rows whatever is used, so the table keeps its height; the rows
    // not used stay empty.
    cursor.setFormat(context.body);
    Docx::Table& table = cursor.addTable(
        {InchesToPoints(1.25F), InchesToPoints(2.5F), InchesToPoints(1.25F), InchesToPoints(2.5F)});
    const std::vector<SummaryRow> rows = SummaryRows(context);
    for (int r = 0; r < 8; ++r) {
        Docx::Row& row = table.addRow();
        if (r >= static_cast<int>(rows.size()))
            continue;
        for (int c = 0; c < 4; ++c) {
            const QString& text = rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
            if (!text.isEmpty())
                row.cell(c).addParagraph({}, context.body).addText(text, context.body);
        }
    }
    // The next heading stands below the table, however many rows were used.
    cursor.typeParagraph();
}

void TypeFootnotes(ProposalContext& context)
{
    const ProjectDocument& project = context.input.project;
    const int count =
        std::clamp<int>(project.NumOfFootnotes, 0, static_cast<int>(project.FootNotes.size()));
    if (count <= 0)
        return;
    ProposalCursor& cursor = context.cursor;
    cursor.typeParagraph();
    TypeHeadingBox(context, QStringLiteral("Footnotes"));
    cursor.typeParagraph();
    cursor.setFormat(context.body);

    // Each note in a paragraph of its own; its placeholders are applied to
    // its decoded text, and each page-break placeholder starts a new page.
    // A paragraph of a note that begins right to left is laid out right to
    // left, as the printed proposal lays it out.
    for (int i = 0; i < count; ++i) {
        const QStringList pieces =
            ExpandFootnoteText(project.FootNotes[static_cast<std::size_t>(i)].Description,
                               project.SystemQuotes.TotalSalePrice);
        for (qsizetype p = 0; p < pieces.size(); ++p) {
            if (p > 0)
                cursor.insertPageBreak();
            cursor.typeTextInItsDirection(pieces[p]);
        }
        cursor.typeParagraph();
    }
}
