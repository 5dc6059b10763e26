#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

// Replacing one file by another without a moment in which the target is
// half written, and so that a replacement once reported survives a power
// cut. Every file of the program that replaces or publishes another (a
// project file, a working copy, a material database, a settings file, a
// document) goes through here, and through the file system of
// values/FileSystem.h.
//
// A replacement runs in this order: the new content is written in full under
// a temporary name beside the target and brought to the disk, moved over the
// target in one step, and then the folder is brought to the disk. Only then
// is it reported as done. Once the target holds the new content, a folder
// that cannot be brought to the disk no longer makes the replacement fail:
// see SyncFolderAfterChange (values/FileSystem.h).
//
// The target may be an SQLite database. Its rollback journal ("-journal"),
// write-ahead log ("-wal") and shared-memory index ("-shm") belong to the old
// content: a journal left by a write that was cut short would otherwise be
// played into the new file the next time it is opened. They are set aside
// with the old file and removed once the new file is in place.
//
// A target the user may not write (see IsReadOnlyFile) is never replaced.
// Error texts name the file and the cause: "Cannot write /p/Job.tlw: the
// disk is full."

// Copies source over target through CopyTemporaryFile(target). Returns false
// and sets the error text; target is then as it was.
bool ReplaceFileByCopy(const QString& source, const QString& target, QString* error = nullptr);

// Writes the bytes as the new content of target, as ReplaceFileByCopy does.
bool WriteFileReplacing(const QString& target, const QByteArray& bytes, QString* error = nullptr);

// The temporary file beside target in which its new content is built: a
// fixed, hidden name, so one left by an interrupted replacement is reused and
// goes with the next successful replacement of the same target. A target
// whose name is near the file system's limit gets a shorter one
// (FittingFileName), so the file and its SQLite journal can be made.
QString CopyTemporaryFile(const QString& target);

// Several files replaced together, for the price of two syncs however many
// they are: each new content is written in full under its temporary name
// without waiting for the disk; commit brings all of them to the disk with
// one sync of the file system, moves each over its target as
// ReplaceFileByCopy does, and brings the names to the disk with one more sync.
// So no target ever holds half a file, and a commit reported done survives a
// power cut. Targets are not touched before the commit; what is not
// committed is removed when the batch goes.
class ReplacementBatch
{
public:
    ReplacementBatch();
    ~ReplacementBatch();
    ReplacementBatch(const ReplacementBatch&) = delete;
    ReplacementBatch& operator=(const ReplacementBatch&) = delete;

    // The copy of source, or the bytes, as the new content of target. False
    // and the error text when it could not be written (target is read-only,
    // the disk is full ...); the batch goes on without it.
    bool addCopy(const QString& source, const QString& target, QString* error = nullptr);
    bool addContent(const QString& target, const QByteArray& bytes, QString* error = nullptr);

    // Moves every file into place. Returns false and the first error; every
    // file that could be moved into place is, and is on the disk (or noted
    // as unconfirmed, as SyncFolderAfterChange notes it).
    bool commit(QString* error = nullptr);

    // Tells this batch from every other of the process, also from one made
    // later in the same place.
    quint64 id() const { return m_id; }

private:
    struct Entry
    {
        QString building; // the temporary file holding the new content
        QString path;     // the file it replaces (a link's target)
        QString target;   // the name the caller gave
    };
    bool add(const QString& target, const QString& building);

    std::vector<Entry> m_entries;
    quint64 m_id;
};

// Writes a copy of source at destination (replacing any file there) and
// brings it to the disk; nothing is moved. For building a file under its
// temporary name. Returns false and sets the error text.
bool CopyFileData(const QString& source, const QString& destination, QString* error = nullptr);

// Moves the complete file over target (both in the same folder): its data is
// brought to the disk first, target's journal, log and index files go, and
// the folder is brought to the disk. Returns false and sets the error text;
// target and its companions are then as they were and the complete file is
// left where it was.
bool MoveFileOver(const QString& complete, const QString& target, QString* error = nullptr);

// Moves the complete file to target, which must not exist (a file of that
// name is never replaced), with the same order of data, move and folder.
// Returns false and sets the error text.
bool PublishNewFile(const QString& complete, const QString& target, QString* error = nullptr);

// Removes the file when it exists and brings its folder to the disk, so the
// removal cannot come back after a power cut. Returns false and sets the
// error text only when the file exists and could not be removed.
bool RemoveFile(const QString& path, QString* error = nullptr);

// True when the file exists and the user may not write it: its permissions
// say so, or the system refuses. A file without any write permission counts
// as read-only also for the administrator, who could write it.
bool IsReadOnlyFile(const QString& path);

// Clears what interrupted replacements left in the folder, touching only the
// names this program makes: temporary files are removed; an old file set
// aside is put back when its target is missing (the move of the new one never
// happened) and removed otherwise. Run at start-up, before anything is
// opened.
void RemoveReplacementLeftovers(const QString& folder);

// The suffixes of an SQLite database's companion files.
inline constexpr const char* SqliteCompanionSuffixes[] = {"-journal", "-wal", "-shm"};
