/*
 * Moves report and banner settings between plain structs and two ini sections. A read asks for the
 * keys one by one and falls back to a default when a key is absent; a write gathers its keys in a
 * list and hands them over in a single call. Flags come in through ReadReportFlag and go out as
 * whole numbers. The starting page and line spacing exist both as text and as numbers, and the
 * text is what gets written. Nothing is cached here, so each read asks the handler again.
 */
#include "reportdata/ReportOptionsSettings.h"

#include "settings/Globals.h"
#include "settings/INIFileHandler.h"
#include "values/Values.h"

#include <QList>
#include <QPair>

namespace {

// Indexed by EquipmentKey, so the order must match the enum: Capacity is 4 and finds
// "chkCapacity". The fixed size rejects a surplus name at compile time but not a missing one,
// which would leave a null pointer at the end.
constexpr std::array<const char*, kEquipmentKeyCount> kEquipmentKeyNames = {
    "chkCompressWarranty", "chkCoilWarranty",   "chkHeatExchWarr",  "chkMicroprocWarr",
    "chkCapacity",         "chkEfficiency",     "chkCondRemoval",   "chkHeight",
    "chkLength",           "chkWidth",          "chkWeight",        "chkListPrice",
    "chkTotalPrice",       "chkPartsWarranty",  "chkLaborWarranty", "chkSelectedOpCost",
    "chkProposedOpCost",   "chkOpCostSavings",  "chkSoundLevel",    "chkCompStartKit",
    "chkCrankcaseHeat",    "chkPressureSwitch", "chkCondSupport",   "chkElectrical",
    "chkRefrigTubing",     "chkAirHandler",     "chkAvailCooling",  "chkConfiguration",
    "chkHeatExchType",     "chkIgnitionType",   "chkExhaustVent",   "chkCFMRate",
};

QString number(qint32 value)
{
    return QString::number(value);
}

// Used for the bold and italic keys; the other switches are written through number as digits.
QString boolean(bool value)
{
    return value ? QStringLiteral("True") : QStringLiteral("False");
}

} // namespace

QString EquipmentKeyName(EquipmentKey key)
{
    return QLatin1String(kEquipmentKeyNames[static_cast<int>(key)]);
}

bool PassesKeyTest(qint16 flag, KeyTest test)
{
    // A stored 2 or -1 passes NotZero but fails ExactlyOne, so the choice of test matters only for
    // numbers other than 0 and 1.
    return test == KeyTest::NotZero ? flag != 0 : flag == 1;
}

qint16 ReadReportFlag(const INIFileHandler& ini, const QString& section, const QString& key,
                      qint16 defaultValue)
{
    const std::optional<QString> value = ini.MyGetAppProfileValue(section, key);
    if (!value)
        return defaultValue;
    // "2.5" gives 2, "3.5" gives 4, and "40000" does not fit 16 bits and gives kFlagOutOfRange. An
    // empty value gets here too, since only an absent key took the default.
    return RoundToInt16(Val(*value)).value_or(kFlagOutOfRange);
}

QString DefaultTitlePageLogo()
{
    // Joined without a separator, so gvProgramDirectory has to end in one. ReportOptions calls
    // this for its initial TitlePageLogo, so the directory must be set before such a struct is
    // built.
    return gvProgramDirectory + QStringLiteral("tallogo.wmf");
}

std::optional<qint16> WholeNumberSetting(const QString& text)
{
    // Val would read a blank text as 0, so blank is caught first and the caller can tell it from a
    // typed 0.
    if (text.trimmed().isEmpty())
        return std::nullopt;
    return RoundToInt16(Val(text));
}

ReportOptions ReadReportOptions(const INIFileHandler& ini)
{
    const QString& section = kReportOptionsSection;
    // A default-built struct supplies the fallbacks, so most defaults are changed in the struct
    // alone. The equipment rows are an exception: the literal 1 below must agree with filledFlags.
    const ReportOptions d;
    ReportOptions o;
    auto flag = [&](const char* key, qint16 def) {
        return ReadReportFlag(ini, section, QLatin1String(key), def);
    };
    auto text = [&](const char* key, const QString& def) {
        return ini.MyGetAppProfileString(section, QLatin1String(key), def);
    };

    o.PrintTitleReport = flag("PrintTitleReport", d.PrintTitleReport);
    o.PrintSalesReport = flag("PrintSalesReport", d.PrintSalesReport);
    o.PrintOptionalAccessoriesRpt =
        flag("chkPrintOptionalAccessoriesRpt", d.PrintOptionalAccessoriesRpt);
    o.PrintDetailedCostReport = flag("chkPrintDetailedCostReport", d.PrintDetailedCostReport);
    o.ShowDealersCost = flag("chkShowDealersCost", d.ShowDealersCost);
    o.PrintInstallersReport = flag("chkPrintInstallersReport", d.PrintInstallersReport);

    o.ClientFax = flag("ClientFax", d.ClientFax);
    o.CompanyRep = flag("CompanyRep", d.CompanyRep);
    o.CompanyID = flag("CompanyID", d.CompanyID);
    o.CompanyFax = flag("CompanyFax", d.CompanyFax);

    for (int i = 0; i < kEquipmentKeyCount; ++i)
        o.EquipmentRows[i] = flag(kEquipmentKeyNames[i], 1);

    o.AutoRefresh = flag("chkAutoRefresh", d.AutoRefresh);
    o.Styles = ReadReportStyleSettings(ini);
    // Both texts are rebuilt from the numbers just read, so Styles must be filled first, and the
    // spelling stored in the file is not kept.
    o.StartingPageNoText = QString::number(o.Styles.StartingPageNo);
    o.LineSpacingText = QString::number(o.Styles.LineSpacing);

    o.PrintLogo = flag("chkPrintLogo", d.PrintLogo);
    o.TitlePageLogo = text("txtTitlePageLogo", d.TitlePageLogo);
    o.UseCustomBanner = flag("chkUseCustomBanner", d.UseCustomBanner);
    o.BannerFile = text("txtBannerFile", d.BannerFile);
    return o;
}

bool WriteReportOptions(INIFileHandler& ini, const ReportOptions& o)
{
    const ReportStyleFormat& s = o.Styles;
    QList<QPair<QString, QString>> keys;
    auto put = [&](const char* key, const QString& value) {
        keys.append({QLatin1String(key), value});
    };

    put("PrintTitleReport", number(o.PrintTitleReport));
    // This second name is only written: ReadReportOptions looks at "PrintTitleReport", so an edit
    // to the chk key alone changes nothing it returns. The sales report's pair works the same way.
    put("chkPrintTitleReport", number(o.PrintTitleReport));
    put("PrintSalesReport", number(o.PrintSalesReport));
    put("chkPrintSalesReport", number(o.PrintSalesReport));
    put("chkPrintOptionalAccessoriesRpt", number(o.PrintOptionalAccessoriesRpt));
    put("chkPrintDetailedCostReport", number(o.PrintDetailedCostReport));
    put("chkShowDealersCost", number(o.ShowDealersCost));
    put("chkPrintInstallersReport", number(o.PrintInstallersReport));

    put("ClientFax", number(o.ClientFax));
    put("CompanyRep", number(o.CompanyRep));
    put("CompanyID", number(o.CompanyID));
    put("CompanyFax", number(o.CompanyFax));

    for (int i = 0; i < kEquipmentKeyCount; ++i)
        put(kEquipmentKeyNames[i], number(o.EquipmentRows[i]));

    put("chkAutoRefresh", number(o.AutoRefresh));
    put("chkPageNumbers", number(s.PrintPageNumbers));
    put("chkDate", number(s.PrintDate));
    put("chkGraphs", number(s.PrintGraphs));
    // These two come from the texts, not from s.StartingPageNo and s.LineSpacing; a caller that
    // changes only the numbers in Styles does not get them stored.
    put("txtStartingPageNo", o.StartingPageNoText);
    put("txtLineSpacing", o.LineSpacingText);

    put("chkPrintLogo", number(o.PrintLogo));
    put("txtTitlePageLogo", o.TitlePageLogo);
    put("chkUseCustomBanner", number(o.UseCustomBanner));
    put("txtBannerFile", o.BannerFile);

    put("lblMainHeaderText", number(s.MainHeaderTextColor));
    put("lblMainHeader", number(s.MainHeaderBackColor));
    put("lblSecondaryHeaderText", number(s.SecondaryHeaderTextColor));
    put("lblSecondaryHeader", number(s.SecondaryHeaderBackColor));
    put("lblBodyText", number(s.BodyTextColor));
    put("lblBody", number(s.BodyBackColor));
    put("chkColorGraphs", number(s.ColorGraphs));

    put("MainHeaderFont", s.MainHeaderFont);
    put("SecondaryHeaderFont", s.SecondaryHeaderFont);
    put("BodyFont", s.BodyFont);
    put("MainHeaderFontSize", number(s.MainHeaderFontSize));
    put("SecondaryHeaderFontSize", number(s.SecondaryHeaderFontSize));
    put("BodyFontSize", number(s.BodyFontSize));
    put("MainHeaderFontBold", boolean(s.MainHeaderFontBold));
    put("SecondaryHeaderFontBold", boolean(s.SecondaryHeaderFontBold));
    put("BodyFontBold", boolean(s.BodyFontBold));
    put("MainHeaderFontItalic", boolean(s.MainHeaderFontItalic));
    put("SecondaryHeaderFontItalic", boolean(s.SecondaryHeaderFontItalic));
    put("BodyFontItalic", boolean(s.BodyFontItalic));

    return ini.MyWriteAppProfileStrings(kReportOptionsSection, keys);
}

BannerOptions ReadBannerOptions(const INIFileHandler& ini)
{
    const QString& section = kBannerOptionsSection;
    BannerOptions o;
    auto text = [&](const char* key) {
        return ini.MyGetAppProfileString(section, QLatin1String(key), QString());
    };
    // The fallback 1 repeats the initial values in BannerOptions and has to change with them.
    auto flag = [&](const char* key) {
        return ReadReportFlag(ini, section, QLatin1String(key), 1);
    };
    o.Description = text("Description");
    // [ReportOptions] has a key of the same name that holds a flag; here it holds the fax text
    // itself, and only the section tells them apart.
    o.CompanyFax = text("CompanyFax");
    o.LeftPicture = text("LeftPicture");
    o.RightPicture = text("RightPicture");
    o.PrintCompanyName = flag("PrintCompanyName");
    o.PrintDescription = flag("PrintDescription");
    o.PrintCompanyAddress = flag("PrintCompanyAddress");
    o.PrintCityStateZip = flag("PrintCityStateZip");
    o.PrintCompanyPhone = flag("PrintCompanyPhone");
    o.PrintCompanyFax = flag("PrintCompanyFax");
    o.PrintLeftPicture = flag("PrintLeftPicture");
    o.PrintRightPicture = flag("PrintRightPicture");
    return o;
}

bool WriteBannerOptions(INIFileHandler& ini, const BannerOptions& o)
{
    // Each name must match the one ReadBannerOptions asks for, or the saved value would be passed
    // over and the default returned.
    const QList<QPair<QString, QString>> keys = {
        {QStringLiteral("Description"), o.Description},
        {QStringLiteral("CompanyFax"), o.CompanyFax},
        {QStringLiteral("LeftPicture"), o.LeftPicture},
        {QStringLiteral("RightPicture"), o.RightPicture},
        {QStringLiteral("PrintCompanyName"), number(o.PrintCompanyName)},
        {QStringLiteral("PrintDescription"), number(o.PrintDescription)},
        {QStringLiteral("PrintCompanyAddress"), number(o.PrintCompanyAddress)},
        {QStringLiteral("PrintCityStateZip"), number(o.PrintCityStateZip)},
        {QStringLiteral("PrintCompanyPhone"), number(o.PrintCompanyPhone)},
        {QStringLiteral("PrintCompanyFax"), number(o.PrintCompanyFax)},
        {QStringLiteral("PrintLeftPicture"), number(o.PrintLeftPicture)},
        {QStringLiteral("PrintRightPicture"), number(o.PrintRightPicture)},
    };
    return ini.MyWriteAppProfileStrings(kBannerOptionsSection, keys);
}
