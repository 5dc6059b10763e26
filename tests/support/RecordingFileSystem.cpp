/*
 * Logs file operations while passing them on to the FileSystem base class, and works out from that
 * log what a power cut would undo. Calls other than syncs go through record(), which logs first
 * and then asks failureFor() whether to fail; syncs go through recordSync(), which logs last.
 * SQLite's own syncs arrive by another path: a VFS registered as the default replaces the sync
 * method of the files it opens and hands syncs of named files to syncOpenFile(). The questions
 * about durability and messages only read m_calls, so their answers depend on its order.
 */
#include "RecordingFileSystem.h"

#include "platform/MessageService.h"

#include <QDir>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>

#include <sqlite3.h>

#include <cerrno>
#include <map>

namespace {

QString folderOf(const QString& path)
{
    return QDir::cleanPath(QFileInfo(path).absolutePath());
}

QString nameOf(const QString& path)
{
    // Cleaning drops a trailing slash, which would leave fileName() empty: "/a/Projects/" gives
    // "Projects".
    return QFileInfo(QDir::cleanPath(path)).fileName();
}

} // namespace

void RecordingFileSystem::failOn(const QString& op, const QString& pathEnd, int errorNumber,
                                 bool always, int skip)
{
    m_failures.push_back({op, pathEnd, errorNumber, always, skip});
}

int RecordingFileSystem::record(const QString& op, const QString& path, const QString& to)
{
    const MessageScript* script = MessageScript::active();
    m_calls.push_back({op, path, to, script ? script->shown().size() : 0});
    // Runs between the logging and the failure lookup, so the hook finds this call in calls(), and
    // a rule it adds with failOn() can still apply to it.
    if (beforeEachCall)
        beforeEachCall();
    return failureFor(op, path);
}

// The first matching rule decides, even while it is still skipping. With skip 2 and always false,
// two matching calls return 0, the third returns the error and drops the rule. With always true
// the rule stays, so the third and every later match fail.
int RecordingFileSystem::failureFor(const QString& op, const QString& path)
{
    for (auto it = m_failures.begin(); it != m_failures.end(); ++it) {
        if (it->op == op && QDir::cleanPath(path).endsWith(it->pathEnd)) {
            if (it->skip > 0) {
                --it->skip;
                return 0;
            }
            // Copied out first, because the erase below destroys the rule it is read from.
            const int errorNumber = it->errorNumber;
            if (!it->always)
                m_failures.erase(it);
            return errorNumber;
        }
    }
    return 0;
}

int RecordingFileSystem::recordSync(const QString& op, const QString& path,
                                    const std::function<int()>& real)
{
    // A failure asked for here returns before real runs, so the sync neither happens nor enters
    // the log.
    if (const int failed = failureFor(op, path))
        return failed;
    if (const int failed = real())
        return failed;
    const MessageScript* script = MessageScript::active();
    m_calls.push_back({op, path, QString(), script ? script->shown().size() : 0});
    if (beforeEachCall)
        beforeEachCall();
    return 0;
}

QStringList RecordingFileSystem::log() const
{
    QStringList lines;
    for (const Call& call : m_calls) {
        QString line = call.op + QLatin1Char(' ') + nameOf(call.path);
        if (!call.to.isEmpty())
            line += QStringLiteral(" > ") + nameOf(call.to);
        lines << line;
    }
    return lines;
}

QStringList RecordingFileSystem::notDurable(size_t count) const
{
    QStringList problems;
    // Replays the log: unsynced holds files written since their last sync, folderChanges the name
    // changes in each folder since that folder's last sync. Whatever is left in folderChanges at
    // the end is reported; data left in unsynced is reported only if a rename meets it.
    std::set<QString> unsynced;
    std::map<QString, QStringList> folderChanges;
    for (size_t i = 0; i < count && i < m_calls.size(); ++i) {
        const Call& call = m_calls[i];
        const QString path = QDir::cleanPath(call.path);
        if (call.op == QLatin1String("write")) {
            unsynced.insert(path);
        } else if (call.op == QLatin1String("sync") || call.op == QLatin1String("sync file")) {
            unsynced.erase(path);
        } else if (call.op.startsWith(QLatin1String("rename"))) {
            // The prefix test lets "rename new" in as well. The data was written under the old
            // name, so that is the one looked up; once reported, a later sync of the new name does
            // not take the problem back.
            const QString to = QDir::cleanPath(call.to);
            if (unsynced.erase(path) > 0)
                problems << QStringLiteral("%1 took its name before its data reached the disk")
                                .arg(nameOf(to));
            folderChanges[folderOf(to)]
                << QStringLiteral("rename %1 > %2").arg(nameOf(path), nameOf(to));
        } else if (call.op == QLatin1String("remove")) {
            // Temporary files of the program's own may come back; the start
            // clears them.
            if (!nameOf(path).startsWith(QLatin1Char('.')))
                folderChanges[folderOf(path)] << QStringLiteral("remove %1").arg(nameOf(path));
        } else if (call.op == QLatin1String("sync folder")) {
            // The keys come from folderOf() and are absolute, so a folder sync clears its entry
            // when it was called with the absolute path.
            folderChanges.erase(path);
        } else if (call.op == QLatin1String("sync all")) {
            // The tests' files are all on one file system.
            unsynced.clear();
            folderChanges.clear();
        }
    }
    for (const auto& [folder, changes] : folderChanges) {
        for (const QString& change : changes)
            problems << QStringLiteral("%1 in %2 is not on the disk").arg(change, folder);
    }
    return problems;
}

// Walks the log as a small state machine in which each step counts only after the one before it.
// With calls 0 sync database, 1 remove journal, 2 sync folder, the result is 3, which can go
// straight to notDurable(). A new database sync while in Removed goes back to Synced, so the
// folder sync must follow a fresh journal removal.
size_t RecordingFileSystem::durableCommitEnd(const QString& databasePath) const
{
    const QString database = QDir::cleanPath(QFileInfo(databasePath).absoluteFilePath());
    const QString journal = database + QStringLiteral("-journal");
    enum
    {
        Start,
        Synced,
        Removed
    } state = Start;
    size_t end = 0;
    for (size_t i = 0; i < m_calls.size(); ++i) {
        const Call& call = m_calls[i];
        const QString path = QDir::cleanPath(QFileInfo(call.path).absoluteFilePath());
        if (call.op == QLatin1String("sync") && path == database)
            state = Synced;
        else if (call.op == QLatin1String("remove") && path == journal && state == Synced)
            state = Removed;
        else if (call.op == QLatin1String("sync folder") && state == Removed &&
                 QDir::cleanPath(call.path) == folderOf(database)) {
            end = i + 1;
            state = Start;
        }
    }
    return end;
}

size_t RecordingFileSystem::callsBeforeMessage(size_t messageIndex) const
{
    size_t count = 0;
    for (const Call& call : m_calls) {
        // A call made before message n saw at most n boxes. With messagesShown of 0, 0, 1, 1, 2,
        // index 0 gives 2 and index 1 gives 4.
        if (call.messagesShown <= messageIndex)
            ++count;
    }
    return count;
}

int RecordingFileSystem::create(const QString& path, int& fd)
{
    fd = -1;
    if (const int failed = record(QStringLiteral("create"), path))
        return failed;
    const int failed = FileSystem::create(path, fd);
    // write(), sync() and close() get only the descriptor; this entry gives them the path to log
    // and to match failure rules against.
    if (!failed)
        m_open[fd] = path;
    return failed;
}

int RecordingFileSystem::write(int fd, const char* data, qint64 size)
{
    if (const int failed = record(QStringLiteral("write"), m_open[fd]))
        return failed;
    return FileSystem::write(fd, data, size);
}

int RecordingFileSystem::sync(int fd)
{
    return recordSync(QStringLiteral("sync"), m_open[fd], [&] { return FileSystem::sync(fd); });
}

int RecordingFileSystem::close(int fd)
{
    const QString path = m_open[fd];
    // Forgotten before the real close, since the system may hand the same number out again
    // afterwards.
    m_open.erase(fd);
    if (const int failed = record(QStringLiteral("close"), path)) {
        // The descriptor is released even when the close is made to fail, so the test process does
        // not leak it.
        FileSystem::close(fd);
        return failed;
    }
    return FileSystem::close(fd);
}

int RecordingFileSystem::syncFile(const QString& path)
{
    return recordSync(QStringLiteral("sync file"), path,
                      [&] { return FileSystem::syncFile(path); });
}

int RecordingFileSystem::syncOpenFile(const QString& path, const std::function<int()>& sync)
{
    return recordSync(QStringLiteral("sync"), path, sync);
}

int RecordingFileSystem::rename(const QString& from, const QString& to)
{
    if (const int failed = record(QStringLiteral("rename"), from, to))
        return failed;
    return FileSystem::rename(from, to);
}

int RecordingFileSystem::renameNoReplace(const QString& from, const QString& to)
{
    if (const int failed = record(QStringLiteral("rename new"), from, to))
        return failed;
    return FileSystem::renameNoReplace(from, to);
}

int RecordingFileSystem::remove(const QString& path)
{
    if (const int failed = record(QStringLiteral("remove"), path))
        return failed;
    return FileSystem::remove(path);
}

int RecordingFileSystem::syncFolder(const QString& folder)
{
    return recordSync(QStringLiteral("sync folder"), folder,
                      [&] { return FileSystem::syncFolder(folder); });
}

int RecordingFileSystem::syncAll(const QString& path)
{
    return recordSync(QStringLiteral("sync all"), path, [&] { return FileSystem::syncAll(path); });
}

// ------------------------------------------------------ beneath SQLite

namespace {

sqlite3_vfs* systemVfs = nullptr;
sqlite3_vfs recordingVfs;

// What follows the system layer's file in ours: the name and the methods
// SQLite's layer gave it.
struct SyncedFile
{
    const char* name; // null for SQLite's nameless temporary files
    const sqlite3_io_methods* methods;
};

// Rounds the system layer's file size up so that the SyncedFile behind it is aligned: with an
// alignment of 8, a size of 121 becomes 128. Needs systemVfs to be set.
int systemFileSize()
{
    const int alignment = int(alignof(SyncedFile));
    return (systemVfs->szOsFile + alignment - 1) / alignment * alignment;
}

SyncedFile* syncedFileOf(sqlite3_file* file)
{
    return reinterpret_cast<SyncedFile*>(reinterpret_cast<char*>(file) + systemFileSize());
}

int recordedSync(sqlite3_file* file, int flags)
{
    const SyncedFile* synced = syncedFileOf(file);
    int code = SQLITE_OK;
    auto sync = [&] {
        // Goes through the saved table; file->pMethods now leads back to recordedSync() and would
        // recurse.
        code = synced->methods->xSync(file, flags);
        return code == SQLITE_OK ? 0 : EIO;
    };
    auto* recording = dynamic_cast<RecordingFileSystem*>(&Files());
    if (!synced->name || !recording)
        return synced->methods->xSync(file, flags);
    const int failed = recording->syncOpenFile(QString::fromUtf8(synced->name), sync);
    // A real failure keeps SQLite's own detailed code. If code is still SQLITE_OK but failed is
    // set, the sync was made to fail without being run, and SQLite is told so with an fsync error.
    if (code != SQLITE_OK)
        return code;
    return failed ? SQLITE_IOERR_FSYNC : SQLITE_OK;
}

// The system layer's methods with the recorded sync, one table for each of
// its tables.
const sqlite3_io_methods* recordingMethods(const sqlite3_io_methods* methods)
{
    static QMutex mutex;
    // Files keep pointers into this map for as long as they are open; std::map never moves its
    // entries when others are added. The lock covers files opened on several threads.
    static std::map<const sqlite3_io_methods*, sqlite3_io_methods> tables;
    const QMutexLocker lock(&mutex);
    auto [table, added] = tables.try_emplace(methods, *methods);
    if (added)
        table->second.xSync = recordedSync;
    return &table->second;
}

int recordingOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags)
{
    const int code = systemVfs->xOpen(systemVfs, name, file, flags, outFlags);
    // Tested instead of code: SQLite calls xClose whenever pMethods is set, even after a failed
    // open. The name may be kept as a bare pointer because SQLite holds it unchanged until xClose.
    if (file->pMethods) {
        *syncedFileOf(file) = {name, file->pMethods};
        file->pMethods = recordingMethods(file->pMethods);
    }
    return code;
}

} // namespace

void InstallSqliteSyncRecording()
{
    // A second run would find the recording layer as the default and wrap it around itself.
    if (systemVfs)
        return;
    systemVfs = sqlite3_vfs_find(nullptr);
    // The copy keeps the system layer's other methods and its pAppData; only opening differs. It
    // must precede the changes below, and systemVfs must be set before systemFileSize() is called.
    recordingVfs = *systemVfs;
    recordingVfs.zName = "tallix-test-recording";
    recordingVfs.pNext = nullptr;
    // SQLite allocates this many bytes for each file, which makes room for the SyncedFile at the
    // end.
    recordingVfs.szOsFile = systemFileSize() + int(sizeof(SyncedFile));
    recordingVfs.xOpen = recordingOpen;
    sqlite3_vfs_register(&recordingVfs, 1);
}
