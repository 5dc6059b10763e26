#pragma once

#include "values/Values.h"

#include <QString>

class ReportCanvas;

// The small operations every report builder shares: unit conversions, the
// three report text styles, the heading boxes, centred text, the page-end
// test, the cell formatters of the equipment tables and the cost
// percentages of the dealer cost report.
//
// Report code places things in hundredths of an inch; the canvas works in
// twips (1440 to the inch).

// v / 100 x 1440, to the nearest whole twip (a half to the even neighbour).
qint32 InchHundredthsToTwips(qint32 hundredths);
// v / 1440 x 100, to the nearest hundredth (a half to the even neighbour).
qint32 TwipsToInchHundredths(qint32 twips);

// The top of a heading box for the line at the canvas's current position:
// 0.05 inch above it, in hundredths of an inch.
qint32 HeadingBoxTop(const ReportCanvas& canvas);

// Apply one of the report text styles of ReportStyleSettings: font name,
// size, bold, italic and text colour, nothing else.
void ApplyMainHeaderStyle(ReportCanvas& canvas);
void ApplySecondaryHeaderStyle(ReportCanvas& canvas);
void ApplyBodyStyle(ReportCanvas& canvas);

// A filled box with a thin black outline in the given Windows colour, in
// hundredths of an inch. The canvas is left with the brush style solid, pen
// width 0, pen colour black and the window colour as brush colour.
void DrawHeaderBox(ReportCanvas& canvas, qint32 color, qint32 left, qint32 top, qint32 right,
                   qint32 bottom);
// The box of a section heading, in the secondary-header back colour.
void DrawSecondaryHeaderBox(ReportCanvas& canvas, qint32 left, qint32 top, qint32 right,
                            qint32 bottom);
// The bar of a report title, in the main-header back colour, reaching 0.10
// inch below the bottom given.
void DrawMainHeaderBar(ReportCanvas& canvas, qint32 left, qint32 top, qint32 right, qint32 bottom);

// Prints the text on the current line centred on x (hundredths of an inch);
// leaves the text alignment at left.
void PrintCenteredText(ReportCanvas& canvas, const QString& text, double centre);

// Starts a new page when the current position lies more than 9 inches down.
void NewPageIfNearBottom(ReportCanvas& canvas);

// "$#,###,##0.00" of the value, or the empty text when the model number of
// the unit it belongs to is blank.
QString FormatModelMoney(Money value, const QString& modelNumber);
// "#,##0.00" of the value, or the empty text when the model number is blank.
QString FormatModelNumber(float value, const QString& modelNumber);
