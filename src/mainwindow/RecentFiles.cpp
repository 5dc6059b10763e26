#include "mainwindow/RecentFiles.h"

#include "settings/INIFileHandler.h"
#include "settings/OptionsSettings.h"
#include "mainwindow/CommandTable.h"
#include "values/FileHelpers.h"
#include "values/MessageText.h"

namespace {
const QString kRecentSection = QStringLiteral("RecentFiles");

QString fileKey(int index)
{
    return QStringLiteral("File") + QString::number(index);
}

// The most characters a recent file's path takes in the File menu.
constexpr qsizetype kShownPathLength = 60;

// The path in at most kShownPathLength characters: the file name whole, the
// start and the end of its folder kept and the middle left out for "...".
QString shortenedPath(const QString& path)
{
    const qsizetype nameAt = path.lastIndexOf(QLatin1Char('/')) + 1;
    const qsizetype room = kShownPathLength - (path.size() - nameAt) - 3;
    if (path.size() <= kShownPathLength || nameAt == 0)
        return path;
    if (room < 2)
        return QStringLiteral("...") + path.mid(nameAt - 1);
    qsizetype head = room / 2;
    qsizetype tailAt = nameAt - (room - head);
    // A letter written in two halves is kept whole or left out whole.
    if (path.at(head - 1).isHighSurrogate())
        --head;
    if (path.at(tailAt).isLowSurrogate())
        ++tailAt;
    return path.left(head) + QStringLiteral("...") + path.mid(tailAt);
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

std::vector<RecentFiles::MenuEntry> RecentFiles::menuEntries() const
{
    std::vector<MenuEntry> menu(CommandTable::MaxRecentFiles);
    for (int i = 0; i < count(); ++i) {
        const QString path = m_entries.at(i).trimmed();
        if (path.isEmpty())
            continue;
        menu[i].visible = true;
        // The number is the access key; the path is shown as it is, quoted
        // as every message quotes a name, its middle left out when it is
        // long; the status bar shows it whole.
        menu[i].caption = QStringLiteral("&") + QString::number(i + 1) + QStringLiteral(": ") +
                          DoubleAmpersands(QuotedName(shortenedPath(path)));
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
