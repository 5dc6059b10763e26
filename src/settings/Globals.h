#pragma once

#include <QString>

// The program frame's global state, set once by start-up. Every folder text
// ends in exactly one "/".
extern QString gvProgramDirectory;   // writable data root: $TALLIX_HOME or ~/.local/share/Tallix/
extern QString gvProjectsDirectory;  // gvProgramDirectory + "Projects/"
extern QString gvCommonDirectory;    // the maker's common folder
extern QString gvModelDatabaseBrowseDirectory;
extern QString gvOmberlyDirectory;
extern QString gvBrantelDirectory;
extern QString gvHalvornDirectory;
extern QString gvOmberlyProjectsDirectory;
extern QString gvBrantelProjectsDirectory;
extern QString gvHalvornProjectsDirectory;
extern QString gvIniFileName;        // gvProgramDirectory + "Tallix.ini"
extern QString gvMaterialDatabasePath;
extern QString gvVersionText;
extern QString gvLogoFileName;
extern const QString gvCrLf;

extern bool gvShowDefaultColors;
extern bool gvStartingUp;
extern bool gvProjectOpen;
extern bool gvProjectChanged;

// The writable data root as the environment gives it, with a trailing "/":
// $TALLIX_HOME when set, else the per-user application data folder.
QString DataRootDirectory();

// The folder that stands for the Windows folder (home of WIN.INI), without a
// trailing "/": $TALLIX_SYSTEM_DIR when set, else ~/.config/Corvane Software.
QString WindowsDirectory();

// The folder of the read-only files that ship with the program (beside the
// executable), with a trailing "/".
QString ShippedFilesDirectory();
