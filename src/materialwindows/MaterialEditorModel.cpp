/*
 * Keeps the rows of one materials table in memory for a grid and passes changes on to the database
 * file. Changes go to the file first; only when that succeeds are views told of them, so a failed
 * write leaves the grid standing. Rows are tied to the table by rowid, while views address them by
 * position, and positionOf leads from one to the other. Edited or added rows stay where they are
 * until the next load sorts them.
 */
#include "materialwindows/MaterialEditorModel.h"

#include "values/MessageText.h"
#include "values/Values.h"

namespace {
const QString kMoneyFormat = QStringLiteral("$#,###,##0.00");

// A plain cast, so grid columns must keep the numbering of MaterialColumn.
MaterialColumn columnOf(int column)
{
    return static_cast<MaterialColumn>(column);
}
} // namespace

MaterialEditorModel::MaterialEditorModel(QObject* parent) : QAbstractTableModel(parent) {}

// Rows are read into a local list before the reset begins, so views never see a half-filled model.
// Path and order are stored even when reading fails, which lets a later reload try the same table
// again.
bool MaterialEditorModel::load(const QString& databasePath, MaterialColumn order, QString* error)
{
    std::vector<MaterialRow> rows;
    const bool read = ReadMaterialRows(databasePath, order, rows, error);
    beginResetModel();
    m_path = databasePath;
    m_order = order;
    m_rows = std::move(rows);
    endResetModel();
    return read;
}

int MaterialEditorModel::positionOf(qint64 rowid) const
{
    for (size_t i = 0; i < m_rows.size(); ++i) {
        if (m_rows[i].rowid == rowid)
            return int(i);
    }
    return -1;
}

// The new row's position is the old size: with three rows, 0 to 2, it becomes 3. Views must be
// told that position before the list grows.
int MaterialEditorModel::appendMaterial(QString* error)
{
    MaterialRow row;
    if (!AddMaterialRow(m_path, row, error))
        return -1;
    const int position = int(m_rows.size());
    beginInsertRows(QModelIndex(), position, position);
    m_rows.push_back(std::move(row));
    endInsertRows();
    return position;
}

bool MaterialEditorModel::deleteMaterials(const std::vector<qint64>& rowids, QString* error)
{
    if (!DeleteMaterialRows(m_path, rowids, error))
        return false;
    // Every removal shifts the rows behind it, so each position is looked up afresh. With rowids
    // 7, 8 and 9, removing 7 moves 8 from position 1 to 0. A rowid not in the grid, or listed
    // twice, is skipped.
    for (qint64 rowid : rowids) {
        const int position = positionOf(rowid);
        if (position < 0)
            continue;
        beginRemoveRows(QModelIndex(), position, position);
        m_rows.erase(m_rows.begin() + position);
        endRemoveRows();
    }
    return true;
}

// A table has no child rows, so any valid parent gets 0.
int MaterialEditorModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int MaterialEditorModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : kMaterialColumnCount;
}

QVariant MaterialEditorModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const MaterialRow& row = m_rows[size_t(index.row())];
    if (role == Qt::TextAlignmentRole) {
        // Relies on the cost columns being numbered last, after all text columns.
        const bool cost = index.column() >= int(MaterialColumn::UnitCost);
        return QVariant::fromValue(Qt::AlignVCenter | (cost ? Qt::AlignRight : Qt::AlignLeft));
    }
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return {};
    // A cell shows a text on one line and in the order typed; its editor
    // gets the text as stored, so a cell left as it was writes nothing.
    const auto shown = [role](const QString& text) {
        return role == Qt::DisplayRole ? OneLineName(text) : text;
    };
    switch (columnOf(index.column())) {
    case MaterialColumn::Category:
        return row.category.isNull() ? QString() : shown(row.category.toString());
    case MaterialColumn::Description:
        return shown(row.description);
    case MaterialColumn::PartNumber:
        return shown(row.partNumber);
    case MaterialColumn::UnitCost:
        return FormatNumber(row.unitCost, kMoneyFormat);
    case MaterialColumn::ListCost:
        return FormatNumber(row.listCost, kMoneyFormat);
    }
    return {};
}

bool MaterialEditorModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::EditRole || !index.isValid() || index.row() >= rowCount())
        return false;
    const QString text = value.toString();
    // Compares with what the editor was given, which for a cost is the formatted amount. Leaving a
    // cell unchanged thus counts as success without touching the file.
    if (text == data(index, Qt::EditRole).toString())
        return true;
    const MaterialColumn column = columnOf(index.column());
    if (const QString refusal = RefusedMaterialField(column, text); !refusal.isEmpty()) {
        if (onRefused)
            onRefused(refusal);
        return false;
    }
    QString error;
    // The row itself is handed over with the text. Nothing else in this method changes it, so the
    // signal below relies on this call to have brought it up to date.
    if (!WriteMaterialField(m_path, m_rows[size_t(index.row())], column, text, &error)) {
        if (onWriteFailed)
            onWriteFailed(error);
        return false;
    }
    emit dataChanged(index, index, {Qt::DisplayRole, Qt::EditRole});
    return true;
}

Qt::ItemFlags MaterialEditorModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
}

QVariant MaterialEditorModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Vertical)
        return {};
    // Listed in the order of MaterialColumn; a new column needs its caption here and a higher
    // kMaterialColumnCount, which guards the array access.
    static const char* const captions[] = {"Category", "Description", "Part Number", "Unit Cost",
                                           "List Cost"};
    return section >= 0 && section < kMaterialColumnCount ? QString::fromLatin1(captions[section])
                                                          : QVariant();
}
