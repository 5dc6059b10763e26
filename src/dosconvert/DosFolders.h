#pragma once

#include <QString>

// Where the earlier DOS edition's files are looked for. The folder is kept in
// the per-user settings (section "Conversions", key "DOSTallixPath"); the
// price conversion writes it, the project conversion reads it.

// The stored folder, or defaultFolder when none is stored.
QString DosTallixPath(const QString& defaultFolder);
void SaveDosTallixPath(const QString& folder);

// The folder a DOS edition would have been installed in: "tallix" in the
// home folder (there are no drive letters here).
QString DefaultDosProjectFolder();

// The file of that name in the folder, the name matched without regard to
// case as the DOS edition's file names were; empty when there is none.
QString FindDosFile(const QString& folder, const QString& name);
