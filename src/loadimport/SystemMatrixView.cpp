/*
 * Builds the grid, check boxes and column numbers on the dialog's panel and keeps them matching a
 * SystemMatrix, which holds the real state. A click goes to the matrix first; sync then copies
 * back the state of all the boxes, because one click can change many, and changed runs last. After
 * the matrix gains or loses boxes, rebuild must run before sync, since sync walks only the widgets
 * that exist. The row height set in the constructor is what keeps the boxes level with the grid's
 * rows.
 */
#include "loadimport/SystemMatrixView.h"

#include "loadimport/SystemMatrix.h"
#include "ui/BoxWidths.h"
#include "ui/FieldHelpers.h"
#include "ui/Twips.h"
#include "values/MessageText.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>
#include <QTableWidget>

#include <algorithm>
#include <iterator>

namespace {

// The grid's columns: heading and width in twips.
const struct
{
    // The order is tied to the rows: setRows puts cell c of a row into column c, so a column added
    // or moved here needs the same change where the rows are made.
    const char* heading;
    int width;
} kColumns[] = {
    {"Sys.", 979},           {"Cool Load", 1826},     {"Heat Load", 1826},
    {"Cooling Type", 2302},  {"Cooling Model", 3043}, {"Heating Type", 2302},
    {"Heating Model", 3043},
};

} // namespace

// The panel is the parent of the view and of the widgets made here, so Qt deletes them with it.
// The matrix is held by reference and must stay alive as long as the view is used; the layout is
// copied.
SystemMatrixView::SystemMatrixView(QWidget* panel, QCheckBox* master, SystemMatrix& matrix,
                                   const SystemMatrixLayout& layout)
    : QObject(panel), m_panel(panel), m_master(master), m_matrix(matrix), m_layout(layout)
{
    auto* source =
        Named(new QLabel(layout.sourceHeadingText, panel), QStringLiteral("lblSystemHeadings_0"));
    const QRect& s = layout.sourceHeading;
    Twips::place(source, s.x(), s.y(), s.width(), s.height());
    auto* target = Named(new QLabel(QStringLiteral("Import to &TALLIX System(s)"), panel),
                         QStringLiteral("lblSystemHeadings_1"));
    target->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
    target->setWordWrap(true);
    const QRect& t = layout.targetHeading;
    Twips::place(target, t.x(), t.y(), t.width(), t.height());

    m_grid = Named(new QTableWidget(panel), QStringLiteral("lstSystem"));
    source->setBuddy(m_grid);
    // The grid only shows: no editing, no current cell, no focus.
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionMode(QAbstractItemView::NoSelection);
    m_grid->setFocusPolicy(Qt::NoFocus);
    m_grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Shown at all times, so that setRows can count one line for it whatever the column widths
    // are.
    m_grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_grid->verticalHeader()->hide();
    m_grid->setWordWrap(false);
    m_grid->setColumnCount(static_cast<int>(std::size(kColumns)));
    QStringList headings;
    for (const auto& column : kColumns)
        headings << QString::fromLatin1(column.heading);
    m_grid->setHorizontalHeaderLabels(headings);
    QFont bold = m_grid->horizontalHeader()->font();
    bold.setBold(true);
    m_grid->horizontalHeader()->setFont(bold);
    m_grid->horizontalHeader()->setHighlightSections(false);
    m_grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    for (int c = 0; c < m_grid->columnCount(); ++c)
        m_grid->setColumnWidth(c, TwipsToPixelsX(kColumns[c].width));
    // One line height for the rows, the heading and the scroll bar, so that
    // the boxes beside the grid stand one row apart.
    const int line = TwipsToPixelsY(layout.firstBox.y() - layout.grid.y());
    // The line is the drop from the grid's top to the first box, so the heading fills it and the
    // first row starts level with that box. setRows and rebuild read the height back from this
    // header.
    m_grid->verticalHeader()->setDefaultSectionSize(line);
    m_grid->horizontalHeader()->setFixedHeight(line);
    m_grid->horizontalScrollBar()->setFixedHeight(line);
    const QRect& g = layout.grid;
    Twips::place(m_grid, g.x(), g.y(), g.width(), g.height());
    // Every column is seen without scrolling sideways; a heading or a cell
    // that its narrowed column cuts shows whole in its tooltip, a figure as
    // the mark of one too wide.
    m_grid->ensurePolished();
    fitColumns();
    for (int c = 0; c < m_grid->columnCount(); ++c)
        m_grid->horizontalHeaderItem(c)->setToolTip(headings.at(c));
    MarkFiguresTooWide(m_grid);
    ShowCutTextWhole(m_grid);
    m_targetHeading = target;

    auto* firstBox = Named(new QCheckBox(panel), QStringLiteral("chkSystem_0"));
    // Must be in the list before rebuild runs, which measures the front box to size and space the
    // whole set.
    m_boxes.push_back(firstBox);
    target->setBuddy(firstBox);

    // Qt does not emit clicked for setChecked, so the states that sync writes back do not come
    // round again as clicks.
    connect(m_master, &QCheckBox::clicked, this, [this](bool ticked) {
        m_matrix.setMasterTicked(ticked);
        sync();
        if (changed)
            changed();
    });
    rebuild();
    sync();
}

void SystemMatrixView::setRows(const std::vector<QStringList>& rows)
{
    m_grid->clearContents();
    m_grid->setRowCount(static_cast<int>(rows.size()));
    for (int r = 0; r < m_grid->rowCount(); ++r) {
        const QStringList& cells = rows[static_cast<std::size_t>(r)];
        for (int c = 0; c < cells.size() && c < m_grid->columnCount(); ++c)
            m_grid->setItem(r, c, new QTableWidgetItem(OneLineName(cells[c])));
    }
    const int line = m_grid->verticalHeader()->defaultSectionSize();
    // Two lines more than the rows, for the heading and the scroll bar: three rows make a grid of
    // five lines.
    m_grid->resize(m_grid->width(), line * (m_grid->rowCount() + 2));
}

void SystemMatrixView::rebuild()
{
    const int wanted = m_matrix.boxCount();
    // The first box is never deleted: it is the target heading's buddy, and the sizes below are
    // measured on it.
    while (static_cast<int>(m_boxes.size()) > std::max(wanted, 1)) {
        delete m_boxes.back();
        m_boxes.pop_back();
    }
    const QRect& first = m_layout.firstBox;
    const int line = m_grid->verticalHeader()->defaultSectionSize();
    const int pitch = boxPitch();
    // As tall as the design or the style asks, but at most one line, so that boxes of neighbouring
    // rows do not overlap.
    const int height = std::min(
        line, std::max(TwipsToPixelsY(first.height()), m_boxes.front()->sizeHint().height()));
    // Each row of boxes stands in the middle of its grid row.
    const int top = TwipsToPixelsY(first.y()) + (line - height) / 2;
    const int left = TwipsToPixelsX(first.x()) + m_extraWidth;
    for (int k = 0; k < std::max(wanted, 1); ++k) {
        // New boxes are appended one at a time. The first box is already there, so k is at least 1
        // here and k - 1 is a valid index; chaining each to the one before makes Tab run along a
        // row and then on to the next.
        if (k == static_cast<int>(m_boxes.size())) {
            auto* box = Named(new QCheckBox(m_panel), QStringLiteral("chkSystem_%1").arg(k));
            m_boxes.push_back(box);
            QWidget::setTabOrder(m_boxes[static_cast<std::size_t>(k - 1)], box);
        }
        QCheckBox* box = m_boxes[static_cast<std::size_t>(k)];
        const int row = SystemMatrix::SourceOf(k) - 1;
        const int column = SystemMatrix::TargetOf(k) - 1;
        box->setGeometry(left + column * pitch, top + row * line, pitch, height);
        // Boxes kept from an earlier call are already connected; without this, one click would run
        // the handler, and changed with it, once for each rebuild.
        box->disconnect(this);
        connect(box, &QCheckBox::clicked, this, [this, k](bool ticked) {
            m_matrix.setTicked(k, ticked);
            sync();
            if (changed)
                changed();
        });
        // A child widget created after its parent is on screen stays hidden until it is shown.
        box->show();
    }
    // The column numbers stand over the first row of boxes: one while there
    // is no row but the first box, five with the rows.
    const int labels = wanted > 1 ? SystemMatrix::TargetCount : 1;
    while (static_cast<int>(m_labels.size()) > labels) {
        delete m_labels.back();
        m_labels.pop_back();
    }
    // Only new numbers are placed. Those already there are not moved, so when the left edge
    // changes they have to be deleted first, as setExtraWidth does.
    while (static_cast<int>(m_labels.size()) < labels) {
        const int c = static_cast<int>(m_labels.size());
        auto* label = Named(new QLabel(QString::number(c + 1), m_panel),
                            QStringLiteral("lblSystem_%1").arg(c));
        label->setAlignment(Qt::AlignCenter);
        const int labelHeight = TwipsToPixelsY(m_layout.firstLabel.height());
        label->setGeometry(left + c * pitch, TwipsToPixelsY(first.y()) - labelHeight, pitch,
                           labelHeight);
        label->show();
        m_labels.push_back(label);
    }
}

void SystemMatrixView::setExtraWidth(int pixels)
{
    if (pixels == m_extraWidth)
        return;
    m_extraWidth = pixels;
    // Counted from the designed width and not from the present one: going from 200 extra pixels to
    // 50 gives the design plus 50, with nothing adding up over several resizes.
    m_grid->resize(TwipsToPixelsX(m_layout.grid.width()) + pixels, m_grid->height());
    fitColumns();
    const QRect& t = m_layout.targetHeading;
    m_targetHeading->move(TwipsToPixelsX(t.x()) + pixels, m_targetHeading->y());
    // The boxes and their column numbers are placed again, and the numbers
    // made again where they stand.
    for (QLabel* label : m_labels)
        delete label;
    m_labels.clear();
    rebuild();
}

void SystemMatrixView::fitColumns()
{
    // The last column stretched to the grid's edge before is given its
    // designed width too.
    m_grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Back to the design before fitting, so that the widths do not depend on how an earlier fit
    // left them.
    for (int c = 0; c < m_grid->columnCount(); ++c)
        m_grid->setColumnWidth(c, TwipsToPixelsX(kColumns[c].width));
    // The frame takes its width on both sides; the row header and the vertical scroll bar are
    // hidden and take none.
    FitColumnsToWidth(m_grid, m_grid->width() - 2 * m_grid->frameWidth());
}

int SystemMatrixView::boxPitch() const
{
    // The designed width, or the width the style's check mark needs.
    return std::max(TwipsToPixelsX(m_layout.firstBox.width()), m_boxes.front()->sizeHint().width());
}

int SystemMatrixView::rightEdge() const
{
    // Summed in pixels and converted once at the end, because the pitch can come from the style's
    // check box instead of the design.
    return PixelsToTwipsX(TwipsToPixelsX(m_layout.firstBox.x()) +
                          SystemMatrix::TargetCount * boxPitch());
}

void SystemMatrixView::sync()
{
    for (std::size_t k = 0; k < m_boxes.size(); ++k) {
        const int box = static_cast<int>(k);
        // A box that the matrix does not have reads as unticked and disabled.
        m_boxes[k]->setChecked(m_matrix.isTicked(box));
        m_boxes[k]->setEnabled(m_matrix.isEnabled(box));
    }
    m_master->setChecked(m_matrix.masterTicked());
    m_master->setEnabled(m_matrix.masterEnabled());
}

int SystemMatrixView::gridBottom() const
{
    return PixelsToTwipsY(m_grid->y() + m_grid->height());
}
