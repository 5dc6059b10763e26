/*
 * Supplies the shared load import dialog with its Halvorn side: the design, the recent file and
 * projects folder, and the preview and import calls. TakeFile copies the chosen file first, and
 * from then on the preview, the readability test and the import all work from that copy. The path
 * of the original is not kept, so removing the copy is what ends the choice.
 */
#include "loadimport/frmImportFromHalvorn.h"

#include "values/MessageText.h"

namespace {

LoadImportDialogDesign halvornDesign()
{
    LoadImportDialogDesign d;
    d.objectName = QStringLiteral("frmImportFromHalvorn");
    d.caption = QStringLiteral("Import Halvorn Data into Current Project File");
    d.programName = QStringLiteral("Halvorn");
    d.fileHeading = QStringLiteral("Halvorn file to import");
    d.fileNameName = QStringLiteral("pnlHalvornFileName");
    d.fileDialogTitle = QStringLiteral("Select Halvorn Project File");
    d.fileType = QStringLiteral("Halvorn Project");
    d.fileExtension = QStringLiteral("hlv");
    d.choicesSection = QStringLiteral("ImportHalvorn");
    // Two keys here, where the Brantel design has a single one.
    d.systemsKeys = {QStringLiteral("ImportSystems"), QStringLiteral("ImportSystems2")};
    d.matrix.grid = QRect(120, 4020, 6120, 720);
    d.matrix.firstBox = QRect(6600, 4320, 200, 192);
    d.matrix.firstLabel = QRect(6600, 4515, 210, 225);
    d.matrix.sourceHeading = QRect(120, 3720, 3315, 195);
    // Raised from the halvornDesign so that its two lines clear the column numbers.
    d.matrix.targetHeading = QRect(6240, 3480, 1755, 555);
    d.matrix.sourceHeadingText = QStringLiteral("Available System(s) from H&alvorn");
    d.clickDefaults = true;
    return d;
}

} // namespace

frmImportFromHalvorn::frmImportFromHalvorn(QWidget* parent)
    : LoadImportDialog(halvornDesign(), parent)
{
}

frmImportFromHalvorn::~frmImportFromHalvorn() = default;

QString frmImportFromHalvorn::MostRecentFile(QString& note)
{
    const LoadProgramRecentFile recent = MostRecentHalvornFile();
    if (!recent.unmapped.isEmpty())
        note = UnmappedRecentFileNote(QStringLiteral("Halvorn"), recent.unmapped);
    return recent.path;
}

QString frmImportFromHalvorn::ProjectsDirectory()
{
    return HalvornProjectsDirectory();
}

bool frmImportFromHalvorn::TakeFile(const QString& path, LoadPreview& preview, QString& error)
{
    QString copyError;
    if (!m_workCopy.make(path, &copyError)) {
        // Both values go into one arg call, so a "%2" inside the file name is not taken for the
        // place of the copy error.
        error =
            QStringLiteral("TALLIX cannot read the file %1. %2").arg(QuotedName(path), copyError);
        return false;
    }
    HalvornPreviewResult result = ReadHalvornPreview(m_workCopy.path());
    if (!result.ok()) {
        // A copy that cannot be previewed is dropped, so FileReadable does not report a file that
        // TakeFile refused.
        m_workCopy.remove();
        error = result.error;
        return false;
    }
    preview = std::move(result.preview);
    return true;
}

bool frmImportFromHalvorn::FileReadable() const
{
    // The original may be moved or deleted after TakeFile; only the copy has to be there.
    return m_workCopy.exists();
}

void frmImportFromHalvorn::ReleaseFile()
{
    m_workCopy.remove();
}

LoadImportResult frmImportFromHalvorn::ImportFile(const LoadImportRequest& request)
{
    return ImportFromHalvorn(m_workCopy.path(), request);
}
