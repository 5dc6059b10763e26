#include "settings/INIFileHandler.h"

#include "settings/Globals.h"
#include "settings/ProfileSyntax.h"
#include "values/FileHelpers.h"
#include "values/FileReplace.h"
#include "values/FileSystem.h"
#include "values/Values.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <QStringConverter>
#include <QStringList>

#include <cmath>
#include <ctime>
#include <limits>
#include <memory>

#include <sys/stat.h>

namespace {

constexpr qsizetype MaxValueLength = INIFileHandler::KeptValueLength;

// One initialisation file as lines, with what is needed to write it back the
// way it was: its line ends and its encoding.
struct IniText
{
    QStringList lines;
    bool crlf = false;
    bool latin1 = false;
};

// The lines of an initialisation file's bytes.
IniText parseIniText(const QByteArray& bytes)
{
    IniText ini;
    // Our own files are UTF-8; files written by other programs may be in the
    // Windows code page, read here as Latin-1.
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8.decode(bytes);
    if (utf8.hasError()) {
        text = QString::fromLatin1(bytes);
        ini.latin1 = true;
    }
    ini.crlf = text.contains(QLatin1String("\r\n"));
    ini.lines = text.split(QLatin1Char('\n'));
    for (QString& line : ini.lines) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    }
    if (!ini.lines.isEmpty() && ini.lines.constLast().isEmpty())
        ini.lines.removeLast();
    return ini;
}

// Replaces the file by the lines, at once or, with a batch, at its commit.
// written: set to the new content.
bool writeIniText(const QString& fileName, const IniText& ini, ReplacementBatch* batch,
                  QByteArray& written)
{
    if (fileName.isEmpty())
        return false;
    QDir().mkpath(QFileInfo(fileName).absolutePath());
    const QString newline = ini.crlf ? QStringLiteral("\r\n") : QStringLiteral("\n");
    QString text;
    for (const QString& line : ini.lines)
        text += line + newline;

    bool fitsLatin1 = ini.latin1;
    if (fitsLatin1) {
        for (const QChar c : text) {
            if (c.unicode() > 0xFF) {
                fitsLatin1 = false;
                break;
            }
        }
    }
    written = fitsLatin1 ? text.toLatin1() : text.toUtf8();
    return batch ? batch->addContent(fileName, written) : WriteFileReplacing(fileName, written);
}

// Where a section sits: its header line and the line after its last line
// (the next header or the end of the file). Only the first section of a name
// counts.
struct SectionRange
{
    qsizetype header = -1;
    qsizetype end = -1;
};

SectionRange findSection(const QStringList& lines, const QString& section)
{
    SectionRange range;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const std::optional<QString> name = ProfileSectionName(lines.at(i));
        if (!name)
            continue;
        if (range.header >= 0) {
            range.end = i;
            return range;
        }
        if (SameProfileName(*name, section))
            range.header = i;
    }
    if (range.header >= 0)
        range.end = lines.size();
    return range;
}

qsizetype findKey(const QStringList& lines, const SectionRange& range, const QString& entry)
{
    if (range.header < 0)
        return -1;
    for (qsizetype i = range.header + 1; i < range.end; ++i) {
        const std::optional<QString> key = ProfileKeyName(lines.at(i));
        if (key && SameProfileName(*key, entry))
            return i;
    }
    return -1;
}

bool isAcceptableName(const QString& name)
{
    if (name.trimmed().isEmpty())
        return false;
    for (const QChar c : name) {
        if (c == QLatin1Char('=') || c == QLatin1Char('[') || c == QLatin1Char(']') ||
            c == QLatin1Char('\r') || c == QLatin1Char('\n'))
            return false;
    }
    return true;
}

QString oneLine(const QString& value)
{
    QString text = value;
    text.replace(QLatin1String("\r\n"), QLatin1String(" "));
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return text;
}

// ---------------------------------------------------------------- kept files
//
// Each file is read and parsed once and kept in memory with an index of its
// keys and its bytes; a read is a lookup. Whether the file on disk is still
// the one kept is told by its stamp (device, inode, size, change and
// modification times), taken with one stat() and no open. A file replaced
// through WriteFileReplacing gets a new inode; one changed in place a new
// size or change time, which every change sets, even one that puts the
// modification time back.
//
// A time cannot tell two changes within one tick of the file system's clock
// apart, and that tick may be a whole second or two (FAT, older ext3, some
// network shares: WIN.INI is shared with the maker's other programs, and the
// data root may live on any of them). So the stamp is trusted only once the
// file was read, or written, a tick after its change time; until then each
// use reads the file again and compares its bytes with those kept (as
// version control tools treat a "racily clean" file). A change time in whole
// seconds is never trusted: it is often a file server's, whose clock may lag
// this machine's by seconds, so no time read here tells that its tick is
// over. What a batch writes is kept as written.

struct FileStamp
{
    bool exists = false;
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    qint64 modified = 0; // nanoseconds since the epoch
    qint64 changed = 0;

    bool operator==(const FileStamp&) const = default;
};

qint64 nanoseconds(const timespec& time)
{
    return qint64(time.tv_sec) * 1000000000 + time.tv_nsec;
}

FileStamp stampOf(const QString& fileName)
{
    FileStamp stamp;
    struct stat status
    {
    };
    if (Files().status(fileName, status) != 0)
        return stamp;
    stamp.exists = true;
    stamp.device = status.st_dev;
    stamp.inode = status.st_ino;
    stamp.size = status.st_size;
    stamp.modified = nanoseconds(status.st_mtim);
    stamp.changed = nanoseconds(status.st_ctim);
    return stamp;
}

qint64 wallClockNanoseconds()
{
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return nanoseconds(now);
}

// Whether a change after `now` is sure to give the file another stamp. A
// change time with a fraction of a second shows a clock that ticks in
// milliseconds at most (the system's own, or 10 ms on FAT), well inside
// 100 ms. One in whole seconds may come from a clock of one or two seconds
// that lags this machine's: its file is compared at each use.
bool settled(const FileStamp& stamp, qint64 now)
{
    if (!stamp.exists)
        return true;
    constexpr qint64 Second = 1'000'000'000;
    if (stamp.changed % Second == 0)
        return false;
    return stamp.changed + Second / 10 <= now;
}

// The folded form in which names are compared regardless of case.
QString foldedName(const QString& name)
{
    return name.trimmed().toCaseFolded();
}

struct KeptFile
{
    IniText ini;
    QByteArray bytes; // as read or written
    FileStamp stamp;
    // Whether a later change of the file is sure to change its stamp; set
    // under keptFilesMutex(), which guards it.
    mutable bool trusted = false;
    // Folded section name -> folded key name -> line; only the first section
    // of a name and the first key of a name in it count.
    QHash<QString, QHash<QString, qsizetype>> keys;

    void index()
    {
        keys.clear();
        QHash<QString, qsizetype>* current = nullptr;
        for (qsizetype i = 0; i < ini.lines.size(); ++i) {
            const QString& line = ini.lines.at(i);
            if (const std::optional<QString> name = ProfileSectionName(line)) {
                const QString folded = foldedName(*name);
                current = keys.contains(folded) ? nullptr : &keys[folded];
                continue;
            }
            if (!current)
                continue;
            if (const std::optional<QString> key = ProfileKeyName(line)) {
                const QString folded = foldedName(*key);
                if (!current->contains(folded))
                    current->insert(folded, i);
            }
        }
    }

    std::optional<QString> value(const QString& section, const QString& entry) const
    {
        const auto found = keys.constFind(foldedName(section));
        if (found == keys.cend())
            return std::nullopt;
        const auto line = found->constFind(foldedName(entry));
        if (line == found->cend())
            return std::nullopt;
        return ProfileLineValue(ini.lines.at(*line));
    }
};

std::shared_ptr<KeptFile> keptContent(const IniText& ini, const QByteArray& bytes)
{
    auto kept = std::make_shared<KeptFile>();
    kept->ini = ini;
    kept->bytes = bytes;
    kept->index();
    return kept;
}

QMutex& keptFilesMutex()
{
    static QMutex mutex;
    return mutex;
}

QHash<QString, std::shared_ptr<const KeptFile>>& keptFiles()
{
    static QHash<QString, std::shared_ptr<const KeptFile>> files;
    return files;
}

// Content written through a replacement batch, waiting for its commit: what
// the file will hold, the stamp of the file it replaces and the batch.
struct PendingFile
{
    std::shared_ptr<KeptFile> content;
    FileStamp replaced;
    quint64 batch = 0;
};

QHash<QString, PendingFile>& pendingFiles()
{
    static QHash<QString, PendingFile> files;
    return files;
}

// The file as kept, read again when its stamp tells it changed or cannot
// tell. The caller holds keptFilesMutex().
std::shared_ptr<const KeptFile> keptFileLocked(const QString& fileName)
{
    if (fileName.isEmpty()) {
        static const auto empty = std::make_shared<const KeptFile>();
        return empty;
    }
    const FileStamp before = stampOf(fileName);
    auto& files = keptFiles();
    auto& pending = pendingFiles();
    if (const auto waiting = pending.find(fileName); waiting != pending.end()) {
        // A batch's commit moves a new file into place: another file of the
        // size written is the content written (and compared once more while
        // its stamp is not settled).
        const bool moved = !waiting->replaced.exists || before.inode != waiting->replaced.inode ||
                           before.device != waiting->replaced.device;
        if (before.exists && moved && before.size == waiting->content->bytes.size()) {
            const std::shared_ptr<KeptFile> kept = waiting->content;
            kept->stamp = before;
            kept->trusted = settled(before, wallClockNanoseconds());
            pending.erase(waiting);
            files.insert(fileName, kept);
            return kept;
        }
        if (!(before == waiting->replaced))
            pending.erase(waiting);
    }
    const auto found = files.constFind(fileName);
    const bool sameStamp = found != files.cend() && (*found)->stamp == before;
    if (sameStamp && (*found)->trusted)
        return *found;

    const qint64 readAt = wallClockNanoseconds();
    const QByteArray bytes = ReadRegularFile(fileName).value_or(QByteArray());
    // Unchanged from the stat before to the end of the read.
    const bool steady = stampOf(fileName) == before;
    if (sameStamp && steady && bytes == (*found)->bytes) {
        (*found)->trusted = settled(before, readAt);
        return *found;
    }
    auto kept = keptContent(parseIniText(bytes), bytes);
    kept->stamp = before;
    kept->trusted = steady && settled(before, readAt);
    files.insert(fileName, kept);
    return kept;
}

std::shared_ptr<const KeptFile> keptFile(const QString& fileName)
{
    const QMutexLocker lock(&keptFilesMutex());
    return keptFileLocked(fileName);
}

// The lines a write to the file starts from: what the batch already holds
// for it, else the file as kept. The caller holds keptFilesMutex().
IniText linesToWriteLocked(const QString& fileName, const ReplacementBatch* batch)
{
    if (batch) {
        const auto waiting = pendingFiles().constFind(fileName);
        if (waiting != pendingFiles().cend() && waiting->batch == batch->id())
            return waiting->content->ini;
    }
    return keptFileLocked(fileName)->ini;
}

// Writes the lines as the file's new content and keeps them; with a batch
// the file changes at its commit, so what is kept stays until then and the
// lines wait to be kept once the file is seen replaced. The caller holds
// keptFilesMutex().
bool replaceKeptLocked(const QString& fileName, const IniText& ini, ReplacementBatch* batch)
{
    const auto waiting = pendingFiles().constFind(fileName);
    const FileStamp replaced =
        batch && waiting != pendingFiles().cend() && waiting->batch == batch->id()
            ? waiting->replaced
            : stampOf(fileName);
    QByteArray bytes;
    if (!writeIniText(fileName, ini, batch, bytes))
        return false;
    if (batch) {
        pendingFiles().insert(fileName, {keptContent(ini, bytes), replaced, batch->id()});
        return true;
    }
    pendingFiles().remove(fileName);
    auto kept = keptContent(ini, bytes);
    kept->stamp = stampOf(fileName);
    kept->trusted = settled(kept->stamp, wallClockNanoseconds());
    keptFiles().insert(fileName, kept);
    return true;
}

std::optional<QString> readValue(const QString& fileName, const QString& section,
                                 const QString& entry)
{
    return keptFile(fileName)->value(section, entry);
}

} // namespace

bool INIFileHandler::MyDeleteAppProfileItem(const QString& section, const QString& entry)
{
    const QMutexLocker lock(&keptFilesMutex());
    IniText ini = keptFileLocked(m_fileName)->ini;
    const qsizetype line = findKey(ini.lines, findSection(ini.lines, section), entry);
    if (line < 0)
        return true;
    ini.lines.removeAt(line);
    return replaceKeptLocked(m_fileName, ini, nullptr);
}

bool INIFileHandler::MyGetAppProfileBoolean(const QString& section, const QString& entry,
                                            bool defaultValue) const
{
    const std::optional<QString> value = readValue(m_fileName, section, entry);
    if (!value)
        return defaultValue;
    const QString text = value->left(MaxValueLength).trimmed();
    if (text.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
        return true;
    const double number = Val(text);
    return number != 0.0;
}

qint16 INIFileHandler::MyGetAppProfileInteger(const QString& section, const QString& entry,
                                              qint16 defaultValue) const
{
    const std::optional<QString> value = readValue(m_fileName, section, entry);
    if (!value)
        return defaultValue;
    return RoundToInt16(Val(value->left(MaxValueLength))).value_or(defaultValue);
}

qint32 INIFileHandler::MyGetAppProfileLong(const QString& section, const QString& entry,
                                           qint32 defaultValue) const
{
    const std::optional<QString> value = readValue(m_fileName, section, entry);
    if (!value)
        return defaultValue;
    return RoundToInt32(Val(value->left(MaxValueLength))).value_or(defaultValue);
}

double INIFileHandler::MyGetAppProfileSingle(const QString& section, const QString& entry,
                                             Money defaultValue) const
{
    const std::optional<QString> value = readValue(m_fileName, section, entry);
    if (!value)
        return defaultValue;
    const double number = Val(value->left(MaxValueLength));
    if (!std::isfinite(number) || std::fabs(number) > std::numeric_limits<float>::max())
        return defaultValue;
    return number;
}

QString INIFileHandler::MyGetAppProfileString(const QString& section, const QString& entry,
                                              const QString& defaultValue) const
{
    return readValue(m_fileName, section, entry).value_or(defaultValue).left(MaxValueLength);
}

bool INIFileHandler::MyWriteAppProfileBoolean(const QString& section, const QString& entry,
                                              bool value)
{
    return MyWriteAppProfileString(section, entry,
                                   value ? QStringLiteral("1 'True") : QStringLiteral("0 'False"));
}

namespace {

// Sets one key in the lines of a file: replaced in place, added at the end of
// its section, or added with a new section at the end of the file.
void setKey(QStringList& lines, const QString& section, const QString& entry, const QString& value)
{
    const QString text = oneLine(value);
    const SectionRange range = findSection(lines, section);
    const qsizetype line = findKey(lines, range, entry);
    if (line >= 0) {
        const QString& old = lines.at(line);
        lines[line] = old.left(old.indexOf(QLatin1Char('='))).trimmed() + QLatin1Char('=') + text;
    } else if (range.header >= 0) {
        // A new key goes after the section's last non-blank line, so the blank
        // line that parts it from the next section stays where it is.
        qsizetype at = range.end;
        while (at > range.header + 1 && lines.at(at - 1).trimmed().isEmpty())
            --at;
        lines.insert(at, entry.trimmed() + QLatin1Char('=') + text);
    } else {
        if (!lines.isEmpty() && !lines.constLast().trimmed().isEmpty())
            lines.append(QString());
        lines.append(QLatin1Char('[') + section.trimmed() + QLatin1Char(']'));
        lines.append(entry.trimmed() + QLatin1Char('=') + text);
    }
}

} // namespace

bool INIFileHandler::MyWriteAppProfileString(const QString& section, const QString& entry,
                                             const QString& value)
{
    return MyWriteAppProfileStrings(section, {{entry, value}});
}

bool INIFileHandler::MyWriteAppProfileStrings(const QString& section,
                                              const QList<QPair<QString, QString>>& entries,
                                              ReplacementBatch* batch)
{
    if (!isAcceptableName(section))
        return false;
    for (const auto& entry : entries) {
        if (!isAcceptableName(entry.first))
            return false;
    }
    const QMutexLocker lock(&keptFilesMutex());
    IniText ini = linesToWriteLocked(m_fileName, batch);
    for (const auto& entry : entries)
        setKey(ini.lines, section, entry.first, entry.second);
    return replaceKeptLocked(m_fileName, ini, batch);
}

std::optional<QString> INIFileHandler::MyGetAppProfileValue(const QString& section,
                                                            const QString& entry) const
{
    const std::optional<QString> value = readValue(m_fileName, section, entry);
    if (!value)
        return std::nullopt;
    return value->left(MaxValueLength);
}

INIFileHandler& gvIniFileHandler()
{
    static INIFileHandler handler;
    // The shared handler always serves the settings file start-up named, also
    // when the data root changes after its first use.
    if (!gvIniFileName.isEmpty() && handler.appProfileFileName() != gvIniFileName)
        handler.setAppProfileFileName(gvIniFileName);
    return handler;
}
