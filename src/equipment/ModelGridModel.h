#pragma once

#include <QAbstractTableModel>
#include <QString>

#include <vector>

class ModelRowSet;

// One column of a model grid: its heading, the field it shows and how.
struct ModelGridColumn
{
    enum class Format
    {
        AsStored,
        YesNo,   // "Yes" when not zero, "No" when zero, empty when NULL
        Currency // "$#,###,##0.00"
    };
    QString caption;
    QString field;
    Format format = Format::AsStored;
};

// The columns of the grid of a tab (0 to 5), EPA and Model first.
std::vector<ModelGridColumn> ModelGridColumns(int tab);
// The index of the dealer-cost column "Cost" of a tab's grid.
int ModelGridCostColumn(int tab);

// A read-only table model over the rows a tab lists.
class ModelGridModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    ModelGridModel(const ModelRowSet& rows, std::vector<ModelGridColumn> columns,
                   QObject* parent = nullptr);

    // Call after the row set was loaded again.
    void reload();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

    // The text of a cell as the database holds it; the cell shows it on one
    // line (OneLineName).
    QString cellText(int row, int column) const;
    const std::vector<ModelGridColumn>& columns() const { return m_columns; }

private:
    const ModelRowSet& m_rows;
    std::vector<ModelGridColumn> m_columns;
    std::vector<int> m_fieldIndex; // per column: index in the row set, -1 when missing
};
