#pragma once

#include "energyimport/OmberlyDataImporter.h"

#include <QString>
#include <QtGlobal>

#include <array>
#include <vector>

// What the energy-analysis import dialog keeps of the user's choices: for
// every system of the chosen file whether to import it and into which of the
// open project's systems 1 to 5, also for the systems not shown in a row.

// The target proposed for a file's system: systems 1 to 5 go to the systems
// of the same number, later ones round again (6 to 1, 10 to 5, 11 to 1).
qint32 DefaultTargetSystem(qint32 system);

// The text of a system's row: name, cooling model and heating model joined by
// ", "; "" when all three are empty.
QString SystemRowText(const QString& name, const QString& coolingModel,
                      const QString& heatingModel);

class OmberlySystemChoices
{
public:
    // The number of systems the choices are held for.
    qint32 count() const { return static_cast<qint32>(m_chosen.size()); }

    // Chooses every system of the importer's file that has a cooling or a
    // heating model, into its default target; a system without either is not
    // chosen and has no target.
    void reset(const OmberlyDataImporter& importer);

    // Holds choices for `count` systems: those of the systems kept stay, a
    // system added is not chosen and has no target.
    void resize(qint32 count);

    // False and 0 for a system the choices do not hold.
    bool chosen(qint32 system) const;
    qint32 target(qint32 system) const;
    // Ignored for a system the choices do not hold. target 0: none.
    void set(qint32 system, bool chosen, qint32 target);

    // Hands the choices to an importer set to the file: every system of its
    // file, one without a choice not imported.
    void handTo(OmberlyDataImporter& importer) const;

private:
    bool holds(qint32 system) const { return system >= 1 && system <= count(); }

    std::vector<bool> m_chosen;   // system 1 at index 0
    std::vector<qint32> m_target; // 0: no target
};

// The import the dialog's OK runs: the blocks ticked (project, client,
// company) and the systems chosen, from the file.
OmberlyImportResult ImportOmberlyProject(const QString& path, const std::array<bool, 3>& blocks,
                                         const OmberlySystemChoices& choices);
