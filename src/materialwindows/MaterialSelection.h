#pragma once

#include "materialwindows/MaterialPage.h"
#include "pricing/PriceLimits.h"
#include "project/Project.h"

#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <span>

class QWidget;

// True while the material selection window is loaded.
extern bool gvMatCostsLoaded;

// The work of the material selection window without its controls: the
// material database in use in memory (MaterialDatabaseRecords) with the
// project's lines merged in, shown by one page engine, and the lines shown
// taken into the project.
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

    // Takes what the window shows into the project, the window staying as
    // it is: the selections of the list (with the page's edits and a view
    // folded in), the material totals worked out from them and their list
    // prices. Lines whose totals would take a figure of the job beyond the
    // largest amount are not taken (StoreMaterialTotals): the project keeps
    // its lines, and the refusal is returned; otherwise the note of the
    // job's "Profit (%)" the store gives, for the window to tell.
    PriceChangeCheck WriteBack();
    // Shows the lines the job holds: when they are no longer those the
    // window read or took last (or a take was refused), the records take the
    // job's selections again and the page shows them in the view it had.
    void ShowJob();

    // The window closes: the full list back, a selection beyond the lines a
    // project keeps told, the project saved into its working copy, the
    // records' selections cleared. Nothing is taken: every line was taken
    // into the job as it was left.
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
    // The records take the selections of the job's lines.
    void readJobLines();

    MaterialPage m_page;
    // The job's lines as the window read or took them last; none when the
    // window shows lines the job refused.
    std::optional<std::array<MaterialRec, MaterialLineCount>> m_linesShown;
};
