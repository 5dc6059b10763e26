/*
 * Stands between SQLite and the platform's file system by way of SQLite's VFS interface.
 * UseDurableDatabaseFiles copies the default VFS, substitutes its own open and delete, wraps the
 * remaining calls and registers the copy as the new default. A file opened through it is a pair in
 * one block of memory: our method table in front and the system layer's file behind, to which the
 * methods forward. The wrappers share systemVfs, which therefore has to be set before the layer is
 * registered.
 */
#include "db/DurableFiles.h"

#include "values/FileSystem.h"

#include <QDir>
#include <QFileInfo>
#include <QString>

#include <sqlite3.h>

#include <mutex>

namespace {

// The VFS that was the default before ours. It is written once, ahead of the registration, and
// only read afterwards.
sqlite3_vfs* systemVfs = nullptr;

// An SQLite file: our methods first, the system layer's file right after.
struct DurableFile
{
    // Has to stay the first member: SQLite knows the file only as a sqlite3_file*, and realOf
    // casts that pointer back to DurableFile.
    sqlite3_file base;
    // Points into the same block, just behind this struct. SQLite owns the block, so nothing here
    // frees it.
    sqlite3_file* real;
};

sqlite3_file* realOf(sqlite3_file* file)
{
    return reinterpret_cast<DurableFile*>(file)->real;
}

int fileClose(sqlite3_file* file)
{
    sqlite3_file* real = realOf(file);
    // A real file without methods was never opened, so there is nothing to close.
    const int code = real->pMethods ? real->pMethods->xClose(real) : SQLITE_OK;
    // A null method table is how SQLite recognises a file that is no longer open.
    file->pMethods = nullptr;
    return code;
}

// Every other method is the system layer's own.
const sqlite3_io_methods durableMethods = {
    3,
    fileClose,
    [](sqlite3_file* f, void* data, int amount, sqlite3_int64 offset) {
        return realOf(f)->pMethods->xRead(realOf(f), data, amount, offset);
    },
    [](sqlite3_file* f, const void* data, int amount, sqlite3_int64 offset) {
        return realOf(f)->pMethods->xWrite(realOf(f), data, amount, offset);
    },
    [](sqlite3_file* f, sqlite3_int64 size) {
        return realOf(f)->pMethods->xTruncate(realOf(f), size);
    },
    [](sqlite3_file* f, int flags) { return realOf(f)->pMethods->xSync(realOf(f), flags); },
    [](sqlite3_file* f, sqlite3_int64* size) {
        return realOf(f)->pMethods->xFileSize(realOf(f), size);
    },
    [](sqlite3_file* f, int lock) { return realOf(f)->pMethods->xLock(realOf(f), lock); },
    [](sqlite3_file* f, int lock) { return realOf(f)->pMethods->xUnlock(realOf(f), lock); },
    [](sqlite3_file* f, int* reserved) {
        return realOf(f)->pMethods->xCheckReservedLock(realOf(f), reserved);
    },
    [](sqlite3_file* f, int op, void* arg) {
        return realOf(f)->pMethods->xFileControl(realOf(f), op, arg);
    },
    [](sqlite3_file* f) { return realOf(f)->pMethods->xSectorSize(realOf(f)); },
    [](sqlite3_file* f) { return realOf(f)->pMethods->xDeviceCharacteristics(realOf(f)); },
    [](sqlite3_file* f, int page, int size, int extend, void volatile** map) {
        sqlite3_file* r = realOf(f);
        // The table announces version 3 whatever the real file supports, so SQLite may call the
        // shared memory and fetch methods on an older file. Each of them checks the real version
        // first, since an older method table ends before these entries.
        return r->pMethods->iVersion >= 2 ? r->pMethods->xShmMap(r, page, size, extend, map)
                                          : SQLITE_IOERR;
    },
    [](sqlite3_file* f, int offset, int n, int flags) {
        sqlite3_file* r = realOf(f);
        return r->pMethods->iVersion >= 2 ? r->pMethods->xShmLock(r, offset, n, flags)
                                          : SQLITE_IOERR;
    },
    [](sqlite3_file* f) {
        sqlite3_file* r = realOf(f);
        if (r->pMethods->iVersion >= 2)
            r->pMethods->xShmBarrier(r);
    },
    [](sqlite3_file* f, int deleteFlag) {
        sqlite3_file* r = realOf(f);
        return r->pMethods->iVersion >= 2 ? r->pMethods->xShmUnmap(r, deleteFlag) : SQLITE_OK;
    },
    [](sqlite3_file* f, sqlite3_int64 offset, int amount, void** pages) {
        sqlite3_file* r = realOf(f);
        if (r->pMethods->iVersion >= 3)
            return r->pMethods->xFetch(r, offset, amount, pages);
        *pages = nullptr;
        // OK with a null page means that no mapping is available, and SQLite then reads the page
        // through xRead.
        return SQLITE_OK;
    },
    [](sqlite3_file* f, sqlite3_int64 offset, void* page) {
        sqlite3_file* r = realOf(f);
        return r->pMethods->iVersion >= 3 ? r->pMethods->xUnfetch(r, offset, page) : SQLITE_OK;
    },
};

// Opens the system layer's file in the space behind our struct, which exists because szOsFile was
// enlarged at registration.
int vfsOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags)
{
    auto* f = reinterpret_cast<DurableFile*>(file);
    f->real = reinterpret_cast<sqlite3_file*>(f + 1);
    // Cleared beforehand so that a failed open that sets no methods can be told from one that did.
    f->real->pMethods = nullptr;
    const int code = systemVfs->xOpen(systemVfs, name, f->real, flags, outFlags);
    // SQLite calls xClose whenever the methods are set, even after a failed open. Ours are
    // therefore set exactly when the real file has some, so that fileClose reaches it.
    f->base.pMethods = f->real->pMethods ? &durableMethods : nullptr;
    return code;
}

// A journal removed at the end of a commit (or any file SQLite removes): the
// removal is brought to the disk with the folder before SQLite goes on. The
// commit is made once the journal is gone, whatever the folder's sync says:
// a failure there is noted against the database, and SQLite goes on as
// with a commit made, so the program shows what the file holds.
int vfsDelete(sqlite3_vfs*, const char* name, int)
{
    const QString path = QString::fromUtf8(name);
    // A file that was already gone gets its own code, so SQLite can tell it from a removal that
    // failed. In both cases the folder is not synced.
    if (const int failed = Files().remove(path))
        return failed == ENOENT ? SQLITE_IOERR_DELETE_NOENT : SQLITE_IOERR_DELETE;
    // The sync is reported against the database and not its journal: "a.db-journal" loses 8
    // characters and becomes "a.db". A name with neither suffix stays as it is.
    QString changed = path;
    for (const char* suffix : {"-journal", "-wal"}) {
        if (changed.endsWith(QLatin1String(suffix))) {
            changed.chop(int(qstrlen(suffix)));
            break;
        }
    }
    SyncFolderAfterChange(QDir::cleanPath(QFileInfo(path).absolutePath()), changed);
    return SQLITE_OK;
}

// SQLite keeps the address of a registered VFS, so this object must last as long as the process.
sqlite3_vfs durableVfs;

} // namespace

void UseDurableDatabaseFiles()
{
    static std::once_flag once;
    std::call_once(once, []() {
        // Must run before the registration below, or the lookup would return our own layer and
        // each wrapper would call itself.
        systemVfs = sqlite3_vfs_find(nullptr);
        if (!systemVfs)
            return;
        // The copy brings along the version, the path length limit and any method not replaced
        // below.
        durableVfs = *systemVfs;
        // SQLite allocates this many bytes per open file. If DurableFile takes 16 and the system
        // layer asks for 120, each file gets 136.
        durableVfs.szOsFile = int(sizeof(DurableFile)) + systemVfs->szOsFile;
        durableVfs.zName = "tallix-durable";
        // The copied link belongs to the system layer's place in SQLite's list; registering sets a
        // new one.
        durableVfs.pNext = nullptr;
        durableVfs.xOpen = vfsOpen;
        durableVfs.xDelete = vfsDelete;
        // Everything else is the system layer's, called with its own object.
        durableVfs.xAccess = [](sqlite3_vfs*, const char* name, int flags, int* result) {
            return systemVfs->xAccess(systemVfs, name, flags, result);
        };
        durableVfs.xFullPathname = [](sqlite3_vfs*, const char* name, int size, char* out) {
            return systemVfs->xFullPathname(systemVfs, name, size, out);
        };
        durableVfs.xDlOpen = [](sqlite3_vfs*, const char* name) {
            return systemVfs->xDlOpen(systemVfs, name);
        };
        durableVfs.xDlError = [](sqlite3_vfs*, int size, char* out) {
            systemVfs->xDlError(systemVfs, size, out);
        };
        durableVfs.xDlSym = [](sqlite3_vfs*, void* handle, const char* symbol) {
            return systemVfs->xDlSym(systemVfs, handle, symbol);
        };
        durableVfs.xDlClose = [](sqlite3_vfs*, void* handle) {
            systemVfs->xDlClose(systemVfs, handle);
        };
        durableVfs.xRandomness = [](sqlite3_vfs*, int size, char* out) {
            return systemVfs->xRandomness(systemVfs, size, out);
        };
        durableVfs.xSleep = [](sqlite3_vfs*, int micros) {
            return systemVfs->xSleep(systemVfs, micros);
        };
        durableVfs.xCurrentTime = [](sqlite3_vfs*, double* now) {
            return systemVfs->xCurrentTime(systemVfs, now);
        };
        durableVfs.xGetLastError = [](sqlite3_vfs*, int size, char* out) {
            return systemVfs->xGetLastError(systemVfs, size, out);
        };
        // When the system layer lacks this method the wrapper is not installed, and SQLite falls
        // back on xCurrentTime.
        if (systemVfs->iVersion >= 2 && systemVfs->xCurrentTimeInt64)
            durableVfs.xCurrentTimeInt64 = [](sqlite3_vfs*, sqlite3_int64* now) {
                return systemVfs->xCurrentTimeInt64(systemVfs, now);
            };
        if (systemVfs->iVersion >= 3) {
            durableVfs.xSetSystemCall = [](sqlite3_vfs*, const char* name,
                                           sqlite3_syscall_ptr call) {
                return systemVfs->xSetSystemCall(systemVfs, name, call);
            };
            durableVfs.xGetSystemCall = [](sqlite3_vfs*, const char* name) {
                return systemVfs->xGetSystemCall(systemVfs, name);
            };
            durableVfs.xNextSystemCall = [](sqlite3_vfs*, const char* name) {
                return systemVfs->xNextSystemCall(systemVfs, name);
            };
        }
        // The 1 makes this the default, so connections opened without naming a VFS go through it.
        sqlite3_vfs_register(&durableVfs, 1);
    });
}
