/*
 * Shared drawing and formatting steps for reports, laid over the canvas's settable state.
 * Positions come in as hundredths of an inch and pass through the two converters, which round to
 * whole units. The style and box functions leave their settings on the canvas, so what is drawn
 * next inherits them until another call changes them.
 */
#include "report/ReportPrimitives.h"

#include "report/ReportCanvas.h"
#include "settings/ReportStyleSettings.h"
#include "values/Values.h"

#include <cmath>

namespace {

constexpr qint32 WindowColor = qint32(0x80000005u);

qint32 nearestEven(double value)
{
    // When RoundToInt32 yields no value, the result is 0.
    return RoundToInt32(value).value_or(0);
}

// One report text style: font name, size, bold, italic and text colour.
void applyTextStyle(ReportCanvas& canvas, const QString& font, qint16 size, bool bold, bool italic,
                    qint32 color)
{
    canvas.setFontName(font);
    canvas.setFontSize(size);
    canvas.setFontBold(bold);
    canvas.setFontItalic(italic);
    canvas.setTextColor(color);
}

} // namespace

qint32 InchHundredthsToTwips(qint32 hundredths)
{
    // 125 gives 1800 twips; 1 gives 14.4, rounded to 14. Hundredths survive the trip to twips and
    // back, but twips do not: 20 becomes 1, then 14.
    return nearestEven(static_cast<double>(hundredths) / 100.0 * 1440.0);
}

qint32 TwipsToInchHundredths(qint32 twips)
{
    return nearestEven(static_cast<double>(twips) / 1440.0 * 100.0);
}

qint32 HeadingBoxTop(const ReportCanvas& canvas)
{
    // At 1440 twips down the page this gives 100 - 5 = 95; at the very top it is negative.
    return TwipsToInchHundredths(nearestEven(canvas.currentY())) - 5;
}

void ApplyMainHeaderStyle(ReportCanvas& canvas)
{
    const ReportStyleFormat& s = ReportStyleSettings;
    applyTextStyle(canvas, s.MainHeaderFont, s.MainHeaderFontSize, s.MainHeaderFontBold,
                   s.MainHeaderFontItalic, s.MainHeaderTextColor);
}

void ApplySecondaryHeaderStyle(ReportCanvas& canvas)
{
    const ReportStyleFormat& s = ReportStyleSettings;
    applyTextStyle(canvas, s.SecondaryHeaderFont, s.SecondaryHeaderFontSize,
                   s.SecondaryHeaderFontBold, s.SecondaryHeaderFontItalic,
                   s.SecondaryHeaderTextColor);
}

void ApplyBodyStyle(ReportCanvas& canvas)
{
    const ReportStyleFormat& s = ReportStyleSettings;
    applyTextStyle(canvas, s.BodyFont, s.BodyFontSize, s.BodyFontBold, s.BodyFontItalic,
                   s.BodyTextColor);
}

void DrawHeaderBox(ReportCanvas& canvas, qint32 color, qint32 left, qint32 top, qint32 right,
                   qint32 bottom)
{
    canvas.setBrushColor(color);
    canvas.setBrushStyle(0);
    canvas.setPenWidth(0);
    canvas.setPenColor(0);
    canvas.setX1(InchHundredthsToTwips(left));
    canvas.setY1(InchHundredthsToTwips(top));
    canvas.setX2(InchHundredthsToTwips(right));
    canvas.setY2(InchHundredthsToTwips(bottom));
    canvas.drawRectangle();
    canvas.setBrushColor(WindowColor);
}

void DrawSecondaryHeaderBox(ReportCanvas& canvas, qint32 left, qint32 top, qint32 right,
                            qint32 bottom)
{
    DrawHeaderBox(canvas, ReportStyleSettings.SecondaryHeaderBackColor, left, top, right, bottom);
}

void DrawMainHeaderBar(ReportCanvas& canvas, qint32 left, qint32 top, qint32 right, qint32 bottom)
{
    DrawHeaderBox(canvas, ReportStyleSettings.MainHeaderBackColor, left, top, right, bottom + 10);
}

void PrintCenteredText(ReportCanvas& canvas, const QString& text, double centre)
{
    // The width depends on the font, so the text style must be set before this call. With centre
    // 425 (6120 twips) and a width of 1000, the text starts at 5620.
    const double width = canvas.textWidth(text);
    const qint32 x = InchHundredthsToTwips(nearestEven(centre));
    canvas.setCurrentX(x - width / 2);
    canvas.setTextAlign(0);
    canvas.text(text);
}

void NewPageIfNearBottom(ReportCanvas& canvas)
{
    // Keeps one inch free above the 10 inch mark: at 12960 twips the page goes on, at 12961 a new
    // one starts.
    if (canvas.currentY() + InchHundredthsToTwips(100) > InchHundredthsToTwips(1000))
        canvas.newPage();
}

QString FormatModelMoney(Money value, const QString& modelNumber)
{
    // Only the model number decides: a zero value beside a model is still formatted, and a number
    // of spaces counts as blank.
    if (modelNumber.trimmed().isEmpty())
        return QString();
    return FormatNumber(RoundMoney(value), QStringLiteral("$#,###,##0.00"));
}

QString FormatModelNumber(float value, const QString& modelNumber)
{
    if (modelNumber.trimmed().isEmpty())
        return QString();
    return FormatNumber(value, QStringLiteral("#,##0.00"));
}
