/*
 * Moves texts between a window's boxes and the records through the functions each field carries,
 * so a window needs no code of its own per box. The map ShowRecordFields returns is the baseline
 * StoreChangedFields compares with later, so both calls must be for the same system.
 */
#include "details/RecordFields.h"

#include "ui/TextWidth.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QWidget>

FieldTexts ShowRecordFields(const std::vector<RecordField>& fields, int system)
{
    FieldTexts texts;
    for (const RecordField& field : fields)
        texts[field.box] = field.show(system);
    return texts;
}

std::vector<QString> StoreChangedFields(const std::vector<RecordField>& fields, int system,
                                        const FieldTexts& shown, const FieldTexts& now,
                                        const std::function<bool(const QString&)>& take)
{
    std::vector<QString> stored;
    for (const RecordField& field : fields) {
        if (field.readOnly())
            continue;
        const auto typed = now.find(field.box);
        if (typed == now.end())
            continue;
        // A box missing from shown counts as changed and is stored.
        const auto was = shown.find(field.box);
        if (was != shown.end() && was->second == typed->second)
            continue;
        // Asked last, so take hears only of writable boxes whose text differs; a box it turns down
        // is neither stored nor returned.
        if (take && !take(field.box))
            continue;
        field.store(system, typed->second);
        stored.push_back(field.box);
    }
    return stored;
}

void KeepBoxesWithinFields(QWidget* window, const std::vector<RecordField>& fields)
{
    for (const RecordField& field : fields) {
        if (field.width <= 0)
            continue;
        if (auto* line = window->findChild<QLineEdit*>(field.box))
            KeepTextWithin(line, field.width);
        else if (auto* notes = window->findChild<QPlainTextEdit*>(field.box))
            KeepTextWithin(notes, field.width);
    }
}
