#include "RawSqlite.h"

#include <fcntl.h>
#include <unistd.h>

RawSqlite::RawSqlite(const std::string& path, int flags)
{
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, flags, VfsName) != SQLITE_OK) {
        // SQLite usually hands back a handle even when opening fails, and it must still be closed.
        // m_db stays null.
        sqlite3_close(db);
        return;
    }
    m_db = db;
    if ((flags & SQLITE_OPEN_READWRITE) &&
        !exec("PRAGMA journal_mode = DELETE; PRAGMA synchronous = EXTRA")) {
        sqlite3_close(m_db);
        m_db = nullptr;
    }
}

RawSqlite::~RawSqlite()
{
    sqlite3_close(m_db);
}

bool RawSqlite::exec(const char* sql) const
{
    return m_db && sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

std::string RawSqlite::vfsName() const
{
    sqlite3_vfs* vfs = nullptr;
    if (!m_db || sqlite3_file_control(m_db, "main", SQLITE_FCNTL_VFS_POINTER, &vfs) != SQLITE_OK ||
        !vfs || !vfs->zName)
        return {};
    return vfs->zName;
}

namespace {

bool syncFolderOf(const std::string& path)
{
    const std::string::size_type slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash);
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const bool ok = fd >= 0 && ::fsync(fd) == 0;
    if (fd >= 0)
        ::close(fd);
    return ok;
}

bool syncFile(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    const bool ok = fd >= 0 && ::fsync(fd) == 0;
    if (fd >= 0)
        ::close(fd);
    return ok;
}

} // namespace

bool RawCopyDurably(const std::string& source, const std::string& target)
{
    const std::string building = target + ".part";
    const int in = ::open(source.c_str(), O_RDONLY | O_CLOEXEC);
    const int out = ::open(building.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    bool ok = in >= 0 && out >= 0;
    char buffer[1 << 16];
    while (ok) {
        const ssize_t got = ::read(in, buffer, sizeof buffer);
        if (got <= 0) {
            ok = got == 0;
            break;
        }
        // A short write counts as a failure.
        ok = ::write(out, buffer, std::size_t(got)) == got;
    }
    ok = ok && ::fsync(out) == 0;
    if (in >= 0)
        ::close(in);
    // Closing comes first in the expression, so the descriptor is released even after an earlier
    // failure.
    if (out >= 0)
        ok = ::close(out) == 0 && ok;
    // Until this rename the target keeps its old content, since the copy grows under the ".part"
    // name.
    ok = ok && ::rename(building.c_str(), target.c_str()) == 0;
    return ok && syncFolderOf(target);
}

bool RawMoveOverDurably(const std::string& complete, const std::string& target)
{
    // Syncing before the rename keeps the target's name from pointing at data not yet on the disk.
    return syncFile(complete) && ::rename(complete.c_str(), target.c_str()) == 0 &&
           syncFolderOf(target);
}
