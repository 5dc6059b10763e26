#include "settings/INIFileHandler.h"

#include "settings/Globals.h"
#include "settings/ProfileSyntax.h"
#include "values/FileReplace.h"
#include "values/Values.h"

#include <QDir>
#include <QFile>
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

constexpr qsizetype MaxValueLength = 255;

// One initialisation file as lines, with what is needed to write it back the
// way it was: its line ends and its encoding.
struct IniText
{
    QStringList lines;
    bool crlf = false;
    bool latin1 = false;
};

IniText readIniText(const QString& fileName)
{
    IniText ini;
    QFile file(fileName);
    if (fileName.isEmpty() || !file.open(QIODevice::ReadOnly))
        return ini;
    const QByteArray bytes = file.readAll();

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
// size: set to the size of the new content.
bool writeIniText(const QString& fileName, const IniText& ini, ReplacementBatch* batch,
                  qint64* size = nullptr)
{
    if (fileName.isEmpty())
        return false;
    QDir().mkpath(QFileInfo(fileName).absolutePath());
    const QString newline = ini.crlf ? QStringLiteral("\r\n") : QStringLiteral("\n");
    QString text;
    for (const QString& line : ini.lines)
        text += line + newline;

    QByteArray bytes;
    bool fitsLatin1 = ini.latin1;
    if (fitsLatin1) {
        for (const QChar c : text) {
            if (c.unicode() > 0xFF) {
                fitsLatin1 = false;
                break;
            }
        }
    }
    bytes = fitsLatin1 ? text.toLatin1() : text.toUtf8();
    if (size)
        *size = bytes.size();

    return batch ? batch->addContent(fileName, bytes) : WriteFileReplacing(fileName, bytes);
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
// keys; a read is a lookup. Whether the file on disk is still the one kept is
// told by its stamp (device, inode, size, change and modification times),
// taken with one stat() and no open. A file replaced through
// WriteFileReplacing gets a new inode; one rewritten in place a new size or
// time. A time alone cannot tell two writes within one tick of the file
// system's clock apart, so a file read while its modification time was that
// recent is read again at its next use, until it has been read when it was
// old enough (as version control tools treat a "racily clean" file). What
// this program writes is kept as written.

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
    struct stat status {};
    if (::stat(QFile::encodeName(fileName).constData(), &status) != 0)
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
    timespec now {};
    clock_gettime(CLOCK_REALTIME, &now);
    return nanoseconds(now);
}

// More than one tick of any file system's clock.
constexpr qint64 RacyMarginNanoseconds = 100'000'000;

// The folded form in which names are compared regardless of case.
QString foldedName(const QString& name)
{
    return name.trimmed().toCaseFolded();
}

struct KeptFile
{
    IniText ini;
    FileStamp stamp;
    // Whether a later change of the file is sure to change its stamp.
    bool trusted = false;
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
// the file will hold, the stamp of the file it replaces and its size.
struct PendingFile
{
    std::shared_ptr<KeptFile> content;
    FileStamp replaced;
    qint64 size = 0;
};

QHash<QString, PendingFile>& pendingFiles()
{
    static QHash<QString, PendingFile> files;
    return files;
}

// The file as kept, read again when its stamp tells it changed. The caller
// holds keptFilesMutex().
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
        // size written is the content written.
        const bool moved = !waiting->replaced.exists || before.inode != waiting->replaced.inode ||
                           before.device != waiting->replaced.device;
        if (before.exists && moved && before.size == waiting->size) {
            const std::shared_ptr<KeptFile> kept = waiting->content;
            kept->stamp = before;
            kept->trusted = true;
            pending.erase(waiting);
            files.insert(fileName, kept);
            return kept;
        }
        if (!(before == waiting->replaced))
            pending.erase(waiting);
    }
    if (const auto found = files.constFind(fileName);
        found != files.cend() && (*found)->trusted && (*found)->stamp == before)
        return *found;

    const qint64 readAt = wallClockNanoseconds();
    auto kept = std::make_shared<KeptFile>();
    kept->ini = readIniText(fileName);
    kept->stamp = stampOf(fileName);
    kept->trusted = kept->stamp == before &&
                    (!before.exists || before.modified < readAt - RacyMarginNanoseconds);
    kept->index();
    files.insert(fileName, kept);
    return kept;
}

std::shared_ptr<const KeptFile> keptFile(const QString& fileName)
{
    const QMutexLocker lock(&keptFilesMutex());
    return keptFileLocked(fileName);
}

// Writes the lines as the file's new content and keeps them; with a batch
// the file changes at its commit, so what is kept stays until then and the
// lines wait to be kept once the file is seen replaced. The caller holds
// keptFilesMutex().
bool replaceKeptLocked(const QString& fileName, const IniText& ini, ReplacementBatch* batch)
{
    const FileStamp replaced = stampOf(fileName);
    qint64 size = 0;
    if (!writeIniText(fileName, ini, batch, &size))
        return false;
    if (batch) {
        auto content = std::make_shared<KeptFile>();
        content->ini = ini;
        content->index();
        pendingFiles().insert(fileName, {content, replaced, size});
        return true;
    }
    pendingFiles().remove(fileName);
    auto kept = std::make_shared<KeptFile>();
    kept->ini = ini;
    kept->stamp = stampOf(fileName);
    kept->trusted = kept->stamp.exists;
    kept->index();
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
    IniText ini = keptFileLocked(m_fileName)->ini;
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
