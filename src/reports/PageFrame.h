#pragma once

#include <QDate>
#include <QImage>
#include <QString>

class ReportCanvas;

// The page frame of report documents: a grey band across the top of the page
// with the program's icon, the running header (program line, company name
// and phone on the left; maker line, project title and page number on the
// right) and the running footer with today's date.

// True: the next page a canvas begins gets no frame, and the flag is
// cleared. Set by the all-reports driver before the reports whose first page
// must not be framed by the new-page event.
extern bool gvSuppressPageHeader;

// Sets the header and footer texts and fonts on the canvas, draws the band
// and the icon and prints an empty line at the current position.
void DrawPageHeaderFooter(ReportCanvas& canvas);

// The new-page rule of the report windows: pages after the first get the
// frame unless gvSuppressPageHeader is set; page 1 never does, and any page
// that gets none clears the flag.
void ReportPageFrameRule(ReportCanvas& canvas);

// The footer text with today's date at the right, or the empty footer "||"
// when the report options leave the date out.
QString ReportFooterText();

// The date the reports print: today, unless a fixed date was set (an empty
// date restores today).
QDate ReportToday();
void SetReportToday(const QDate& date);

// The program's 32 by 32 icon.
QImage ProgramIconImage();
