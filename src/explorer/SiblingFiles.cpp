/*
 * Reads four texts (title, designer, date and comment) out of a project file of one of three
 * sibling programs. ReadSiblingSummary picks the helper for the program; each helper calls its
 * format's reader and copies the fields into a SiblingSummary. A helper returns no summary as soon
 * as its reader gives nothing, so the caller cannot tell one cause of failure from another.
 */
#include "explorer/SiblingFiles.h"

#include "foreign/BrantelFile.h"
#include "foreign/DatabaseSource.h"
#include "foreign/HalvornFile.h"
#include "foreign/OmberlyFile.h"

namespace {

std::optional<SiblingSummary> energyAnalysis(const QString& path)
{
    const std::optional<OmberlyFileDetails> details = ReadOmberlyFileDetails(path);
    if (!details)
        return std::nullopt;
    return SiblingSummary{details->title, details->designedBy, details->date, details->comment};
}

std::optional<SiblingSummary> residential(const QString& path)
{
    const std::optional<HalvornGen1File> file = ReadHalvornGen1File(path);
    // A file without a project record (of a later generation, say) has
    // nothing to show.
    if (!file || !file->project)
        return std::nullopt;
    const HalvornGPD1ARec& project = *file->project;
    return SiblingSummary{project.Title, project.DesignedBy, project.Date, project.Comment};
}

std::optional<SiblingSummary> commercial(const QString& path)
{
    const std::unique_ptr<DatabaseSource> source = OpenDatabaseSource(path);
    if (!source)
        return std::nullopt;
    const std::optional<std::optional<BrantelGeneral>> general = ReadBrantelGeneral(*source);
    // Two layers of optional: both have to hold a value before the double dereference below.
    if (!general || !*general)
        return std::nullopt;
    const BrantelGeneral& g = **general;
    return SiblingSummary{g.ProjectTitle.text(), g.ProjectDesignedBy.text(), g.ProjectDate.text(),
                          g.ProjectComment.text()};
}

} // namespace

std::optional<SiblingSummary> ReadSiblingSummary(SiblingProgram program, const QString& path)
{
    switch (program) {
    case SiblingProgram::EnergyAnalysis:
        return energyAnalysis(path);
    case SiblingProgram::Residential:
        return residential(path);
    // Leaves the switch for the return after it, so the function has a result on every path.
    case SiblingProgram::Commercial:
        break;
    }
    return commercial(path);
}
