#include "ProposalFixture.h"

#include <QDate>
#include <QDir>
#include <QProcess>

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
