#pragma once

#include <QString>
#include <QStringList>

class ReplacementBatch;

// First-start seeding of the data root, as an installer would do it. What it
// writes goes into a batch that the caller commits: the files reach the disk
// together, at its end. A seeding that copied every file leaves a marker
// file in the data root; later starts find it and copy nothing, so a file
// the user moved or deleted (the price database above all) is never
// silently replaced by the shipped one.

struct SeedResult
{
    bool ok = true;
    QStringList copied; // paths relative to the data root, in copy order
    QString error;      // the first failure, when ok is false
};

// The marker's name inside the data root.
QString SeedingMarkerName();

// True when the data root holds the marker of a completed seeding.
bool DataRootSeeded(const QString& dataRoot);

// Copies every shipped file (folders included) that is missing from the data
// root into the batch and makes the "Projects" folder; when every copy could
// be written, the marker goes into the batch last. A file that exists is
// never touched. Each copy is written beside its target under a temporary
// name and takes its name at the commit, so no half-copied file is left
// behind. A copy that cannot be written is reported; the others go on.
SeedResult SeedDataRoot(const QString& dataRoot, const QString& shippedDirectory,
                        ReplacementBatch& batch);

// When WIN.INI records no common folder, records dataRoot + "Common" as
// "CommonDirectory" of the maker-wide section, as an installer would, through
// the batch. A recorded folder is left alone, also one that cannot be
// reached. Returns false when WIN.INI could not be written.
bool RecordCommonDirectoryWhenMissing(const QString& dataRoot, ReplacementBatch& batch);
