#include "mainwindow/RecentFiles.h"

#include "settings/INIFileHandler.h"
#include "settings/OptionsSettings.h"
#include "mainwindow/CommandTable.h"
#include "values/FileHelpers.h"
#include "values/MessageText.h"

#include <optional>

namespace {
const QString kRecentSection = QStringLiteral("RecentFiles");

QString fileKey(int index)
{
    return QStringLiteral("File") + QString::number(index);
}

// The path cut in its middle, within path[0, end): its start and its end
// kept around "..." so that the text after it, path[end...], stays whole;
// `kept` characters of the cut part kept in all. A letter written in two
// halves is kept whole or left out whole.
QString cutInTheMiddle(const QString& path, qsizetype end, qsizetype kept)
{
    qsizetype head = kept / 2;
    qsizetype tailAt = end - (kept - head);
    if (head > 0 && path.at(head - 1).isHighSurrogate())
        --head;
    if (tailAt < end && path.at(tailAt).isLowSurrogate())
        ++tailAt;
    return path.left(head) + QStringLiteral("...") + path.mid(tailAt);
}

// The path with as much of its middle as fits left out: the most characters
// of path[0, end) kept for which `fits` holds; nothing when not even "..."
// and the end fit.
std::optional<QString> cutToFit(const QString& path, qsizetype end,
                                const std::function<bool(const QString&)>& fits)
{
    if (!fits(cutInTheMiddle(path, end, 0)))
        return std::nullopt;
    qsizetype fitting = 0;
    qsizetype tooMany = end;
    while (tooMany - fitting > 1) {
        const qsizetype kept = (fitting + tooMany) / 2;
        if (fits(cutInTheMiddle(path, end, kept)))
            fitting = kept;
        else
            tooMany = kept;
    }
    return cutInTheMiddle(path, end, fitting);
}

// The path as the menu shows it where `fits` says what it has room for: the
// whole path when it fits; else the file name whole and the start and end of
// its folder around "..."; else, for a name too long for the room itself,
// the start and the end of the whole path.
QString shortenedPath(const QString& path, const std::function<bool(const QString&)>& fits)
{
    if (!fits || fits(path))
        return path;
    const qsizetype slashAt = path.lastIndexOf(QLatin1Char('/'));
    if (slashAt > 0) {
        if (const std::optional<QString> cut = cutToFit(path, slashAt, fits))
            return *cut;
    }
    return cutToFit(path, path.size(), fits).value_or(QStringLiteral("..."));
}

QString caption(int index, const QString& path)
{
    return QStringLiteral("&") + QString::number(index + 1) + QStringLiteral(": ") +
           DoubleAmpersands(QuotedName(path));
}
} // namespace

void RecentFiles::Build()
{
    int count = ReadNumberOfPreviousProjects(m_ini);
    count = qBound(0, count, CommandTable::MaxRecentFiles);
    m_entries.clear();
    for (int i = 0; i < count; ++i)
        m_entries << m_ini.MyGetAppProfileString(kRecentSection, fileKey(i), QString());
}

void RecentFiles::Add(const QString& fileName)
{
    const QString name = fileName.trimmed();
    // A path the settings file would give back cut names another file or
    // none, and would never equal the path it was cut from.
    if (name.size() > ProfileValueWidth)
        return;
    for (const QString& existing : std::as_const(m_entries)) {
        if (existing.trimmed().compare(name, Qt::CaseInsensitive) == 0)
            return;
    }
    for (int i = count() - 1; i >= 1; --i)
        m_ini.MyWriteAppProfileString(kRecentSection, fileKey(i), m_entries.at(i - 1).trimmed());
    m_ini.MyWriteAppProfileString(kRecentSection, fileKey(0), name);
    Build();
}

QString RecentFiles::entry(int index) const
{
    return index >= 0 && index < count() ? m_entries.at(index) : QString();
}

std::vector<RecentFiles::MenuEntry>
RecentFiles::menuEntries(const std::function<bool(const QString&)>& fits) const
{
    std::vector<MenuEntry> menu(CommandTable::MaxRecentFiles);
    for (int i = 0; i < count(); ++i) {
        const QString path = m_entries.at(i).trimmed();
        if (path.isEmpty())
            continue;
        menu[i].visible = true;
        // The number is the access key; the path is shown as it is, quoted
        // as every message quotes a name, its middle left out as far as the
        // menu needs; the status bar shows it whole.
        std::function<bool(const QString&)> captionFits;
        if (fits)
            captionFits = [&](const QString& shown) { return fits(caption(i, shown)); };
        menu[i].caption = caption(i, shortenedPath(path, captionFits));
        menu[i].statusTip = QuotedName(path);
    }
    return menu;
}

void RecentFiles::WriteLastOpened(const QString& projectFileName)
{
    const bool isProject =
        projectFileName.right(4).compare(QStringLiteral(".tlw"), Qt::CaseInsensitive) == 0;
    m_ini.MyWriteAppProfileString(kRecentSection, QStringLiteral("LastOpened"),
                                  isProject ? projectFileName : QString());
}

QString RecentFiles::LastOpened(const QString& defaultValue) const
{
    return m_ini.MyGetAppProfileString(kRecentSection, QStringLiteral("LastOpened"), defaultValue);
}
