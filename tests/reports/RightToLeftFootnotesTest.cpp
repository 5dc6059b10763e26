#include "PrintedWords.h"
#include "QStringPrinter.h"
#include "ReportFixture.h"
#include "RightToLeftNotes.h"

#include "report/ReportPainter.h"
#include "reports/PageFrame.h"
#include "reports/ReportDrivers.h"

#include <algorithm>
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
        std::vector<PrintedLine> lines;
        bool below = false;
        for (const std::vector<PdfWord>& page : PdfWords(pdf))
            for (const PrintedLine& line : PrintedLines(page)) {
                const double bottom = line.words.front().box.bottom();
                if (bottom < ColumnTop || bottom > ColumnBottom)
                    continue;
                if (below)
                    lines.push_back(line);
                else
                    below = line.texts() == QStringList{QStringLiteral("Footnotes")};
            }
        return lines;
    }

    ReportCanvas canvas{QStringLiteral("frmPreview")};
};

// Every letter of the line stands apart from the others and within the
// text column, against the margin its direction begins from.
void ExpectWithinTheColumn(const PrintedLine& line, bool rightToLeft)
{
    EXPECT_TRUE(line.overlaps.isEmpty()) << line.overlaps.join(", ").toStdString();
    EXPECT_GE(line.left(), ColumnLeft - 0.5);
    EXPECT_LE(line.right(), ColumnRight + 0.5);
    if (rightToLeft)
        EXPECT_NEAR(line.right(), ColumnRight, 0.5) << line.texts().join(" ").toStdString();
    else
        EXPECT_NEAR(line.left(), ColumnLeft, 0.5) << line.texts().join(" ").toStdString();
}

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
    const std::vector<OneLineNote> notes = OneLineNotes();
    for (const OneLineNote& note : notes)
        addFootnoteRtf(NoteRtf(note.runs));
    addFootnoteRtf(NoteRtf(LongParagraphRuns()));

    const std::vector<PrintedLine> lines = footnoteLines();
    ASSERT_GE(lines.size(), notes.size() + 3);
    for (std::size_t i = 0; i < notes.size(); ++i) {
        SCOPED_TRACE(notes[i].what);
        EXPECT_EQ(lines[i].texts(), notes[i].printed);
        ExpectWithinTheColumn(lines[i], notes[i].rightToLeft);
    }

    // Each line of the paragraph read from its right end, one after the
    // other, gives its words as typed.
    QStringList read;
    for (std::size_t i = notes.size(); i < lines.size(); ++i) {
        SCOPED_TRACE(
            QStringLiteral("line %1 of the paragraph").arg(i - notes.size() + 1).toStdString());
        ExpectWithinTheColumn(lines[i], true);
        QStringList words = lines[i].texts();
        std::reverse(words.begin(), words.end());
        read += words;
    }
    EXPECT_EQ(read, LongParagraphWords());
}
