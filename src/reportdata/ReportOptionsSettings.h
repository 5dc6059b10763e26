#pragma once

#include "settings/ReportStyleSettings.h"

#include <QString>

#include <array>
#include <limits>
#include <optional>

class INIFileHandler;

// What the reports print and how they look, kept in the sections
// [ReportOptions] and [BannerOptions] of Tallix.ini. The report options
// dialog and the banner dialog write them; every report reads them each time
// it draws. Most keys carry the name of the dialog control that holds them.

inline const QString kReportOptionsSection = QStringLiteral("ReportOptions");
inline const QString kBannerOptionsSection = QStringLiteral("BannerOptions");

// The 32 keys that switch the optional rows of the equipment tables, in the
// order the dialog writes them.
enum class EquipmentKey
{
    CompressWarranty,
    CoilWarranty,
    HeatExchWarr,
    MicroprocWarr,
    Capacity,
    Efficiency,
    CondRemoval,
    Height,
    Length,
    Width,
    Weight,
    ListPrice,
    TotalPrice,
    PartsWarranty,
    LaborWarranty,
    SelectedOpCost,
    ProposedOpCost,
    OpCostSavings,
    SoundLevel,
    CompStartKit,
    CrankcaseHeat,
    PressureSwitch,
    CondSupport,
    Electrical,
    RefrigTubing,
    AirHandler,
    AvailCooling,
    Configuration,
    HeatExchType,
    IgnitionType,
    ExhaustVent,
    CFMRate,
};
inline constexpr int kEquipmentKeyCount = 32;

// The settings key (and dialog check box name) of an equipment row switch:
// "chkCapacity" and so on.
QString EquipmentKeyName(EquipmentKey key);

// How a flag is tested: rows of some outputs print when the flag is not 0,
// others only when it is exactly 1. The two agree for 0, 1 and a missing key.
enum class KeyTest
{
    NotZero,
    ExactlyOne
};
bool PassesKeyTest(qint16 flag, KeyTest test);

// A flag whose stored number lies beyond 16 bits reads as this value: a value
// other than 0 and 1, so it counts as "not 1" (and as "not 0").
inline constexpr qint16 kFlagOutOfRange = std::numeric_limits<qint16>::min();

// The number a flag key holds: the default when the key is missing, else the
// number its text begins with (0 when it begins with none, also for an empty
// value), rounded to a whole number with halves to the even neighbour;
// kFlagOutOfRange when that lies outside 16 bits.
qint16 ReadReportFlag(const INIFileHandler& ini, const QString& section, const QString& key,
                      qint16 defaultValue);

// The title-page logo used when the settings name none: the shipped logo.
QString DefaultTitlePageLogo();

// Section [ReportOptions]: every key with its default. Flags hold 0 or 1 as
// the dialog writes them (a hand-edited file may hold other numbers, see
// ReadReportFlag).
struct ReportOptions
{
    // Reports printed.
    qint16 PrintTitleReport = 1; // "PrintTitleReport", also written as "chkPrintTitleReport"
    qint16 PrintSalesReport = 1; // "PrintSalesReport", also written as "chkPrintSalesReport"
    qint16 PrintOptionalAccessoriesRpt = 1; // "chkPrintOptionalAccessoriesRpt"
    qint16 PrintDetailedCostReport = 1;     // "chkPrintDetailedCostReport"
    qint16 ShowDealersCost = 0;       // "chkShowDealersCost": the dealer's view of the cost report
    qint16 PrintInstallersReport = 1; // "chkPrintInstallersReport"

    // Rows of the project summary.
    qint16 ClientFax = 1;  // "ClientFax"
    qint16 CompanyRep = 1; // "CompanyRep"
    qint16 CompanyID = 1;  // "CompanyID"
    qint16 CompanyFax = 1; // "CompanyFax"

    // Optional rows of the equipment tables, indexed by EquipmentKey.
    std::array<qint16, kEquipmentKeyCount> EquipmentRows = filledFlags();

    qint16 AutoRefresh = 1; // "chkAutoRefresh": the dialog's preview follows changes

    // The starting page and line-spacing boxes as their text is stored
    // ("txtStartingPageNo", "txtLineSpacing"); a blank text is stored blank
    // and reads back as 0. Styles holds the numbers the reports use.
    QString StartingPageNoText = QStringLiteral("1");
    QString LineSpacingText = QStringLiteral("100");

    qint16 PrintLogo = 1;                           // "chkPrintLogo"
    QString TitlePageLogo = DefaultTitlePageLogo(); // "txtTitlePageLogo"
    qint16 UseCustomBanner = 1;                     // "chkUseCustomBanner"
    QString BannerFile;                             // "txtBannerFile"

    // The text styles and the page settings: colours "lblMainHeaderText" ...
    // "lblBody", fonts "MainHeaderFont" ... "BodyFontItalic", and
    // "chkPageNumbers", "chkDate", "chkGraphs", "chkColorGraphs",
    // "txtStartingPageNo", "txtLineSpacing".
    ReportStyleFormat Styles;

    qint16 equipmentRow(EquipmentKey key) const { return EquipmentRows[static_cast<int>(key)]; }
    void setEquipmentRow(EquipmentKey key, qint16 value)
    {
        EquipmentRows[static_cast<int>(key)] = value;
    }

private:
    static std::array<qint16, kEquipmentKeyCount> filledFlags()
    {
        std::array<qint16, kEquipmentKeyCount> flags{};
        flags.fill(1);
        return flags;
    }
};

// Reads [ReportOptions]: a missing file, section or key gives the default
// above; a key present with an empty value gives 0, False or the empty text.
ReportOptions ReadReportOptions(const INIFileHandler& ini);

// Writes all 73 keys of [ReportOptions] in one replacement of the file;
// other keys and sections stay as they are. Returns false when the file
// could not be written (it is then unchanged).
bool WriteReportOptions(INIFileHandler& ini, const ReportOptions& options);

// The number a starting-page or line-spacing text gives the reports: no
// value for a blank text (the number stays as it was) or one that reads
// outside 16 bits; otherwise its leading number, rounded halves to even.
std::optional<qint16> WholeNumberSetting(const QString& text);

// Section [BannerOptions]: the default banner at the head of the sales
// proposal. The company's name, address, city line and phone come from
// UserCompanyDetails; the section says which of them print.
struct BannerOptions
{
    QString Description; // stored as typed
    QString CompanyFax;
    QString LeftPicture; // a picture file's path, or empty
    QString RightPicture;
    qint16 PrintCompanyName = 1;
    qint16 PrintDescription = 1;
    qint16 PrintCompanyAddress = 1;
    qint16 PrintCityStateZip = 1;
    qint16 PrintCompanyPhone = 1;
    qint16 PrintCompanyFax = 1;
    qint16 PrintLeftPicture = 1;
    qint16 PrintRightPicture = 1;
};

// Reads [BannerOptions]; missing keys give the defaults above.
BannerOptions ReadBannerOptions(const INIFileHandler& ini);
// Writes the twelve keys in one replacement of the file; false when it could
// not be written.
bool WriteBannerOptions(INIFileHandler& ini, const BannerOptions& options);
