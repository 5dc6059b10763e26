/*
 * Decides whether a new page gets the running frame, and draws it. ReportPageFrameRule checks the
 * page number and gvSuppressPageHeader, then DrawPageHeaderFooter hands the header and footer
 * texts to the canvas and draws the band with the icon on top. The footer takes its date from
 * ReportToday, which a date fixed through SetReportToday overrides. That date and the suppress
 * flag are process-wide, not tied to one canvas.
 */
#include "reports/PageFrame.h"

#include "project/Project.h"
#include "report/ReportCanvas.h"
#include "report/ReportPrimitives.h"
#include "settings/ReportStyleSettings.h"
#include "settings/UserCompanyDetails.h"
#include "values/MessageText.h"

#include <QLocale>
#include <QPainter>
#include <QPainterPath>

bool gvSuppressPageHeader = false;

namespace {

// A default QDate is invalid, which stands for no fixed date; ReportToday then asks the clock at
// each call.
QDate& fixedToday()
{
    static QDate date;
    return date;
}

constexpr qint32 BandColor = 0xE0E0E0;
// The icon is sized as a 32-pixel icon on a screen of 96 dots per inch, so
// the frame is the same on every machine.
constexpr double TwipsPerPixel = 15;
constexpr int IconSize = 32;

} // namespace

QDate ReportToday()
{
    return fixedToday().isValid() ? fixedToday() : QDate::currentDate();
}

void SetReportToday(const QDate& date)
{
    fixedToday() = date;
}

QString ReportFooterText()
{
    QString footer = QStringLiteral("||");
    if (ReportStyleSettings.PrintDate != 0)
        footer += QLocale::system().toString(ReportToday(), QLocale::LongFormat);
    return footer;
}

QImage ProgramIconImage()
{
    // Painted at the first call and kept; later calls return the same picture.
    static const QImage icon = [] {
        QImage image(32, 32, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing, true);
        const QRectF circle(1, 1, 30, 30);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0xE0, 0x5A, 0x28));
        // Angles are in sixteenths of a degree, counterclockwise from three o'clock: starting at
        // 90 and sweeping 180 fills the left half, and the second pie, from -90, fills the right.
        painter.drawPie(circle, 90 * 16, 180 * 16);
        painter.setBrush(QColor(0x2A, 0x6C, 0xC0));
        painter.drawPie(circle, -90 * 16, 180 * 16);
        QPainterPath house;
        house.moveTo(8, 16);
        house.lineTo(16, 8);
        house.lineTo(24, 16);
        house.lineTo(22, 16);
        house.lineTo(22, 24);
        house.lineTo(10, 24);
        house.lineTo(10, 16);
        house.closeSubpath();
        painter.setPen(QPen(QColor(0x20, 0x20, 0x30), 1.2));
        painter.setBrush(Qt::white);
        painter.drawPath(house);
        return image;
    }();
    return icon;
}

void DrawPageHeaderFooter(ReportCanvas& canvas)
{
    canvas.setHdrFontName(QStringLiteral("Arial"));
    canvas.setHdrFontSize(8);
    canvas.setHdrFontItalic(false);
    canvas.setHdrColor(0);

    // The company's and the project's names on one line each, never turned
    // around and never read as the header's markup.
    const auto name = [](const QString& text) { return HeaderText(OneLineName(text)); };
    const QString left =
        QStringLiteral("{TALLIX - RADA Riduvuzevu var Odoro Dovodavi Divazad\\line ") +
        name(UserCompanyDetails.Name) + QStringLiteral("\\line ") + name(UserCompanyDetails.Phone) +
        QLatin1Char('}');
    QString right = QStringLiteral("{Corvane Software Development, Inc.\\line ") +
                    name(GPDProjectFormat.Title.trimmed()) + QStringLiteral("\\line");
    // Both branches close the brace that opens the right-hand text. With StartingPageNo 5, page 2
    // prints as 2 + 5 - 1 = 6.
    if (ReportStyleSettings.PrintPageNumbers != 0) {
        const int number = canvas.currentPage() + ReportStyleSettings.StartingPageNo - 1;
        right += QStringLiteral(" Page ") + QString::number(number) + QLatin1Char('}');
    } else {
        right += QLatin1Char('}');
    }
    canvas.setHeader(left + QStringLiteral("||") + right);
    // The program's icon stands in the middle of the band: the names keep
    // clear of it.
    canvas.setHdrCentreRoom(IconSize * TwipsPerPixel);
    canvas.setHdrFontSize(8);
    canvas.setHdrFontName(QStringLiteral("Arial"));
    canvas.setHdrFontBold(false);
    canvas.setFooter(ReportFooterText());

    DrawHeaderBox(canvas, BandColor, 22, 2, 778, 50);

    // The band's edges in twips, 14.4 to a hundredth of an inch: 22 and 778 give 317 and 11203, 2
    // and 50 give 29 and 720. The 480-twip icon is centred between them, from 5520 to 6000 across
    // and from 134.5 to 614.5 down.
    const double x1 = 317 + (11203 - 317) / 2.0 - IconSize * TwipsPerPixel / 2;
    canvas.setX1(x1);
    canvas.setX2(canvas.x1() + IconSize * TwipsPerPixel);
    const double y1 = 29 + (720 - 29) / 2.0 - IconSize * TwipsPerPixel / 2;
    canvas.setY1(y1);
    canvas.setY2(y1 + IconSize * TwipsPerPixel);
    canvas.drawPicture(ProgramIconImage());
    canvas.paragraph(QString());
}

void ReportPageFrameRule(ReportCanvas& canvas)
{
    // Page 1 takes the else branch even with the flag set, so a flag left over from an earlier
    // document ends there.
    if (canvas.currentPage() != 1 && !gvSuppressPageHeader)
        DrawPageHeaderFooter(canvas);
    else
        gvSuppressPageHeader = false;
}
