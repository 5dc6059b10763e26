#include "reports/ReportHelpers.h"

#include "platform/LogoPicture.h"
#include "report/ReportCanvas.h"
#include "report/ReportPrimitives.h"
#include "reportdata/ReportFormats.h"
#include "settings/ReportStyleSettings.h"
#include "values/MessageText.h"
#include "values/Values.h"

#include <QDir>

#include <cmath>

void SetReportDefaults(ReportCanvas& canvas, int textAlign, int tableBorder)
{
    canvas.setLineSpacing(ReportStyleSettings.LineSpacing);
    canvas.setTextAlign(textAlign);
    canvas.setTableBorder(tableBorder);
    canvas.setPageBorder(4);
    canvas.setPenStyle(0);
    canvas.setBrushStyle(0);
    canvas.setPenWidth(2);
    canvas.setPenColor(0);
    canvas.setBrushColor(0);
    canvas.setColumns(1);
}

void ReportTitle(ReportCanvas& canvas, const QString& title, int bodyTableBorder)
{
    ApplyMainHeaderStyle(canvas);
    SetReportDefaults(canvas, 1, 0);
    TitleBar(canvas, title);
    ApplyBodyStyle(canvas);
    SetReportDefaults(canvas, 0, bodyTableBorder);
    canvas.paragraph(QString());
}

void OutlineLastBox(ReportCanvas& canvas)
{
    canvas.setPenStyle(0);
    canvas.setPenWidth(2);
    canvas.setPenColor(0);
    canvas.setBrushColor(0);
    canvas.setBrushStyle(1);
    canvas.drawRectangle();
}

void KeepWithNext(ReportCanvas& canvas, double needed)
{
    if (canvas.currentY() + needed > ReportCanvas::MarginBottom)
        canvas.newPage();
}

double HeadingRoom(ReportCanvas& canvas)
{
    // The heading's own line and an inch for the first lines of what follows
    // it (a table's header row and first rows).
    return canvas.lineHeight() + 1440;
}

namespace {
// The lower edge (hundredths of an inch) a heading box needs so that the
// heading's own line, in the font in force, ends inside it: at least
// `bottom`, and a little below the line when the font is larger than the
// box was drawn for (the 14-point section headings would otherwise sit on
// the box's lower edge).
qint32 HeadingBoxBottom(const ReportCanvas& canvas, qint32 bottom)
{
    const double lineEnd = canvas.currentY() + canvas.lineHeight();
    const qint32 needed = TwipsToInchHundredths(static_cast<qint32>(std::ceil(lineEnd)));
    return needed <= bottom ? bottom : needed + 2;
}
} // namespace

void SectionHeadingBox(ReportCanvas& canvas, const QString& text)
{
    KeepWithNext(canvas, HeadingRoom(canvas));
    canvas.beginHeading();
    const qint32 y = HeadingBoxTop(canvas);
    DrawSecondaryHeaderBox(canvas, 25, y, 775, HeadingBoxBottom(canvas, y + 22));
    canvas.paragraph(text);
    canvas.endHeading();
}

void SectionHeading(ReportCanvas& canvas, const QString& text)
{
    ApplySecondaryHeaderStyle(canvas);
    canvas.paragraph(QString());
    SectionHeadingBox(canvas, text);
    ApplyBodyStyle(canvas);
    canvas.paragraph(QString());
}

void TitleBar(ReportCanvas& canvas, const QString& text)
{
    KeepWithNext(canvas, HeadingRoom(canvas));
    canvas.beginHeading();
    const qint32 y = HeadingBoxTop(canvas);
    // The bar reaches 10 below the bottom it is given.
    DrawMainHeaderBar(canvas, 25, y, 775, HeadingBoxBottom(canvas, y + 32) - 10);
    canvas.paragraph(text);
    canvas.endHeading();
}

QImage ReportPicture(ReportCanvas& canvas, const QString& path)
{
    if (path.trimmed().isEmpty())
        return QImage();
    const QString file = ExistingPictureFile(path);
    if (file.isEmpty())
        return QImage();
    const QImage picture = LoadPictureFile(path);
    if (picture.isNull())
        canvas.addWarning(QStringLiteral("The picture %1 could not be read; the report is "
                                         "printed without it.")
                              .arg(QuotedName(QDir::toNativeSeparators(file))));
    return picture;
}

QString WidestPrintedQuantity()
{
    return QString::number(LargestQuantity);
}

QString WidestPrintedHours()
{
    // Hours are printed as they are kept, to the tenth, without grouping.
    return PlainNumberText(static_cast<float>(LargestHours) - 0.1F);
}
