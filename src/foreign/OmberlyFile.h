#pragma once

#include "values/Values.h"

#include <QString>

#include <array>
#include <optional>

// The energy-analysis program's project file (".omb") of versions 6 and 7:
// records of 903 bytes, record 1 the client and company blocks, record 2 the
// title texts, record 3 the project comment, records 29 to 34 systems 1 to 6.
// Later versions have another format, read only through that program's
// reader component (ReaderComponents.h).

// Record 1.
struct OmberlyClientCompanyRec
{
    qint16 fileVersion = 0; // 600 to 700 for versions 6 and 7
    QString clientName, clientAddress, clientCityStateZip, clientPhone, clientFax; // 40 each
    QString clientComment;                                                         // 200
    QString companyRepresentative, companyAddress, companyCityStateZip, companyPhone,
        companyFax;         // 40 each
    QString companyComment; // 200
    qint16 companyPrintComment = 0;
    qint16 projectPrintComment = 0;
    qint16 clientPrintComment = 0;
    QString companyName; // 40
};

// Record 2.
struct OmberlyTitleRec
{
    QString title;      // 40 (the explorer's "Plan:")
    QString designedBy; // 40
    QString date;       // 20
};

// Record 3: the comment at byte 130 (200 characters) and the cooling rating
// selector at byte 734.
struct OmberlyProjectRec
{
    QString comment;
    qint16 coolingRatingSelector = 0; // 0: the first capacity and efficiency pair
};

// Records 29 to 34 (436 bytes used).
struct OmberlySystemRec
{
    QString name; // 30
    qint16 coolingTypeCode = 0;
    QString coolingModel;            // 30
    float coolingEfficiency1 = 0.0F; // offset 64
    float coolingCapacity1 = 0.0F;   // 68
    float coolingCapacity2 = 0.0F;   // 76
    float coolingEfficiency2 = 0.0F; // 80
    qint16 heatingTypeCode = 0;
    QString heatingModel;                   // 30
    float heatingEfficiency = 0.0F;         // 116
    float heatingCapacity = 0.0F;           // 120
    float twoStageFurnaceCapacity = 0.0F;   // 136
    float twoStageFurnaceEfficiency = 0.0F; // 140
    float soundLevel = 0.0F;                // 266
    QString coolingManufacturer;            // 8
    QString heatingManufacturer;            // 8
    // Amounts, taken to the cent as they are read.
    Money coolingDealerCost = 0.0;
    Money coolingSalePrice = 0.0;
    Money heatingDealerCost = 0.0;
    Money heatingSalePrice = 0.0;
    Money heatingOperatingCost = 0.0;
    Money coolingOperatingCost = 0.0;
    Money waterHeatingOperatingCost = 0.0;
    float twoStageAirConditionerCapacity = 0.0F;   // 420
    float twoStageAirConditionerEfficiency = 0.0F; // 424
};

// A version 6 or 7 file as the importer reads it. A record the file does not
// reach has no value (a value that cannot be read leaves its target as it
// was); a record the file ends inside reads as if the missing bytes were
// zero. Every real is range-checked (RecordFile.h).
struct OmberlyFile
{
    static constexpr int RecordLength = 903;
    static constexpr int SystemCount = 6;
    static constexpr int FirstSystemRecord = 29;

    std::optional<OmberlyClientCompanyRec> clientCompany;
    std::optional<OmberlyTitleRec> titles;
    std::optional<OmberlyProjectRec> project;
    std::array<std::optional<OmberlySystemRec>, SystemCount> systems;
};

// True when the 16-bit number at byte 0 lies between 600 and 700; false for
// a file shorter than two bytes or one that cannot be read.
bool IsVersion6Or7File(const QString& path);

// Reads records 1 to 3 and the six system records. No value and the error
// text when the file cannot be opened or read.
std::optional<OmberlyFile> ReadOmberlyFile(const QString& path, QString* error = nullptr);

// What the explorer shows of any energy-analysis file, whatever its version:
// records 2 and 3 only (the fields of absent records stay empty).
struct OmberlyFileDetails
{
    QString title, designedBy, date, comment; // trimmed
};
std::optional<OmberlyFileDetails> ReadOmberlyFileDetails(const QString& path,
                                                         QString* error = nullptr);
