#include "dosconvert/DosProjectCommand.h"

#include "dosconvert/DosFolders.h"
#include "dosconvert/DosProjectConversion.h"
#include "materialwindows/QuoteCalcs.h"
#include "platform/MessageService.h"
#include "pricing/EquipmentTotals.h"
#include "project/ProjectSchema.h"
#include "project/ProjectStore.h"
#include "project/WorkingCopy.h"
#include "settings/Globals.h"
#include "settings/UserCompanyDetails.h"
#include "values/FileReplace.h"

#include <QDir>
#include <QFile>

namespace {

constexpr int kFootnoteLimit = 1000;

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
    const auto footnotes = ReadDosFootnoteFile(file, kFootnoteLimit, &error);
    if (!footnotes) {
        MsgBox(QStringLiteral("The DOS TALLIX footnote file %1 cannot be read: %2\n\nThe project "
                              "is converted without its footnotes.")
                   .arg(file, error),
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

// The name the user gives the converted project; empty when cancelled.
QString askProjectName(QWidget* parent)
{
    FileDialogRequest request;
    request.title =
        QStringLiteral("Save DOS TALLIX Project file as Windows TALLIX Project File...");
    request.directory = gvProjectsDirectory;
    request.filter = QStringLiteral("TALLIX Project File (*.tlw *.TLW)");
    request.defaultSuffix = QStringLiteral("tlw");
    QString name = GetSaveFileName(request, parent).trimmed();
    if (name.isEmpty())
        return {};
    // A bare name belongs in the projects folder, not in the process's
    // current folder.
    if (QDir::isRelativePath(name))
        name = gvProjectsDirectory + name;
    return ProjectFileNameWithExtension(name);
}

} // namespace

DosProjectConversionResult ConvertDosProject(const QString& dosFile, QWidget* parent)
{
    DosProjectConversionResult result;
    QString error;
    const auto dos = ReadDosProjectFile(dosFile.trimmed(), &error);
    if (!dos) {
        MsgBox(QStringLiteral("The DOS TALLIX project file %1 cannot be read: %2")
                   .arg(dosFile.trimmed(), error),
               MsgButtons::Ok, MsgIcon::Exclamation, QString(), 0, parent);
        return result;
    }

    ApplyDosProject(gvProject, *dos, UserCompanyDetails);
    buildFootnotes(dos->project, parent);
    // The price totals are the program's own for what was converted, not
    // the DOS edition's totals of its first system: the units' list prices
    // and the equipment totals of every system, then the material and labour
    // groups from the lines as closing their windows stores them, with the
    // tax, total, profit and total list price that follow. They are in place
    // before the first save, so the file holds what the windows show.
    for (ModelInfoRec& prices : ModelInfo)
        CalcModelLDPrices(prices);
    RecomputeEquipmentTotals();
    StoreMaterialTotals(std::span<const MaterialRec>(gvProject.Materials));
    StoreLaborTotals();

    const QString chosen = askProjectName(parent);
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
