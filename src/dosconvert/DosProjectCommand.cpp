#include "dosconvert/DosProjectCommand.h"

#include "dosconvert/DosFolders.h"
#include "dosconvert/DosProjectConversion.h"
#include "foreign/DosPriceFiles.h"
#include "pricing/JobTotals.h"
#include "platform/MessageService.h"
#include "pricing/EquipmentTotals.h"
#include "pricing/PriceLimits.h"
#include "pricing/ReadJob.h"
#include "pricing/PricingFormulas.h"
#include "pricing/PricingRecords.h"
#include "project/ProjectSchema.h"
#include "project/ProjectStore.h"
#include "project/WorkingCopy.h"
#include "settings/Globals.h"
#include "settings/UserCompanyDetails.h"
#include "ui/FormBase.h"
#include "values/FileHelpers.h"
#include "values/FileReplace.h"
#include "values/Values.h"
#include "values/MessageText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <optional>

namespace {

// The footnote file: "Tallix.bpt" in the folder of the DOS files, else the
// one the user picks; empty when the user cancelled.
QString locateFootnoteFile(QWidget* parent)
{
    const QString found =
        FindDosFile(DosTallixPath(DefaultDosProjectFolder()), QStringLiteral("Tallix.bpt"));
    if (!found.isEmpty())
        return found;
    FileDialogRequest request;
    request.title = QStringLiteral("Find DOS TALLIX Footnote File...");
    request.directory = QDir::homePath();
    request.filter = QStringLiteral("FOOTNOTE File (*.bpt *.BPT)");
    request.defaultSuffix = QStringLiteral("bpt");
    for (;;) {
        const QString chosen = GetOpenFileName(request, parent).trimmed();
        if (chosen.isEmpty())
            return {};
        if (chosen != QStringLiteral("*.bpt"))
            return chosen;
        MsgBox(QStringLiteral(
                   "You have not selected a valid DOS Tallix Footnote File.  Please try again."),
               MsgButtons::Ok, MsgIcon::None, QString(), 0, parent);
    }
}

void buildFootnotes(const DosProjectRec& project, QWidget* parent)
{
    const QString file = locateFootnoteFile(parent);
    if (file.isEmpty())
        return; // both lists stay as they were
    QString error;
    const auto footnotes = ReadDosFootnoteFile(file, DosFootnoteLimit, &error);
    if (!footnotes) {
        // The reason names the file and says it cannot be read.
        MsgBox(error + QStringLiteral("\n\nThe project is converted without its footnotes."),
               MsgButtons::Ok, MsgIcon::Exclamation, QString(), 0, parent);
        return;
    }
    BuildDosFootnoteLists(gvProject, project, footnotes->records);
}

// Writes the open project into a new project file and its working copy. The
// working copy is built complete under a temporary name first and the project
// file is replaced only by a whole copy of it, so a failure leaves any file
// of that name as it was.
bool saveProject(const QString& projectFile, const QString& workingFile, QString* error)
{
    const QString building = workingFile + QStringLiteral(".new");
    QFile::remove(building);
    if (CreateProjectFile(building, error) != CreateProjectResult::Created)
        return false;
    const SaveProjectResult saved = SaveProjectData(building);
    if (!saved.ok) {
        *error = saved.error;
        QFile::remove(building);
        return false;
    }
    if (!MoveFileOver(building, workingFile, error)) {
        QFile::remove(building);
        return false;
    }
    if (!ReplaceFileByCopy(workingFile, projectFile, error)) {
        QFile::remove(workingFile);
        return false;
    }
    return true;
}

// The name a converted project is saved under: the chosen name with the
// project ending, which takes the place of the DOS project ending when the
// DOS file's own name was chosen.
QString convertedProjectName(const QString& chosen)
{
    static const QString dosEnding = QStringLiteral(".tlx");
    const qsizetype slash = chosen.lastIndexOf(QLatin1Char('/'));
    if (chosen.mid(slash + 1).endsWith(dosEnding, Qt::CaseInsensitive))
        return chosen.chopped(dosEnding.size()) + QStringLiteral(".tlw");
    return ProjectFileNameWithExtension(chosen);
}

// The name the user gives the converted project; empty when cancelled. The
// dialog does not ask before an existing file itself: the name it returns is
// not always the one saved, so the question here names the file that would be
// replaced. Neither the project file nor its working copy may be the DOS
// file: the user is told and asked again.
QString askProjectName(const QString& dosFile, QWidget* parent)
{
    FileDialogRequest request;
    request.title =
        QStringLiteral("Save DOS TALLIX Project file as Windows TALLIX Project File...");
    request.directory = gvProjectsDirectory;
    request.filter = QStringLiteral("TALLIX Project File (*.tlw *.TLW)");
    request.defaultSuffix = QStringLiteral("tlw");
    request.confirmOverwrite = false;
    for (;;) {
        QString name = GetSaveFileName(request, parent).trimmed();
        if (name.isEmpty())
            return {};
        // A bare name belongs in the projects folder, not in the process's
        // current folder.
        if (QDir::isRelativePath(name))
            name = gvProjectsDirectory + name;
        name = convertedProjectName(name);
        // Asked again, the dialog comes back where the user left it: in the
        // folder chosen, with the name given.
        const QFileInfo given(name);
        request.directory = given.absolutePath();
        request.fileName = given.fileName();
        if (SameFile(name, dosFile) || SameFile(WorkingCopyName(name), dosFile)) {
            MsgBox(
                QStringLiteral("Saving the converted project as %1 would replace the DOS "
                               "TALLIX project %2, which is kept as it is.  Choose another "
                               "name.")
                    .arg(QuotedName(given.fileName()), QuotedName(QFileInfo(dosFile).fileName())),
                MsgButtons::Ok, MsgIcon::Exclamation, request.title, 0, parent);
            continue;
        }
        if (QFileInfo::exists(name) &&
            MsgBox(QStringLiteral("%1 already exists.  Do you want to replace it?")
                       .arg(QuotedName(given.fileName())),
                   MsgButtons::YesNo, MsgIcon::Exclamation, request.title, 1,
                   parent) != MsgResult::Yes)
            continue;
        return name;
    }
}

// The price totals of the converted project as the program derives them:
// the units' list prices and the equipment totals of every system, then the
// material and labour groups from the lines as closing their windows stores
// them, with the tax, total, profit and total list price that follow. A store
// that would take a figure beyond the largest amount is refused: its refusal
// is returned, else the note of the job's "Profit (%)" a store gave.
PriceChangeCheck deriveTotals()
{
    for (ModelInfoRec& prices : ModelInfo)
        CalcModelLDPrices(prices);
    RecomputeEquipmentTotals();
    const PriceChangeCheck materials = StoreMaterialTotals(KeptMaterialLines(gvProject));
    if (materials.refused())
        return materials;
    PriceChangeCheck labour = StoreLaborTotals();
    if (labour.note.isEmpty())
        labour.note = materials.note;
    return labour;
}

} // namespace

DosProjectConversionResult ConvertDosProject(const QString& dosFile, QWidget* parent)
{
    DosProjectConversionResult result;
    QString error;
    const auto dos = ReadDosProjectFile(dosFile.trimmed(), &error);
    if (!dos) {
        MsgBox(error + QStringLiteral("\n\nNo project was converted."), MsgButtons::Ok,
               MsgIcon::Exclamation, QString(), 0, parent);
        return result;
    }

    // The conversion into the job is one take: the windows show the
    // converted job once it has ended (refused, the job as it was), and then
    // the user is told of its "Profit (%)".
    QString refusal;
    TakeIntoJob([&] {
        const ProjectDocument before = gvProject;
        ApplyDosProject(gvProject, *dos, UserCompanyDetails);
        // What the DOS file holds passes the rule every reader of a project
        // file keeps: a unit or line holding an amount beyond the largest
        // amount is brought in at $0.00, and a tax rate the program cannot
        // price with (below 0 %, 100 % or more) at 0 %, so no line is
        // brought in at $0.00 for it. A DOS project holds fewer lines than a
        // project keeps: none is left unread.
        static_assert(DosSystemRec::LineCount + DosProjectRec::LineCount <=
                          SavedMaterialLineCount &&
                      DosSystemRec::LaborCount <= SavedLaborRowCount);
        const ReadJobMend read = ReadJob(gvProject, ReadParts{}, before, {});
        // The price totals are the program's own for what was converted, not
        // the DOS edition's totals of its first system. They are in place
        // before the first save, so the file holds what the windows show. A
        // project whose lines add up beyond the largest amount is not
        // converted.
        PriceChangeCheck derived = deriveTotals();
        if (!derived.refused())
            derived.refusal = CheckPriceChange(before, gvProject).refusal;
        if (derived.refused()) {
            gvProject = before;
            refusal = derived.refusal;
            return;
        }
        if (const QString told =
                ReadJobMessage({ReadFile::Kind::DosProject, dosFile.trimmed()}, gvProject, read);
            !told.isEmpty())
            MsgBox(told, MsgButtons::Ok, MsgIcon::Exclamation, QString(), 0, parent);
        buildFootnotes(dos->project, parent);
        TellOnceShown(derived.note);
    });
    if (!refusal.isEmpty()) {
        MsgBox(QStringLiteral("The DOS TALLIX project %1 cannot be converted.  %2  No file was "
                              "saved.")
                   .arg(QuotedName(dosFile.trimmed()), refusal),
               MsgButtons::Ok, MsgIcon::Exclamation, QString(), 0, parent);
        return result;
    }

    const QString chosen = askProjectName(dosFile.trimmed(), parent);
    if (!chosen.isEmpty()) {
        result.projectFileName = chosen;
        result.workingFileName = WorkingCopyName(chosen);
        result.named = saveProject(result.projectFileName, result.workingFileName, &error);
        if (result.named) {
            result.opened = true;
            gvProjectChanged = false;
            return result;
        }
    }

    // Kept as the untitled project, which asks to be saved before it goes.
    result.projectFileName = gvProjectsDirectory + QStringLiteral("Untitled.hid");
    result.workingFileName = WorkingCopyName(result.projectFileName);
    QString recoveryError;
    result.opened = saveProject(result.projectFileName, result.workingFileName, &recoveryError);
    gvProjectChanged = true;
    if (!chosen.isEmpty() || !result.opened) {
        QString text = QStringLiteral(
            "An error occured while trying to save your project.  No file was saved.");
        QStringList details;
        if (!chosen.isEmpty())
            details << error;
        if (!result.opened)
            details << recoveryError;
        details.removeAll(QString());
        if (!details.isEmpty())
            text += QStringLiteral("\n\n") + details.join(QLatin1Char('\n'));
        MsgBox(text, MsgButtons::Ok, MsgIcon::Information,
               QStringLiteral("Save Project File Error"), 0, parent);
    }
    return result;
}
