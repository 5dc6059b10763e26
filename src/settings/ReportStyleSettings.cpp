/*
 * Fills the report text styles from the settings file, one key per member. Four small lambdas fix
 * the section and pick the reader for the member's type, and a default-constructed
 * ReportStyleFormat supplies each fallback, so the defaults stay in the struct. The result is a
 * new object; the global changes only when a caller assigns it.
 */
#include "settings/ReportStyleSettings.h"

#include "settings/INIFileHandler.h"

// Holds the struct's defaults until start-up assigns what was read.
ReportStyleFormat ReportStyleSettings;

ReportStyleFormat ReadReportStyleSettings(const INIFileHandler& ini)
{
    const QString section = QStringLiteral("ReportOptions");
    // Source of the fallbacks: without its key, BodyFontSize becomes d.BodyFontSize, which is 10.
    const ReportStyleFormat d;
    ReportStyleFormat s;
    auto color = [&](const char* key, qint32 def) {
        return ini.MyGetAppProfileLong(section, QLatin1String(key), def);
    };
    auto text = [&](const char* key, const QString& def) {
        return ini.MyGetAppProfileString(section, QLatin1String(key), def);
    };
    auto integer = [&](const char* key, qint16 def) {
        return ini.MyGetAppProfileInteger(section, QLatin1String(key), def);
    };
    auto boolean = [&](const char* key, bool def) {
        return ini.MyGetAppProfileBoolean(section, QLatin1String(key), def);
    };
    // The key names are the stored format and differ from the member names for colours:
    // "lblMainHeader" is the background, "lblMainHeaderText" the text. Renaming one would make
    // existing files fall back to the default.
    s.MainHeaderBackColor = color("lblMainHeader", d.MainHeaderBackColor);
    s.MainHeaderTextColor = color("lblMainHeaderText", d.MainHeaderTextColor);
    s.MainHeaderFont = text("MainHeaderFont", d.MainHeaderFont);
    s.MainHeaderFontSize = integer("MainHeaderFontSize", d.MainHeaderFontSize);
    s.MainHeaderFontBold = boolean("MainHeaderFontBold", d.MainHeaderFontBold);
    s.MainHeaderFontItalic = boolean("MainHeaderFontItalic", d.MainHeaderFontItalic);
    s.SecondaryHeaderBackColor = color("lblSecondaryHeader", d.SecondaryHeaderBackColor);
    s.SecondaryHeaderTextColor = color("lblSecondaryHeaderText", d.SecondaryHeaderTextColor);
    s.SecondaryHeaderFont = text("SecondaryHeaderFont", d.SecondaryHeaderFont);
    s.SecondaryHeaderFontSize = integer("SecondaryHeaderFontSize", d.SecondaryHeaderFontSize);
    s.SecondaryHeaderFontBold = boolean("SecondaryHeaderFontBold", d.SecondaryHeaderFontBold);
    s.SecondaryHeaderFontItalic = boolean("SecondaryHeaderFontItalic", d.SecondaryHeaderFontItalic);
    s.BodyBackColor = color("lblBody", d.BodyBackColor);
    s.BodyTextColor = color("lblBodyText", d.BodyTextColor);
    s.BodyFont = text("BodyFont", d.BodyFont);
    s.BodyFontSize = integer("BodyFontSize", d.BodyFontSize);
    s.BodyFontBold = boolean("BodyFontBold", d.BodyFontBold);
    s.BodyFontItalic = boolean("BodyFontItalic", d.BodyFontItalic);
    // From here on the members are qint16, so the stored number is kept instead of being reduced
    // to true or false.
    s.PrintPageNumbers = integer("chkPageNumbers", d.PrintPageNumbers);
    s.PrintDate = integer("chkDate", d.PrintDate);
    s.PrintGraphs = integer("chkGraphs", d.PrintGraphs);
    s.ColorGraphs = integer("chkColorGraphs", d.ColorGraphs);
    s.StartingPageNo = integer("txtStartingPageNo", d.StartingPageNo);
    s.LineSpacing = integer("txtLineSpacing", d.LineSpacing);
    return s;
}
