#include "settings/UserCompanyDetails.h"

#include "settings/INIFileHandler.h"

UserCompanyFormat UserCompanyDetails;

UserCompanyFormat ReadUserCompanyDetails(const INIFileHandler& ini)
{
    const QString section = QStringLiteral("UserCompany");
    auto read = [&](const char* key) {
        return ini.MyGetAppProfileString(section, QLatin1String(key), QString()).trimmed();
    };
    UserCompanyFormat details;
    details.Name = read("Name");
    details.Address1 = read("Address1");
    details.Address2 = read("Address2");
    details.CityStateZip = read("CityStateZip");
    details.Phone = read("Phone");
    return details;
}
