#include "PrintedWords.h"
#include "ProposalFixture.h"
#include "RightToLeftNotes.h"

#include <QDate>
#include <QDir>
#include <QProcess>

#include <algorithm>
#include <vector>

// The whole proposal laid out by a real word processor: LibreOffice converts
// the written file to PDF, read back with the poppler tools. One conversion
// for the whole executable, since each start takes seconds.
TEST_F(ProposalTest, LibreOfficeRendersTheProposal)
{
    for (const int s : {0, 1, 2, 3})
        PriceSystem(s, s == 3);
    project.GPDCompanyFormat.Name = QStringLiteral("Acme HVAC");
    project.GPDClientFormat.Name = QStringLiteral("Jane Miller");
    project.SystemQuotes.TotalSalePrice = 12345.5F;
    AddFootnote(QStringLiteral("The installed price is <$$$$>. Kept words.<STOP>Dropped words."));
    AddFootnote(QStringLiteral("Warranty terms follow the maker's."));

    const QString path = dataRoot.file(QStringLiteral("Miller Residence Sales Proposal.docx"));
    QString error;
    WordProposalInput input = Input();
    input.date = QDate::currentDate();
    ASSERT_TRUE(WriteWordSalesProposal(input, path, {}, &error)) << error.toStdString();
    const std::optional<RenderedPdf> pdf = RenderWithLibreOffice(path, dataRoot.path(), &error);
    ASSERT_TRUE(pdf.has_value()) << error.toStdString();

    // Pages to look at.
    QProcess::execute(QStringLiteral("pdftoppm"),
                      {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("60"),
                       pdf->pdfPath,
                       QDir(TestPngDirectory()).filePath(QStringLiteral("word-proposal"))});

    EXPECT_GE(pdf->pageCount, 2);
    EXPECT_TRUE(pdf->pageSize.startsWith(QLatin1String("612 x 792")))
        << pdf->pageSize.toStdString();
    ASSERT_GE(pdf->pages.size(), 2);
    const QString all = pdf->pages.join(QLatin1Char('\n'));
    const QString& first = pdf->pages[0];
    const QString& second = pdf->pages[1];

    // Page 1: the banner and the date, no running header.
    EXPECT_TRUE(first.contains(QLatin1String("Acme Heating"))) << first.toStdString();
    EXPECT_FALSE(first.contains(QLatin1String("Corvane Software Development")))
        << first.toStdString();
    const QDate today = QDate::currentDate();
    const bool dated = first.contains(QLocale::c().toString(today, QStringLiteral("MM/dd/yy"))) ||
                       first.contains(QLocale::c().toString(today, QStringLiteral("M/d/yy"))) ||
                       first.contains(QLocale::c().toString(today, QStringLiteral("M/d/yyyy")));
    EXPECT_TRUE(dated) << first.toStdString();
    EXPECT_TRUE(first.contains(QLatin1String("Project Summary")));

    // Page 2: the running header with the company and the page number.
    EXPECT_TRUE(second.contains(QLatin1String("Page 2"))) << second.toStdString();
    EXPECT_TRUE(second.contains(QLatin1String("Acme Heating"))) << second.toStdString();
    EXPECT_TRUE(second.contains(QLatin1String("Miller Residence")));

    // The table's columns, the money strings and the footnote cut at its
    // stop mark.
    EXPECT_TRUE(all.contains(QLatin1String("SYSTEM #4")));
    EXPECT_TRUE(all.contains(QLatin1String("$1,234.50")));
    EXPECT_TRUE(all.contains(QLatin1String("$600.00")));
    EXPECT_TRUE(all.contains(QLatin1String("The installed price is $12,345.50. Kept words.")));
    EXPECT_FALSE(all.contains(QLatin1String("Dropped words")));
    EXPECT_TRUE(all.contains(QLatin1String("Warranty terms follow the maker's.")));
}

namespace {

bool HoldsRightToLeft(const QString& text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) {
        return c.direction() == QChar::DirR || c.direction() == QChar::DirAL;
    });
}

bool HoldsLeftToRight(const QString& text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) {
        return c.direction() == QChar::DirL || c.direction() == QChar::DirEN;
    });
}

// The paragraphs of the body below the heading box "Footnotes".
std::vector<const XmlElement*> FootnoteParagraphs(const DocxPackage& package)
{
    std::vector<const XmlElement*> paragraphs;
    const XmlElement* body =
        package.xml(QStringLiteral("word/document.xml")).child(QStringLiteral("w:body"));
    if (!body)
        return paragraphs;
    bool below = false;
    for (const XmlElement& block : body->children) {
        if (block.name == QLatin1String("w:tbl"))
            below = below || ParagraphText(*block.descendants(QStringLiteral("w:p")).front()) ==
                                 QLatin1String("Footnotes");
        else if (below && block.name == QLatin1String("w:p") && !ParagraphText(block).isEmpty())
            paragraphs.push_back(&block);
    }
    return paragraphs;
}

} // namespace

// A footnote that begins right to left is a right-to-left paragraph of the
// document, its right-to-left words in right-to-left runs and the total and
// the Latin words in left-to-right ones; a word processor lays it out
// against the right margin, its words where the printed proposal puts them,
// and a paragraph of such words over its lines in order. A left-to-right
// note stays a left-to-right paragraph at the left margin.
TEST_F(ProposalTest, RightToLeftFootnotesStandAgainstTheRightMargin)
{
    using namespace RightToLeftNotes;
    PriceSystem(0);
    project.SystemQuotes.TotalSalePrice = static_cast<float>(Total);
    const std::vector<OneLineNote> notes = OneLineNotes();
    for (const OneLineNote& note : notes)
        AddFootnoteRtf(NoteRtf(note.runs));
    AddFootnoteRtf(NoteRtf(LongParagraphRuns()));
    const QString path = dataRoot.file(QStringLiteral("Right to left.docx"));
    QString error;
    ASSERT_TRUE(WriteWordSalesProposal(Input(), path, {}, &error)) << error.toStdString();

    const std::optional<DocxPackage> package = DocxPackage::fromFile(path);
    ASSERT_TRUE(package.has_value());
    const std::vector<const XmlElement*> paragraphs = FootnoteParagraphs(*package);
    ASSERT_EQ(paragraphs.size(), notes.size() + 1);
    for (std::size_t i = 0; i < paragraphs.size(); ++i) {
        const bool rightToLeft = i == notes.size() || notes[i].rightToLeft;
        SCOPED_TRACE(i < notes.size() ? notes[i].what : "the long paragraph");
        const XmlElement* properties = paragraphs[i]->child(QStringLiteral("w:pPr"));
        ASSERT_TRUE(properties);
        EXPECT_EQ(properties->child(QStringLiteral("w:bidi")) != nullptr, rightToLeft);
        for (const XmlElement* run : paragraphs[i]->childrenNamed(QStringLiteral("w:r"))) {
            const XmlElement* text = run->child(QStringLiteral("w:t"));
            const XmlElement* format = run->child(QStringLiteral("w:rPr"));
            if (!text || !format)
                continue;
            SCOPED_TRACE(text->text.toStdString());
            const bool rtl = format->child(QStringLiteral("w:rtl")) != nullptr;
            if (HoldsRightToLeft(text->text))
                EXPECT_TRUE(rtl);
            if (HoldsLeftToRight(text->text))
                EXPECT_FALSE(rtl);
        }
    }

    const std::optional<RenderedPdf> pdf = RenderWithLibreOffice(path, dataRoot.path(), &error);
    ASSERT_TRUE(pdf.has_value()) << error.toStdString();
    // The text column, in points, from the document's page set-up.
    const XmlElement* section = package->sectionProperties();
    ASSERT_TRUE(section);
    const auto points = [section](const char* element, const char* attribute) {
        const XmlElement* found = section->child(QLatin1String(element));
        return found ? found->attribute(QLatin1String(attribute)).toDouble() / 20 : 0.0;
    };
    const double left = points("w:pgMar", "w:left");
    const double right = points("w:pgSz", "w:w") - points("w:pgMar", "w:right");
    const double top = points("w:pgMar", "w:top");
    const double bottom = points("w:pgSz", "w:h") - points("w:pgMar", "w:bottom");
    ASSERT_GT(right, left);

    ExpectPrintedInOrder(LinesBelow(pdf->pdfPath, QStringLiteral("Footnotes"), top, bottom), left,
                         right);
}
