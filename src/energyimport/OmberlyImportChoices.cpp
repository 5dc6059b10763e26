/*
 * Holds, for each system of the file, whether to import it and into which target, and runs the
 * import from those choices. reset proposes them from the file, set changes them, and handTo
 * passes them to an importer, which ImportOmberlyProject creates afresh for each run. Systems
 * count from 1, the vectors from 0.
 */
#include "energyimport/OmberlyImportChoices.h"

#include "project/Project.h"

#include <QStringList>

#include <algorithm>

qint32 DefaultTargetSystem(qint32 system)
{
    if (system <= NumberOfSystems)
        return system;
    // With five systems, 6 goes to 1, while 10 leaves remainder 0 and goes to 5.
    const qint32 round = system % NumberOfSystems;
    return round == 0 ? NumberOfSystems : round;
}

QString SystemRowText(const QString& name, const QString& coolingModel, const QString& heatingModel)
{
    if (name.isEmpty() && coolingModel.isEmpty() && heatingModel.isEmpty())
        return QString();
    return QStringList{name, coolingModel, heatingModel}.join(QStringLiteral(", "));
}

void OmberlySystemChoices::reset(const OmberlyDataImporter& importer)
{
    const qint32 n = importer.NumberOfOmberlySystems();
    m_chosen.assign(static_cast<std::size_t>(n), false);
    m_target.assign(static_cast<std::size_t>(n), 0);
    for (qint32 k = 1; k <= n; ++k) {
        // Declared inside the loop because a text that cannot be read keeps its value, which would
        // otherwise be the previous system's.
        QString name, cooling, heating;
        importer.SetSystemNameAndModel(k, name, cooling, heating);
        if (cooling.isEmpty() && heating.isEmpty())
            continue;
        set(k, true, DefaultTargetSystem(k));
    }
}

void OmberlySystemChoices::resize(qint32 count)
{
    // A negative count becomes 0 first, as the cast would make it a huge size.
    const auto size = static_cast<std::size_t>(std::max(count, 0));
    m_chosen.resize(size, false);
    m_target.resize(size, 0);
}

bool OmberlySystemChoices::chosen(qint32 system) const
{
    return holds(system) && m_chosen[static_cast<std::size_t>(system - 1)];
}

qint32 OmberlySystemChoices::target(qint32 system) const
{
    return holds(system) ? m_target[static_cast<std::size_t>(system - 1)] : 0;
}

void OmberlySystemChoices::set(qint32 system, bool chosen, qint32 target)
{
    if (!holds(system))
        return;
    m_chosen[static_cast<std::size_t>(system - 1)] = chosen;
    m_target[static_cast<std::size_t>(system - 1)] = target;
}

void OmberlySystemChoices::handTo(OmberlyDataImporter& importer) const
{
    for (qint32 k = 1; k <= importer.NumberOfOmberlySystems(); ++k) {
        importer.setImportSystem(k, chosen(k));
        importer.setTallixSystemToImportTo(k, target(k));
    }
}

OmberlyImportResult ImportOmberlyProject(const QString& path, const std::array<bool, 3>& blocks,
                                         const OmberlySystemChoices& choices)
{
    OmberlyDataImporter importer;
    // Must come before the choices are handed over: it resets them and sets the system count that
    // the setters check against.
    importer.setFileNameOmberly(path);
    for (qint32 i = 0; i < 3; ++i)
        importer.setImportData(i, blocks[static_cast<std::size_t>(i)]);
    choices.handTo(importer);
    return importer.PerformImport();
}
