/*
 * Writes recorded page operations as plain text, so that two layouts can be compared as strings.
 * DumpPage puts a line with the page number first and hands each operation to DumpOp, which picks
 * the Dumper overload by the type the variant holds. The small helpers above Dumper give numbers,
 * pens, rectangles and quoted texts one notation in all the lines. PageText leaves out geometry
 * and style and keeps the words alone.
 */
#include "report/PageOps.h"

#include <cmath>

namespace {

QString n(double value)
{
    // Halves round away from zero: 2.5 gives "3" and -2.5 gives "-3".
    return QString::number(std::lround(value));
}

QString penText(const OpPen& pen)
{
    return QStringLiteral("pen=%1/%2/%3")
        .arg(pen.color.name(), n(pen.widthTwips), QString::number(int(pen.style)));
}

QString quoted(const QString& text)
{
    QString escaped = text;
    // Backslashes are doubled first; done later, this would also double the ones put before quotes
    // and line feeds.
    escaped.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    escaped.replace(QLatin1Char('"'), QStringLiteral("\\\""));
    escaped.replace(QLatin1Char('\n'), QStringLiteral("\\n"));
    return QLatin1Char('"') + escaped + QLatin1Char('"');
}

QString rectText(const QRectF& r)
{
    return QStringLiteral("%1 %2 %3 %4").arg(n(r.left()), n(r.top()), n(r.right()), n(r.bottom()));
}

struct Dumper
{
    QString operator()(const TextOp& op) const
    {
        QString style;
        if (op.font.bold)
            style += QLatin1Char('B');
        if (op.font.italic)
            style += QLatin1Char('I');
        if (op.font.underline)
            style += QLatin1Char('U');
        if (op.direction == Qt::RightToLeft)
            style += style.isEmpty() ? QStringLiteral("rtl") : QStringLiteral(" rtl");
        // A single arg call takes all the values, so a "%1" inside the quoted text is not
        // replaced. A size of 210 twips prints as 10.5.
        return QStringLiteral("T %1 %2 %3 %4%5 %6 %7")
            .arg(n(op.pos.x()), n(op.pos.y()), quoted(op.font.family),
                 QString::number(op.font.sizeTwips / 20.0),
                 style.isEmpty() ? QString() : QLatin1Char(' ') + style, op.color.name(),
                 quoted(op.text));
    }
    QString operator()(const RectOp& op) const
    {
        return QStringLiteral("R %1 %2 brush=%3/%4")
            .arg(rectText(op.rect), penText(op.pen), op.brush.color.name(),
                 QString::number(int(op.brush.style)));
    }
    QString operator()(const LineOp& op) const
    {
        return QStringLiteral("L %1 %2 %3 %4 %5")
            .arg(n(op.line.x1()), n(op.line.y1()), n(op.line.x2()), n(op.line.y2()),
                 penText(op.pen));
    }
    QString operator()(const ImageOp& op) const
    {
        return QStringLiteral("I %1 %2x%3")
            .arg(rectText(op.rect), QString::number(op.image.width()),
                 QString::number(op.image.height()));
    }
    QString operator()(const ChartOp& op) const
    {
        return QStringLiteral("C %1 %2").arg(rectText(op.rect), DumpChart(op.chart));
    }
};

} // namespace

QString DumpOp(const PageOp& op)
{
    // A new type in PageOp needs its own overload in Dumper, else this does not compile.
    return std::visit(Dumper{}, op);
}

QString DumpPage(const ReportPage& page)
{
    QString out = QStringLiteral("page %1\n").arg(page.number);
    for (const PageOp& op : page.ops)
        out += DumpOp(op) + QLatin1Char('\n');
    return out;
}

QString PageText(const ReportPage& page)
{
    QStringList texts;
    for (const PageOp& op : page.ops) {
        if (const auto* text = std::get_if<TextOp>(&op))
            texts.append(text->text);
    }
    return texts.join(QLatin1Char('\n'));
}
