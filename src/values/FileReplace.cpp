#include "values/FileReplace.h"

#include "values/FileHelpers.h"
#include "values/FileSystem.h"
#include "values/MessageText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <atomic>
#include <functional>
#include <optional>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// The old file, set aside while the new one takes its name together with its
// companions: hidden, and named after target so that a replacement cut short
// is found by the next one.
QString setAsideName(const QString& target)
{
    const QFileInfo info(target);
    return info.path() + QStringLiteral("/.") + info.fileName() + QStringLiteral(".replaced");
}

QString folderOf(const QString& path)
{
    return QFileInfo(path).path();
}

// Like QSaveFile, a link is followed: the file it names is replaced.
QString resolvedTarget(const QString& target)
{
    const QFileInfo info(target);
    return info.isSymLink() ? info.symLinkTarget() : target;
}

// A file, folder or link (even one whose target is gone) of that name: one
// look at the name itself, which replacing a file asks about many times.
bool exists(const QString& path)
{
    struct stat info;
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0;
}

bool fail(QString* error, const QString& text)
{
    if (error)
        *error = text;
    return false;
}

bool failWriting(QString* error, const QString& path, int errorNumber)
{
    return fail(
        error,
        QStringLiteral("Cannot write %1: %2.").arg(QuotedName(path), FileErrorText(errorNumber)));
}

bool refuseReadOnly(const QString& path, QString* error)
{
    if (!IsReadOnlyFile(path))
        return false;
    fail(error, QStringLiteral("Cannot write %1: the file is read-only.").arg(QuotedName(path)));
    return true;
}

// What interrupted replacements leave beside their target, by the names this
// program gives them (earlier versions included).
struct Leftover
{
    QString target; // the file name it belongs to
    bool setAside = false;
    QString companion; // "-journal" ... for an SQLite companion file
};

std::optional<Leftover> classifyLeftover(const QString& name)
{
    // Most names in a folder are the user's own files. A name none of the
    // patterns below can match is passed over without them (they are built
    // at their first use, which the start would wait for): a leftover's name
    // is hidden and holds ".part" or ".replaced", holds ".new", or ends in a
    // dot and six characters. The data root's own hidden files (the seeding
    // mark) are none.
    const bool hidden = name.startsWith(QLatin1Char('.')) &&
                        (name.contains(QLatin1String(".part")) ||
                         name.contains(QLatin1String(".replaced")));
    const bool copyName = name.contains(QLatin1String(".new"), Qt::CaseInsensitive);
    const bool savedSuffix = name.size() > 7 && name.at(name.size() - 7) == QLatin1Char('.');
    if (!hidden && !copyName && !savedSuffix)
        return std::nullopt;
    static const QRegularExpression building(
        QStringLiteral("^\\.(.+)\\.partial(-journal|-wal|-shm)?$"));
    static const QRegularExpression aside(
        QStringLiteral("^\\.(.+)\\.replaced(-journal|-wal|-shm)?$"));
    // A new price database is filled under a unique name. Earlier versions
    // built new databases under a unique name too, and a new project's
    // working copy under its name followed by ".new".
    static const QRegularExpression filling(
        QStringLiteral("^\\.(.+)\\.new-[0-9a-f]{32}(-journal|-wal|-shm)?$"));
    static const QRegularExpression unique(
        QStringLiteral("^\\.(.+?)(?:\\.new)?\\.[0-9a-f]{32}\\.part(-journal|-wal|-shm)?$"));
    static const QRegularExpression newCopy(
        QStringLiteral("^(.+\\.tmp)\\.new(-journal|-wal|-shm)?$"),
        QRegularExpression::CaseInsensitiveOption);
    // Earlier versions wrote the settings files through Qt's save file, which
    // adds six random letters and digits of mixed case.
    static const QRegularExpression savedFile(
        QStringLiteral("^(Tallix\\.ini|WIN\\.INI|toolbar\\.lyt)\\.([A-Za-z0-9]{6})$"),
        QRegularExpression::CaseInsensitiveOption);

    for (const QRegularExpression* pattern : {&building, &filling, &unique, &newCopy}) {
        const QRegularExpressionMatch match = pattern->match(name);
        if (match.hasMatch())
            return Leftover{match.captured(1), false, match.captured(2)};
    }
    if (const QRegularExpressionMatch match = aside.match(name); match.hasMatch())
        return Leftover{match.captured(1), true, match.captured(2)};
    if (const QRegularExpressionMatch match = savedFile.match(name); match.hasMatch()) {
        const QString random = match.captured(2);
        if (random != random.toLower() && random != random.toUpper())
            return Leftover{match.captured(1), false, {}};
    }
    return std::nullopt;
}

QStringList entriesOf(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

// Puts an old file set aside back under its name, with its companions, when
// the new file never took the name; removes it otherwise. True when a name
// in the folder changed.
bool settleSetAside(const QString& path)
{
    const QString aside = setAsideName(path);
    bool changed = false;
    const bool putBack = !exists(path) && exists(aside);
    if (putBack && Files().rename(aside, path) == 0)
        changed = true;
    else if (exists(aside))
        changed |= Files().remove(aside) == 0;
    for (const char* suffix : SqliteCompanionSuffixes) {
        const QString companion = aside + QLatin1String(suffix);
        if (!exists(companion))
            continue;
        if (putBack && !exists(path + QLatin1String(suffix)))
            changed |= Files().rename(companion, path + QLatin1String(suffix)) == 0;
        else
            changed |= Files().remove(companion) == 0;
    }
    return changed;
}

// Removes the leftovers of earlier replacements of the target; its set-aside
// old content only when the target is in place.
void removeLeftoversOf(const QString& path)
{
    const QString folder = folderOf(path);
    const QString name = QFileInfo(path).fileName();
    for (const QString& entry : entriesOf(folder)) {
        const std::optional<Leftover> leftover = classifyLeftover(entry);
        if (leftover && !leftover->setAside && leftover->target == name)
            Files().remove(folder + QLatin1Char('/') + entry);
    }
    settleSetAside(path);
}

// Brings the complete file to the disk and moves it over path, together with
// path's companions; the folder is brought to the disk last unless the caller
// does that for many files at once (folderSynced false).
bool publishOver(const QString& complete, const QString& path, const QString& target,
                 bool dataSynced, QString* error, bool syncFolder = true)
{
    if (refuseReadOnly(path, error))
        return false;
    // An old file left aside by a replacement cut short goes back first, so
    // it is never lost if this one fails too.
    settleSetAside(path);
    if (!dataSynced) {
        if (const int failed = Files().syncFile(complete))
            return failWriting(error, target, failed);
    }

    const QString aside = setAsideName(path);
    std::vector<QString> companions;
    for (const char* suffix : SqliteCompanionSuffixes) {
        if (exists(path + QLatin1String(suffix)))
            companions.emplace_back(QLatin1String(suffix));
    }
    if (companions.empty()) {
        if (const int failed = Files().rename(complete, path))
            return failWriting(error, target, failed);
    } else {
        // The old file goes aside first and its companions follow it, so at
        // no moment does a journal sit beside a file it does not belong to.
        // Should anything fail, everything is put back as it was.
        const bool hadTarget = exists(path);
        std::vector<QString> moved;
        auto putBack = [&](int failed) {
            for (const QString& suffix : moved)
                Files().rename(aside + suffix, path + suffix);
            if (hadTarget)
                Files().rename(aside, path);
            return failWriting(error, target, failed);
        };
        if (hadTarget) {
            if (const int failed = Files().rename(path, aside))
                return failWriting(error, target, failed);
        }
        for (const QString& suffix : companions) {
            if (const int failed = Files().rename(path + suffix, aside + suffix))
                return putBack(failed);
            moved.push_back(suffix);
        }
        if (const int failed = Files().rename(complete, path))
            return putBack(failed);
    }
    if (syncFolder)
        SyncFolderAfterChange(folderOf(path), target);
    removeLeftoversOf(path);
    return true;
}

// Creates the file, lets fill write its content, and brings it to the disk
// (unless the caller brings many files to the disk at once later). On
// failure the file is removed.
bool writeFile(const QString& path, const QString& shownName,
               const std::function<int(int fd, QString* error)>& fill, QString* error,
               bool syncData = true)
{
    int fd = -1;
    if (const int failed = Files().create(path, fd))
        return failWriting(error, shownName, failed);
    QString readError;
    int failed = fill(fd, &readError);
    if (!failed && syncData)
        failed = Files().sync(fd);
    const int closed = Files().close(fd);
    if (!failed)
        failed = closed;
    if (failed) {
        Files().remove(path);
        if (!readError.isEmpty())
            return fail(error, readError);
        return failWriting(error, shownName, failed);
    }
    return true;
}

// Writes source's content to fd; a read error is reported through readError
// (with -1 as the result).
int copyInto(QFile& source, int fd, QString* readError)
{
    char buffer[64 * 1024];
    for (;;) {
        const qint64 n = source.read(buffer, sizeof buffer);
        if (n < 0) {
            *readError = QStringLiteral("Cannot read %1: %2.")
                             .arg(QuotedName(source.fileName()), source.errorString());
            return -1;
        }
        if (n == 0)
            return 0;
        if (const int failed = Files().write(fd, buffer, n))
            return failed;
    }
}

bool openSource(QFile& in, QString* error)
{
    if (in.open(QIODevice::ReadOnly))
        return true;
    return fail(
        error,
        QStringLiteral("Cannot read %1: %2.").arg(QuotedName(in.fileName()), in.errorString()));
}

using Fill = std::function<int(int fd, QString* readError)>;

Fill copyOf(QFile& source)
{
    return [&source](int fd, QString* readError) { return copyInto(source, fd, readError); };
}

Fill bytesOf(const QByteArray& bytes)
{
    return
        [&bytes](int fd, QString*) { return Files().write(fd, bytes.constData(), bytes.size()); };
}

// Writes the new content of target under its temporary name, with the
// permissions of the file it replaces; returns the temporary file's path, or
// an empty text and the error.
QString buildReplacement(const QString& target, const Fill& fill, bool syncData, QString* error)
{
    const QString path = resolvedTarget(target);
    if (refuseReadOnly(path, error))
        return QString();
    const QString building = CopyTemporaryFile(path);
    if (!writeFile(building, target, fill, error, syncData))
        return QString();
    if (exists(path))
        QFile::setPermissions(building, QFileInfo(path).permissions());
    return building;
}

// Writes the new content of target through its temporary file and moves it
// into place.
bool replaceWith(const QString& target, const Fill& fill, QString* error)
{
    const QString building = buildReplacement(target, fill, true, error);
    if (building.isEmpty())
        return false;
    if (!publishOver(building, resolvedTarget(target), target, true, error)) {
        Files().remove(building);
        return false;
    }
    return true;
}

} // namespace

QString CopyTemporaryFile(const QString& target)
{
    // Hidden and named after target, so one left by a replacement cut short
    // is reused; a name the file system takes, SQLite's journal beside it
    // too, however long the target's name is. (An old file is set aside
    // under its whole name: only a target that has a journal beside it, and
    // so a shorter name, is ever set aside.)
    const QFileInfo info(resolvedTarget(target));
    constexpr int tagBytes = 9; // "." before, ".partial" after
    return info.path() + QStringLiteral("/.") + FittingFileName(info.fileName(), tagBytes) +
           QStringLiteral(".partial");
}

bool CopyFileData(const QString& source, const QString& destination, QString* error)
{
    QFile in(source);
    if (!openSource(in, error))
        return false;
    return writeFile(destination, destination, copyOf(in), error);
}

bool ReplaceFileByCopy(const QString& source, const QString& target, QString* error)
{
    QFile in(source);
    if (!openSource(in, error))
        return false;
    return replaceWith(target, copyOf(in), error);
}

bool WriteFileReplacing(const QString& target, const QByteArray& bytes, QString* error)
{
    return replaceWith(target, bytesOf(bytes), error);
}

ReplacementBatch::ReplacementBatch()
{
    static std::atomic<quint64> made{0};
    m_id = ++made;
}

ReplacementBatch::~ReplacementBatch()
{
    for (const Entry& entry : m_entries)
        Files().remove(entry.building);
}

bool ReplacementBatch::add(const QString& target, const QString& building)
{
    if (building.isEmpty())
        return false;
    // A second content for the same target was written over the first.
    const QString path = resolvedTarget(target);
    std::erase_if(m_entries, [&](const Entry& entry) { return entry.path == path; });
    m_entries.push_back({building, path, target});
    return true;
}

bool ReplacementBatch::addCopy(const QString& source, const QString& target, QString* error)
{
    QFile in(source);
    if (!openSource(in, error))
        return false;
    return add(target, buildReplacement(target, copyOf(in), false, error));
}

bool ReplacementBatch::addContent(const QString& target, const QByteArray& bytes, QString* error)
{
    return add(target, buildReplacement(target, bytesOf(bytes), false, error));
}

bool ReplacementBatch::commit(QString* error)
{
    const std::vector<Entry> entries = std::move(m_entries);
    m_entries.clear();
    if (entries.empty())
        return true;

    // One folder of each file system the files are on.
    QStringList fileSystems;
    {
        std::vector<dev_t> devices;
        for (const Entry& entry : entries) {
            struct stat info;
            const QString folder = folderOf(entry.path);
            if (::stat(QFile::encodeName(folder).constData(), &info) != 0 ||
                std::find(devices.begin(), devices.end(), info.st_dev) != devices.end())
                continue;
            devices.push_back(info.st_dev);
            fileSystems << folder;
        }
    }
    // The error of the first file system that could not be synced; 0 when all were.
    auto syncAll = [&]() {
        for (const QString& folder : fileSystems) {
            if (const int failed = Files().syncAll(folder))
                return failed;
        }
        return 0;
    };

    // Every content reaches the disk before any of them takes its name.
    if (const int failed = syncAll()) {
        for (const Entry& entry : entries)
            Files().remove(entry.building);
        return failWriting(error, entries.front().target, failed);
    }
    QString firstError;
    QStringList moved;
    for (const Entry& entry : entries) {
        QString why;
        if (publishOver(entry.building, entry.path, entry.target, true, &why, false)) {
            moved << entry.target;
            continue;
        }
        Files().remove(entry.building);
        if (firstError.isEmpty())
            firstError = why;
    }
    // The files are in place: a failure now leaves them there, unconfirmed.
    if (!moved.isEmpty()) {
        if (const int failed = syncAll(); !FolderSyncCountsAsDone(failed)) {
            for (const QString& target : moved)
                NoteUnconfirmedChange(target, failed);
        }
    }
    if (!firstError.isEmpty())
        return fail(error, firstError);
    return true;
}

bool MoveFileOver(const QString& complete, const QString& target, QString* error)
{
    return publishOver(complete, resolvedTarget(target), target, false, error);
}

bool PublishNewFile(const QString& complete, const QString& target, QString* error)
{
    if (const int failed = Files().syncFile(complete))
        return failWriting(error, target, failed);
    if (const int failed = Files().renameNoReplace(complete, target))
        return failWriting(error, target, failed);
    SyncFolderAfterChange(folderOf(target), target);
    return true;
}

bool RemoveFile(const QString& path, QString* error)
{
    if (!exists(path))
        return true;
    if (const int failed = Files().remove(path))
        return fail(
            error,
            QStringLiteral("Cannot delete %1: %2.").arg(QuotedName(path), FileErrorText(failed)));
    SyncFolderAfterChange(folderOf(path), path);
    return true;
}

bool IsReadOnlyFile(const QString& path)
{
    struct stat info;
    const QByteArray native = QFile::encodeName(path);
    if (::stat(native.constData(), &info) != 0)
        return false;
    return (info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 ||
           ::access(native.constData(), W_OK) != 0;
}

void RemoveReplacementLeftovers(const QString& folder)
{
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return;
    const QString base = QDir(folder).absolutePath() + QLatin1Char('/');
    bool changed = false;
    for (const QString& entry : entriesOf(base)) {
        const std::optional<Leftover> leftover = classifyLeftover(entry);
        if (!leftover || !exists(base + entry))
            continue;
        if (leftover->setAside)
            changed |= settleSetAside(base + leftover->target);
        else
            changed |= Files().remove(base + entry) == 0;
    }
    if (changed)
        Files().syncFolder(base);
}
