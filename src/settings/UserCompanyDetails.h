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

// True when [UserCompany] holds any of its five keys, even an empty one: the
// details were given, or the first start's question was skipped.
bool UserCompanyRecorded(const INIFileHandler& ini);

// Writes the five keys (texts trimmed) in one replacement of the file; false
// when it could not be written.
bool WriteUserCompanyDetails(INIFileHandler& ini, const UserCompanyFormat& details);
