#include "details/RecordFields.h"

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
        const auto was = shown.find(field.box);
        if (was != shown.end() && was->second == typed->second)
            continue;
        if (take && !take(field.box))
            continue;
        field.store(system, typed->second);
        stored.push_back(field.box);
    }
    return stored;
}
