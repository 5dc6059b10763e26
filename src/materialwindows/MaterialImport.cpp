#include "materialwindows/MaterialImport.h"

#include "materials/MaterialDatabase.h"
#include "materials/SpreadsheetImport.h"
#include "materialwindows/MaterialWindowHooks.h"
#include "platform/MessageService.h"
#include "settings/Globals.h"
#include "startup/frmTempFile.h"
#include "ui/FieldHelpers.h"
#include "ui/FormBase.h"

#include <QLabel>
#include <QPointer>
#include <QProgressBar>

#include <cmath>

namespace {

const QString kConverting = QStringLiteral("Converting Material Database from Excel to Tallix...");

// The progress window, painted at once after each change: the import runs
// without letting other window events in between.
class Progress
{
public:
    Progress() : m_status(Forms::get<frmStatus>())
    {
        m_status->show();
        m_status->ProgressBar->hide();
        setText(QStringLiteral("Processing records..."));
    }
    ~Progress() { close(); }
    void close()
    {
        if (m_status)
            m_status->Unload();
    }
    void setText(const QString& text)
    {
        if (!m_status)
            return;
        m_status->lblStatus->setText(text);
        m_status->DrawNow();
    }
    void setPercent(int percent)
    {
        if (!m_status)
            return;
        m_status->ProgressBar->show();
        m_status->ProgressBar->setValue(percent);
        setText(kConverting + QString::number(percent) + QLatin1Char('%'));
    }

private:
    QPointer<frmStatus> m_status;
};

void failed(const QString& text, QWidget* parent)
{
    NormalCursor();
    MsgBox(text, MsgButtons::Ok, MsgIcon::Exclamation, QString(), 0, parent);
}

} // namespace

void ImportMaterialsFromExcel(QWidget* parent)
{
    BusyCursor();
    UnloadProjectWindows();
    // The user answers and chooses with the normal pointer; the hourglass
    // comes back for the reading and writing.
    NormalCursor();
    // A material window that would not close still has the database.
    if (RefuseWhileMaterialDatabaseInUse(parent))
        return;

    FileDialogRequest request;
    request.title = QStringLiteral("Find Microsoft Excel Spreadsheet to Convert From");
    request.filter = QStringLiteral("Microsoft Excel Workbook (*.xls *.XLS)");
    request.directory = gvProgramDirectory;
    request.defaultSuffix = QStringLiteral("xls");
    const QString workbook = GetOpenFileName(request, parent).trimmed();
    if (workbook.isEmpty())
        return;
    const bool replace =
        MsgBox(QStringLiteral("Do you wish to overwrite the materials in the current material "
                              "database?  If you select yes, all curent materials in the "
                              "database will be deleted.  If you select no, the materials being "
                              "imported from Excel will be added to your current material "
                              "database."),
               MsgButtons::YesNo, MsgIcon::None, QString(), 0, parent) == MsgResult::Yes;
    BusyCursor();

    std::vector<SpreadsheetMaterial> materials;
    {
        Progress progress;
        const SpreadsheetReadResult read = ReadMaterialsWorkbook(workbook, [&progress](int rows) {
            progress.setText(QStringLiteral("Processing records...") + QString::number(rows + 1));
        });
        if (!read.ok) {
            progress.close();
            failed(read.error + QStringLiteral("\n\nNo materials were imported."), parent);
            return;
        }
        materials = read.materials;
        progress.setPercent(0);
        const double total = std::max<double>(double(materials.size()), 1.0);
        QString error;
        if (!ImportMaterials(gvMaterialDatabasePath, materials, replace, &error,
                             [&progress, total](int rows) {
                                 progress.setPercent(int(std::nearbyint(rows / total * 100.0)));
                             })) {
            progress.close();
            failed(QStringLiteral("The materials could not be imported into the material "
                                  "database %1.  No materials were imported.\n\n")
                           .arg(gvMaterialDatabasePath) +
                       error,
                   parent);
            return;
        }
    }
    // The records in memory follow the table. A database the program could
    // not load before is loaded too: the import may have replaced what stood
    // in the way, and one that still cannot be loaded is named, never
    // reported as a complete import.
    const MaterialLoadResult loaded = LoadMaterialsDatabase();
    NormalCursor();
    if (!loaded) {
        MsgBox(QStringLiteral("The materials were imported, but the material database cannot be "
                              "loaded.\n\n") +
                   MaterialDatabaseErrorMessage(loaded),
               MsgButtons::Ok, MsgIcon::Exclamation, QString(), 0, parent);
        return;
    }
    MsgBox(QStringLiteral("Import from Excel complete."), MsgButtons::Ok, MsgIcon::None, QString(),
           0, parent);
}
