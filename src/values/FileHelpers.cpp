/*
 * Helpers that take paths apart, test and compare files, spot names that are not UTF-8, shorten
 * long names and read files. The path splitting is plain text work on "/" and does not touch the
 * disk; the tests ask QFileInfo. Name listing and file reading go to the system calls directly,
 * because they need the raw name bytes and control over how a file is opened. KillIfExists rests
 * on FileExists, and the check for unreadable names compares a path with what UnreadableFileNames
 * lists.
 */
#include "values/FileHelpers.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <algorithm>
#include <cerrno>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

QStringList UnreadableFileNames(const QString& folder)
{
    QStringList names;
    DIR* dir = ::opendir(QFile::encodeName(folder.isEmpty() ? QStringLiteral(".") : folder));
    if (!dir)
        return names;
    while (const dirent* entry = ::readdir(dir)) {
        const QByteArray bytes(entry->d_name);
        // Stateless: bytes of a letter left unfinished at the name's end
        // ("Caf\xE9") are no text either, not held back for more.
        QStringDecoder utf8(QStringDecoder::Utf8, QStringConverter::Flag::Stateless);
        QString name = utf8(bytes);
        if (utf8.hasError())
            names << name;
    }
    ::closedir(dir);
    return names;
}

QString UnreadablePathPart(const QString& path)
{
    const QChar notText(QChar::ReplacementCharacter);
    if (!path.contains(notText) || QFileInfo::exists(path))
        return QString();
    // The first name that holds what shows for bytes that are no text and
    // names nothing as Qt spells it.
    for (qsizetype at = path.indexOf(notText); at >= 0;) {
        // Without an earlier "/" lastIndexOf gives -1, so the name starts at 0.
        const qsizetype start = path.lastIndexOf(QLatin1Char('/'), at) + 1;
        qsizetype end = path.indexOf(QLatin1Char('/'), at);
        if (end < 0)
            end = path.size();
        const QString part = path.left(end);
        // A part that does exist really has U+FFFD in its name, so the search goes on behind it.
        if (!QFileInfo::exists(part)) {
            // The folder keeps its trailing "/", so an entry of the root is looked up in "/"; an
            // empty folder means the current one.
            const QString folder = start > 0 ? path.left(start) : QString();
            return UnreadableFileNames(folder).contains(path.mid(start, end - start)) ? part
                                                                                      : QString();
        }
        at = path.indexOf(notText, end);
    }
    return QString();
}

bool HasUnreadableFileName(const QString& path)
{
    return !UnreadablePathPart(path).isEmpty();
}

QString AddBackslash(const QString& path)
{
    if (path.endsWith(QLatin1Char('/')))
        return path;
    return path + QLatin1Char('/');
}

QString ParentPath(const QString& path)
{
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    // The "/" itself is dropped: "/home/x" gives "/home", but "/x" gives an empty text.
    return slash < 0 ? QString() : path.left(slash);
}

qint16 LastCharPosition(const QString& text, const QString& character)
{
    if (character.isEmpty())
        return 0;
    return static_cast<qint16>(text.lastIndexOf(character.at(0)) + 1);
}

qint16 CharsBeforeFirst(const QString& text, const QString& character)
{
    if (character.isEmpty())
        return 0;
    const qsizetype at = text.indexOf(character.at(0));
    // A result of 0 therefore also means a match at the very start.
    return static_cast<qint16>(at < 0 ? 0 : at);
}

QString ExtractFileName(const QString& path)
{
    return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}

QString ExtractBaseName(const QString& path)
{
    const QString name = ExtractFileName(path);
    const qsizetype dot = name.indexOf(QLatin1Char('.'));
    // Cut at the first dot, not the last: "a.tar.gz" gives "a".
    return dot < 0 ? name : name.left(dot);
}

bool FileExists(const QString& path)
{
    if (path.isEmpty() || ExtractFileName(path).isEmpty())
        return false;
    const QFileInfo info(path);
    return info.isFile() && !info.isHidden();
}

bool SameFile(const QString& a, const QString& b)
{
    if (a.isEmpty() || b.isEmpty())
        return false;
    const QFileInfo first(a);
    const QFileInfo second(b);
    // Comparing absolute paths first lets two spellings match even when the file does not exist.
    if (first.absoluteFilePath() == second.absoluteFilePath())
        return true;
    const QString canonical = first.canonicalFilePath();
    // The canonical path of a missing file is empty; without this test two different missing files
    // would count as the same.
    return !canonical.isEmpty() && canonical == second.canonicalFilePath();
}

bool DirExists(const QString& path)
{
    if (path.isEmpty())
        return false;
    QString s = path;
    // The length test keeps "/" itself from being cut to nothing.
    if (s.size() > 1 && s.endsWith(QLatin1Char('/'))) {
        s.chop(1);
        return QFileInfo(s).isDir();
    }
    return QFileInfo::exists(s);
}

bool KillIfExists(const QString& path)
{
    // A folder or hidden file fails FileExists, so it is left alone and the answer is still true.
    if (!FileExists(path))
        return true;
    return QFile::remove(path);
}

QString BlankIfEmpty(QString& text)
{
    if (text.isEmpty())
        return QStringLiteral(" ");
    if (text.at(0) == QChar(0)) {
        text = QStringLiteral(" ");
        return text;
    }
    return text;
}

QString DoubleAmpersands(const QString& text)
{
    QString doubled = text;
    doubled.replace(QLatin1Char('&'), QLatin1String("&&"));
    return doubled;
}

QString FittingFileName(const QString& name, int moreBytes)
{
    // SQLite names a database's companions by adding at most this many bytes.
    constexpr int companionBytes = 8; // "-journal"
    // With moreBytes at 4 this leaves 243 bytes; the mark takes 17 of them, so up to 226 bytes of
    // the name are kept.
    const int room = LongestFileNameBytes - companionBytes - moreBytes;
    const QByteArray bytes = QFile::encodeName(name);
    if (bytes.size() <= room)
        return name;
    const QString mark =
        QLatin1Char('~') +
        QString::fromLatin1(
            QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex().left(16));
    // Whole characters only, so the name stays one the user can read.
    QString kept;
    qsizetype keptBytes = 0;
    for (qsizetype at = 0; at < name.size();) {
        // A surrogate pair is taken as one step, since half a pair cannot be encoded as a
        // character.
        const qsizetype length = name.at(at).isHighSurrogate() && at + 1 < name.size() ? 2 : 1;
        const qsizetype characterBytes = QFile::encodeName(name.mid(at, length)).size();
        if (keptBytes + characterBytes + mark.size() > room)
            break;
        kept += name.mid(at, length);
        keptBytes += characterBytes;
        at += length;
    }
    return kept + mark;
}

std::optional<QByteArray> ReadRegularFile(const QString& path, qint64 maxBytes)
{
    // Opened without waiting: a FIFO opened to read would wait for a writer.
    const int fd =
        ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0)
        return std::nullopt;
    struct stat info
    {
    };
    // The open descriptor is checked rather than the path, so the file tested is the file read,
    // even if the name is replaced meanwhile.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return std::nullopt;
    }
    QByteArray bytes;
    // The reported size is just a hint for reserving, capped at 1 MiB; the loop decides how much
    // is read.
    bytes.reserve(
        qsizetype(std::clamp<qint64>(info.st_size, 0, std::min<qint64>(maxBytes, 1 << 20))));
    char buffer[16 * 1024];
    bool failed = false;
    // Stops at maxBytes or at the end of the file; a longer file is cut without any sign to the
    // caller.
    while (bytes.size() < maxBytes) {
        const ssize_t n = ::read(
            fd, buffer, size_t(std::min<qint64>(qint64(sizeof buffer), maxBytes - bytes.size())));
        // A signal interrupted the read before any data came, which is no failure, so it is tried
        // again.
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            // Zero is the end of the file; a negative count is an error, and what was read so far
            // is then discarded.
            failed = n < 0;
            break;
        }
        bytes.append(buffer, qsizetype(n));
    }
    ::close(fd);
    if (failed)
        return std::nullopt;
    return bytes;
}
