/*
 * Draws the head of the sales proposal and its cover page on a ReportCanvas. Fonts, pens, corners
 * and the current position are set on the canvas first and used by the drawing calls after them,
 * so the order of calls matters. Text runs down from the current position, while pictures, rules
 * and boxes go to places given in hundredths of an inch. Both functions read the stored report
 * options afresh on each call.
 */
#include "reports/TitleAndBanner.h"

#include "project/Project.h"
#include "report/ReportCanvas.h"
#include "report/ReportPrimitives.h"
#include "reportdata/ReportOptionsSettings.h"
#include "reports/PageFrame.h"
#include "reports/ReportHelpers.h"
#include "settings/INIFileHandler.h"
#include "settings/ReportStyleSettings.h"
#include "settings/UserCompanyDetails.h"
#include "values/MessageText.h"
#include "values/Values.h"

#include <cmath>

namespace {

constexpr qint32 WindowColor = qint32(0x80000005u);

// Takes the corners in hundredths of an inch. drawPicture is given no position, so the corners
// must be on the canvas before it is called.
void placePicture(ReportCanvas& canvas, const QImage& picture, qint32 x1, qint32 y1, qint32 x2,
                  qint32 y2)
{
    canvas.setX1(InchHundredthsToTwips(x1));
    canvas.setY1(InchHundredthsToTwips(y1));
    canvas.setX2(InchHundredthsToTwips(x2));
    canvas.setY2(InchHundredthsToTwips(y2));
    canvas.drawPicture(picture);
}

// A value that RoundToInt32 gives no result for becomes 0, so the callers need no error path.
qint32 nearest(double value)
{
    return RoundToInt32(value).value_or(0);
}

} // namespace

void PrintReportBanner(ReportCanvas& canvas)
{
    canvas.setFontName(QStringLiteral("Arial"));
    canvas.setFontSize(16);
    canvas.setFontBold(true);
    canvas.setFontItalic(false);
    canvas.setTextAlign(1);
    canvas.setTableBorder(7);
    canvas.setPageBorder(4);
    canvas.setPenStyle(0);
    canvas.setBrushStyle(0);
    canvas.setPenWidth(2);
    canvas.setPenColor(0);
    canvas.setBrushColor(WindowColor);
    canvas.setColumns(1);

    canvas.drawLine(InchHundredthsToTwips(23), InchHundredthsToTwips(175),
                    InchHundredthsToTwips(778), InchHundredthsToTwips(175));

    const ReportOptions options = ReadReportOptions(gvIniFileHandler());
    // The banner dialog's own preview always shows the default banner it edits;
    // a custom banner that cannot be read gives way to the default one.
    QImage customBanner;
    // customBanner stays null when the option is off or the canvas is the banner dialog's, and the
    // null test below then takes the default banner, just as it does for an unreadable picture.
    if (OptionOn(options.UseCustomBanner) && canvas.name().trimmed() != QLatin1String("frmBanner"))
        customBanner = ReportPicture(canvas, options.BannerFile);
    if (!customBanner.isNull()) {
        // The lower edge, 175, is the height of the rule drawn above, so the picture rests on it.
        placePicture(canvas, customBanner, 23, 45, 778, 175);
        // The picture is placed by its corners, so these empty paragraphs are what moves the text
        // position down.
        for (int i = 0; i < 4; ++i)
            canvas.paragraph(QString());
        canvas.setFontSize(6);
        canvas.paragraph(QString());
    } else {
        const BannerOptions banner = ReadBannerOptions(gvIniFileHandler());
        const UserCompanyFormat& company = UserCompanyDetails;
        // Each line of the banner on one line and never turned around.
        if (OptionOn(banner.PrintCompanyName)) {
            // The empty line at size 2 leaves a thin gap above the name, so the size has to go
            // back to 16 before the name is printed.
            canvas.setFontSize(2);
            canvas.paragraph(QString());
            canvas.setFontSize(16);
            canvas.paragraph(OneLineName(company.Name));
        }
        if (OptionOn(banner.PrintDescription)) {
            canvas.setFontSize(12);
            canvas.setFontItalic(true);
            canvas.paragraph(OneLineName(banner.Description));
        }
        canvas.setFontSize(10);
        canvas.setFontBold(false);
        canvas.setFontItalic(false);
        if (OptionOn(banner.PrintCompanyAddress))
            canvas.paragraph(OneLineName(company.Address1 + QLatin1Char(' ') + company.Address2));
        if (OptionOn(banner.PrintCityStateZip))
            canvas.paragraph(OneLineName(company.CityStateZip));
        // A labelled line with nothing after its label is left out.
        if (OptionOn(banner.PrintCompanyPhone) && !company.Phone.trimmed().isEmpty())
            canvas.paragraph(QStringLiteral("Phone: ") + OneLineName(company.Phone));
        // The fax number comes from the banner options, while the phone number above comes from
        // the company details.
        if (OptionOn(banner.PrintCompanyFax) && !banner.CompanyFax.trimmed().isEmpty())
            canvas.paragraph(QStringLiteral("Fax: ") + OneLineName(banner.CompanyFax));
        if (OptionOn(banner.PrintLeftPicture))
            placePicture(canvas, ReportPicture(canvas, banner.LeftPicture), 40, 55, 150, 165);
        if (OptionOn(banner.PrintRightPicture))
            placePicture(canvas, ReportPicture(canvas, banner.RightPicture), 661, 55, 771, 165);
    }

    canvas.setHdrFontSize(8);
    canvas.setHdrFontName(QStringLiteral("Arial"));
    canvas.setHdrFontBold(false);
    canvas.setFooter(ReportFooterText());
}

void PrintTitlePageReport(ReportCanvas& canvas)
{
    // The width is in twips, 1440 to the inch; centre and quarterMark are in hundredths of an
    // inch. A width of 11520 gives half 5760, centre 400 and quarterMark 600, three quarters of
    // the way across.
    const double pageWidth = canvas.pageWidth();
    const qint32 half = nearest(pageWidth / 2);
    const qint32 centre = nearest(half / 1440.0 * 100);
    const qint32 quarterMark = nearest(pageWidth * 0.75 * 100 / 1440);

    canvas.setFontName(QStringLiteral("Arial"));
    canvas.setFontSize(18);
    canvas.setFontBold(true);
    canvas.setFontItalic(false);
    SetReportDefaults(canvas, 1, 7);
    canvas.setHeader(QString());
    canvas.setTextColor(0);

    canvas.paragraph(QString());
    canvas.paragraph(QString());
    // The project's, the client's and the company's names and addresses on
    // one line each and never turned around.
    canvas.paragraph(OneLineName(GPDProjectFormat.Title.trimmed()).toUpper());
    canvas.paragraph(QStringLiteral("TALLIX SALES PROPOSAL"));
    for (int i = 0; i < 3; ++i)
        canvas.paragraph(QString());
    canvas.setFontSize(10);
    canvas.setFontBold(false);
    canvas.paragraph(QStringLiteral("for"));
    canvas.paragraph(QString());

    DrawSecondaryHeaderBox(canvas, centre - 200, 330, centre + 200, 450);
    canvas.setPenWidth(2);
    canvas.setPenColor(0);
    canvas.setBrushStyle(1);
    canvas.drawRectangle();

    const QString clientLines[] = {OneLineName(GPDClientFormat.Name.trimmed()),
                                   OneLineName(GPDClientFormat.Address.trimmed()),
                                   OneLineName(GPDClientFormat.CityStateZip.trimmed())};
    const qint32 clientTops[] = {350, 380, 400};
    for (int i = 0; i < 3; ++i) {
        // Each line gets its own absolute height, so an empty name or address leaves its place
        // blank and does not pull the next line up.
        canvas.setCurrentY(InchHundredthsToTwips(clientTops[i]));
        canvas.text(clientLines[i]);
        canvas.text(QString());
    }

    const ReportOptions options = ReadReportOptions(gvIniFileHandler());
    if (OptionOn(options.PrintLogo)) {
        const QString path = options.TitlePageLogo;
        const QImage logo = ReportPicture(canvas, path);
        if (!logo.isNull()) {
            qint32 x1 = 267, y1 = 500, x2 = 533, y2 = 700;
            // A JPEG logo takes a fixed 4:3 box; any other is scaled to its shape.
            if (!path.contains(QLatin1String(".jpg"))) {
                const float w = static_cast<float>(logo.width());
                const float h = static_cast<float>(logo.height());
                const qint32 width = h != 0 ? nearest(w / h * 200.0F) : 0;
                if (width <= 600) {
                    x1 = nearest(400 - width / 2.0F);
                    x2 = nearest(width / 2.0F + 400);
                    y1 = 500;
                    y2 = 700;
                } else {
                    const qint32 height = nearest(h / w * 600.0F);
                    x1 = 100;
                    x2 = 700;
                    y1 = nearest(600 - height / 2.0F);
                    y2 = nearest(height / 2.0F + 600);
                }
            }
            placePicture(canvas, logo, x1, y1, x2, y2);
        }
    }

    // A body size of 2 or less would give a size of 0 or below; the lower limit keeps it at 1.
    canvas.setFontSize(std::max(1, ReportStyleSettings.BodyFontSize - 2));
    const QString preparedBy[] = {
        QStringLiteral("Prepared By:"),          GPDProjectFormat.DesignedBy.trimmed(),
        GPDCompanyFormat.Name.trimmed(),         GPDCompanyFormat.Address.trimmed(),
        GPDCompanyFormat.CityStateZip.trimmed(), GPDCompanyFormat.Phone.trimmed(),
        GPDProjectFormat.Date.trimmed()};
    // One height for each entry of preparedBy, in the same order; a line added to one array needs
    // its partner in the other and a new loop limit.
    const qint32 tops[] = {750, 780, 800, 820, 840, 860, 880};
    for (int i = 0; i < 7; ++i) {
        canvas.setCurrentY(InchHundredthsToTwips(tops[i]));
        PrintCenteredText(canvas, OneLineName(preparedBy[i]), quarterMark);
    }
}
