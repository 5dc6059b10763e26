#pragma once

#include "values/FixedText.h"
#include "values/Values.h"

#include <QString>

class QWidget;

#include <functional>
#include <map>
#include <vector>

// A box of an equipment window bound to one field of a system's records: the
// text the box shows for a system, and how a text the user changed is stored
// back. A window shows a system's fields, keeps what it showed and stores
// only the boxes whose text differs from it, so that showing and closing
// without edits change nothing.

struct RecordField
{
    QString box;
    std::function<QString(int system)> show;
    // Empty for a box that only shows a value.
    std::function<void(int system, const QString& text)> store;
    // The width a text field keeps; 0 for a number.
    int width = 0;

    bool readOnly() const { return !store; }
};

// The form of a unit's figures (capacities, efficiencies, sound levels) in
// the equipment windows.
inline const QString DetailNumberFormat = QStringLiteral("##0.00");

// Box name to text.
using FieldTexts = std::map<QString, QString>;

FieldTexts ShowRecordFields(const std::vector<RecordField>& fields, int system);
// Stores every writable field whose text in `now` differs from `shown`, for
// which `take` (when given) agrees; returns the boxes stored.
std::vector<QString> StoreChangedFields(const std::vector<RecordField>& fields, int system,
                                        const FieldTexts& shown, const FieldTexts& now,
                                        const std::function<bool(const QString&)>& take = {});

// Each box of `window` bound to a text field takes no more than the field
// keeps (KeepTextWithin).
void KeepBoxesWithinFields(QWidget* window, const std::vector<RecordField>& fields);

// How a text field is stored: as typed (cut or padded to the field's width),
// or without leading and trailing blanks.
enum class TextStore
{
    AsTyped,
    Trimmed
};

// A fixed-width text field: shown without its padding.
template <class Record, std::size_t N>
RecordField TextField(const char* box, Record& (*record)(int), FixedText<N> Record::*field,
                      TextStore how, bool readOnly = false)
{
    RecordField f{QString::fromLatin1(box),
                  [record, field](int system) { return (record(system).*field).trimmed(); },
                  {},
                  static_cast<int>(N)};
    if (!readOnly)
        f.store = [record, field, how](int system, const QString& text) {
            record(system).*field = how == TextStore::Trimmed ? text.trimmed() : text;
        };
    return f;
}

// A 4-byte real field (a size or rating) shown in a number format (and a unit after it);
// a text that is no number is stored as 0.
template <class Record>
RecordField NumberField(const char* box, Record& (*record)(int), float Record::*field,
                        const QString& format, const QString& suffix = QString(),
                        bool readOnly = false)
{
    RecordField f{QString::fromLatin1(box),
                  [record, field, format, suffix](int system) {
                      return FormatNumber(record(system).*field, format) + suffix;
                  },
                  {}};
    if (!readOnly)
        f.store = [record, field](int system, const QString& text) {
            record(system).*field = SafeSingle(text);
        };
    return f;
}
