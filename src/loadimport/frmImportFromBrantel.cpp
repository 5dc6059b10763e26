/*
 * Supplies the shared load import dialog with its Brantel side: a filled-in design, the recent
 * file and projects folder, and the preview and import calls. TakeFile previews a chosen file
 * through m_copy and keeps the path of the original. ImportFile later passes that path and the
 * same m_copy on, so it depends on a TakeFile that succeeded and no ReleaseFile since.
 */
#include "loadimport/frmImportFromBrantel.h"

#include "values/FileHelpers.h"

namespace {

LoadImportDialogDesign brantelDesign()
{
    LoadImportDialogDesign d;
    d.objectName = QStringLiteral("frmImportFromBrantel");
    d.caption = QStringLiteral("Import Brantel Data into Current Project File");
    d.programName = QStringLiteral("Brantel");
    d.fileHeading = QStringLiteral("Brantel file to import");
    d.fileNameName = QStringLiteral("pnlBrantelFileName");
    d.fileDialogTitle = QStringLiteral("Select Brantel Project File");
    d.fileType = QStringLiteral("Brantel Project");
    d.fileExtension = QStringLiteral("brn");
    d.choicesSection = QStringLiteral("ImportBrantel");
    d.systemsKeys = {QStringLiteral("ImportSystems")};
    d.matrix.grid = QRect(120, 4080, 6240, 720);
    d.matrix.firstBox = QRect(6480, 4320, 200, 192);
    d.matrix.firstLabel = QRect(6480, 4515, 210, 225);
    d.matrix.sourceHeading = QRect(120, 3780, 3315, 195);
    // Raised from the brantelDesign so that its two lines clear the column numbers.
    d.matrix.targetHeading = QRect(6120, 3480, 1755, 555);
    d.matrix.sourceHeadingText = QStringLiteral("Available System(s) from &Brantel");
    d.clickDefaults = false;
    d.centreOverMainWindow = true;
    return d;
}

} // namespace

frmImportFromBrantel::frmImportFromBrantel(QWidget* parent)
    : LoadImportDialog(brantelDesign(), parent)
{
}

frmImportFromBrantel::~frmImportFromBrantel() = default;

QString frmImportFromBrantel::MostRecentFile(QString& note)
{
    const LoadProgramRecentFile recent = MostRecentBrantelFile();
    // The caller's note is written only when there is something to report; otherwise it keeps the
    // text it came with.
    if (!recent.unmapped.isEmpty())
        note = UnmappedRecentFileNote(QStringLiteral("Brantel"), recent.unmapped);
    return recent.path;
}

QString frmImportFromBrantel::ProjectsDirectory()
{
    return BrantelProjectsDirectory();
}

bool frmImportFromBrantel::TakeFile(const QString& path, LoadPreview& preview, QString& message)
{
    BrantelPreviewResult result = PreviewBrantelFile(path, m_copy);
    if (!result.ok()) {
        // A failed choice also forgets the file taken before it, so an import cannot go on with
        // the earlier path.
        m_brantelFileName.clear();
        message = result.error;
        return false;
    }
    m_brantelFileName = path;
    preview = std::move(result.preview);
    // A true return can still carry text here: the warning of a preview that worked.
    message = result.warning;
    return true;
}

bool frmImportFromBrantel::FileReadable() const
{
    // Tests the original rather than the copy, because the import starts again from the original
    // path.
    return FileExists(m_brantelFileName);
}

void frmImportFromBrantel::ReleaseFile()
{
    m_copy.remove();
    m_brantelFileName.clear();
}

LoadImportResult frmImportFromBrantel::ImportFile(const LoadImportRequest& request)
{
    return ImportFromBrantel(m_brantelFileName, m_copy, request);
}
