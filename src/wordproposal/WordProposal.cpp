/*
 * Builds the sales proposal in memory, section by section, and then writes it to a file. One
 * cursor carries position, format and alignment from section to section, so the order of the calls
 * is the order of the document. The sections share a context with the options and the two text
 * styles. A banner that fails ends the build without a document; the file is written only from a
 * complete one.
 */
#include "wordproposal/WordProposal.h"

#include "docx/DocxDocument.h"
#include "docx/DocxWriter.h"
#include "project/Project.h"
#include "reportdata/PricedSystems.h"
#include "wordproposal/ProposalCursor.h"
#include "wordproposal/ProposalSections.h"
#include "wordproposal/WordEquipmentTable.h"

using Docx::InchesToPoints;

namespace {

Docx::CharFormat StyleFormat(const QString& font, qint16 size, bool bold, bool italic, qint32 color)
{
    return Docx::CharFormat{font, static_cast<double>(size), bold, italic,
                            DocumentTextColor(color)};
}

void Report(const WordProposalProgress& progress, const QString& caption, int value)
{
    // Calling an empty std::function throws, so a caller may pass none.
    if (progress)
        progress(caption, value);
}

} // namespace

std::optional<QRgb> DocumentTextColor(qint32 windowsColor)
{
    const auto bits = static_cast<quint32>(windowsColor);
    // A system colour (top bit set) is the word processor's own text colour.
    if (bits == 0 || (bits & 0x80000000u) != 0)
        return std::nullopt;
    // Red is in the low byte: 0x000000FF gives qRgb(255, 0, 0) and 0x00FF0000 gives qRgb(0, 0,
    // 255).
    return qRgb(static_cast<int>(bits & 0xFFu), static_cast<int>((bits >> 8) & 0xFFu),
                static_cast<int>((bits >> 16) & 0xFFu));
}

std::optional<Docx::Document> BuildWordSalesProposal(const WordProposalInput& input,
                                                     const WordProposalProgress& progress,
                                                     QString* error)
{
    Report(progress, QStringLiteral("Converting Sales Proposal for Microsoft Word..."), -1);

    Docx::Document document;
    Docx::PageSetup& page = document.page;
    page.width = InchesToPoints(8.5F);
    page.height = InchesToPoints(11.0F);
    page.topMargin = page.bottomMargin = InchesToPoints(0.5F);
    page.leftMargin = page.rightMargin = InchesToPoints(0.5F);
    page.gutter = InchesToPoints(0.0F);
    page.headerDistance = page.footerDistance = InchesToPoints(0.5F);

    ProposalCursor cursor(document);
    const ReportStyleFormat& styles = input.styles;
    // Holds references to the locals above and to the caller's input, so it must not outlive this
    // call.
    ProposalContext context{
        document,
        cursor,
        input,
        ReadReportOptions(input.settings),
        ReadBannerOptions(input.settings),
        StyleFormat(styles.SecondaryHeaderFont, styles.SecondaryHeaderFontSize,
                    styles.SecondaryHeaderFontBold, styles.SecondaryHeaderFontItalic,
                    styles.SecondaryHeaderTextColor),
        StyleFormat(styles.BodyFont, styles.BodyFontSize, styles.BodyFontBold,
                    styles.BodyFontItalic, styles.BodyTextColor),
    };

    // The banner starts in 12-point bold Arial, centred.
    cursor.setFormat(Docx::CharFormat{QStringLiteral("Arial"), 12, true, false, {}});
    cursor.setAlignment(Docx::Alignment::Center);
    Report(progress, QStringLiteral("Developing Sales Proposal Banner..."), 10);
    if (!TypeBanner(context, error))
        return std::nullopt;

    Report(progress, QStringLiteral("Developing Sales Proposal Header..."), 15);
    Report(progress, QStringLiteral("Developing Sales Proposal Footer..."), 20);
    WritePageHeaderAndFooter(context);

    Report(progress, QStringLiteral("Developing Project Summary..."), 30);
    TypeProjectSummary(context);

    Report(progress, QStringLiteral("Developing Sales Proposal System Data..."), 40);
    TypeHeadingBox(context, QStringLiteral("Sales Report"));
    cursor.setAlignment(Docx::Alignment::Left);
    cursor.setFormat(context.body);
    const EquipmentTable table =
        BuildEquipmentTable(input.project, context.options, WordProposalProfile());
    Report(progress, QString(), 50);
    TypeEquipmentTable(cursor, table, context.body, ProposalTextWidth());

    // TypeFootnotes leaves out an empty section by itself; the test here keeps its caption from
    // showing.
    if (input.project.NumOfFootnotes > 0) {
        Report(progress, QStringLiteral("Developing Footnotes Section..."), 75);
        TypeFootnotes(context);
    }
    // With no priced system and no footnotes the cursor stands right below the "Sales Report" box.
    // This call adds a paragraph there, so the document does not end in a table.
    cursor.finish();
    return document;
}

bool WriteWordSalesProposal(const WordProposalInput& input, const QString& path,
                            const WordProposalProgress& progress, QString* error)
{
    const std::optional<Docx::Document> document = BuildWordSalesProposal(input, progress, error);
    if (!document)
        return false;
    // A failed build has set error itself. The writer's reason goes to a local first, since error
    // may be null and the message also names the path.
    QString reason;
    if (!Docx::WriteDocxFile(*document, path, &reason)) {
        // Both values go into one arg call, so a "%2" within the path is not taken for a
        // placeholder.
        if (error)
            *error = QStringLiteral("The file \"%1\" could not be written: %2").arg(path, reason);
        return false;
    }
    return true;
}

QString SuggestedProposalFileName(const QString& projectTitle)
{
    // Characters that no file name may hold on one of the systems the file
    // may travel to become blanks, as do control characters; leading dots
    // would hide the file.
    QString title;
    for (const QChar ch : projectTitle) {
        const bool unsafe = ch.unicode() < 0x20 || QStringLiteral("/\\:*?\"<>|").contains(ch);
        title += unsafe ? QLatin1Char(' ') : ch;
    }
    // Joins the blanks made above: "A/B: C" has become "A B  C" and is now "A B C".
    title = title.simplified();
    // Trimming after each dot uncovers the next one: ". .Plan" becomes ".Plan", then "Plan". A
    // title of dots alone ends empty and gets the plain name.
    while (title.startsWith(QLatin1Char('.')))
        title = title.mid(1).trimmed();
    return title.isEmpty() ? QStringLiteral("Sales Proposal.docx")
                           : title + QStringLiteral(" Sales Proposal.docx");
}
