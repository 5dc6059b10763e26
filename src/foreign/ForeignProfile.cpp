/*
 * Parses INI-style text into an ordered list of sections, answers lookups from that list and maps
 * Windows paths through a drive table. The read step passes bounded bytes to the parse step, and
 * the string and path getters both go through the plain value lookup. The drive table is itself
 * filled from such a profile, so it has to be built before a path can be mapped with it.
 */
#include "foreign/ForeignProfile.h"

#include "settings/Globals.h"
#include "settings/IniFunctions.h"
#include "settings/ProfileSyntax.h"
#include "values/CodePage1252.h"

#include <QFile>

#include <set>

namespace {

constexpr qsizetype MaxValueLength = 255;

bool isDriveLetter(QChar c)
{
    return (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ||
           (c >= QLatin1Char('a') && c <= QLatin1Char('z'));
}

} // namespace

void WindowsPathMapping::setDrive(QChar letter, const QString& folder)
{
    if (!isDriveLetter(letter))
        return;
    QString normalised = folder.trimmed();
    // "/srv/c//" becomes "/srv/c", while "/" alone is kept because the loop stops at one
    // character.
    while (normalised.size() > 1 && normalised.endsWith(QLatin1Char('/')))
        normalised.chop(1);
    // An empty folder is stored as well and replaces an earlier one; driveFolder then reports the
    // drive as not mapped.
    m_drives[letter.toUpper().unicode()] = normalised;
}

std::optional<QString> WindowsPathMapping::driveFolder(QChar letter) const
{
    const auto found = m_drives.find(letter.toUpper().unicode());
    if (found == m_drives.end() || found->second.isEmpty())
        return std::nullopt;
    return found->second;
}

QString WindowsPathMapping::toLocalPath(const QString& windowsPath) const
{
    const QString path = windowsPath.trimmed();
    if (path.isEmpty() || path.startsWith(QLatin1String("\\\\")) ||
        path.startsWith(QLatin1String("//")))
        return QString();
    QString rest = path;
    QString folder;
    if (path.size() >= 2 && path.at(1) == QLatin1Char(':') && isDriveLetter(path.at(0))) {
        const std::optional<QString> mapped = driveFolder(path.at(0));
        if (!mapped)
            return QString();
        folder = *mapped;
        // A path without a separator after the colon is taken from the drive's folder too:
        // "C:a.hlv" with C at "/srv/c" gives "/srv/c/a.hlv".
        rest = path.mid(2);
    }
    rest.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // Empty only when the path had no drive letter, since driveFolder does not return an empty
    // folder.
    if (folder.isEmpty())
        return rest;
    while (rest.startsWith(QLatin1Char('/')))
        rest.remove(0, 1);
    // After setDrive's trimming only the root "/" still ends in a slash; a second one here would
    // give "//".
    if (folder.endsWith(QLatin1Char('/')))
        return folder + rest;
    return rest.isEmpty() ? folder + QLatin1Char('/') : folder + QLatin1Char('/') + rest;
}

WindowsPathMapping WindowsPathMapping::fromSettings()
{
    WindowsPathMapping mapping;
    const ForeignProfile winIni = ForeignProfile::read(WinIniFileName());
    for (char16_t letter = u'A'; letter <= u'Z'; ++letter) {
        const std::optional<QString> folder =
            winIni.value(QStringLiteral("Drives"), QString(QChar(letter)));
        if (folder)
            mapping.setDrive(QChar(letter), *folder);
    }
    return mapping;
}

ForeignProfile ForeignProfile::read(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened gives the same empty profile as an empty file, so callers
    // cannot tell the two apart.
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly))
        return ForeignProfile();
    return parse(file.read(MaxFileSize));
}

ForeignProfile ForeignProfile::parse(const QByteArray& bytes)
{
    ForeignProfile profile;
    // Points into m_sections, which may move its elements when it grows, so it is set anew after
    // each push_back. Null means that key lines are dropped: before the first section and under a
    // repeated one.
    Section* current = nullptr;
    std::set<QString> seen;
    const QString text = DecodeCp1252(bytes.left(MaxFileSize));
    for (QStringView view : QStringView(text).split(QLatin1Char('\n'))) {
        QString line = view.toString();
        // Splitting at the line feed leaves the carriage return of a CR LF ending on the line.
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (const std::optional<QString> name = ProfileSectionName(line)) {
            current = nullptr;
            // Keys under a later section of the same name are never read.
            if (seen.insert(name->toCaseFolded()).second) {
                profile.m_sections.push_back({*name, {}});
                current = &profile.m_sections.back();
            }
            continue;
        }
        if (!current)
            continue;
        // Repeated keys are all kept in file order; the first wins because value scans from the
        // front.
        if (const std::optional<QString> key = ProfileKeyName(line))
            current->entries.emplace_back(*key, ProfileLineValue(line));
    }
    return profile;
}

std::optional<QString> ForeignProfile::value(const QString& section, const QString& key) const
{
    for (const Section& candidate : m_sections) {
        if (!SameProfileName(candidate.name, section))
            continue;
        for (const auto& [name, value] : candidate.entries) {
            if (SameProfileName(name, key))
                return value;
        }
        // The first matching section settles the search, even when it lacks the key.
        return std::nullopt;
    }
    return std::nullopt;
}

QString ForeignProfile::string(const QString& section, const QString& key,
                               const QString& defaultValue) const
{
    // The cut covers the default too: one of 300 characters comes back with 255.
    return value(section, key).value_or(defaultValue).left(MaxValueLength);
}

QString ForeignProfile::path(const QString& section, const QString& key,
                             const WindowsPathMapping& mapping) const
{
    const std::optional<QString> stored = value(section, key);
    return stored ? mapping.toLocalPath(*stored) : QString();
}
