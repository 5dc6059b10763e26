#pragma once

#include <QImage>
#include <QString>

class ReportCanvas;

// Small steps the report builders share.

// A report option is on only when it reads exactly 1.
inline bool OptionOn(qint16 flag)
{
    return flag == 1;
}

// Sets the canvas settings every report starts from: line spacing from the
// report styles, the given alignment and table border, page border 4, a
// solid thin black pen and a solid black brush, one column.
void SetReportDefaults(ReportCanvas& canvas, int textAlign, int tableBorder);

// A report's title bar in the main-header style, then the body style with the
// given table border and an empty line.
void ReportTitle(ReportCanvas& canvas, const QString& title, int bodyTableBorder);

// Draws the rectangle X1, Y1, X2, Y2 again as an outline with a thin black
// pen (the rectangle of the last box or picture placed).
void OutlineLastBox(ReportCanvas& canvas);

// Makes room for a heading box and its text with the lines that follow it:
// starts a new page when fewer than `needed` twips are left above the
// bottom margin, so a heading never stands alone at the foot of a page.
void KeepWithNext(ReportCanvas& canvas, double needed);

// The room a heading needs with the start of what follows it.
double HeadingRoom(ReportCanvas& canvas);

// A section heading box at the current line and the heading text on it, in
// the style in force (the caller sets the secondary- or main-header style).
// The box (and the title bar) is deepened where the heading's line would
// otherwise run past its lower edge.
void SectionHeadingBox(ReportCanvas& canvas, const QString& text);
// A section opening: in the secondary-header style an empty line and the
// heading on its box, then the body style and an empty line.
void SectionHeading(ReportCanvas& canvas, const QString& text);
void TitleBar(ReportCanvas& canvas, const QString& text);

// The widest quantity and the widest hours a report prints, which the
// columns that show them are fitted to: the largest quantity ("32767") and
// hours just below the largest with their tenth ("32766.9").
QString WidestPrintedQuantity();
QString WidestPrintedHours();

// The picture of a file the settings name, or a null picture when the path
// is empty or names no file. A file that exists but cannot be read as a
// picture gives a null picture and a warning on the canvas.
QImage ReportPicture(ReportCanvas& canvas, const QString& path);
