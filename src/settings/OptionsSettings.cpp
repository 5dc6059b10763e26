/*
 * Carries the general options between an OptionsSettings value and their section of the settings
 * file, through the INIFileHandler passed in. Reading asks for key after key, each with its own
 * fallback, while writing hands over the whole set in one call so the file never holds half of it.
 * The first start joins the two: reading a missing file yields the defaults, which are then
 * written. The length of the previous projects list has its own pair of functions and is not part
 * of the struct.
 */
#include "settings/OptionsSettings.h"

#include <QLocale>

#include "settings/INIFileHandler.h"

#include <QFileInfo>

namespace {
// Reading and writing share these names. Changing one leaves values already stored under the old
// name unread, and the default takes their place.
const QString kOpenLastProject = QStringLiteral("OpenLastProject");
const QString kNewProjectsCopyAutoload = QStringLiteral("NewProjectsCopyAutoload");
const QString kShowSplashScreen = QStringLiteral("ShowSplashScreen");
const QString kAutoSave = QStringLiteral("AutoSave");
const QString kAutoSaveInterval = QStringLiteral("AutoSaveInterval");
const QString kDefaultModelGrossMargin = QStringLiteral("DefaultModelGrossMargin");
const QString kDefaultTaxMatGrossMargin = QStringLiteral("DefaultTaxMatGrossMargin");
const QString kDefaultNonTaxGrossMargin = QStringLiteral("DefaultNonTaxGrossMargin");
const QString kDefaultLaborGrossMargin = QStringLiteral("DefaultLaborGrossMargin");
const QString kDefaultTotalGrossMargin = QStringLiteral("DefaultTotalGrossMargin");
const QString kNumberOfPreviousProjects = QStringLiteral("NumberOfPreviousProjectsOnFileMenu");

// The shortest decimal text of a value: 20 as "20", twelve and a half as
// "12.5".
QString shortestText(double value)
{
    // Gives the fewest digits that still read back as the same double. QString::number ignores the
    // user's locale, so the decimal sign is always a point.
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

// Passing through a number normalises the text: a stored "12.50" comes back as "12.5". A number
// that is not finite or is beyond the range of a float gives the default, as a missing key does.
QString readMargin(const INIFileHandler& ini, const QString& key, double defaultValue)
{
    return shortestText(ini.MyGetAppProfileSingle(OptionsSection(), key, defaultValue));
}
} // namespace

QString OptionsSection()
{
    return QStringLiteral("Options");
}

OptionsSettings ReadOptionsSettings(const INIFileHandler& ini)
{
    const OptionsSettings defaults;
    const QString section = OptionsSection();
    OptionsSettings options;
    // The state is not limited to 0 and 1, so a stored 2 is returned as 2. The handler reads
    // 16-bit numbers, hence the casts of the defaults.
    options.ShowSplashScreen =
        ini.MyGetAppProfileInteger(section, kShowSplashScreen, qint16(defaults.ShowSplashScreen));
    options.OpenLastProject =
        ini.MyGetAppProfileInteger(section, kOpenLastProject, qint16(defaults.OpenLastProject));
    options.NewProjectsCopyAutoload = ini.MyGetAppProfileInteger(
        section, kNewProjectsCopyAutoload, qint16(defaults.NewProjectsCopyAutoload));
    options.AutoSave = ini.MyGetAppProfileInteger(section, kAutoSave, qint16(defaults.AutoSave));
    // Unlike the margins, the interval stays text and is not checked to be a number.
    options.AutoSaveInterval =
        ini.MyGetAppProfileString(section, kAutoSaveInterval, defaults.AutoSaveInterval);
    // The margin fallbacks are given as numbers here and as texts in OptionsSettings; both must
    // agree, or a missing key would read differently from a default-constructed value.
    options.DefaultModelGrossMargin = readMargin(ini, kDefaultModelGrossMargin, 20.0);
    options.DefaultTaxMatGrossMargin = readMargin(ini, kDefaultTaxMatGrossMargin, 20.0);
    options.DefaultNonTaxGrossMargin = readMargin(ini, kDefaultNonTaxGrossMargin, 20.0);
    options.DefaultLaborGrossMargin = readMargin(ini, kDefaultLaborGrossMargin, 20.0);
    options.DefaultTotalGrossMargin = readMargin(ini, kDefaultTotalGrossMargin, 10.0);
    return options;
}

bool WriteOptionsSettings(INIFileHandler& ini, const OptionsSettings& options,
                          ReplacementBatch* batch)
{
    // Keys already in the section are replaced where they stand; missing ones are added behind its
    // last non-blank line in the order of this list.
    return ini.MyWriteAppProfileStrings(
        OptionsSection(),
        {{kOpenLastProject, QString::number(options.OpenLastProject)},
         {kNewProjectsCopyAutoload, QString::number(options.NewProjectsCopyAutoload)},
         {kShowSplashScreen, QString::number(options.ShowSplashScreen)},
         {kAutoSave, QString::number(options.AutoSave)},
         {kAutoSaveInterval, options.AutoSaveInterval},
         {kDefaultModelGrossMargin, options.DefaultModelGrossMargin},
         {kDefaultTaxMatGrossMargin, options.DefaultTaxMatGrossMargin},
         {kDefaultNonTaxGrossMargin, options.DefaultNonTaxGrossMargin},
         {kDefaultLaborGrossMargin, options.DefaultLaborGrossMargin},
         {kDefaultTotalGrossMargin, options.DefaultTotalGrossMargin}},
        batch);
}

int ReadNumberOfPreviousProjects(const INIFileHandler& ini)
{
    // The 8 covers a missing key; a stored zero or negative number is passed on to the caller.
    return ini.MyGetAppProfileInteger(OptionsSection(), kNumberOfPreviousProjects, 8);
}

bool WriteNumberOfPreviousProjects(INIFileHandler& ini, const QString& text)
{
    return ini.MyWriteAppProfileString(OptionsSection(), kNumberOfPreviousProjects, text);
}

bool WriteDefaultOptionsWhenMissing(INIFileHandler& ini, ReplacementBatch* batch)
{
    // An existing file without the section also counts as present and gets no keys. With a batch
    // the file stays missing until the commit, so a second call before then queues the defaults
    // again.
    if (QFileInfo::exists(ini.appProfileFileName()))
        return true;
    return WriteOptionsSettings(ini, ReadOptionsSettings(ini), batch);
}
