#pragma once

#include <QString>

#include <functional>
#include <vector>

#include <sys/stat.h>

// The system calls through which the program writes, publishes and removes
// its files. The program uses the system's own; a test puts another in place
// to record the calls in their order or to make one of them fail.
//
// Each call returns 0 on success, else the system's error number (ENOSPC,
// EACCES ...).
class FileSystem
{
public:
    virtual ~FileSystem() = default;

    // Creates or empties a file for writing; fd is its descriptor.
    virtual int create(const QString& path, int& fd);
    // Writes every byte or fails.
    virtual int write(int fd, const char* data, qint64 size);
    // Brings the file's data to the disk (fsync).
    virtual int sync(int fd);
    virtual int close(int fd);
    // The file's status (stat): its kind, size, times ...
    virtual int status(const QString& path, struct stat& info);
    // Brings the data of a file another library wrote (SQLite) to the disk.
    virtual int syncFile(const QString& path);
    // Moves from over to in one step; an existing to is replaced.
    virtual int rename(const QString& from, const QString& to);
    // As rename, but fails with EEXIST when to exists.
    virtual int renameNoReplace(const QString& from, const QString& to);
    virtual int remove(const QString& path);
    // Brings the folder's entries (names created, renamed or removed) to the
    // disk, so a power cut cannot take a finished rename or removal back.
    virtual int syncFolder(const QString& folder);
    // Brings everything written to the file system that holds path to the
    // disk, data and names of every file and folder (syncfs): one sync for
    // many files.
    virtual int syncAll(const QString& path);
};

// The file system in use.
FileSystem& Files();

// Puts a file system in place for the lifetime of the object (tests).
class ScopedFileSystem
{
public:
    explicit ScopedFileSystem(FileSystem& fileSystem);
    ~ScopedFileSystem();
    ScopedFileSystem(const ScopedFileSystem&) = delete;
    ScopedFileSystem& operator=(const ScopedFileSystem&) = delete;

private:
    FileSystem* m_previous;
};

// Whether a folder sync that failed with the error number counts as done:
// the folder cannot be opened (the user may write it but not list it) or its
// file system cannot sync a folder (EINVAL), as SQLite's own layer counts it.
bool FolderSyncCountsAsDone(int errorNumber);

// Brings the folder to the disk after one of its names changed (a file moved
// into it, a file removed from it); changedFile is the file the change is
// about. A failure that does not count as done comes after the change is
// made: the file holds it, so the caller goes on as with a change made, and
// the change is noted as one the disk has not confirmed.
void SyncFolderAfterChange(const QString& folder, const QString& changedFile);

// A change its file holds that could not be confirmed on the disk: a power
// cut could still take it back.
struct UnconfirmedChange
{
    QString path;
    int errorNumber = 0;
};

// Notes such a change (from any thread), for the windows to tell the user.
void NoteUnconfirmedChange(const QString& path, int errorNumber);
// The changes noted since the last call, oldest first, each file once.
std::vector<UnconfirmedChange> TakeUnconfirmedChanges();
// Runs on the noting thread after each change noted; the program's windows
// put theirs in place at the start.
void SetUnconfirmedChangeListener(std::function<void()> listener);

// The cause of a failed file operation in the user's words: "the disk is
// full", "permission denied", "the disk is read-only" ...
QString FileErrorText(int errorNumber);
