#pragma once

#include "foreign/HalvornFile.h"
#include "loadimport/LoadImport.h"

#include <QString>

// Previewing and importing the residential load program's project files of
// all three generations: generation 1 read from the file itself, generations
// 2 and 3 through that program's reader components (foreign/ReaderComponents.h).
// Every function is given the work copy of the chosen file, never the file.

// The work copy of a chosen file is named as the file followed by this.
inline const QString HalvornWorkCopySuffix = QStringLiteral(".~TL");

// The residential program's most recent project file: key "File1" of section
// "ProjectHandler" of its "Halvorn8.INI", or of "HALVORNW.INI" when there is
// no "Halvorn8.INI", in the program's folder (GetHalvornDirectory), mapped to
// a path of this system (ReadLoadProgramRecentFile).
LoadProgramRecentFile MostRecentHalvornFile();

// The residential program's projects folder: "ProjectsDirectory" of section
// "ProjectHandler" of its "HALVORNW.INI", else its folder "PROJECTS", else
// the program's folder itself; the first that exists. Empty when none does.
QString HalvornProjectsDirectory();

struct HalvornPreviewResult
{
    HalvornGeneration generation = HalvornGeneration::None;
    LoadPreview preview;
    QString error; // why nothing can be shown; empty when the preview is complete

    bool ok() const { return error.isEmpty(); }
};

// What the dialog shows of a file: the systems that carry both a cooling and
// a heating model or a load above 0, in the file's order, at most
// SystemMatrix::MaxSources of them, with where each lies in the file (the
// record number in generation 1, the list index in generations 2 and 3);
// and the three blocks as one line each. A block the file does not hold, or
// the reader cannot load, shows an empty line. A member a reader does not
// deliver shows as empty (a load as 0).
HalvornPreviewResult ReadHalvornPreview(const QString& workCopy);

// The data an import takes from the file: the ticked blocks and, for every
// ticked pair, the listed system's cooling and heating equipment, the model
// database of both named after the maker-wide default manufacturer in the
// common folder. The project block takes the default manufacturer as its
// default database. A block the file does not hold stays out; a member a
// reader does not deliver leaves its target as it was. No value and the
// error text when the file cannot be read, a ticked block cannot be loaded
// or a ticked system cannot be fetched: then nothing is imported.
std::optional<LoadImportData> ReadHalvornImport(const QString& workCopy,
                                                HalvornGeneration generation,
                                                const LoadImportRequest& request, QString* error);

// Finds the file's generation again, reads the import and writes it into
// the open project (ImportIntoOpenProject). Not imported, with the message,
// when the file is of no generation this program reads or cannot be read.
LoadImportResult ImportFromHalvorn(const QString& workCopy, const LoadImportRequest& request);
