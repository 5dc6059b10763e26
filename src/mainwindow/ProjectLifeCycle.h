#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class RecentFiles;
class INIFileHandler;

enum class SaveResult
{
    Saved,
    Cancelled,
    Failed
};
enum class TempFileChoice
{
    Recover,
    Discard,
    DoNotOpen
};

// The recovery question about a working copy an earlier run left.
struct TempFileQuestion
{
    // "Temporary File Detected:  " and the working copy's name.
    QString caption;
    // The project file the copy is found for.
    QString projectFileName;
    // When the project file was written after the copy: when each was last
    // changed, as the program shows a file's date. Empty otherwise.
    QString copyDate;
    QString projectDate;
    // Other project files beside it that may have left the same copy.
    QStringList sharedWith;
};

// The in-memory project and its storage, as the project-file commands use it.
// The program's adapter serves the project module; tests give their own.
class ProjectFileStore
{
public:
    virtual ~ProjectFileStore() = default;

    // gvProjectFileName and gvWorkingFileName.
    virtual QString& projectFileName() = 0;
    virtual QString& workingFileName() = 0;

    // New-project values in memory; touches no file.
    virtual void InitializeProjectData() = 0;
    // Reads a project database into memory (the New command's template).
    virtual bool LoadProjectData(const QString& path, QString* error) = 0;
    // Writes the in-memory project into the working copy; fails (with the
    // reason) when that file does not exist, as nothing would be saved.
    virtual bool SaveCurrentProject(QString* error) = 0;
    // Reads the working copy into memory and clears gvProjectChanged.
    virtual bool LoadCurrentProject(QString* error) = 0;
    // Writes the in-memory project into a complete project file that then
    // replaces the file at path: built beside it from a copy of the template
    // (when one is named) or from an empty project database, and moved into
    // place only when it holds the whole project.
    virtual bool WriteProjectFile(const QString& path, const QString& templatePath,
                                  QString* error) = 0;
    // Whether the file can be read as a project database.
    virtual bool IsProjectFile(const QString& path, QString* error) = 0;
    // The general data's project date.
    virtual void SetProjectDate(const QString& date) = 0;
    // CurrentSystem = 0, the materials in memory forgotten, the material list
    // last applied = "", the model kind flags cleared.
    virtual void ResetProjectState() = 0;
};

// What the project-file commands ask of the main window.
class LifeCycleView
{
public:
    virtual ~LifeCycleView() = default;
    virtual void UnloadProjectWindows() = 0;
    // Takes the box typed and not left into the in-memory project and has
    // the windows write back what they keep apart from the job
    // (::WriteBackProjectWindows); the windows stay open.
    virtual void WriteBackProjectWindows() = 0;
    virtual void SetCaption(const QString& caption) = 0;
    virtual void SetProjectToolsEnabled(bool enabled) = 0;
    // Rebuilds the tree of every open explorer window (after Open, Close,
    // Save As and the conversion, which change the files or the open one).
    virtual void RefreshExplorer() = 0;
    virtual void ShowGPD() = 0;
    // The recovery dialog for a left-over working copy, shown modally with
    // the question's caption; its question names the project file it is
    // found for and says what else is known of the copy.
    virtual TempFileChoice AskTempFile(const TempFileQuestion& question) = 0;
    virtual void SetStatusText(const QString& text) = 0;
    // The recent-files list was read again: rebuild the menu.
    virtual void RecentFilesChanged() = 0;
    virtual void BusyCursor() = 0;
    virtual void NormalCursor() = 0;
    // The program's progress window for a long command: shown when it is
    // not, its bar at percent (0 to 100), in front and painted at once.
    virtual void ShowProgress(int /*percent*/) {}
    // Unloads the progress window.
    virtual void EndProgress() {}
};

// The main window's caption for a project file: "Tallix - HOUSE1.TLW",
// "Tallix - (UNTITLED)" for the untitled project.
QString MainWindowCaption(const QString& projectFileName);

// The project-file commands of the main window: New, Open, Save, Save As,
// Close, the exit's question, the start-up open, recent files, dropped files
// and autosave. Every project in use has a working copy beside its file; the
// commands copy between the two and never delete a working copy whose
// content is not safely in a project file (or discarded by the user).
class ProjectLifeCycle
{
public:
    ProjectLifeCycle(ProjectFileStore& document, LifeCycleView& view, RecentFiles& recentFiles,
                     INIFileHandler& ini);

    // frmMDI's FileToOpen: a path handed to the next Open command.
    QString FileToOpen;
    // The earlier-edition conversion that Open hands a DOS project file to
    // (as ConvertDosProjectFile's convert); without one Open refuses such a
    // file with a message.
    std::function<bool(const QString& dosFile)> DosProjectConverter;
    bool gvOpeningRecentFile = false;
    bool gvMainWindowClosing = false;
    bool gvSaveCancelled = false;
    bool gvAutoSaveOn = false;
    int gvAutoSaveTicks = 0;

    // gvWorkingFileName = WorkingCopyName(gvProjectFileName).
    void MakeFileExtensions();

    // Each returns true when it went through; false when the user kept the
    // open project (a cancelled question, or a save that was cancelled or
    // failed) or the command failed (reported). New first offers an untitled
    // working copy an earlier run left (opened instead, deleted, or kept and
    // no new project made).
    bool mnuFileNew_Click();
    bool mnuFileOpen_Click();
    bool mnuFileClose_Click();
    SaveResult mnuFileSave_Click();
    SaveResult mnuFileSaveAs_Click();

    // The box typed and not left is taken (WriteBackProjectWindows), then
    // the unsaved-changes question; false when the user cancelled or the
    // save the answer asked for was cancelled or failed. The answer's
    // working copy is let go only after the project windows have closed.
    bool AskSaveChangedProject();

    // Opens the project of the command line, else the last project when the
    // option asks for it, else offers a left-over untitled working copy. A
    // left-over untitled copy a start with a project does not offer is kept
    // and offered at the next New or start.
    void OpenProjectAtStartup(const QString& commandLine);
    // Files dropped onto the main window.
    void DropFiles(const QStringList& files);
    // The tool "RecentFile" + number.
    void OpenRecentFile(int number);
    void AddRecentFile(const QString& fileName);

    // Closes the open project, resets it to new-project values and turns an
    // earlier-edition project file into a new project through convert (which
    // asks for the new file, creates, saves and opens it). True when a
    // project was made; on failure no project is open and no other project's
    // working copy is touched.
    bool ConvertDosProjectFile(const std::function<bool(const QString& dosFile)>& convert);

    // The main window's close request; false cancels the close.
    bool QueryClose();
    // The end of the program: deletes the open project's working copy and
    // Untitled.hid; an untitled working copy an earlier run left is kept.
    void DeleteFilesAtExit();

    // One tick of the autosave timer: every few ticks the job is saved into
    // its working copy as it holds what was taken; no box is taken.
    void AutoSaveTick();

    // True while a project-file command runs (the autosave waits).
    bool isBusy() const { return m_busy > 0; }

private:
    enum class OpenWay
    {
        Direct,
        Chosen
    };
    enum class Answer
    {
        Unchanged, // nothing to ask
        Saved,     // Yes, and the save went through
        Discarded, // No
        Cancelled  // Cancel, or Yes whose save was cancelled or failed
    };

    enum class Closing
    {
        ForGood,   // the Close command
        ForAnother // the close before Open or the DOS conversion
    };

    // The windows' write-back and the question; Yes runs Save.
    Answer askSaveChanges();
    // Close, and the close that Open and the DOS conversion begin with.
    bool closeProject(Closing closing);
    // Lets go of the working copy the answer has made unneeded.
    void settleAnswer(Answer answer);

    bool openChosenFile(QString name, const QString& previous, bool previousOpen, OpenWay way);
    // Runs the conversion and opens what it made. keepPrevious: a project
    // left open by the close before it is read back when it fails.
    bool convertEarlierEdition(const QString& dosFile,
                               const std::function<bool(const QString&)>& convert,
                               bool keepPrevious);
    // The start-up's offer of the untitled working copy an earlier run left.
    bool recoverUntitled();
    // Untitled.tmp is there and is not the open project's working copy: an
    // earlier run left it. It is offered (offerUntitledCopy, the question of
    // a named project's left-over copy for the untitled project) and never
    // written over or deleted unless the user chooses so.
    bool untitledCopyLeftOver();
    // The user's answer about the copy an earlier run left; none when none
    // is left.
    std::optional<TempFileChoice> offerUntitledCopy();
    // Deletes it (and Untitled.hid); false, said aloud, when it cannot.
    bool discardUntitledCopy();
    // Opens it as the untitled project; one that cannot be read is said so
    // and left as it is, and no project is open.
    bool openUntitledCopy();
    void finishOpen();
    // The message of an open that failed; reopening: the Open command opens
    // the project open before it again right after (reopensPrevious).
    bool failOpen(OpenWay way, const QString& previous, const QString& detail, bool reopening);
    bool reopensPrevious(OpenWay way, const QString& chosen, const QString& previous,
                         bool previousOpen);
    void restorePreviousProject(const QString& previous);
    bool saveIntoWorkingCopy(QString* error);
    void reportSaveError(const QString& whatHappened, const QString& detail);
    bool deleteWorkingCopy();
    bool isUntitled(const QString& fileName) const;
    QString untitledFile(const QString& name) const;

    ProjectFileStore& m_doc;
    LifeCycleView& m_view;
    RecentFiles& m_recent;
    INIFileHandler& m_ini;
    int m_busy = 0;
    // The user chose not to open the project after all (its left-over
    // working copy was offered): nothing is reopened in its place.
    bool m_openDeclined = false;
};
