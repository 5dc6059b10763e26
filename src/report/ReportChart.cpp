/*
 * Paints a bar or pie chart into a rectangle with QPainter, and can also write the same chart data
 * as one line of text. Drawing enters at DrawChart, which sets aside a strip for the title and
 * hands the remaining area to the bar or the pie routine. Both read numbers through valueAt, so
 * missing or non-finite entries count as zero, and both take their fills from seriesColor. Font
 * metrics are added straight to rectangle coordinates, so the fonts and the rectangle must share
 * one unit.
 */
#include "report/ReportChart.h"

#include "report/PageOps.h"
#include "report/ReportCanvas.h"
#include "values/Values.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace {

constexpr double Pad = 120;

// Bars pass the index of the value set, so a set keeps one fill and matches its legend swatch; the
// pie passes the index of the point.
QColor seriesColor(std::size_t index, bool color)
{
    static const QColor colours[] = {QColor(0x2F, 0x6D, 0xB5), QColor(0xE0, 0x6A, 0x2B),
                                     QColor(0x6A, 0xA8, 0x4F), QColor(0xF2, 0xB1, 0x34),
                                     QColor(0x8E, 0x5E, 0xA2), QColor(0x4B, 0xAC, 0xC6)};
    static const QColor greys[] = {QColor(0x40, 0x40, 0x40), QColor(0xA8, 0xA8, 0xA8),
                                   QColor(0x70, 0x70, 0x70), QColor(0xD0, 0xD0, 0xD0),
                                   QColor(0x58, 0x58, 0x58), QColor(0xBC, 0xBC, 0xBC)};
    // Both tables hold six entries, so a seventh series gets the first fill again; the modulus
    // must change with the table size.
    const std::size_t i = index % 6;
    return color ? colours[i] : greys[i];
}

QFont chartFont(int sizeTwips, bool bold = false)
{
    return ReportFont(OpFont{QStringLiteral("Arial"), sizeTwips, bold, false, false});
}

// A round step for about five grid lines up to the value.
double niceStep(double span)
{
    if (span <= 0)
        return 1;
    // A span of 870 gives raw 174 and magnitude 100; factor 1 is too small, factor 2 fits, so the
    // step is 200.
    const double raw = span / 5;
    const double magnitude = std::pow(10.0, std::floor(std::log10(raw)));
    for (const double factor : {1.0, 2.0, 2.5, 5.0, 10.0}) {
        if (raw <= factor * magnitude)
            return factor * magnitude;
    }
    // The ratio of raw to magnitude stays below ten, so only rounding in log10 or pow could lead
    // here.
    return 10 * magnitude;
}

// Sets may differ in length, and there may be more labels than values; the gaps read as 0.
// Infinities and NaN do too, since an infinite value would leave the axis without a usable step.
double valueAt(const ChartData& chart, std::size_t set, std::size_t point)
{
    if (set >= chart.values.size() || point >= chart.values[set].size())
        return 0;
    const double v = chart.values[set][point];
    return std::isfinite(v) ? v : 0;
}

// The legend, drawn downwards from the top right; returns its width.
double drawLegend(QPainter& painter, const QRectF& area, const QStringList& names, bool color)
{
    if (names.isEmpty())
        return 0;
    const QFont font = chartFont(160);
    const QFontMetricsF fm(font);
    double textWidth = 0;
    for (const QString& name : names)
        textWidth = std::max(textWidth, fm.horizontalAdvance(name));
    const double swatch = 160;
    // The trailing Pad keeps the longest name off the area's right edge. The caller subtracts this
    // width from the plot, so it must cover swatch, gap and text.
    const double width = swatch + 80 + textWidth + Pad;
    double y = area.top() + Pad;
    painter.setFont(font);
    for (int i = 0; i < names.size(); ++i) {
        const QRectF box(area.right() - width, y, swatch, swatch);
        painter.setPen(QPen(Qt::black, 8));
        painter.setBrush(seriesColor(static_cast<std::size_t>(i), color));
        painter.drawRect(box);
        painter.setPen(Qt::black);
        painter.drawText(QPointF(box.right() + 80, box.bottom() - 20), names[i]);
        y += swatch + 100;
    }
    return width;
}

void drawBars(QPainter& painter, const QRectF& area, const ChartData& chart)
{
    // At least one set is assumed even without values, because the bar width is divided by this
    // count.
    const std::size_t sets = std::max<std::size_t>(1, chart.values.size());
    std::size_t points = static_cast<std::size_t>(chart.labels.size());
    for (const auto& set : chart.values)
        points = std::max(points, set.size());
    const double legendWidth = drawLegend(painter, area, chart.legends, chart.color);

    // Both limits start at zero, so the zero line from which the bars grow is inside the axis
    // range even when the values all have one sign.
    double high = 0;
    double low = 0;
    for (std::size_t s = 0; s < sets; ++s) {
        for (std::size_t p = 0; p < points; ++p) {
            high = std::max(high, valueAt(chart, s, p));
            low = std::min(low, valueAt(chart, s, p));
        }
    }
    // The limits are rounded outwards to whole steps: values from -30 to 100 give a step of 50 and
    // an axis from -50 to 100.
    const double step = niceStep(high - low);
    high = std::ceil(high / step) * step;
    low = std::floor(low / step) * step;
    // When every value is zero both limits are 0 and the step is 1, so the axis becomes 0 to 1;
    // yOf would otherwise divide by zero.
    if (high <= low)
        high = low + step;

    const QFont font = chartFont(160);
    const QFontMetricsF fm(font);
    painter.setFont(font);
    double axisWidth = 0;
    // The half step of tolerance keeps the top label when repeated addition drifts slightly past
    // high. The grid loop below uses the same bounds, so the widest label is measured here.
    for (double v = low; v <= high + step / 2; v += step)
        axisWidth = std::max(axisWidth, fm.horizontalAdvance(FormatNumber(v, chart.valueFormat)));
    const QRectF plot(area.left() + axisWidth + 2 * Pad, area.top() + Pad,
                      area.width() - axisWidth - 3 * Pad - legendWidth,
                      area.height() - 2 * Pad - fm.lineSpacing());
    if (plot.width() <= 0 || plot.height() <= 0)
        return;
    // Maps low to the bottom of the plot and high to its top, as painter y grows downwards.
    auto yOf = [&](double v) { return plot.bottom() - (v - low) / (high - low) * plot.height(); };

    // Grid and value axis.
    for (double v = low; v <= high + step / 2; v += step) {
        const double y = yOf(v);
        painter.setPen(QPen(QColor(0xC8, 0xC8, 0xC8), 6));
        painter.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
        const QString label = FormatNumber(v, chart.valueFormat);
        painter.setPen(Qt::black);
        painter.drawText(QPointF(plot.left() - Pad - fm.horizontalAdvance(label),
                                 y + fm.ascent() / 2 - fm.descent() / 2),
                         label);
    }
    painter.setPen(QPen(Qt::black, 10));
    painter.drawLine(plot.bottomLeft(), plot.topLeft());
    painter.drawLine(QPointF(plot.left(), yOf(0)), QPointF(plot.right(), yOf(0)));

    if (points == 0)
        return;
    const double group = plot.width() / static_cast<double>(points);
    // Bars fill 70 percent of a group, with 15 percent free on either side. With a group 1500 wide
    // and two sets, each bar is 525 wide and the first starts 225 in.
    const double barWidth = group * 0.7 / static_cast<double>(sets);
    for (std::size_t p = 0; p < points; ++p) {
        const double groupLeft = plot.left() + group * static_cast<double>(p) + group * 0.15;
        for (std::size_t s = 0; s < sets; ++s) {
            const double v = valueAt(chart, s, p);
            const QRectF bar(QPointF(groupLeft + barWidth * static_cast<double>(s), yOf(v)),
                             QPointF(groupLeft + barWidth * static_cast<double>(s + 1), yOf(0)));
            // A negative value puts yOf(v) below the zero line, which gives the rectangle a
            // negative height; normalized() turns it upright.
            painter.setPen(QPen(Qt::black, 8));
            painter.setBrush(seriesColor(s, chart.color));
            painter.drawRect(bar.normalized());
        }
        const QString label = chart.labels.value(static_cast<qsizetype>(p));
        painter.setPen(Qt::black);
        painter.drawText(QPointF(plot.left() + group * (static_cast<double>(p) + 0.5) -
                                     fm.horizontalAdvance(label) / 2,
                                 plot.bottom() + fm.ascent() + 40),
                         label);
    }
}

// Draws only the first value set, and negative values count as zero both in the total and in their
// slice.
void drawPie(QPainter& painter, const QRectF& area, const ChartData& chart)
{
    const std::size_t points = chart.values.empty() ? 0 : chart.values.front().size();
    double total = 0;
    for (std::size_t p = 0; p < points; ++p)
        total += std::max(0.0, valueAt(chart, 0, p));
    const QFont font = chartFont(160);
    const QFontMetricsF fm(font);
    painter.setFont(font);
    // The labels stand beside the pie, so it keeps room for them on both sides.
    double labelWidth = 0;
    for (const QString& label : chart.labels)
        labelWidth = std::max(labelWidth, fm.horizontalAdvance(label));
    // Each side keeps the widest label plus three pads; a narrow area yields a diameter of 0, and
    // then nothing is drawn.
    const double diameter =
        std::max(0.0, std::min(area.height() - 4 * Pad, area.width() - 2 * labelWidth - 6 * Pad));
    const QRectF pie(area.center().x() - diameter / 2, area.center().y() - diameter / 2, diameter,
                     diameter);
    if (total <= 0 || diameter <= 0) {
        painter.setPen(QPen(Qt::black, 8));
        painter.setBrush(Qt::NoBrush);
        if (diameter > 0)
            painter.drawEllipse(pie);
        return;
    }
    // Slices start at twelve o'clock and run counter-clockwise. Values 1 and 3 give spans of 90
    // and 270 degrees, the first from 90 to 180.
    double angle = 90; // degrees, counter-clockwise from three o'clock
    for (std::size_t p = 0; p < points; ++p) {
        const double value = std::max(0.0, valueAt(chart, 0, p));
        const double span = value / total * 360.0;
        painter.setPen(QPen(Qt::black, 8));
        painter.setBrush(seriesColor(p, chart.color));
        // A full circle is drawn as an ellipse, since drawPie would add a radius line. Otherwise
        // drawPie takes sixteenths of a degree, hence the factor 16.
        if (span >= 359.999)
            painter.drawEllipse(pie);
        else
            painter.drawPie(pie, qRound(angle * 16), qRound(span * 16));
        const double middle = (angle + span / 2) * M_PI / 180.0;
        const QString label = chart.labels.value(static_cast<qsizetype>(p));
        const double radius = diameter / 2 + Pad;
        const QPointF at(pie.center().x() + std::cos(middle) * radius,
                         pie.center().y() - std::sin(middle) * radius);
        // Labels on the left half end at their anchor point instead of starting there, so they
        // don't run into the pie.
        const double x = std::cos(middle) >= 0 ? at.x() : at.x() - fm.horizontalAdvance(label);
        painter.setPen(Qt::black);
        painter.drawText(QPointF(x, at.y() + fm.ascent() / 2), label);
        angle += span;
    }
}

} // namespace

void DrawChart(QPainter& painter, const QRectF& rect, const ChartData& chart)
{
    // The drawing routines change font, pen, brush and render hint freely; the restore at the end
    // relies on no path returning early from here.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    const QFont titleFont = chartFont(200, true);
    const QFontMetricsF titleMetrics(titleFont);
    QRectF area = rect;
    if (!chart.bottomTitle.isEmpty())
        area.setBottom(area.bottom() - titleMetrics.lineSpacing() - Pad);
    if (chart.kind == ChartData::Kind::Pie)
        drawPie(painter, area, chart);
    else
        drawBars(painter, area, chart);
    if (!chart.bottomTitle.isEmpty()) {
        painter.setFont(titleFont);
        painter.setPen(Qt::black);
        painter.drawText(
            QPointF(rect.center().x() - titleMetrics.horizontalAdvance(chart.bottomTitle) / 2,
                    rect.bottom() - titleMetrics.descent() - Pad / 2),
            chart.bottomTitle);
    }
    painter.restore();
}

// Writes the values as stored, without the zero substitution used in drawing. QString::number
// keeps six significant digits by default, so 1234567 appears as 1.23457e+06.
QString DumpChart(const ChartData& chart)
{
    QStringList sets;
    for (const auto& set : chart.values) {
        QStringList values;
        for (const double v : set)
            values.append(QString::number(v));
        sets.append(QLatin1Char('[') + values.join(QLatin1Char(',')) + QLatin1Char(']'));
    }
    // One arg call with several strings replaces all the markers in a single pass, so a title
    // containing "%1" stays as it is.
    return QStringLiteral("%1 %2 title=\"%3\" legends=[%4] labels=[%5] values=[%6]")
        .arg(chart.kind == ChartData::Kind::Pie ? QStringLiteral("pie") : QStringLiteral("bars"),
             chart.color ? QStringLiteral("colour") : QStringLiteral("grey"), chart.bottomTitle,
             chart.legends.join(QLatin1Char(',')), chart.labels.join(QLatin1Char(',')),
             sets.join(QLatin1Char(',')));
}
