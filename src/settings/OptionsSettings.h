#pragma once

#include <QString>

class INIFileHandler;
class ReplacementBatch;

// The program's general options kept in section [Options] of Tallix.ini, as
// the options dialog shows and stores them. Check values are the check boxes'
// states (0 unchecked, 1 checked); the interval and the margins are the texts
// of their boxes, stored exactly as they stand.
struct OptionsSettings
{
    int OpenLastProject = 0;
    int NewProjectsCopyAutoload = 0;
    int ShowSplashScreen = 1;
    int AutoSave = 1;
    QString AutoSaveInterval = QStringLiteral("5");
    QString DefaultModelGrossMargin = QStringLiteral("20");
    QString DefaultTaxMatGrossMargin = QStringLiteral("20");
    QString DefaultNonTaxGrossMargin = QStringLiteral("20");
    QString DefaultLaborGrossMargin = QStringLiteral("20");
    QString DefaultTotalGrossMargin = QStringLiteral("10");
};

// The settings section name.
QString OptionsSection();

// Reads [Options]; each missing key takes the default above. The margins are
// read as numbers and given as their shortest decimal text (20, 12.5).
OptionsSettings ReadOptionsSettings(const INIFileHandler& ini);

// Writes the ten keys in the dialog's order: OpenLastProject,
// NewProjectsCopyAutoload, ShowSplashScreen, AutoSave, AutoSaveInterval,
// DefaultModelGrossMargin, DefaultTaxMatGrossMargin, DefaultNonTaxGrossMargin,
// DefaultLaborGrossMargin, DefaultTotalGrossMargin, in one replacement of the
// file (with a batch, when the batch is committed). Returns false when the
// file could not be written.
bool WriteOptionsSettings(INIFileHandler& ini, const OptionsSettings& options,
                          ReplacementBatch* batch = nullptr);

// [Options] "NumberOfPreviousProjectsOnFileMenu" (default 8); written only when
// the user picks an entry of its list, never by WriteOptionsSettings.
int ReadNumberOfPreviousProjects(const INIFileHandler& ini);
bool WriteNumberOfPreviousProjects(INIFileHandler& ini, const QString& text);

// Creates a missing settings file the way the first start does: reads the
// options with their defaults and writes the ten keys back. Does nothing when
// the file exists. Returns false when the file could not be written.
bool WriteDefaultOptionsWhenMissing(INIFileHandler& ini, ReplacementBatch* batch = nullptr);
