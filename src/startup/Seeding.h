#pragma once

#include <QString>
#include <QStringList>

// First-start seeding of the data root, as an installer would do it.

struct SeedResult
{
    bool ok = true;
    QStringList copied; // paths relative to the data root, in copy order
    QString error;      // the first failure, when ok is false
};

// Copies every shipped file (folders included) that is missing from the data
// root and makes the "Projects" folder. A file that exists is never touched.
// Each copy is written beside its target under a temporary name and renamed,
// so no half-copied file is left behind.
SeedResult SeedDataRoot(const QString& dataRoot, const QString& shippedDirectory);

// When WIN.INI records no common folder, records dataRoot + "Common" as
// "CommonDirectory" of the maker-wide section, as an installer would. A
// recorded folder is left alone, also one that cannot be reached. Returns
// false when WIN.INI could not be written.
bool RecordCommonDirectoryWhenMissing(const QString& dataRoot);
