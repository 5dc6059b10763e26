#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class INIFileHandler;

// The list of project files opened or saved most recently, newest first, kept
// in section [RecentFiles] of Tallix.ini as "File0", "File1", ... and shown as
// the tools "RecentFile1" to "RecentFile20" of the File menu. Every change goes
// through the settings file first; the in-memory list is what was last read.
class RecentFiles
{
public:
    explicit RecentFiles(INIFileHandler& ini) : m_ini(ini) {}

    // BuildRecentFilesMenu's reading half: the count from [Options]
    // "NumberOfPreviousProjectsOnFileMenu" (default 8, at most 20, a negative
    // value counts as 0) and the entries "File0" onward.
    void Build();

    // Puts a file at the top of the list unless an entry equals it (ignoring
    // letter case and surrounding blanks) or its path is longer than the
    // settings file keeps, then reads the list again.
    void Add(const QString& fileName);

    // gvNumOfRecentFiles.
    int count() const { return int(m_entries.size()); }
    // Entry i as last read (empty beyond the count).
    QString entry(int index) const;

    // What the tools "RecentFile1" to "RecentFile20" show after a build.
    struct MenuEntry
    {
        bool visible = false;
        // "&1: \"path\"", the path quoted (QuotedName), "&" in it doubled; a
        // path too long for the menu shows its file name whole and the start
        // and end of its folder around "...", a name too long by itself the
        // start and end of the path.
        QString caption;
        QString statusTip; // the whole path, quoted
    };
    // `fits` tells whether a caption has room in the menu; without it every
    // path is shown whole.
    std::vector<MenuEntry> menuEntries(const std::function<bool(const QString&)>& fits = {}) const;

    // [RecentFiles] "LastOpened": the project file when it ends in ".tlw"
    // (any letter case), otherwise empty.
    void WriteLastOpened(const QString& projectFileName);
    QString LastOpened(const QString& defaultValue = QString()) const;

private:
    INIFileHandler& m_ini;
    QStringList m_entries;
};
