#include "ui/BoxWidths.h"

#include "ui/FieldHelpers.h"
#include "ui/Twips.h"
#include "ui/UserBox.h"
#include "values/MessageText.h"
#include "values/Values.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLineEdit>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTextLayout>
#include <QToolTip>
#include <QTreeView>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

// The line edit keeps 2 pixels free on each side of its text.
constexpr int kLineEditMargin = 2;

// The frame a line edit paints itself in.
QStyleOptionFrame lineEditFrame(const QLineEdit* box)
{
    QStyleOptionFrame option;
    option.initFrom(box);
    option.rect = box->contentsRect();
    option.lineWidth =
        box->hasFrame() ? box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, box) : 0;
    option.midLineWidth = 0;
    option.state |= QStyle::State_Sunken;
    if (box->isReadOnly())
        option.state |= QStyle::State_ReadOnly;
    option.features = QStyleOptionFrame::None;
    return option;
}

// Where a line edit lays out its text: the style's contents rectangle less
// the text margins.
QRect lineEditText(const QLineEdit* box, const QStyleOptionFrame& frame)
{
    return box->style()
        ->subElementRect(QStyle::SE_LineEditContents, &frame, box)
        .marginsRemoved(box->textMargins());
}

// Widgets lay text out in fractions of a pixel: a text of 95.3 pixels needs
// 96.
int textPixels(const QFont& font, const QString& text)
{
    return static_cast<int>(std::ceil(QFontMetricsF(font).horizontalAdvance(text)));
}

// The margin the item delegate keeps free on each side of a cell's text.
int cellTextMargin(const QAbstractItemView* grid)
{
    return grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1;
}

QString shownInRoom(const QFont& font, int room, const QString& text)
{
    if (!ReadsAsFigure(text) || textPixels(font, text) <= room)
        return text;
    return TooWideMark(font, room);
}

QString tooWideTip(const QString& figure)
{
    return QStringLiteral("%1 is too large to show here.").arg(figure);
}

// Draws the mark where the box would draw its text, as the line edit lays
// text out: the frame, then the text on the line's baseline, aligned as the
// box aligns its own.
void paintMark(QLineEdit* box, const QString& mark)
{
    QPainter painter(box);
    const QStyleOptionFrame frame = lineEditFrame(box);
    box->style()->drawPrimitive(QStyle::PE_PanelLineEdit, &frame, &painter, box);
    const QRect room = lineEditText(box, frame);
    painter.setClipRect(room);

    const QFontMetrics metrics = box->fontMetrics();
    const int height = std::max(metrics.boundingRect(mark).height(), metrics.height());
    const Qt::Alignment alignment =
        QStyle::visualAlignment(box->layoutDirection(), box->alignment());
    int top = room.y() + (room.height() - height + 1) / 2;
    if (alignment & Qt::AlignBottom)
        top = room.bottom() + 1 - height - 1;
    else if (alignment & Qt::AlignTop)
        top = room.y() + 1;
    const QRect line(room.x() + kLineEditMargin, top, room.width() - 2 * kLineEditMargin, height);

    QTextLayout layout(mark, box->font(), box);
    layout.beginLayout();
    const QTextLine text = layout.createLine();
    layout.endLayout();
    const int used = qRound(text.naturalTextWidth()) + 1;
    int scroll = 0;
    if (alignment & Qt::AlignRight)
        scroll = used - line.width() + 1;
    else if (alignment & Qt::AlignHCenter)
        scroll = (used - line.width()) / 2;
    painter.setPen(box->palette().text().color());
    layout.draw(&painter,
                line.topLeft() - QPoint(scroll, qRound(text.ascent()) - metrics.ascent()));
}

// Paints the mark in place of a figure too wide for the box it watches, and
// names the figure in the box's tooltip.
class BoxFigureMark : public QObject
{
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* box = qobject_cast<QLineEdit*>(watched);
        if (!box)
            return false;
        // Gone to, the box shows the figure it marked from its first digit
        // rather than scrolled to its end; the focus coming back to it leaves
        // its caret where the user was typing.
        if (IsGoingToFocusIn(event) && ReadsAsFigure(box->text()) && TextTooWideForBox(box)) {
            // The line edit selects the whole text when tabbed into unless
            // some is selected already.
            switch (static_cast<QFocusEvent*>(event)->reason()) {
            case Qt::TabFocusReason:
            case Qt::BacktabFocusReason:
            case Qt::ShortcutFocusReason:
                SelectWholeBoxText(box);
                break;
            default:
                // The line edit scrolls its text only as it paints: painted
                // now, with the caret at the start, the box shows the first
                // digits before a click places the caret among them. A
                // selection its window made (SelectWholeBoxText) shows them
                // already.
                if (!box->hasSelectedText()) {
                    box->setCursorPosition(0);
                    box->repaint();
                }
                break;
            }
        }
        if (event->type() != QEvent::Paint && event->type() != QEvent::ToolTip)
            return false;
        const QString shown = FigureShownIn(box);
        if (shown == box->text())
            return false;
        if (event->type() == QEvent::ToolTip)
            QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(),
                               tooWideTip(box->text()), box);
        else
            paintMark(box, shown);
        return true;
    }
};

// Draws a cell as the styled delegate does, the mark in place of a figure
// too wide for it, and names the figure in the cell's tooltip.
class CellFigureMark : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override
    {
        QStyleOptionViewItem cell = option;
        initStyleOption(&cell, index);
        if (const auto* grid = qobject_cast<const QAbstractItemView*>(cell.widget))
            cell.text = FigureShownInCell(grid, cell.font, cell.rect.width(), cell.text);
        const QStyle* style = cell.widget ? cell.widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, cell.widget);
    }

    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override
    {
        if (event && event->type() == QEvent::ToolTip && view) {
            QStyleOptionViewItem cell = option;
            initStyleOption(&cell, index);
            if (FigureShownInCell(view, cell.font, cell.rect.width(), cell.text) != cell.text) {
                QToolTip::showText(event->globalPos(), tooWideTip(cell.text), view);
                return true;
            }
        }
        return QStyledItemDelegate::helpEvent(event, view, option, index);
    }
};

// Shows a box's text from its start whenever the user is not in it, and
// names a text wider than the box whole in its tooltip.
class WholeTextTip : public QObject
{
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* box = qobject_cast<QLineEdit*>(watched);
        if (!box)
            return false;
        // A box the user has left shows its text from its start; the user
        // still in it (the menu bar, another application or a command's
        // window took the keyboard) keeps the caret where it was.
        if (IsLeavingFocusOut(event) && UserBox::Current() != box) {
            box->setCursorPosition(0);
        } else if (event->type() == QEvent::ToolTip && FigureShownIn(box) == box->text()) {
            // A text with a line break or a direction mark in it is not shown
            // as it is, however wide the box: its tooltip shows it on one
            // line.
            const QString whole = OneLineName(box->text());
            if (whole == box->text() && !TextTooWideForBox(box))
                return false;
            QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), PlainToolTip(whole),
                               box);
            return true;
        }
        return false;
    }
};

// Names the text of an item cut by its cell or by the edge of the view whole
// in the item's tooltip, unless the item has a tooltip of its own or is a
// figure the cell marks as too wide.
class WholeItemTip : public QObject
{
public:
    explicit WholeItemTip(QAbstractItemView* view) : QObject(view), m_view(view) {}

    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::ToolTip)
            return false;
        auto* help = static_cast<QHelpEvent*>(event);
        const QModelIndex index = m_view->indexAt(help->pos());
        const QString text = index.data(Qt::DisplayRole).toString();
        if (!index.isValid() || text.isEmpty() || ReadsAsFigure(text) ||
            !index.data(Qt::ToolTipRole).toString().isEmpty())
            return false;
        // A cell shows a text with a line break only up to the break, and
        // one with a direction mark maybe turned around: the text is cut
        // however wide the cell, and its tooltip shows it on one line.
        const QString whole = OneLineName(text);
        const QRect cell = m_view->visualRect(index);
        const QVariant font = index.data(Qt::FontRole);
        int needed = textPixels(font.isValid() ? font.value<QFont>() : m_view->font(), whole) +
                     2 * cellTextMargin(m_view);
        if (!index.data(Qt::DecorationRole).isNull())
            needed += m_view->iconSize().isValid()
                          ? m_view->iconSize().width()
                          : m_view->style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, m_view);
        const bool cut = whole != text || needed > cell.width() || cell.left() < 0 ||
                         cell.left() + needed > m_view->viewport()->width();
        if (!cut)
            return false;
        QToolTip::showText(help->globalPos(), PlainToolTip(whole), m_view->viewport());
        return true;
    }

private:
    QAbstractItemView* m_view;
};

// Names a column heading its section or the edge of the header cuts whole
// in the heading's tooltip, unless the heading has a tooltip of its own.
class WholeHeadingTip : public QObject
{
public:
    explicit WholeHeadingTip(QHeaderView* header) : QObject(header), m_header(header) {}

    bool eventFilter(QObject*, QEvent* event) override
    {
        // Only a tooltip is looked at: the header is not asked anything while
        // it is being destroyed.
        if (event->type() != QEvent::ToolTip)
            return false;
        const QAbstractItemModel* model = m_header->model();
        if (!model)
            return false;
        auto* help = static_cast<QHelpEvent*>(event);
        const int section = m_header->logicalIndexAt(help->pos());
        if (section < 0)
            return false;
        const Qt::Orientation orientation = m_header->orientation();
        const QString text = model->headerData(section, orientation, Qt::DisplayRole).toString();
        if (text.isEmpty() ||
            !model->headerData(section, orientation, Qt::ToolTipRole).toString().isEmpty())
            return false;
        // The header keeps a margin on each side of a heading.
        const int margin =
            m_header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, m_header);
        const int needed = textPixels(m_header->font(), text) + 2 * margin;
        const int at = m_header->sectionViewportPosition(section);
        const bool cut = needed > m_header->sectionSize(section) || at < 0 ||
                         at + needed > m_header->viewport()->width();
        if (!cut)
            return false;
        QToolTip::showText(help->globalPos(), PlainToolTip(text), m_header->viewport());
        return true;
    }

private:
    QHeaderView* m_header;
};

} // namespace

void ShowCutTextWhole(QLineEdit* box)
{
    static const char* const shown = "tallixWholeTextTip";
    if (box->property(shown).toBool())
        return;
    box->setProperty(shown, true);
    box->installEventFilter(new WholeTextTip(box));
    // A text the program puts into the box while the user is elsewhere
    // shows from its start, as a text the user left does; what the user
    // types (the box tells it as edited before it tells the change) goes on
    // where the caret is.
    auto edited = std::make_shared<bool>(false);
    QObject::connect(box, &QLineEdit::textEdited, box, [edited] { *edited = true; });
    QObject::connect(box, &QLineEdit::textChanged, box, [box, edited] {
        if (!*edited && !box->hasFocus())
            box->setCursorPosition(0);
        *edited = false;
    });
}

void ShowCutTextWhole(QAbstractItemView* view)
{
    view->viewport()->installEventFilter(new WholeItemTip(view));
    QHeaderView* header = nullptr;
    if (auto* table = qobject_cast<QTableView*>(view))
        header = table->horizontalHeader();
    else if (auto* tree = qobject_cast<QTreeView*>(view))
        header = tree->header();
    if (header && header != view)
        header->viewport()->installEventFilter(new WholeHeadingTip(header));
}

void ShowCutTextWhole(QComboBox* box)
{
    if (QLineEdit* edit = box->lineEdit())
        ShowCutTextWhole(edit);
    ShowCutTextWhole(box->view());
}

void FitColumnsToWidth(QTableView* grid, int pixels)
{
    // The last column takes what the others leave of the grid as it is laid
    // out, so that a frame or margin `pixels` did not count makes no scroll.
    const int columns = grid->model() ? grid->model()->columnCount() : 0;
    if (columns > 0)
        grid->horizontalHeader()->setSectionResizeMode(columns - 1, QHeaderView::Stretch);
    int total = 0;
    for (int c = 0; c < columns; ++c)
        total += grid->columnWidth(c);
    if (total <= pixels || total <= 0)
        return;
    // Each column keeps its share of the room; the last takes what the
    // rounding leaves.
    int used = 0;
    for (int c = 0; c < columns; ++c) {
        const int width =
            c + 1 < columns ? grid->columnWidth(c) * pixels / total : std::max(1, pixels - used);
        grid->setColumnWidth(c, width);
        used += width;
    }
}

int BoxTextRoom(const QLineEdit* box)
{
    // Inside the room the line edit keeps its margins and a pixel for the
    // caret.
    return lineEditText(box, lineEditFrame(box)).width() - 2 * kLineEditMargin - 1;
}

int BoxTwipsToShow(QWidget* parent, const QString& text, int designedTwips)
{
    // A box made where the real one is made gets its font, also one a style
    // sheet of the window sets; it is measured as the box lays out its text.
    QLineEdit probe(parent);
    probe.hide();
    probe.ensurePolished();
    Twips::place(&probe, 0, 0, designedTwips, 285);
    const int chrome = probe.width() - BoxTextRoom(&probe);
    const int twips = int(std::ceil((chrome + textPixels(probe.font(), text)) * TwipsPerPixelX()));
    return std::max(designedTwips, twips);
}

int CellPixelsToShow(const QAbstractItemView* grid, const QString& text)
{
    // The item delegate keeps the focus frame's margin and one pixel free on
    // each side of a cell's text; the grid line takes one more.
    return textPixels(grid->font(), text) + 2 * cellTextMargin(grid) + 1;
}

bool TextTooWideForBox(const QLineEdit* box)
{
    return textPixels(box->font(), box->text()) > BoxTextRoom(box);
}

void SelectWholeBoxText(QLineEdit* box)
{
    const int length = int(box->text().size());
    if (TextTooWideForBox(box))
        box->setSelection(length, -length);
    else
        box->selectAll();
}

QString TooWideMark(const QFont& font, int roomPixels)
{
    const QChar sign = QLatin1Char('#');
    const double each = QFontMetricsF(font).horizontalAdvance(sign);
    auto count = static_cast<qsizetype>(each > 0 ? std::max(1.0, roomPixels / each) : 1);
    while (count > 1 && textPixels(font, QString(count, sign)) > roomPixels)
        --count;
    return QString(count, sign);
}

QString FigureShownIn(const QLineEdit* box)
{
    if (box->hasFocus())
        return box->text();
    return shownInRoom(box->font(), BoxTextRoom(box), box->text());
}

QString FigureShownInCell(const QAbstractItemView* grid, const QFont& font, int cellPixels,
                          const QString& text)
{
    return shownInRoom(font, cellPixels - 2 * cellTextMargin(grid), text);
}

void MarkFiguresTooWide(QLineEdit* box)
{
    static const char* const marked = "tallixFigureMark";
    if (box->property(marked).toBool())
        return;
    box->setProperty(marked, true);
    box->installEventFilter(new BoxFigureMark(box));
}

void MarkFiguresTooWide(QAbstractItemView* grid)
{
    grid->setItemDelegate(new CellFigureMark(grid));
}

WidenedColumns::WidenedColumns(QWidget* parent, const std::vector<Column>& designed)
{
    for (const Column& column : designed) {
        const int width = column.widest.isEmpty()
                              ? column.width
                              : BoxTwipsToShow(parent, column.widest, column.width);
        m_shift.push_back(m_widening);
        m_x.push_back(column.x + m_widening);
        m_width.push_back(width);
        m_extra.push_back(width - column.width);
        m_widening += width - column.width;
    }
}
