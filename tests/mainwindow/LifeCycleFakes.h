/*
 * Lets tests run ProjectLifeCycle without the real project format, main window or associated
 * programs. The store keeps the project as one string in memory but writes real files, so a test
 * can compare memory, working copy and project file after each command. The view counts or keeps
 * what it is told and answers the question about a left-over working copy from a queue the test
 * fills beforehand. Its two hooks run in the middle of a command, where a test can change the
 * project or look at the disk.
 */
#pragma once

#include "QStringPrinter.h"
#include "settings/Globals.h"
#include "mainwindow/ProjectLifeCycle.h"
#include "platform/DocumentOpener.h"

#include <QFile>
#include <QObject>
#include <QStringList>
#include <QUrl>

#include <deque>
#include <functional>
#include <ostream>

// Records what the program hands to the system's associated programs
// (install it with QDesktopServices::setUrlHandler(scheme, &recorder, "open"));
// while it lives, every kind of file has a program that opens it.
class UrlRecorder : public QObject
{
    Q_OBJECT
public:
    UrlRecorder()
    {
        // The lookup is set program-wide and the destructor leaves an empty one, not the one found
        // here, so the lifetimes of two recorders must not overlap.
        SetAssociationLookup([](const QString&) { return QStringLiteral("test"); });
    }
    ~UrlRecorder() override { SetAssociationLookup({}); }

    QList<QUrl> opened;
public slots:
    void open(const QUrl& url) { opened << url; }
};

// A project store whose "project files" are small text files beginning with
// "PROJECT:" followed by the project's data, so tests can follow which copy
// went where.
class FakeProjectStore : public ProjectFileStore
{
public:
    QString fileName;
    QString working;
    QString data; // the in-memory project
    QString date;
    bool failSave = false; // SaveCurrentProject fails
    int resets = 0;

    // A missing file gives a marker instead of an empty text, so a failed comparison tells the two
    // apart.
    static QString read(const QString& path)
    {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            return QStringLiteral("<missing>");
        return QString::fromUtf8(f.readAll());
    }
    static void write(const QString& path, const QString& text)
    {
        QFile f(path);
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(text.toUtf8());
    }
    // A project file of the given data, padded with blanks to size bytes.
    static void writeProject(const QString& path, const QString& projectData, int size = 0)
    {
        // The size counts characters, which equal bytes only while the data is plain ASCII.
        // "PROJECT:" and "old" make 11, so a size of 3870 adds 3859 blanks; a text already long
        // enough is written unpadded.
        QString text = QStringLiteral("PROJECT:") + projectData;
        if (size > text.size())
            text += QString(size - text.size(), QLatin1Char(' '));
        write(path, text);
    }
    static QString projectData(const QString& path)
    {
        // Trimming removes the padding, and with it any blanks at the ends of the data itself. A
        // missing file and one without the prefix both give "<bad>".
        const QString text = read(path);
        return text.startsWith(QStringLiteral("PROJECT:")) ? text.mid(8).trimmed()
                                                           : QStringLiteral("<bad>");
    }

    QString& projectFileName() override { return fileName; }
    QString& workingFileName() override { return working; }
    void InitializeProjectData() override { data = QStringLiteral("new"); }
    bool LoadProjectData(const QString& path, QString* error) override
    {
        // Checked before data is assigned, so a refused file leaves the project in memory as it
        // was.
        if (!IsProjectFile(path, error))
            return false;
        data = projectData(path);
        return true;
    }
    bool SaveCurrentProject(QString* error) override
    {
        // Fails before anything is written, so the working copy keeps its old content. The message
        // goes through error unchecked: callers must pass a string here.
        if (failSave) {
            *error = QStringLiteral("disk full");
            return false;
        }
        // Saving never creates the working copy; a life cycle that deleted it too early gets an
        // error instead of a silently revived file.
        if (!QFile::exists(working)) {
            *error = QStringLiteral("the working copy does not exist");
            return false;
        }
        writeProject(working, data);
        return true;
    }
    bool LoadCurrentProject(QString* error) override
    {
        if (!LoadProjectData(working, error))
            return false;
        // Only a successful load of the working copy clears the flag; LoadProjectData by itself
        // leaves it alone.
        gvProjectChanged = false;
        return true;
    }
    bool WriteProjectFile(const QString& path, const QString&, QString*) override
    {
        // Writes the data in memory, not a copy of the working file, and ignores failSave.
        writeProject(path, data);
        return true;
    }
    bool IsProjectFile(const QString& path, QString* error) override
    {
        if (read(path).startsWith(QStringLiteral("PROJECT:")))
            return true;
        if (error)
            *error = QStringLiteral("not a project file");
        return false;
    }
    void SetProjectDate(const QString& d) override { date = d; }
    void ResetProjectState() override { ++resets; }
};

// The main window as the life cycle sees it, recording what it was told.
class FakeView : public LifeCycleView
{
public:
    QString caption = QStringLiteral("Tallix");
    bool toolsEnabled = true;
    int unloads = 0;
    int writeBacks = 0;
    int gpdShown = 0;
    int explorerRefreshes = 0;
    int recentChanges = 0;
    QString status;
    QStringList tempCaptions;
    QStringList tempProjects; // the project file each question named
    std::deque<TempFileChoice> tempChoices;

    // Both hooks run inside the life cycle's call, after the counter has gone up; an empty one is
    // skipped.
    std::function<void()> onUnload;
    std::function<void()> onWriteBack;

    void UnloadProjectWindows() override
    {
        ++unloads;
        if (onUnload)
            onUnload();
    }
    void WriteBackProjectWindows() override
    {
        ++writeBacks;
        if (onWriteBack)
            onWriteBack();
    }
    void SetCaption(const QString& c) override { caption = c; }
    void SetProjectToolsEnabled(bool enabled) override { toolsEnabled = enabled; }
    void RefreshExplorer() override { ++explorerRefreshes; }
    void ShowGPD() override { ++gpdShown; }
    TempFileChoice AskTempFile(const TempFileQuestion& question) override
    {
        tempCaptions << question.caption;
        tempProjects << question.projectFileName;
        // A question the test did not prepare for is recorded and then answered with DoNotOpen;
        // prepared answers are used up front to back, one for each question.
        if (tempChoices.empty())
            return TempFileChoice::DoNotOpen;
        const TempFileChoice choice = tempChoices.front();
        tempChoices.pop_front();
        return choice;
    }
    void SetStatusText(const QString& text) override { status = text; }
    void RecentFilesChanged() override { ++recentChanges; }
    void BusyCursor() override {}
    void NormalCursor() override {}
};
