#include "mainwindow/ProjectLifeCycle.h"

#include "explorer/NodeDetails.h"
#include "values/FileHelpers.h"
#include "settings/Globals.h"
#include "settings/INIFileHandler.h"
#include "platform/MessageService.h"
#include "settings/OptionsSettings.h"
#include "mainwindow/FileOps.h"
#include "mainwindow/RecentFiles.h"
#include "project/ProjectStore.h"
#include "project/WorkingCopy.h"
#include "values/FileReplace.h"
#include "values/MessageText.h"

#include <QDate>
#include <QDateTime>
#include <QFileInfo>
#include <QLocale>

namespace {
const QString kOpenErrorTitle = QStringLiteral("Project File Open Error");
const QString kChangedQuestion =
    QStringLiteral("The project file has changed.  Do you wish to save this project?");

// Counts a running command so the autosave does not write the working copy
// while a command is moving it around.
class BusyGuard
{
public:
    explicit BusyGuard(int& counter) : m_counter(counter) { ++m_counter; }
    ~BusyGuard() { --m_counter; }

private:
    int& m_counter;
};

bool endsWithProjectExtension(const QString& name)
{
    return name.right(4).compare(QStringLiteral(".tlw"), Qt::CaseInsensitive) == 0;
}

// Why a working copy named the earlier way that other project files beside
// the project may have left is not opened with it, and how the user recovers
// it: the project's own working copy is offered whenever the project opens.
QString sharedCopyMessage(const QString& project, const LeftOverCopy& found)
{
    QStringList projects{QuotedName(ExtractFileName(project))};
    for (const QString& other : found.sharedWith)
        projects << QuotedName(other);
    const QString last = projects.takeLast();
    return QStringLiteral("An unsaved temporary file left by a previous TALLIX session has been "
                          "found: %1.  Each of %2 has had a temporary file of that name, so it "
                          "may hold changes to %3 of them.  It is not opened with %4 and is left "
                          "as it is.\n\nTo recover it into %4, close the project, rename the "
                          "temporary file to %5 and open %4 again.")
        .arg(QuotedName(found.path),
             projects.join(QStringLiteral(", ")) + QStringLiteral(" and ") + last,
             projects.size() == 1 ? QStringLiteral("either") : QStringLiteral("any"),
             QuotedName(ExtractFileName(project)),
             QuotedName(ExtractFileName(WorkingCopyName(project))));
}
// The recovery question about a working copy an earlier run left: for the
// project file it belongs to, or with none for the untitled project's. The
// caption names the working copy found ("Job.TLW.TMP" for Job.TLW's,
// "Untitled.TMP"); a title shows the name as it is, as the main window's
// caption does.
TempFileQuestion leftOverQuestion(const QString& copy, const QString& project,
                                  const QStringList& sharedWith)
{
    TempFileQuestion question;
    question.caption = QStringLiteral("Temporary File Detected:  ") +
                       TitleName(ExtractFileName(copy).chopped(4)) + QStringLiteral(".TMP");
    question.projectFileName = project;
    question.sharedWith = sharedWith;
    const QDateTime copyChanged = QFileInfo(copy).lastModified();
    // The untitled project has no saved version: when its copy was last
    // written is all there is to tell.
    if (project.isEmpty()) {
        if (copyChanged.isValid())
            question.copyDate = GeneralDateText(copyChanged);
        return question;
    }
    // A copy the project file was written after holds older typing than
    // the project: it is not offered as the most recent inputs.
    const QDateTime projectChanged = QFileInfo(project).lastModified();
    if (copyChanged.isValid() && projectChanged.isValid() && copyChanged < projectChanged) {
        question.copyDate = GeneralDateText(copyChanged);
        question.projectDate = GeneralDateText(projectChanged);
    }
    return question;
}
} // namespace

QString MainWindowCaption(const QString& projectFileName)
{
    const QString name = ExtractFileName(projectFileName).toUpper();
    return QStringLiteral("Tallix - ") + (name == QStringLiteral("UNTITLED.HID")
                                              ? QStringLiteral("(UNTITLED)")
                                              : TitleName(name));
}

ProjectLifeCycle::ProjectLifeCycle(ProjectFileStore& document, LifeCycleView& view,
                                   RecentFiles& recentFiles, INIFileHandler& ini)
    : m_doc(document), m_view(view), m_recent(recentFiles), m_ini(ini)
{
}

void ProjectLifeCycle::MakeFileExtensions()
{
    m_doc.workingFileName() = WorkingCopyName(m_doc.projectFileName());
}

QString ProjectLifeCycle::untitledFile(const QString& name) const
{
    return gvProjectsDirectory + name;
}

bool ProjectLifeCycle::isUntitled(const QString& fileName) const
{
    return fileName.trimmed().compare(untitledFile(QStringLiteral("Untitled.hid")).trimmed(),
                                      Qt::CaseInsensitive) == 0;
}

bool ProjectLifeCycle::deleteWorkingCopy()
{
    QString error;
    if (FileOps::KillIfExists(m_doc.workingFileName(), &error))
        return true;
    MsgBox(error, MsgButtons::Ok, MsgIcon::Exclamation);
    return false;
}

bool ProjectLifeCycle::saveIntoWorkingCopy(QString* error)
{
    // What is in memory can always be saved: a working copy that has gone
    // while the project was open is made anew from memory.
    if (FileOps::FileExists(m_doc.workingFileName()))
        return m_doc.SaveCurrentProject(error);
    return m_doc.WriteProjectFile(m_doc.workingFileName(), QString(), error);
}

void ProjectLifeCycle::reportSaveError(const QString& whatHappened, const QString& detail)
{
    QString text =
        QStringLiteral("An error occured while trying to save your project.  ") + whatHappened;
    if (!detail.isEmpty())
        text += QStringLiteral("\n\n") + detail;
    MsgBox(text, MsgButtons::Ok, MsgIcon::Information, QStringLiteral("Save Project File Error"));
}

ProjectLifeCycle::Answer ProjectLifeCycle::askSaveChanges()
{
    // The box typed and not left is taken before anything is asked or saved.
    m_view.WriteBackProjectWindows();
    if (!(gvProjectOpen && gvProjectChanged))
        return Answer::Unchanged;
    const MsgResult answer = MsgBox(kChangedQuestion, MsgButtons::YesNoCancel, MsgIcon::Question,
                                    QStringLiteral("Project has changed"));
    if (answer == MsgResult::Yes) {
        // Not saved: its working copy is all there is.
        if (mnuFileSave_Click() != SaveResult::Saved) {
            gvSaveCancelled = true;
            return Answer::Cancelled;
        }
        return Answer::Saved;
    }
    if (answer == MsgResult::No)
        return Answer::Discarded;
    gvSaveCancelled = true;
    return Answer::Cancelled;
}

void ProjectLifeCycle::settleAnswer(Answer answer)
{
    // Saved or discarded, the working copy has served; with it gone there is
    // no open project left to save into.
    if (answer == Answer::Saved || answer == Answer::Discarded) {
        deleteWorkingCopy();
        gvProjectOpen = false;
    }
}

bool ProjectLifeCycle::AskSaveChangedProject()
{
    const Answer answer = askSaveChanges();
    if (answer == Answer::Cancelled)
        return false;
    settleAnswer(answer);
    return true;
}

bool ProjectLifeCycle::mnuFileNew_Click()
{
    BusyGuard busy(m_busy);
    m_view.BusyCursor();
    m_view.UnloadProjectWindows();
    // The new project's working copy takes the name of the untitled one an
    // earlier run left: that one is offered first, and kept it stops the
    // command before anything changes.
    const std::optional<TempFileChoice> offered = offerUntitledCopy();
    if (offered == TempFileChoice::DoNotOpen) {
        m_view.NormalCursor();
        return false;
    }
    if (!gvStartingUp && gvProjectOpen) {
        const bool goOn = AskSaveChangedProject();
        gvSaveCancelled = false;
        if (!goOn) {
            m_view.NormalCursor();
            return false;
        }
        if (gvProjectOpen) {
            deleteWorkingCopy();
            gvProjectOpen = false;
        }
    }
    if (offered == TempFileChoice::Recover)
        return openUntitledCopy();
    if (offered && !discardUntitledCopy()) {
        m_view.SetCaption(QStringLiteral("Tallix"));
        m_view.SetProjectToolsEnabled(false);
        m_view.NormalCursor();
        return false;
    }

    m_doc.ResetProjectState();
    m_doc.projectFileName() = untitledFile(QStringLiteral("Untitled.hid"));
    MakeFileExtensions();

    // PrepareNewProjectFile: the template when asked for and present, else an
    // empty project database, both under the working copy's name.
    // The working copy takes its name only once it holds the whole new
    // project, so a crash on the way never leaves an unreadable one.
    m_doc.InitializeProjectData();
    QString error;
    bool ok = true;
    QString templatePath;
    const QString autoload = untitledFile(QStringLiteral("AUTOLOAD.TLW"));
    if (ReadOptionsSettings(m_ini).NewProjectsCopyAutoload != 0 && FileOps::FileExists(autoload)) {
        ok = m_doc.LoadProjectData(autoload, &error);
        templatePath = autoload;
    }
    ok = ok && m_doc.WriteProjectFile(m_doc.workingFileName(), templatePath, &error) &&
         FileOps::ReplaceCopy(m_doc.workingFileName(), m_doc.projectFileName(), &error);
    if (!ok) {
        MsgBox(QStringLiteral("An error occurred while trying to create a new project.\n\n") +
                   error,
               MsgButtons::Ok, MsgIcon::Exclamation, QStringLiteral("New Project Error"));
        m_view.SetCaption(QStringLiteral("Tallix"));
        m_view.SetProjectToolsEnabled(false);
        m_view.NormalCursor();
        return false;
    }

    gvProjectOpen = true;
    m_view.SetCaption(MainWindowCaption(m_doc.projectFileName()));
    m_view.SetProjectToolsEnabled(true);
    m_doc.SetProjectDate(QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat));
    m_view.ShowGPD();
    m_view.NormalCursor();
    return true;
}

bool ProjectLifeCycle::mnuFileClose_Click()
{
    return closeProject(Closing::ForGood);
}

bool ProjectLifeCycle::closeProject(Closing closing)
{
    BusyGuard busy(m_busy);
    const Answer answer = askSaveChanges();
    if (answer == Answer::Cancelled) {
        gvSaveCancelled = false;
        return false;
    }
    // The windows save into the working copy as they close, so they close
    // before the answer lets it go.
    m_view.UnloadProjectWindows();
    settleAnswer(answer);
    // Closed for good, an unchanged project's working copy has served too:
    // its file holds all of it. Before another project opens, it stays with
    // the project until that one is under way.
    if (closing == Closing::ForGood && answer == Answer::Unchanged && gvProjectOpen) {
        deleteWorkingCopy();
        gvProjectOpen = false;
    }
    m_view.SetProjectToolsEnabled(false);
    m_view.SetCaption(QStringLiteral("Tallix"));
    m_recent.WriteLastOpened(m_doc.projectFileName());
    m_view.RefreshExplorer();
    return true;
}

SaveResult ProjectLifeCycle::mnuFileSave_Click()
{
    BusyGuard busy(m_busy);
    m_view.BusyCursor();
    m_view.WriteBackProjectWindows();
    SaveResult result = SaveResult::Saved;
    const QString project = m_doc.projectFileName();
    QString error;
    if (project.right(12).toUpper() == QStringLiteral("UNTITLED.HID")) {
        result = mnuFileSaveAs_Click();
    } else if (IsReadOnlyFile(project)) {
        MsgBox(QStringLiteral("The project file %1 is read-only, so your changes cannot be "
                              "saved in it.  Nothing was written, and your changes are still in "
                              "the open project.\n\nChoose a new name to save them under.")
                   .arg(QuotedName(project)),
               MsgButtons::Ok, MsgIcon::Information, QStringLiteral("Save Project File Error"));
        result = mnuFileSaveAs_Click();
    } else if (!saveIntoWorkingCopy(&error)) {
        reportSaveError(QStringLiteral("No file was saved.  Your changes are still in the open "
                                       "project, and the project file %1 is as it was.")
                            .arg(QuotedName(project)),
                        error);
        result = SaveResult::Failed;
    } else if (!FileOps::ReplaceCopy(m_doc.workingFileName(), project, &error)) {
        reportSaveError(QStringLiteral("Your changes were saved in the working copy %1, but "
                                       "not in the project file %2, which is as it was.  "
                                       "Nothing is lost: your changes are still in the open "
                                       "project.")
                            .arg(QuotedName(m_doc.workingFileName()), QuotedName(project)),
                        error);
        result = SaveResult::Failed;
    } else {
        gvProjectChanged = false;
        // The explorer shows the project as its file holds it.
        m_view.RefreshExplorer();
    }
    if (result == SaveResult::Saved && !isUntitled(m_doc.projectFileName()))
        AddRecentFile(m_doc.projectFileName());
    m_view.NormalCursor();
    return result;
}

SaveResult ProjectLifeCycle::mnuFileSaveAs_Click()
{
    BusyGuard busy(m_busy);
    m_view.BusyCursor();
    m_view.WriteBackProjectWindows();
    QString error;
    if (!saveIntoWorkingCopy(&error)) {
        reportSaveError(QStringLiteral("No file was saved.  Your changes are still in the open "
                                       "project."),
                        error);
        m_view.NormalCursor();
        return SaveResult::Failed;
    }

    QString accepted;
    for (;;) {
        FileDialogRequest request;
        request.title = QStringLiteral("Save Project As");
        request.directory = gvProjectsDirectory;
        request.filter = QStringLiteral("TALLIX File (*.tlw *.TLW)");
        request.defaultSuffix = QStringLiteral("tlw");
        const QString chosen = GetSaveFileName(request).trimmed();
        if (chosen.isEmpty()) {
            if (gvMainWindowClosing)
                gvSaveCancelled = true;
            m_view.NormalCursor();
            return SaveResult::Cancelled;
        }
        const QString namePart = ExtractFileName(chosen);
        const int dot = namePart.lastIndexOf(QLatin1Char('.'));
        if (dot >= 0 && namePart.mid(dot + 1).toUpper() != QStringLiteral("TLW")) {
            MsgBox(QStringLiteral(
                       "You do not need to type the file extension.  If you do type one, it must "
                       "be the TALLIX project file extension .tlw."),
                   MsgButtons::Ok, MsgIcon::Information, QStringLiteral("File Save As Error"));
            continue;
        }
        const QString name = dot < 0 ? chosen + QStringLiteral(".tlw") : chosen;
        if (IsReadOnlyFile(name)) {
            MsgBox(QStringLiteral("The file %1 is read-only and cannot be replaced.  Choose "
                                  "another name.")
                       .arg(QuotedName(name)),
                   MsgButtons::Ok, MsgIcon::Information, QStringLiteral("File Save As Error"));
            continue;
        }
        // Typing a crash left in that project's working copy is lost with
        // the copy: the user says so first, or chooses another name.
        const QString leftOver = LeftOverWorkingCopy(name);
        if (!leftOver.isEmpty() && leftOver != m_doc.workingFileName()) {
            const MsgResult answer = MsgBox(
                QStringLiteral("An unsaved temporary file left by a previous TALLIX session has "
                               "been found for %1: %2.  It holds changes to that project that "
                               "were never saved.\n\nIf you save this project as %1, the "
                               "temporary file is deleted and the changes in it are lost.  Do "
                               "you wish to save this project as %1?")
                    .arg(QuotedName(name), QuotedName(leftOver)),
                MsgButtons::YesNo, MsgIcon::Exclamation, QStringLiteral("Save Project As"), 1);
            if (answer != MsgResult::Yes)
                continue;
            // It goes before the new project file is written, so a crash on
            // the way never leaves it beside the project to be recovered
            // over what was saved.
            if (!FileOps::KillIfExists(leftOver, &error)) {
                reportSaveError(QStringLiteral("%1 was not written.  Your changes are still in "
                                               "the open project.")
                                    .arg(QuotedName(name)),
                                error);
                m_view.NormalCursor();
                return SaveResult::Failed;
            }
        }
        accepted = name;
        break;
    }

    const QString oldWorking = m_doc.workingFileName();
    const QString newWorking = WorkingCopyName(accepted);
    // The new project file and its working copy are complete before the old
    // working copy goes.
    if (!FileOps::ReplaceCopy(oldWorking, accepted, &error)) {
        reportSaveError(QStringLiteral("%1 was not written.  Your changes are still in the "
                                       "open project.")
                            .arg(QuotedName(accepted)),
                        error);
        m_view.NormalCursor();
        return SaveResult::Failed;
    }
    if (newWorking != oldWorking && !FileOps::ReplaceCopy(accepted, newWorking, &error)) {
        reportSaveError(
            QStringLiteral("The project was saved as %1, but its working copy %2 "
                           "could not be made, so the project stays open under its former "
                           "name.  Your changes are in %1 and still in the open project.")
                .arg(QuotedName(accepted), QuotedName(newWorking)),
            error);
        m_view.NormalCursor();
        return SaveResult::Failed;
    }
    if (newWorking != oldWorking)
        FileOps::KillIfExists(oldWorking);
    m_doc.projectFileName() = accepted;
    MakeFileExtensions();
    m_view.SetCaption(MainWindowCaption(m_doc.projectFileName()));
    gvProjectChanged = false;
    m_view.RefreshExplorer();
    m_view.NormalCursor();
    return SaveResult::Saved;
}

void ProjectLifeCycle::AddRecentFile(const QString& fileName)
{
    m_recent.Add(fileName);
    m_view.RecentFilesChanged();
}

bool ProjectLifeCycle::mnuFileOpen_Click()
{
    BusyGuard busy(m_busy);
    m_view.BusyCursor();
    const QString previous = m_doc.projectFileName();
    const bool previousOpen = gvProjectOpen;
    m_view.UnloadProjectWindows();
    if (!closeProject(Closing::ForAnother)) {
        // The user kept the open project, or its save did not go through.
        m_view.NormalCursor();
        return false;
    }

    const bool direct = endsWithProjectExtension(FileToOpen.trimmed()) && !gvOpeningRecentFile;
    if (!direct && !gvOpeningRecentFile && gvStartingUp && untitledCopyLeftOver()) {
        FileToOpen.clear();
        return recoverUntitled();
    }

    QString chosen;
    OpenWay way = OpenWay::Chosen;
    if (direct) {
        chosen = FileToOpen.trimmed();
        way = OpenWay::Direct;
    } else if (gvOpeningRecentFile) {
        chosen = FileToOpen.trimmed();
    } else {
        FileDialogRequest request;
        request.title = QStringLiteral("Open Project");
        request.directory = gvProjectsDirectory;
        request.filter = QStringLiteral("TALLIX File (*.TLW *.tlw)");
        chosen = GetOpenFileName(request).trimmed();
        if (chosen.isEmpty()) {
            // Cancel reopens the project that was open before; with none
            // there is nothing to do.
            if (!previousOpen || previous.trimmed().isEmpty()) {
                m_view.NormalCursor();
                return false;
            }
            chosen = previous;
        }
    }
    FileToOpen.clear();
    m_openDeclined = false;
    if (openChosenFile(chosen, previous, previousOpen, way))
        return true;
    if (m_openDeclined)
        return false;
    // The close above may have let the previous project go (its changes were
    // saved or discarded); as with a cancelled dialog, it becomes the open
    // project again, so the error message's promise holds.
    if (reopensPrevious(way, chosen, previous, previousOpen))
        openChosenFile(previous, previous, previousOpen, way);
    return false;
}

bool ProjectLifeCycle::recoverUntitled()
{
    m_doc.ResetProjectState();
    m_doc.InitializeProjectData();
    const std::optional<TempFileChoice> offered = offerUntitledCopy();
    if (offered == TempFileChoice::Recover)
        return openUntitledCopy();
    if (offered == TempFileChoice::Discard)
        discardUntitledCopy();
    m_view.SetProjectToolsEnabled(false);
    m_view.NormalCursor();
    return false;
}

bool ProjectLifeCycle::untitledCopyLeftOver()
{
    const QString copy = untitledFile(QStringLiteral("Untitled.tmp"));
    return FileOps::FileExists(copy) && !(gvProjectOpen && m_doc.workingFileName() == copy);
}

std::optional<TempFileChoice> ProjectLifeCycle::offerUntitledCopy()
{
    if (!untitledCopyLeftOver())
        return std::nullopt;
    return m_view.AskTempFile(
        leftOverQuestion(untitledFile(QStringLiteral("Untitled.tmp")), QString(), {}));
}

bool ProjectLifeCycle::discardUntitledCopy()
{
    QString error;
    const QString copy = untitledFile(QStringLiteral("Untitled.tmp"));
    if (!FileOps::KillIfExists(copy, &error)) {
        MsgBox(QStringLiteral("The temporary file %1 cannot be deleted, so it is left as it is.")
                       .arg(QuotedName(copy)) +
                   (error.isEmpty() ? QString() : QStringLiteral("\n\n") + error),
               MsgButtons::Ok, MsgIcon::Exclamation, kOpenErrorTitle);
        return false;
    }
    FileOps::KillIfExists(untitledFile(QStringLiteral("Untitled.hid")));
    return true;
}

bool ProjectLifeCycle::openUntitledCopy()
{
    m_doc.ResetProjectState();
    m_doc.InitializeProjectData();
    const QString copy = untitledFile(QStringLiteral("Untitled.tmp"));
    m_doc.workingFileName() = copy;
    m_doc.projectFileName() = untitledFile(QStringLiteral("Untitled.hid"));
    QString error;
    if (!m_doc.IsProjectFile(copy, &error) ||
        !FileOps::ReplaceCopy(copy, m_doc.projectFileName(), &error) ||
        !m_doc.LoadCurrentProject(&error)) {
        // The copy is not the open project's: nothing later deletes or
        // writes over it, and the next New or start offers it again.
        gvProjectOpen = false;
        m_doc.projectFileName().clear();
        m_doc.workingFileName().clear();
        m_view.SetCaption(QStringLiteral("Tallix"));
        m_view.SetProjectToolsEnabled(false);
        m_view.NormalCursor();
        MsgBox(QStringLiteral("An error occurred while trying to open the temp file left from "
                              "your untitled project, %1.  It is left as it is: the next "
                              "File > New offers it again, to open or delete.")
                       .arg(QuotedName(copy)) +
                   (error.isEmpty() ? QString() : QStringLiteral("\n\n") + error),
               MsgButtons::Ok, MsgIcon::Information, kOpenErrorTitle);
        return false;
    }
    gvProjectOpen = true;
    // The recovered inputs were never saved, and the untitled project's
    // files go with it: the save question comes before any command lets
    // them go.
    gvProjectChanged = true;
    finishOpen();
    return true;
}

bool ProjectLifeCycle::openChosenFile(QString name, const QString& previous, bool previousOpen,
                                      OpenWay way)
{
    if (!ExtractFileName(name).contains(QLatin1Char('.')))
        name += QStringLiteral(".tlw");

    if (IsEarlierEditionProjectFile(name)) {
        if (!DosProjectConverter) {
            MsgBox(EarlierEditionProjectMessage());
            restorePreviousProject(previous);
            m_view.NormalCursor();
            return false;
        }
        // Converted as the DOS command converts it, from new-project values.
        m_doc.ResetProjectState();
        m_doc.InitializeProjectData();
        return convertEarlierEdition(name, DosProjectConverter, true);
    }

    // The file is checked before the previous project is let go, so a file
    // that cannot be read leaves the open project as it was.
    QString error;
    if (QFileInfo(name).isDir())
        error = QStringLiteral("%1 is a folder, not a project file.").arg(QuotedName(name));
    else if (HasUnreadableFileName(name))
        error = UnreadableFileNameText(name);
    else if (!FileOps::FileExists(name))
        error = QStringLiteral("The file %1 does not exist.").arg(QuotedName(name));
    else
        m_doc.IsProjectFile(name, &error);
    if (!error.isEmpty())
        return failOpen(way, previous, error, reopensPrevious(way, name, previous, previousOpen));

    if (!gvStartingUp && gvProjectOpen) {
        deleteWorkingCopy();
        gvProjectOpen = false;
    }

    // Whatever project was open before, the one opened starts on its first
    // system, as a new one does.
    m_doc.ResetProjectState();
    m_doc.projectFileName() = name;
    const LeftOverCopy found = FindLeftOverCopy(name);
    // One named the earlier way that another project file may have left is
    // neither recovered into this project nor discarded with it; the user is
    // told it is there and how to recover it.
    if (!found.path.isEmpty() && !found.offered())
        MsgBox(sharedCopyMessage(name, found), MsgButtons::Ok, MsgIcon::Information,
               QStringLiteral("Temporary File Detected"));
    const QString leftOver = found.offered() ? found.path : QString();
    if (!leftOver.isEmpty()) {
        const TempFileQuestion question = leftOverQuestion(leftOver, name, found.sharedWith);
        const TempFileChoice choice = m_view.AskTempFile(question);
        // Recovering copies the temporary file over the project file, which
        // a read-only project file does not allow.
        const bool readOnly = choice == TempFileChoice::Recover && IsReadOnlyFile(name);
        if (readOnly)
            MsgBox(QStringLiteral("The project file %1 is read-only, so the temporary file "
                                  "cannot be recovered into it.  Both files are left as they "
                                  "are, and the project is not opened.")
                       .arg(QuotedName(name)),
                   MsgButtons::Ok, MsgIcon::Information, kOpenErrorTitle);
        if (choice == TempFileChoice::DoNotOpen || readOnly) {
            m_openDeclined = true;
            m_doc.projectFileName() = previous;
            MakeFileExtensions();
            m_view.NormalCursor();
            return false;
        }
        m_doc.InitializeProjectData();
        MakeFileExtensions();
        const QString own = m_doc.workingFileName();
        // One named the earlier way stops being that name before anything
        // else is written: recovered, it becomes the project's own working
        // copy in one move; discarded, it goes. Each step is on the disk
        // before the next, so whatever step a crash cuts, what is left is
        // either the question not yet answered or the project's own working
        // copy, and never a copy once answered for that a later open would
        // put over saved work.
        const bool earlierName = leftOver != own;
        bool ok = true;
        // A copy the folder refuses is no fault of the temporary file.
        bool copied = true;
        if (choice == TempFileChoice::Recover) {
            ok = m_doc.IsProjectFile(leftOver, &error);
            if (ok)
                ok = copied = (!earlierName || MoveFileOver(leftOver, own, &error)) &&
                              FileOps::ReplaceCopy(own, name, &error);
        } else {
            ok = copied = (!earlierName || FileOps::KillIfExists(leftOver, &error)) &&
                          FileOps::ReplaceCopy(name, own, &error);
        }
        ok = ok && m_doc.LoadCurrentProject(&error);
        if (!ok) {
            const QString folder = QFileInfo(name).absolutePath();
            const bool unwritable = !copied && !QFileInfo(folder).isWritable();
            const QString lead =
                unwritable
                    ? QStringLiteral("The folder %1 cannot be written, so the temp file left from "
                                     "your project cannot be recovered or discarded there.  The "
                                     "project file and the temp file are left as they were.")
                          .arg(QuotedName(folder))
                    : QStringLiteral("An error occured while trying to open the temp file left "
                                     "from your project.  The file must not be usable.");
            MsgBox(lead + (error.isEmpty() ? QString() : QStringLiteral("\n\n") + error),
                   MsgButtons::Ok, MsgIcon::Information, kOpenErrorTitle);
            m_view.NormalCursor();
            // The names go back first, so the working copy left is not taken
            // for the open project's. A folder that cannot be written takes
            // no new project either: the message said all there is.
            restorePreviousProject(previous);
            if (!unwritable)
                mnuFileNew_Click();
            return false;
        }
    } else {
        m_doc.InitializeProjectData();
        MakeFileExtensions();
        const bool copied = FileOps::ReplaceCopy(name, m_doc.workingFileName(), &error);
        if (!copied || !m_doc.LoadCurrentProject(&error)) {
            // The working copy just made holds nothing the project file lacks.
            FileOps::KillIfExists(m_doc.workingFileName());
            const QString folder = QFileInfo(name).absolutePath();
            if (copied || QFileInfo(folder).isWritable())
                return failOpen(way, previous, error,
                                reopensPrevious(way, name, previous, previousOpen));
            // The working copy is kept beside the project file: a folder that
            // cannot be written is named, whichever way the file was chosen,
            // and no new project is tried in its place.
            restorePreviousProject(previous);
            m_view.NormalCursor();
            MsgBox(QStringLiteral("The folder %1 cannot be written, so the project %2 cannot be "
                                  "opened: TALLIX keeps the temp file of an open project beside "
                                  "its project file.  Give your user account permission to write "
                                  "to the folder, or copy the project file to a folder you can "
                                  "write to and open it there.")
                       .arg(QuotedName(folder), QuotedName(ExtractFileName(name))),
                   MsgButtons::Ok, MsgIcon::Information, kOpenErrorTitle);
            return false;
        }
    }
    gvProjectOpen = true;
    finishOpen();
    return true;
}

void ProjectLifeCycle::finishOpen()
{
    if (!isUntitled(m_doc.projectFileName()))
        AddRecentFile(m_doc.projectFileName());
    m_view.SetCaption(MainWindowCaption(m_doc.projectFileName()));
    m_view.SetProjectToolsEnabled(true);
    m_view.RefreshExplorer();
    m_view.ShowGPD();
    m_view.NormalCursor();
}

void ProjectLifeCycle::restorePreviousProject(const QString& previous)
{
    m_doc.projectFileName() = previous;
    MakeFileExtensions();
    // A project whose working copy is still there is still the open project:
    // give it back its caption and tools.
    if (gvProjectOpen && FileOps::FileExists(m_doc.workingFileName())) {
        m_view.SetCaption(MainWindowCaption(previous));
        m_view.SetProjectToolsEnabled(true);
    }
}

bool ProjectLifeCycle::reopensPrevious(OpenWay way, const QString& chosen, const QString& previous,
                                       bool previousOpen)
{
    return way == OpenWay::Chosen && previousOpen && !gvProjectOpen && chosen != previous &&
           !previous.trimmed().isEmpty() && !isUntitled(previous) && FileOps::FileExists(previous);
}

bool ProjectLifeCycle::failOpen(OpenWay way, const QString& previous, const QString& detail,
                                bool reopening)
{
    restorePreviousProject(previous);
    m_view.NormalCursor();
    // Only the start-up's own open is told where its file came from.
    if (way == OpenWay::Direct && gvStartingUp) {
        MsgBox(
            QStringLiteral(
                "An error occured while trying to open your project.  If you have specified to "
                "open "
                "your last used project upon startup, check that file to make sure that it has "
                "not been moved or damaged.  Otherwise, check that you have specified the path and "
                "name correctly.  Alternatively, try opening your project using the File|Open "
                "menu."),
            MsgButtons::Ok, MsgIcon::Information, kOpenErrorTitle);
        MsgBox(detail);
        // Without a project left open, start a new one.
        if (!gvProjectOpen)
            mnuFileNew_Click();
        return false;
    }
    // The project open before stays the current one, or is opened again
    // right after this message; without one, none is said to be.
    QString text = QStringLiteral("An error occurred while trying to open your project.");
    if (gvProjectOpen || reopening)
        text += QStringLiteral("  The project that was open when you attempted this operation is "
                               "the current project.");
    MsgBox(text + QStringLiteral("\n\n") + detail, MsgButtons::Ok, MsgIcon::Information,
           kOpenErrorTitle);
    if (way == OpenWay::Direct && !gvProjectOpen)
        mnuFileNew_Click();
    return false;
}

void ProjectLifeCycle::OpenProjectAtStartup(const QString& commandLine)
{
    FileToOpen = commandLine;
    if (FileToOpen.isEmpty() && ReadOptionsSettings(m_ini).OpenLastProject != 0)
        FileToOpen = m_recent.LastOpened(m_doc.projectFileName());

    QString name = FileToOpen.trimmed();
    if (!name.isEmpty()) {
        if (!name.contains(QLatin1Char('/')))
            name = gvProjectsDirectory + name;
        if (!endsWithProjectExtension(name))
            name += QStringLiteral(".tlw");
        FileToOpen = name;
        mnuFileOpen_Click();
    } else if (untitledCopyLeftOver()) {
        FileToOpen.clear();
        mnuFileOpen_Click();
    } else {
        FileToOpen.clear();
        m_view.SetProjectToolsEnabled(false);
    }
}

void ProjectLifeCycle::DropFiles(const QStringList& files)
{
    if (files.size() == 1) {
        if (files.constFirst().contains(QStringLiteral(".tlw"))) {
            FileToOpen = files.constFirst().trimmed();
            mnuFileOpen_Click();
        }
    } else if (files.size() > 1) {
        MsgBox(QStringLiteral("Only one file may be dropped into ") + QStringLiteral("TALLIX") +
                   QStringLiteral(" at a time."),
               MsgButtons::Ok, MsgIcon::Information, QStringLiteral("Too Many Files Dropped"));
    }
}

void ProjectLifeCycle::OpenRecentFile(int number)
{
    gvOpeningRecentFile = true;
    FileToOpen = m_recent.entry(number - 1).trimmed();
    mnuFileOpen_Click();
    gvOpeningRecentFile = false;
}

bool ProjectLifeCycle::ConvertDosProjectFile(const std::function<bool(const QString&)>& convert)
{
    BusyGuard busy(m_busy);
    if (!closeProject(Closing::ForAnother))
        return false;
    m_doc.ResetProjectState();
    m_doc.InitializeProjectData();
    FileDialogRequest request;
    request.title = QStringLiteral("Open DOS TALLIX Project File...");
    request.directory = gvProjectsDirectory;
    request.filter = QStringLiteral("DOS TALLIX File (*.tlx *.TLX)");
    request.defaultSuffix = QStringLiteral("tlx");
    const QString dosFile = GetOpenFileName(request).trimmed();
    if (dosFile.isEmpty())
        return false;
    return convertEarlierEdition(dosFile, convert, false);
}

bool ProjectLifeCycle::convertEarlierEdition(const QString& dosFile,
                                             const std::function<bool(const QString&)>& convert,
                                             bool keepPrevious)
{
    const QString previous = m_doc.projectFileName();
    const QString previousWorking = m_doc.workingFileName();
    const bool previousOpen = gvProjectOpen;
    // A project the conversion does not save under a name is kept as the
    // untitled one: a working copy of that name an earlier run left is
    // offered first, and kept it stops the conversion.
    const std::optional<TempFileChoice> offered = offerUntitledCopy();
    m_view.BusyCursor();
    gvProjectOpen = false;
    if (offered == TempFileChoice::Recover) {
        // The closed project was saved or discarded by the user: its
        // working copy has served.
        if (previousOpen)
            FileOps::KillIfExists(previousWorking);
        return openUntitledCopy();
    }
    const bool goOn = !offered || (offered == TempFileChoice::Discard && discardUntitledCopy());
    const bool converted = goOn && convert(dosFile) && gvProjectOpen;
    if (!converted) {
        // The conversion reported its own error. The names go back to the
        // closed project so nothing later writes into a half-made file.
        gvProjectOpen = false;
        m_doc.projectFileName() = previous;
        m_doc.workingFileName() = previousWorking;
        // A project still open beside its working copy is read back, as the
        // conversion began from new-project values.
        QString error;
        if (keepPrevious && previousOpen && FileOps::FileExists(previousWorking) &&
            m_doc.LoadCurrentProject(&error)) {
            gvProjectOpen = true;
            m_view.SetCaption(MainWindowCaption(previous));
            m_view.SetProjectToolsEnabled(true);
        } else {
            m_view.SetProjectToolsEnabled(false);
            m_view.SetCaption(QStringLiteral("Tallix"));
        }
        m_view.NormalCursor();
        return false;
    }
    // The closed project was saved or discarded by the user: its working
    // copy has served.
    if (previousOpen && previousWorking != m_doc.workingFileName())
        FileOps::KillIfExists(previousWorking);
    // The progress window follows the steps that make the converted project
    // the open one, and is gone before its general data window shows.
    m_view.ShowProgress(10);
    if (!isUntitled(m_doc.projectFileName()))
        AddRecentFile(m_doc.projectFileName());
    m_view.SetCaption(MainWindowCaption(m_doc.projectFileName()));
    m_view.SetProjectToolsEnabled(true);
    m_view.ShowProgress(20);
    m_view.RefreshExplorer();
    m_view.ShowProgress(30);
    for (int percent = 40; percent <= 100; percent += percent < 80 ? 10 : 20)
        m_view.ShowProgress(percent);
    m_view.EndProgress();
    m_view.ShowGPD();
    m_view.NormalCursor();
    return true;
}

bool ProjectLifeCycle::QueryClose()
{
    BusyGuard busy(m_busy);
    gvMainWindowClosing = true;
    m_view.UnloadProjectWindows();
    QString error;
    if (gvProjectOpen && !m_doc.SaveCurrentProject(&error))
        m_view.SetStatusText(error);
    const bool goOn = AskSaveChangedProject();
    if (!goOn) {
        gvSaveCancelled = false;
        gvMainWindowClosing = false;
    }
    m_recent.WriteLastOpened(m_doc.projectFileName());
    return goOn;
}

void ProjectLifeCycle::DeleteFilesAtExit()
{
    // The untitled project's working copy goes with the project when it is
    // the open one (the unsaved-changes question has settled it); one an
    // earlier run left is kept for the next start to offer.
    FileOps::KillIfExists(m_doc.workingFileName());
    FileOps::KillIfExists(untitledFile(QStringLiteral("Untitled.hid")));
}

void ProjectLifeCycle::AutoSaveTick()
{
    gvAutoSaveOn = m_ini.MyGetAppProfileInteger(QStringLiteral("Options"),
                                                QStringLiteral("AutoSave"), -1) == 1;
    if (!gvAutoSaveOn)
        return;
    const int interval = m_ini.MyGetAppProfileInteger(QStringLiteral("Options"),
                                                      QStringLiteral("AutoSaveInterval"), 5);
    if (gvAutoSaveTicks < interval - 1) {
        ++gvAutoSaveTicks;
        return;
    }
    // A command in the middle of moving files: the save waits for the next
    // tick. Without an open project there is no working copy to write.
    if (isBusy() || !gvProjectOpen)
        return;
    m_view.SetStatusText(QStringLiteral("Autosaving..."));
    // The job as it holds what was taken: the box being typed into is the
    // user's still, its text and cursor left as they are.
    QString error;
    const bool saved = m_doc.SaveCurrentProject(&error);
    gvAutoSaveTicks = 0;
    m_view.SetStatusText(saved ? QString() : QStringLiteral("Autosave failed: ") + error);
}
