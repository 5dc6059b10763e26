#include "ReportFixture.h"

#include "report/PageOps.h"
#include "reports/PageFrame.h"
#include "reports/ReportDrivers.h"

#include <QStringList>

#include <algorithm>

// Every report on projects whose sections end at and near the foot of a page
// (1 to 60 material lines beside four accessories, at each of the line
// spacings below): no page holds only its frame, and no page ends on a
// heading whose first line went to the next page.

namespace {

// A heading as the reports draw it: titles, section and system headings and
// table header rows are bold (the body text is not).
bool headingText(const TextOp& op)
{
    return op.font.bold;
}

// What is wrong with a page, or an empty text. The running header and footer
// lie outside the margins; the page's own content lies between them.
QString pageFault(const ReportPage& page)
{
    std::vector<const TextOp*> body;
    for (const PageOp& op : page.ops) {
        const auto* text = std::get_if<TextOp>(&op);
        if (text && text->pos.y() > ReportCanvas::MarginTop &&
            text->pos.y() <= ReportCanvas::MarginBottom)
            body.push_back(text);
    }
    if (body.empty())
        return QStringLiteral("holds only its frame");
    // Headings with nothing under them ("Notes:" heads the installer's space
    // for notes, so a page of it alone is one too).
    if (std::all_of(body.begin(), body.end(), [](const TextOp* text) {
            return headingText(*text) || text->text == QLatin1String("Notes:");
        }))
        return QStringLiteral("holds headings alone: \"%1\"").arg(body.front()->text);
    double last = 0;
    for (const TextOp* text : body)
        last = std::max(last, text->pos.y());
    QStringList lastLine;
    bool headingOnly = true;
    for (const TextOp* text : body) {
        if (text->pos.y() < last - 1)
            continue;
        lastLine << text->text;
        headingOnly = headingOnly && headingText(*text);
    }
    return headingOnly ? QStringLiteral("ends on the heading \"%1\"").arg(lastLine.join(' '))
                       : QString();
}

class PageBreaksTest : public ReportFixture
{
protected:
    void build(int materialLines)
    {
        priceSystems({0, 2}, true);
        int line = 0;
        for (; line < materialLines; ++line)
            addMaterial(line, QStringLiteral("Material %1").arg(line + 1, 2, 10, QLatin1Char('0')),
                        2, 10.0F, 25.0F);
        for (int i = 0; i < 4; ++i, ++line)
            addMaterial(line, QStringLiteral("Accessory %1").arg(i + 1), 1, 40.0F, 65.0F, true);
        addLabor(0, "Remove old unit", 3, 40, 150);
        addLabor(1, "Install system", 10.5F, 45, 600);
        addLabor(2, "Start-up and check-out", 1, 45, 60);
        addFootnote("All work is guaranteed for one year. Total: <$$$$>.");
        addFootnote("Permits are included.");
        addAccessoryFootnote("These accessories may be added at any time.");
    }
};

} // namespace

TEST_F(PageBreaksTest, NoPageHoldsOnlyItsFrameOrAHeadingAlone)
{
    const PreviewedReport reports[] = {
        {"title page", PreviewTitlePageReport},
        {"sales proposal", PreviewSalesProposal},
        {"cost report", PreviewDetailedCostReport},
        {"dealer cost report", PreviewDetailedCostReport, true},
        {"accessories report", PreviewOptionalAccessoriesReport},
        {"installer's report", PreviewInstallersReport},
    };
    QStringList faults;
    for (const int spacing : {100, 150, 200}) {
        for (int lines = 1; lines <= 60; ++lines) {
            for (const PreviewedReport& report : reports) {
                SetUp();
                build(lines);
                ReportOptions options;
                options.ShowDealersCost = report.dealer ? 1 : 0;
                options.Styles.LineSpacing = static_cast<qint16>(spacing);
                options.LineSpacingText = QString::number(spacing);
                writeOptions(options);
                ReportStyleSettings.LineSpacing = static_cast<qint16>(spacing);
                ReportCanvas canvas(QStringLiteral("frmPreview"));
                canvas.setNewPageHandler(ReportPageFrameRule);
                report.driver(canvas);
                for (const ReportPage& page : canvas.pages()) {
                    const QString fault = pageFault(page);
                    if (!fault.isEmpty())
                        faults << QStringLiteral("%1, %2 material lines, spacing %3: page %4 of "
                                                 "%5 %6")
                                      .arg(QLatin1String(report.name))
                                      .arg(lines)
                                      .arg(spacing)
                                      .arg(page.number)
                                      .arg(canvas.pageCount())
                                      .arg(fault);
                }
                TearDown();
            }
        }
    }
    EXPECT_TRUE(faults.isEmpty()) << faults.size() << " faults, the first:\n"
                                  << faults.mid(0, 20).join('\n').toStdString();
}
