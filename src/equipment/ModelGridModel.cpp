/*
 * Shows the rows of a ModelRowSet as a read-only Qt table. ModelGridColumns lays out a tab's
 * columns, and ModelGridCostColumn gives the position of the cost column in that layout, so the
 * two must change together. The model ties each column to a field of the row set in reload();
 * until that has run, all cells are empty. Display text passes from cellText(), which formats the
 * stored value, through data(), which puts it on one line.
 */
#include "equipment/ModelGridModel.h"

#include "values/MessageText.h"
#include "values/Values.h"
#include "equipment/ModelQueries.h"
#include "equipment/ModelRecord.h"
#include "equipment/ModelRowSet.h"

namespace {

using Format = ModelGridColumn::Format;

// For columns whose heading is the field name itself and whose value needs no special format. They
// are appended in the order given, which is the order on screen.
void addPlain(std::vector<ModelGridColumn>& columns, const QStringList& fields)
{
    for (const QString& field : fields)
        columns.push_back({field, field, Format::AsStored});
}

} // namespace

// The first two columns are common to the tabs; the capacity and efficiency columns, cost, price
// and the plain fields follow. A column inserted before cost moves it, and ModelGridCostColumn
// must then return the new index. A tab outside the known ones gets just EPA and Model.
std::vector<ModelGridColumn> ModelGridColumns(int tab)
{
    std::vector<ModelGridColumn> c = {{QStringLiteral("EPA"), QStringLiteral("EPA"), Format::YesNo},
                                      {QStringLiteral("Model"), QStringLiteral("Model")}};
    const ModelGridColumn cost{QStringLiteral("Cost"), QStringLiteral("DealerCost"),
                               Format::Currency};
    const ModelGridColumn price{QStringLiteral("Price"), QStringLiteral("ListPrice"),
                                Format::Currency};
    switch (tab) {
    case ModelTabs::AC:
        c.push_back({QStringLiteral("Capacity"), QStringLiteral("Capacity")});
        c.push_back({QStringLiteral("Seer"), QStringLiteral("Seer")});
        c.push_back(cost);
        c.push_back(price);
        addPlain(c, {"Tradename",
                     "Description",
                     "Eer",
                     "Sound",
                     "COP",
                     "CompStartKit",
                     "CrankcaseHeater",
                     "CondensateRemoval",
                     "HILOPressureSwitch",
                     "SupportForCondenser",
                     "Electrical",
                     "AirHandler",
                     "RefrigTubingMaxLen",
                     "Height",
                     "Length",
                     "Width",
                     "Weight",
                     "CompressorWarranty",
                     "CoilWarranty",
                     "PartsWarranty",
                     "LaborWarranty",
                     "Added",
                     "Updated"});
        break;
    // Cooling and heating each bring a capacity and an efficiency column, so four columns stand
    // between Model and cost, where the AC tab has two.
    case ModelTabs::HP:
        c.push_back({QStringLiteral("CLG Cap"), QStringLiteral("CoolCapacity")});
        c.push_back({QStringLiteral("CLG EFF"), QStringLiteral("Seer")});
        c.push_back({QStringLiteral("HTG Cap"), QStringLiteral("HPCap5")});
        c.push_back({QStringLiteral("HTG EFF"), QStringLiteral("HSPF")});
        c.push_back(cost);
        c.push_back(price);
        addPlain(c, {"Tradename",
                     "Description",
                     "Eer",
                     "Sound",
                     "CoolCOP",
                     "CompressorStartKit",
                     "CrankcaseHeater",
                     "CondensateRemoval",
                     "HILOPressureSwitch",
                     "SupportForCondenser",
                     "Electrical",
                     "AirHandler",
                     "RefrigTubingMaxLen",
                     "Height",
                     "Width",
                     "Length",
                     "Weight",
                     "CompressorWarranty",
                     "CoilWarranty",
                     "PartsWarranty",
                     "LaborWarranty",
                     "Added",
                     "Updated"});
        break;
    // Uses the headings of the HP tab over other fields: "CLG EFF", for example, reads CoolingEER
    // here and Seer there.
    case ModelTabs::GSHP:
        c.push_back({QStringLiteral("CLG Cap"), QStringLiteral("CoolingCapacity")});
        c.push_back({QStringLiteral("CLG EFF"), QStringLiteral("CoolingEER")});
        c.push_back({QStringLiteral("HTG Cap"), QStringLiteral("HeatingCapacity")});
        c.push_back({QStringLiteral("HTG EFF"), QStringLiteral("HSPF")});
        c.push_back(cost);
        c.push_back(price);
        addPlain(c, {"Tradename",
                     "Description",
                     "Sound",
                     "HeatingCOP",
                     "COP",
                     "ARICFM",
                     "CompressorStartKit",
                     "CrankcaseHeater",
                     "CondensateRemoval",
                     "HILOPressureSwitch",
                     "SupportForCondenser",
                     "Electrical",
                     "AirHandler",
                     "RefrigTubingMaxLen",
                     "Height",
                     "Width",
                     "Length",
                     "Weight",
                     "MicroprocWarranty",
                     "CompressorWarranty",
                     "CoilWarranty",
                     "PartsWarranty",
                     "LaborWarranty",
                     "Added",
                     "Updated"});
        break;
    // Both tabs list rows of the GAMA table, so they share one layout; the query, not the grid,
    // separates them by fuel code.
    case ModelTabs::Furnaces:
    case ModelTabs::Boilers:
        c.push_back({QStringLiteral("Cap (MBH)"), QStringLiteral("Capacity")});
        c.push_back({QStringLiteral("EFF (AFUE)"), QStringLiteral("AFUE")});
        c.push_back({QStringLiteral("CFM"), QStringLiteral("CFMRate")});
        c.push_back(cost);
        c.push_back(price);
        addPlain(c, {"Tradename", "Description", "FuelType", "FurnElec", "Config",
                     "AvailableCooling", "HeatExchangerType", "IgnitionSystemType",
                     "ExhaustVentType", "CondensateRemoval", "Height", "Width", "Length", "Weight",
                     "HeatExchangeWarranty", "PartsWarranty", "LaborWarranty", "Added", "Updated"});
        break;
    case ModelTabs::WH:
        c.push_back({QStringLiteral("Stor Vol"), QStringLiteral("StorVol")});
        c.push_back({QStringLiteral("EFF (AFUE)"), QStringLiteral("Eff")});
        c.push_back(cost);
        c.push_back(price);
        addPlain(c, {"Tradename", "Description", "FuelType", "Added", "Updated"});
        break;
    default:
        break;
    }
    return c;
}

// The index is counted from the layout in ModelGridColumns, starting at 0. For AC it is EPA 0,
// Model 1, Capacity 2, Seer 3, Cost 4; the two heat pump tabs have two more columns before it, and
// furnaces and boilers have one more, CFM. The result fits tabs 0 to 5 only.
int ModelGridCostColumn(int tab)
{
    switch (tab) {
    case ModelTabs::AC:
    case ModelTabs::WH:
        return 4;
    case ModelTabs::HP:
    case ModelTabs::GSHP:
        return 6;
    default:
        return 5;
    }
}

// The row set is held by reference, so it must outlive the model.
ModelGridModel::ModelGridModel(const ModelRowSet& rows, std::vector<ModelGridColumn> columns,
                               QObject* parent)
    : QAbstractTableModel(parent), m_rows(rows), m_columns(std::move(columns))
{
    // Gives each column an entry, so cellText() can index this vector with any column number it
    // has checked against m_columns. The -1 marks a field not found yet.
    m_fieldIndex.assign(m_columns.size(), -1);
}

// Finds each column's field in the row set by name, because the order of the loaded columns need
// not be that of the grid. The reset encloses the change, so attached views drop their old indexes
// and read the row count again.
void ModelGridModel::reload()
{
    beginResetModel();
    const QStringList& names = m_rows.columns();
    for (std::size_t c = 0; c < m_columns.size(); ++c) {
        // Cleared first, so a field present in the previous load but absent from this one leaves
        // an empty column instead of showing another field's values.
        m_fieldIndex[c] = -1;
        for (int i = 0; i < names.size(); ++i) {
            if (names.at(i).compare(m_columns[c].field, Qt::CaseInsensitive) == 0) {
                m_fieldIndex[c] = i;
                break;
            }
        }
    }
    endResetModel();
}

int ModelGridModel::rowCount(const QModelIndex& parent) const
{
    // A valid parent is a cell, and cells of a flat table have no children. Qt expects zero here,
    // or tree-aware code would find the whole table again under each cell.
    return parent.isValid() ? 0 : m_rows.count();
}

int ModelGridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_columns.size());
}

QString ModelGridModel::cellText(int row, int column) const
{
    if (column < 0 || column >= static_cast<int>(m_columns.size()))
        return {};
    const int field = m_fieldIndex[static_cast<std::size_t>(column)];
    if (field < 0)
        return {};
    // NULL is settled before the format is looked at, so a missing EPA value shows as empty and
    // not as "No".
    const QVariant value = m_rows.value(row, field);
    if (value.isNull() || !value.isValid())
        return {};
    switch (m_columns[static_cast<std::size_t>(column)].format) {
    case Format::YesNo:
        // Read as a double: a whole-number conversion of a huge stored value
        // would overflow.
        return value.toDouble() != 0.0 ? QStringLiteral("Yes") : QStringLiteral("No");
    case Format::Currency: {
        // The price exactly as choosing the model enters it into the job.
        const std::optional<Money> amount = ModelField::toMoney(value);
        // A price that cannot be read as a number, such as a word typed into the field, is shown
        // as stored and not hidden or turned into zero.
        return amount ? FormatNumber(*amount, QStringLiteral("$#,###,##0.00")) : value.toString();
    }
    case Format::AsStored:
        break;
    }
    // Fifteen significant digits hide binary rounding noise: 0.30000000000000004 shows as 0.3, and
    // 24.0 as 24.
    if (value.typeId() == QMetaType::Double)
        return QString::number(value.toDouble(), 'g', 15);
    return value.toString();
}

QVariant ModelGridModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    // A model's name or description from the database shows on one line and
    // never turned around.
    if (role == Qt::DisplayRole)
        return OneLineName(cellText(index.row(), index.column()));
    if (role == Qt::TextAlignmentRole) {
        // The index is valid at this point, so its column can be used without the range check that
        // cellText() makes for outside callers.
        const auto format = m_columns[static_cast<std::size_t>(index.column())].format;
        if (format == Format::Currency)
            return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
        if (format == Format::YesNo)
            return QVariant::fromValue(Qt::AlignCenter);
    }
    // Reached for other roles and for the alignment of plain columns; the invalid value leaves the
    // choice to the view's defaults.
    return {};
}

QVariant ModelGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    // Row headings get no text; the section is checked because a caller may ask for any number.
    if (orientation == Qt::Horizontal && section >= 0 &&
        section < static_cast<int>(m_columns.size()))
        return m_columns[static_cast<std::size_t>(section)].caption;
    return {};
}
