#include "PrintedWords.h"
#include "QStringPrinter.h"
#include "ReportFixture.h"
#include "RightToLeftNotes.h"

#include "report/ReportPainter.h"
#include "reports/PageFrame.h"
#include "reports/ReportDrivers.h"

#include <vector>

namespace {

// The text column of the printed page, in points across the paper and down
// it: below the running header, above the footer.
constexpr double ColumnLeft = 36;
constexpr double ColumnRight = 576;
constexpr double ColumnTop = 54;
constexpr double ColumnBottom = 738;

class RightToLeftFootnotesTest : public ReportFixture
{
protected:
    void SetUp() override
    {
        ReportFixture::SetUp();
        canvas.setNewPageHandler(ReportPageFrameRule);
    }

    // The lines printed below the heading "Footnotes" in the text column of
    // the proposal written as a PDF file, page after page.
    std::vector<PrintedLine> footnoteLines()
    {
        PreviewSalesProposal(canvas);
        savePngs(canvas, "right-to-left-footnotes");
        const QString pdf = dataRoot.file("proposal.pdf");
        QString error;
        EXPECT_TRUE(WritePdf(canvas.pages(), pdf, &error)) << error.toStdString();
        return LinesBelow(pdf, QStringLiteral("Footnotes"), ColumnTop, ColumnBottom);
    }

    ReportCanvas canvas{QStringLiteral("frmPreview")};
};

} // namespace

// A footnote that begins right to left prints against the right margin,
// each of its words whole and where the directions of its words put it,
// whatever words are bold, italic or coloured and where the total stands:
// read back from the proposal's PDF file word by word, no two letters
// overlapping. A paragraph of such words runs over its lines in order, and
// a left-to-right note stands against the left margin as it did.
TEST_F(RightToLeftFootnotesTest, PrintWholeInTheOrderOfTheirDirections)
{
    using namespace RightToLeftNotes;
    priceSystems({0});
    SystemQuotes.TotalSalePrice = Total;
    for (const OneLineNote& note : OneLineNotes())
        addFootnoteRtf(NoteRtf(note.runs));
    addFootnoteRtf(NoteRtf(LongParagraphRuns()));

    ExpectPrintedInOrder(footnoteLines(), ColumnLeft, ColumnRight);
}
