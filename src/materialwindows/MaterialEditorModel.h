#pragma once

#include "materials/MaterialEditing.h"

#include <QAbstractTableModel>

#include <functional>
#include <vector>

// The rows of the material database editor's grid: the Materials table of
// one material database in the chosen order. An edit is written to the file
// as soon as the cell is left; a value the table refuses leaves the cell as
// it was.
class MaterialEditorModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit MaterialEditorModel(QObject* parent = nullptr);

    // Reads the table of the database in the order; false and the error text
    // when it cannot be read (the model is then empty).
    bool load(const QString& databasePath, MaterialColumn order, QString* error = nullptr);
    bool reload(QString* error = nullptr) { return load(m_path, m_order, error); }
    const QString& databasePath() const { return m_path; }
    MaterialColumn order() const { return m_order; }

    const std::vector<MaterialRow>& rows() const { return m_rows; }
    // The position of the row with that rowid; -1 when there is none.
    int positionOf(qint64 rowid) const;

    // Appends an empty material at the end (outside the order until the next
    // reload); its position, or -1 and the error text.
    int appendMaterial(QString* error = nullptr);
    // Deletes the rows, in the order given; false and the error text.
    bool deleteMaterials(const std::vector<qint64>& rowids, QString* error = nullptr);

    // Told why an edit was refused (the cell keeps its value).
    std::function<void(const QString& refusal)> onRefused;
    // Told the reason when an edit could not be written to the file.
    std::function<void(const QString& error)> onWriteFailed;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    QString m_path;
    MaterialColumn m_order = MaterialColumn::Description;
    std::vector<MaterialRow> m_rows;
};
