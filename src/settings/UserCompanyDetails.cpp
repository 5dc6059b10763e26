/*
 * Moves the company details between the settings file and a struct through one table of keys,
 * which reading, the recorded check and writing all loop over. A new detail therefore needs a
 * member and a table row.
 */
#include "settings/UserCompanyDetails.h"

#include "settings/INIFileHandler.h"

UserCompanyFormat UserCompanyDetails;

namespace {

const QString kSection = QStringLiteral("UserCompany");

// The keys in the order they are written, with the member each holds.
struct Key
{
    const char* name;
    QString UserCompanyFormat::*member;
};
constexpr Key kKeys[] = {
    {"Name", &UserCompanyFormat::Name},         {"Address1", &UserCompanyFormat::Address1},
    {"Address2", &UserCompanyFormat::Address2}, {"CityStateZip", &UserCompanyFormat::CityStateZip},
    {"Phone", &UserCompanyFormat::Phone},
};

} // namespace

UserCompanyFormat ReadUserCompanyDetails(const INIFileHandler& ini)
{
    UserCompanyFormat details;
    for (const Key& key : kKeys)
        details.*key.member =
            ini.MyGetAppProfileString(kSection, QLatin1String(key.name), QString()).trimmed();
    return details;
}

bool UserCompanyRecorded(const INIFileHandler& ini)
{
    for (const Key& key : kKeys) {
        // Tests that the key is present, not that it has text, so a company saved with blank
        // fields still counts as recorded.
        if (ini.MyGetAppProfileValue(kSection, QLatin1String(key.name)))
            return true;
    }
    return false;
}

bool WriteUserCompanyDetails(INIFileHandler& ini, const UserCompanyFormat& details)
{
    QList<QPair<QString, QString>> entries;
    // Empty texts are passed on too, so that UserCompanyRecorded can find their keys afterwards.
    for (const Key& key : kKeys)
        entries.append({QLatin1String(key.name), (details.*key.member).trimmed()});
    return ini.MyWriteAppProfileStrings(kSection, entries);
}
