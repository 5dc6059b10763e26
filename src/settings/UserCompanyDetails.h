#pragma once

#include <QString>

class INIFileHandler;

// The user's own company, shown by the About box, the report page headers and
// banner, the word-processor export and the company block of a converted
// earlier-edition project. Kept in section [UserCompany] of Tallix.ini under
// the keys "Name", "Address1", "Address2", "CityStateZip" and "Phone".
struct UserCompanyFormat
{
    QString Name;
    QString Address1;
    QString Address2;
    QString CityStateZip;
    QString Phone;
};

// The details in use, set by start-up.
extern UserCompanyFormat UserCompanyDetails;

// Reads [UserCompany]; missing keys give empty texts.
UserCompanyFormat ReadUserCompanyDetails(const INIFileHandler& ini);
