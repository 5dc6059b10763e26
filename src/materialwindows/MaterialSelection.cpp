/*
 * Joins the material records in memory with the lines of the job and shows them through one page
 * engine. OpenDatabase() loads the records, merges the job's lines in and restarts the page; edits
 * then stay in the page and the records until WriteBack() copies the selected lines into the
 * project and stores their totals. The records and the project are globals, so the order of the
 * steps matters. m_linesShown tells ShowJob() whether a reread is needed.
 */
#include "materialwindows/MaterialSelection.h"

#include "dialogs/WorkingCopySave.h"
#include "materials/MaterialDatabase.h"
#include "materials/NamedLists.h"
#include "materialwindows/MaterialWindowHooks.h"
#include "pricing/JobTotals.h"
#include "pricing/PriceLimits.h"
#include "platform/MessageService.h"
#include "project/Project.h"
#include "project/WorkingCopy.h"
#include "settings/Globals.h"
#include "ui/FieldHelpers.h"
#include "values/NumberHelpers.h"

#include <QFile>

#include <algorithm>
#include <array>
#include <span>
#include <vector>

bool gvMatCostsLoaded = false;

namespace {

MaterialPageOptions selectionOptions()
{
    MaterialPageOptions options;
    options.title = QStringLiteral("Select Material Costs");
    options.quantityRecomputesOnChange = true;
    options.zeroingClearsAccessory = true;
    options.pricesNeedAQuantity = true;
    return options;
}

} // namespace

// The page keeps pointers to the two globals, so it follows a reload without a new attach(). The
// callback holds `this`, which stays valid because the page member keeps this object from being
// copied or moved.
MaterialSelection::MaterialSelection() : m_page(selectionOptions())
{
    m_page.attach(&MaterialDatabaseRecords, &gvNumOfMaterials);
    // An entry the job cannot take is refused as the field is left.
    m_page.linesRefused = [this] {
        return TryPriceChange(gvProject, [this](ProjectDocument& job) { putShownLines(job); })
            .refusal;
    };
}

QString MaterialSelection::OpenDatabase(const QString& path, QWidget* parent)
{
    BusyCursor();
    gvMaterialDatabasePath = path.trimmed();
    if (!gvMaterialsLoaded) {
        // Copied because the load may put another path into the global. The retry below compares
        // this path with the last good one, so a last good database that fails as well is not
        // opened over and over.
        const QString failedPath = gvMaterialDatabasePath;
        const MaterialLoadResult loaded = LoadMaterialsDatabase();
        if (!loaded) {
            NormalCursor();
            MsgBox(MaterialDatabaseErrorMessage(loaded), MsgButtons::Ok, MsgIcon::None, QString(),
                   0, parent);
            // The load fell back to the database shown last; that one is
            // read again, so the window never shows a half-read list.
            if (!gvLastGoodMaterialDatabasePath.isEmpty() &&
                gvLastGoodMaterialDatabasePath != failedPath)
                return OpenDatabase(gvLastGoodMaterialDatabasePath, parent);
            BusyCursor();
        }
    }
    readJobLines();
    m_page.Restart();
    if (gvMaterialsLoaded)
        gvLastGoodMaterialDatabasePath = gvMaterialDatabasePath;
    NormalCursor();
    return gvMaterialDatabasePath;
}

int MaterialSelection::SaveMaterialSelections(std::span<const MaterialRec> lines,
                                              ProjectDocument& project)
{
    for (int i = 0; i < kProjectLineLimit; ++i) {
        MaterialRec& line = project.Materials[static_cast<std::size_t>(i)];
        const FixedText<255> category = line.Category;
        line = MaterialRec();
        line.Category = category; // the project file keeps no category
    }
    int written = 0;
    int overflow = 0;
    for (const MaterialRec& record : lines) {
        if (record.ItemQty <= 0 || IsBlankMaterialLine(record))
            continue;
        if (written >= kProjectLineLimit) {
            ++overflow;
            continue;
        }
        MaterialRec& line = project.Materials[static_cast<std::size_t>(written++)];
        // The category stays with the project line, not with the record copied over it, so the
        // record's own category never gets into the project here.
        const FixedText<255> category = line.Category;
        line = record;
        line.Category = category;
    }
    return overflow;
}

void MaterialSelection::PutMaterialLines(std::span<const MaterialRec> lines,
                                         ProjectDocument& project)
{
    SaveMaterialSelections(lines, project);
    // The rows are those of the lines the project keeps: a selection beyond
    // its last line is not kept, nor priced.
    PutMaterialTotals(KeptMaterialLines(project), project);
}

void MaterialSelection::putShownLines(ProjectDocument& project) const
{
    PutMaterialLines(m_page.ListWithEdits(), project);
}

QString MaterialSelection::refusedByJob(std::span<const MaterialRec> lines) const
{
    return TryPriceChange(gvProject,
                          [lines](ProjectDocument& job) { PutMaterialLines(lines, job); })
        .refusal;
}

void MaterialSelection::readJobLines()
{
    MergeProjectMaterials(KeptMaterialLines(gvProject));
    // The page always has 15 lines to show.
    if (gvNumOfMaterials < kMaterialPageRows) {
        // With 4 records the count becomes 15 and the vector gets 16 entries, one more than the
        // count, so each page row has an entry to show.
        gvNumOfMaterials = kMaterialPageRows;
        MaterialDatabaseRecords.resize(kMaterialPageRows + 1);
    }
    m_linesShown = Materials;
}

PriceChangeCheck MaterialSelection::WriteBack()
{
    const std::vector<MaterialRec> lines = m_page.ListWithEdits();
    // Saving overwrites the job's lines before the totals are checked, so a copy is needed to
    // bring them back on a refusal.
    const std::array<MaterialRec, MaterialLineCount> kept = Materials;
    SaveMaterialSelections(lines);
    // Lines whose totals the job cannot take are not stored.
    const PriceChangeCheck check = StoreMaterialTotals(KeptMaterialLines(gvProject));
    if (check.refused()) {
        Materials = kept;
        // Without a remembered set the comparison in ShowJob() cannot succeed, so its next call
        // reads the job's lines back over the refused ones.
        m_linesShown.reset();
    } else {
        m_linesShown = Materials;
    }
    return check;
}

void MaterialSelection::ShowJob()
{
    if (m_linesShown && *m_linesShown == Materials)
        return;
    const MatView view = m_page.view();
    // A filtered view is folded into the full list before the selections are cleared; the view is
    // built again at the end from the job's lines.
    m_page.ViewAll();
    ClearMaterialSelections();
    readJobLines();
    m_page.Restart();
    if (view != MatView::All)
        m_page.ShowView(view);
}

void MaterialSelection::Close(QWidget* parent)
{
    m_page.ViewAll();
    m_page.StorePage();
    int selected = 0;
    // Counts with the same test as SaveMaterialSelections(), so the number told matches the lines
    // that one leaves out: 1003 selected give an overflow of 3.
    for (const MaterialRec& record : m_page.ListWithEdits())
        selected += record.ItemQty > 0 && !IsBlankMaterialLine(record) ? 1 : 0;
    if (const int overflow = selected - kProjectLineLimit; overflow > 0)
        MsgBox(QStringLiteral("A project keeps at most %1 material lines.  The %2 selected lines "
                              "after the first %1 were not kept in the project.")
                   .arg(kProjectLineLimit)
                   .arg(overflow),
               MsgButtons::Ok, MsgIcon::Exclamation, QString(), 0, parent);
    // Only a project that has a working copy is saved into it.
    if (!gvWorkingFileName.isEmpty() && QFile::exists(gvWorkingFileName))
        SaveWorkingCopyReportingFailure(parent);
    ClearMaterialSelections();
    // From here on RefuseWhileMaterialDatabaseInUse() lets another screen open the database.
    gvMaterialDatabaseInUse = false;
    gvMatCostsLoaded = false;
}

bool MaterialSelection::MayChangeDatabase(QWidget* parent)
{
    m_page.StorePage();
    if (m_page.AnySelected() &&
        MsgBox(QStringLiteral("Selecting a different material database will overwrite all of "
                              "your current material selections.  Are you sure you want to do "
                              "this?"),
               MsgButtons::YesNo, MsgIcon::None, QString(), 0, parent) != MsgResult::Yes)
        return false;
    // OpenDatabase() loads only while this flag is false; without the reset it would keep the old
    // records under the new path.
    gvMaterialsLoaded = false;
    return true;
}

bool MaterialSelection::ChooseList(const QString& name, QWidget* parent)
{
    // The selections of a filtered view are folded back first, so the list
    // replaces all of them and the full list shows the result.
    m_page.ViewAll();
    m_page.StorePage();
    if (m_page.AnySelected() &&
        MsgBox(QStringLiteral("Selecting a material list will overwrite all of your current "
                              "material selections.  Are you sure you want to do this?"),
               MsgButtons::YesNo, MsgIcon::None, QString(), 0, parent) != MsgResult::Yes)
        return false;
    if (name.isEmpty())
        return false;
    BusyCursor();
    // ApplyMaterialList() is given the live records and count, so both are copied while the
    // selections are still in them.
    const std::vector<MaterialRec> recordsBefore = MaterialDatabaseRecords;
    const qint16 countBefore = gvNumOfMaterials;
    ClearMaterialSelections();
    const ListResult applied =
        ApplyMaterialList(gvMaterialDatabasePath, name, MaterialDatabaseRecords, gvNumOfMaterials);
    // A list whose lines would take a figure of the job beyond the largest
    // amount is not applied either.
    const QString refusal =
        applied ? refusedByJob(std::span<const MaterialRec>(
                      MaterialDatabaseRecords.data(),
                      static_cast<std::size_t>(std::clamp<int>(
                          gvNumOfMaterials, 0, static_cast<int>(MaterialDatabaseRecords.size())))))
                : QString();
    // Both failures roll back before Restart(), so the page refills from the restored records. The
    // refusal is worked out only for a list that was applied, so just one of the messages below
    // can appear.
    if (!applied || !refusal.isEmpty()) {
        MaterialDatabaseRecords = recordsBefore;
        gvNumOfMaterials = countBefore;
    }
    m_page.Restart();
    NormalCursor();
    if (!applied) {
        MsgBox(MaterialListsErrorText(applied), MsgButtons::Ok, MsgIcon::None, QString(), 0,
               parent);
        return false;
    }
    if (!refusal.isEmpty()) {
        ShowRefusal(refusal, QStringLiteral("  The material list is not applied."), parent);
        return false;
    }
    return true;
}

std::optional<QStringList> MaterialSelection::ListNames(QWidget* parent) const
{
    QStringList names;
    const ListResult read = ReadListNames(gvMaterialDatabasePath, ListTable::Material, names);
    if (!read) {
        MsgBox(MaterialListsErrorText(read), MsgButtons::Ok, MsgIcon::None, QString(), 0, parent);
        // No value means the names could not be read; a successful read without names gives an
        // empty list instead.
        return std::nullopt;
    }
    QStringList trimmed;
    for (const QString& name : names)
        trimmed << name.trimmed();
    SortStrings(trimmed, static_cast<qint16>(trimmed.size() - 2));
    return trimmed;
}

QStringList MaterialSelection::Categories(QWidget* parent) const
{
    return ReadCategoriesSayingWhyNot(gvMaterialDatabasePath.trimmed(), false, parent)
        .value_or(QStringList());
}
