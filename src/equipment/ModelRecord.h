#pragma once

#include "values/Values.h"

#include <optional>

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

// One row of a model database table: its field names and values, looked up
// by name without regard to case. A field the row lacks reads as an invalid
// QVariant, a NULL field as a null one.
class ModelRecord
{
public:
    ModelRecord() = default;
    ModelRecord(QStringList names, QVariantList values)
        : m_names(std::move(names)), m_values(std::move(values))
    {
    }

    bool has(const QString& name) const { return indexOf(name) >= 0; }
    QVariant value(const QString& name) const
    {
        const int i = indexOf(name);
        return i < 0 || i >= m_values.size() ? QVariant() : m_values.at(i);
    }
    int indexOf(const QString& name) const
    {
        for (int i = 0; i < m_names.size(); ++i) {
            if (m_names.at(i).compare(name, Qt::CaseInsensitive) == 0)
                return i;
        }
        return -1;
    }
    const QStringList& names() const { return m_names; }
    const QVariantList& values() const { return m_values; }

private:
    QStringList m_names;
    QVariantList m_values;
};

// Field conversions used when a model row is copied into a project record.
// Each returns false when the field is missing, NULL or does not convert, so
// that the caller leaves its target as it was.
namespace ModelField {
bool toSingle(const QVariant& value, float& out);
// A price field, taken to the cent (a price kept as a 4-byte real reads as
// the decimal it stands for, 241850.40625 as $241,850.40, as every stored
// 4-byte real of the program reads); no value when it is empty, no number or
// out of range. Every reader of a model database's prices, the selection
// grid as well as the job, takes them through it.
std::optional<Money> toMoney(const QVariant& value);
bool toText(const QVariant& value, QString& out);
// A whole number within the range of a Long field (32 bits).
bool toWhole(const QVariant& value, qint64& out);
} // namespace ModelField
