#include "settings/INIFileHandler.h"

#include "settings/Globals.h"
#include "settings/ProfileSyntax.h"
#include "values/FileReplace.h"
#include "values/Values.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringConverter>
#include <QStringList>

#include <cmath>
#include <limits>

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
bool writeIniText(const QString& fileName, const IniText& ini, ReplacementBatch* batch)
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

std::optional<QString> readValue(const QString& fileName, const QString& section,
                                 const QString& entry)
{
    const IniText ini = readIniText(fileName);
    const qsizetype line = findKey(ini.lines, findSection(ini.lines, section), entry);
    if (line < 0)
        return std::nullopt;
    return ProfileLineValue(ini.lines.at(line));
}

} // namespace

bool INIFileHandler::MyDeleteAppProfileItem(const QString& section, const QString& entry)
{
    IniText ini = readIniText(m_fileName);
    const qsizetype line = findKey(ini.lines, findSection(ini.lines, section), entry);
    if (line < 0)
        return true;
    ini.lines.removeAt(line);
    return writeIniText(m_fileName, ini, nullptr);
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
    IniText ini = readIniText(m_fileName);
    for (const auto& entry : entries)
        setKey(ini.lines, section, entry.first, entry.second);
    return writeIniText(m_fileName, ini, batch);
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
