#pragma once

#include <sqlite3.h>

#include <string>

// The "raw SQLite" side of a benchmark: a connection opened through SQLite's
// own "unix" file layer by name, so it bypasses the program's durable layer,
// which registers itself as SQLite's default for the whole process. It makes
// itself the syncs the program promises: a rollback journal deleted at each
// commit (journal_mode DELETE), every commit waiting for the disk, and the
// folder brought to the disk after the journal's removal (synchronous EXTRA:
// SQLite's unix layer syncs the folder after deleting the journal, which is
// what the durable layer adds to SQLite's FULL).
class RawSqlite
{
public:
    // flags: SQLITE_OPEN_READONLY, or SQLITE_OPEN_READWRITE (optionally with
    // SQLITE_OPEN_CREATE). A read-only connection sets no pragmas.
    RawSqlite(const std::string& path, int flags);
    ~RawSqlite();
    RawSqlite(const RawSqlite&) = delete;
    RawSqlite& operator=(const RawSqlite&) = delete;

    bool ok() const { return m_db != nullptr; }
    sqlite3* db() const { return m_db; }

    // Runs statements without results; false on the first failure.
    bool exec(const char* sql) const;

    // The name of the file layer the main database goes through ("unix"),
    // as SQLite reports it for the open file.
    std::string vfsName() const;

    static constexpr const char* VfsName = "unix";

private:
    sqlite3* m_db = nullptr;
};

// What a program written straight against the system does to put a new
// database in an old one's place with the promises the program makes: the old
// file copied to a backup (written to a temporary name, synced, renamed, its
// folder synced), then the new file synced and renamed over the old one, and
// the folder synced. False when a step failed.
bool RawCopyDurably(const std::string& source, const std::string& target);
bool RawMoveOverDurably(const std::string& complete, const std::string& target);
