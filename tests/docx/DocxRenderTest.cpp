/*
 * Builds a two-page document in memory, writes it as a .docx file, has LibreOffice render it and
 * checks the page count, the page size and the text found on each page. The steps form one chain:
 * an ASSERT after the writing, the rendering and the page split stops the test before later lines
 * use a result that is not there. The text checks work by page, so they show both that content is
 * present and that it stays off the wrong page.
 */
#include "docx/DocxDocument.h"
#include "docx/DocxWriter.h"

#include "DocxContents.h"
#include "TestEnvironment.h"

#include <QDate>
#include <QImage>

#include <gtest/gtest.h>

using namespace Docx;

class DocxRenderTest : public TallixTest
{
};

// A real word processor lays the written file out: LibreOffice converts it to
// PDF, which the poppler tools read back. One conversion for the whole test,
// since each start of the word processor takes seconds.
TEST_F(DocxRenderTest, LibreOfficeShowsPagesHeadersFieldsTablesAndPictures)
{
    Document document;
    // 36 points are half an inch, so a page 612 points wide keeps 540 points, or 7.5 inches,
    // between its margins. The right tab stop at 7.5 inches therefore ends at the right margin and
    // the one at 3.75 inches sits in the middle.
    document.page.topMargin = document.page.bottomMargin = 36;
    document.page.leftMargin = document.page.rightMargin = 36;
    document.page.differentFirstPage = true;
    const CharFormat body{QStringLiteral("Arial"), 12, false, false, {}};
    const CharFormat small{QStringLiteral("Arial"), 10, false, false, {}};
    ParagraphFormat tabs;
    tabs.tabStops = {{InchesToPoints(3.75F), TabAlignment::Center},
                     {InchesToPoints(7.5F), TabAlignment::Right}};
    document.addHeaderParagraph(tabs, small)
        .addText(QStringLiteral("Running Header\t\tPage "), small)
        .addField(FieldKind::Page, QStringLiteral("1"), small);
    const QString today = QLocale::c().toString(QDate::currentDate(), QStringLiteral("M/d/yyyy"));
    document.addFooterParagraph(tabs, small)
        .addText(QStringLiteral("\t\t"), small)
        .addField(FieldKind::Date, today, small);
    document.addFirstPageFooterParagraph(tabs, small)
        .addText(QStringLiteral("\t\t"), small)
        .addField(FieldKind::Date, today, small);

    QImage image(120, 60, QImage::Format_RGB32);
    image.fill(qRgb(0, 90, 200));
    const int picture = document.addPicture(image).value();
    document.addParagraph({Alignment::Center}, body).addPicture(picture, 79.2, 79.2);
    // The column widths add up to 540 points, the full width between the margins. Cell 2 of the
    // row gets no content, so an empty cell is laid out as well.
    Table& table = document.addTable({90, 180, 90, 180}, body);
    Row& row = table.addRow();
    row.cell(0).addParagraph({}, body).addText(QStringLiteral("Client:"), body);
    row.cell(1).addParagraph({}, body).addText(QStringLiteral("Fish & Chips <Ltd>"), body);
    row.cell(3).addParagraph({}, body).addText(QStringLiteral("$12,345.50"), body);
    document.addParagraph({}, body)
        .addText(QStringLiteral("First page text"), body)
        .addPageBreak()
        .addText(QStringLiteral("Second page text"), body);

    const QString path = dataRoot.file(QStringLiteral("render.docx"));
    QString error;
    ASSERT_TRUE(WriteDocxFile(document, path, &error)) << error.toStdString();
    const std::optional<RenderedPdf> pdf = RenderWithLibreOffice(path, dataRoot.path(), &error);
    ASSERT_TRUE(pdf.has_value()) << error.toStdString();

    EXPECT_EQ(pdf->pageCount, 2);
    EXPECT_TRUE(pdf->pageSize.startsWith(QLatin1String("612 x 792")))
        << pdf->pageSize.toStdString();
    ASSERT_EQ(pdf->pages.size(), 2);
    const QString& first = pdf->pages[0];
    const QString& second = pdf->pages[1];
    // The first page is set to differ and was given a footer but no header, so the running header
    // may not show up on it.
    EXPECT_FALSE(first.contains(QLatin1String("Running Header"))) << first.toStdString();
    EXPECT_TRUE(first.contains(QLatin1String("Fish & Chips <Ltd>"))) << first.toStdString();
    EXPECT_TRUE(first.contains(QLatin1String("$12,345.50")));
    EXPECT_TRUE(first.contains(QLatin1String("First page text")));
    EXPECT_FALSE(first.contains(QLatin1String("Second page text")));
    // The DATE field shows today in the word processor's own short form.
    const QDate date = QDate::currentDate();
    const bool hasDate = first.contains(QLocale::c().toString(date, QStringLiteral("MM/dd/yy"))) ||
                         first.contains(QLocale::c().toString(date, QStringLiteral("M/d/yy"))) ||
                         first.contains(QLocale::c().toString(date, QStringLiteral("M/d/yyyy")));
    EXPECT_TRUE(hasDate) << first.toStdString();
    EXPECT_TRUE(second.contains(QLatin1String("Running Header"))) << second.toStdString();
    // The header's PAGE field was stored with the text "1"; reading "Page 2" here shows that the
    // field was worked out anew and not just copied.
    EXPECT_TRUE(second.contains(QLatin1String("Page 2"))) << second.toStdString();
    EXPECT_TRUE(second.contains(QLatin1String("Second page text")));
}
