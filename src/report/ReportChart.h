#pragma once

#include <QRectF>
#include <QString>
#include <QStringList>

#include <vector>

class QPainter;

// A chart that the report canvas draws itself: grouped bars or a pie, from
// its data. Values are indexed [set][point]; a pie uses set 0 only.
struct ChartData
{
    enum class Kind
    {
        Bars,
        Pie
    };
    Kind kind = Kind::Bars;
    bool color = true;   // false: shades of grey
    QString bottomTitle; // printed under the chart
    QStringList legends; // one per data set; empty: no legend
    QStringList labels;  // one per point
    std::vector<std::vector<double>> values;
    QString valueFormat = QStringLiteral("#,##0"); // value axis labels (FormatNumber)

    bool operator==(const ChartData&) const = default;
};

// Draws the chart into the rectangle; the painter's units are twips.
void DrawChart(QPainter& painter, const QRectF& rect, const ChartData& chart);

// A one-line description for page dumps.
QString DumpChart(const ChartData& chart);
