#pragma once

#include "materialwindows/MaterialPage.h"
#include "project/Project.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <span>

class QWidget;

// True while the material selection window is loaded.
extern bool gvMatCostsLoaded;

// What a write-back of the material selection window did: how many selected
// lines did not fit the project, or why nothing was written.
struct MaterialWriteBack
{
    int overflow = 0;
    QString refusal;
};

// The work of the material selection window without its controls: the
// material database in use in memory (MaterialDatabaseRecords) with the
// project's lines merged in, shown by one page engine, and the project's
// materials written back when the window closes.
class MaterialSelection
{
public:
    static constexpr int kProjectLineLimit = 1000; // lines 0 to 999 of Materials

    MaterialSelection();

    MaterialPage& page() { return m_page; }
    const MaterialPage& page() const { return m_page; }

    // The database box changed: loads the material database at path when the
    // records are not loaded (a failed load is reported and the last good
    // database is taken instead), merges the project's lines into the
    // records, pads them to 15 and shows the page at the scroll value.
    // Returns the path of the material database now shown.
    QString OpenDatabase(const QString& path, QWidget* parent = nullptr);

    // Writes the selected lines (quantity above 0, with a description) into
    // the project's lines 0 to 999 in list order; returns how many selected
    // lines did not fit.
    static int SaveMaterialSelections(std::span<const MaterialRec> lines,
                                      ProjectDocument& project = gvProject);
    // What WriteBack() stores, put into `project`: the selections of `lines`
    // and the material totals with their list prices.
    static void PutMaterialLines(std::span<const MaterialRec> lines, ProjectDocument& project);
    // The same for what the window shows (with the page's edits and a view
    // folded in).
    void putShownLines(ProjectDocument& project) const;

    // Writes what the window shows into the project, the window staying as
    // it is: the selections of the list (with the page's edits and a view
    // folded in), the material totals and list prices, and the summary views
    // refreshed. Returns how many selected lines did not fit the project.
    // Lines whose totals would take a figure of the job beyond the largest
    // amount are not written (StoreMaterialTotals): the project keeps its
    // lines, and the refusal is returned. The totals are worked out from the
    // lines only when the user changed a figure of them (`typed`) or the
    // lines differ from those the project holds: a material row typed in the
    // price summary after the lines were stored stands.
    MaterialWriteBack WriteBack(bool typed = false);

    // The window closes: the full list back, the selections written back (a
    // selection beyond 1000 lines is told), the project saved into its
    // working copy, the records' selections cleared.
    void Close(QWidget* parent = nullptr);

    // Chooses a named material list: asks before replacing selections, then
    // applies the list to a fresh set of selections; a list that cannot be
    // read is reported and the selections come back as they were. Returns
    // false when the user kept the selections or the list failed.
    bool ChooseList(const QString& name, QWidget* parent = nullptr);
    // Why the job cannot take `lines` (its lines as the window would store
    // them), or an empty text.
    QString refusedByJob(std::span<const MaterialRec> lines) const;

    // Asks before the database is changed when any line is selected; false
    // when the user kept it. Then the records count as not loaded.
    bool MayChangeDatabase(QWidget* parent = nullptr);

    // The material list names of the material database in use, trimmed and
    // sorted; no value (after the message) when they cannot be read.
    std::optional<QStringList> ListNames(QWidget* parent = nullptr) const;
    // The categories of the material database in use; none, after the
    // message, when they cannot be read.
    QStringList Categories(QWidget* parent = nullptr) const;

private:
    MaterialPage m_page;
};
