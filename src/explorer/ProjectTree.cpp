/*
 * Builds the explorer's tree of project files from the folders on disk. BuildProjectTree lists the
 * main projects folder, gives each accepted file an image according to what lies beside it, and
 * opens the file to find which of its five systems have a price. Those systems become child nodes,
 * next to fixed nodes for materials, labour and footnotes. Folders of the sibling programs are
 * added as flat lists without opening their files for prices. Paths are made by joining folder and
 * name directly, so the folders passed in must end with a separator.
 */
#include "explorer/ProjectTree.h"

#include "db/Statement.h"
#include "explorer/StoredRows.h"
#include "project/Project.h"
#include "project/WorkingCopy.h"
#include "reportdata/PricedSystems.h"
#include "settings/Globals.h"
#include "values/FileHelpers.h"

#include <QDir>

#include <algorithm>

// The only place here that names the folder globals; the tree builder works from the struct it is
// handed.
ExplorerFolders ExplorerFolders::FromGlobals()
{
    return {gvProjectsDirectory,
            {{{SiblingProgram::EnergyAnalysis, gvOmberlyDirectory, gvOmberlyProjectsDirectory},
              {SiblingProgram::Commercial, gvBrantelDirectory, gvBrantelProjectsDirectory},
              {SiblingProgram::Residential, gvHalvornDirectory, gvHalvornProjectsDirectory}}}};
}

QStringList ListFolderFiles(const QString& folder, int maxCount)
{
    // QDir takes an empty path as the current directory, so without this check an unset folder
    // would list unrelated files.
    if (folder.isEmpty())
        return {};
    const QDir dir(folder);
    QStringList names =
        dir.entryList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    // A negative maxCount means no limit. The cut falls on the sorted list of all files, before
    // callers filter by extension, so files of other kinds use up places too.
    if (maxCount >= 0 && names.size() > maxCount)
        names.erase(names.begin() + maxCount, names.end());
    return names;
}

// The order of the tests decides the image: a backup wins over a left-over working copy, and both
// win over the plain file. No value comes back when none of the three is found, for instance when
// the file vanished after the folder was listed, and the caller then leaves the name out.
std::optional<NodeImage> ProjectFileImage(const QString& path)
{
    // The backup is the file's name with its extension replaced by ".bak".
    const QString stem = EarlierWorkingCopyName(path).chopped(4);
    if (FileExists(stem + QStringLiteral(".bak")))
        return NodeImage::ProjectWithBackup;
    if (!LeftOverWorkingCopy(path).isEmpty())
        return NodeImage::ProjectWithWorkingCopy;
    if (FileExists(path))
        return NodeImage::ProjectFile;
    return std::nullopt;
}

namespace {

// Notes the first row of each system: whether it has a price (an empty price
// counts as no price).
class PricedSystemsReading
{
public:
    void row(const QVariant& system, const QVariant& cooling, const QVariant& heating,
             const QVariant& waterHeater)
    {
        // Rows with an unreadable number or one outside 1 to 5 are skipped, which also keeps the
        // index within the arrays: system 5 uses slot 4.
        const std::optional<qint16> number = StoredValue::integer(system);
        if (!number || *number < 1 || *number > 5)
            return;
        const std::size_t index = static_cast<std::size_t>(*number - 1);
        if (m_seen[index])
            return; // the first row of a system counts
        // Set whether or not the row has a price. With two rows for system 2, the first all zero
        // and the second priced at 500, the second is never looked at.
        m_seen[index] = true;
        ModelInfoRec prices;
        prices.CLGSalePrice = StoredValue::money(cooling).value_or(0.0);
        prices.HTGSalePrice = StoredValue::money(heating).value_or(0.0);
        prices.WHSalePrice = StoredValue::money(waterHeater).value_or(0.0);
        m_priced[index] = IsSystemPriced(prices);
    }

    const std::array<bool, 5>& priced() const { return m_priced; }

private:
    std::array<bool, 5> m_priced{};
    std::array<bool, 5> m_seen{};
};

// The quick way, for a sound project file: one read-only open straight
// through SQLite and one query. No value for a file it cannot read so (not a
// database, a journal to roll back, a table or column missing, a value longer
// than any field keeps).
std::optional<std::array<bool, 5>> quickPricedSystems(const QString& path)
{
    // Declared before the statement, so that destruction in reverse order ends the statement while
    // the database is still open.
    const ReadOnlyFile file(path);
    if (!file.handle())
        return std::nullopt;
    // Has to come before the query runs, so that the limit already holds when rows are read.
    LimitValueSize(file.handle(), LargestProjectCell);
    // Ordering by rowid fixes which row of a repeated system number is the first one.
    Statement rows(file.handle(),
                   QStringLiteral("SELECT SystemNumber, CLGSalePrice, HTGSalePrice, WHSalePrice "
                                  "FROM ModelInfo ORDER BY rowid"));
    PricedSystemsReading reading;
    while (rows.next())
        reading.row(rows.value(0), rows.value(1), rows.value(2), rows.value(3));
    // The loop ends the same way on the last row and on an error, so only this check tells them
    // apart. A partial reading is dropped.
    if (!rows.isValid() || !rows.error().isEmpty())
        return std::nullopt;
    return reading.priced();
}

} // namespace

std::array<bool, 5> PricedSystemsOfFile(const QString& path)
{
    if (const std::optional<std::array<bool, 5>> priced = quickPricedSystems(path))
        return *priced;
    // Any other file through the tolerant reader: a missing column reads as
    // no value.
    PricedSystemsReading reading;
    const StoredFile file(path);
    StoredRows rows(file, QStringLiteral("ModelInfo"));
    while (rows.next())
        reading.row(rows.value("SystemNumber"), rows.value("CLGSalePrice"),
                    rows.value("HTGSalePrice"), rows.value("WHSalePrice"));
    return reading.priced();
}

namespace {

// Orders by text without regard to case, and by exact text only on a tie, so "Job.tlw" comes
// before "job.tlw" and the order does not depend on how the names arrived.
bool textBefore(const TreeNode& a, const TreeNode& b)
{
    const int folded = a.text.compare(b.text, Qt::CaseInsensitive);
    return folded != 0 ? folded < 0 : a.text < b.text;
}

TreeNode node(const QString& text, const QString& key, NodeImage image, const QString& path)
{
    TreeNode result;
    result.text = text;
    result.key = key;
    result.image = image;
    result.path = path;
    return result;
}

// Reads the file once for its prices. Child nodes carry the project's own path, and their keys
// start with the file name: "Job.tlw-System2" for system 2 of Job.tlw. A system without a price
// gets no node.
TreeNode projectFileNode(const QString& name, const QString& path, NodeImage image)
{
    namespace Text = ExplorerText;
    TreeNode project = node(name, QStringLiteral("Project-") + name, image, path);
    TreeNode systems =
        node(Text::Systems, name + QStringLiteral("-Systems"), NodeImage::Systems, path);
    const std::array<bool, 5> priced = PricedSystemsOfFile(path);
    for (int n = 1; n <= 5; ++n) {
        if (priced[static_cast<std::size_t>(n - 1)])
            systems.children.push_back(node(Text::System(n),
                                            name + QStringLiteral("-System") + QString::number(n),
                                            NodeImage::Systems, path));
    }
    project.children.push_back(std::move(systems));
    project.children.push_back(
        node(Text::Materials, name + QStringLiteral("-Materials"), NodeImage::Materials, path));
    project.children.push_back(
        node(Text::Labor, name + QStringLiteral("-Labor"), NodeImage::Labor, path));
    project.children.push_back(
        node(Text::Footnotes, name + QStringLiteral("-Footnotes"), NodeImage::Footnotes, path));
    return project;
}

struct FolderInfo
{
    QString caption;
    QString key;
    NodeImage image;
    QString extension;
};

FolderInfo folderInfo(SiblingProgram program)
{
    switch (program) {
    case SiblingProgram::EnergyAnalysis:
        return {ExplorerText::OmberlyFolder, QStringLiteral("OMBERLYProjects"),
                NodeImage::OmberlyFolder, QStringLiteral(".omb")};
    case SiblingProgram::Commercial:
        return {ExplorerText::BrantelFolder, QStringLiteral("BRANTELProjects"),
                NodeImage::BrantelFolder, QStringLiteral(".brn")};
    // Leaves the switch for the return below, so every path yields a value.
    case SiblingProgram::Residential:
        break;
    }
    return {ExplorerText::HalvornFolder, QStringLiteral("HALVORNProjects"),
            NodeImage::HalvornFolder, QStringLiteral(".hlv")};
}

// A program without a recorded folder has the folder "/" alone, which names
// no program's folder.
bool programFolderExists(const QString& folder)
{
    return !folder.isEmpty() && folder != QStringLiteral("/") && DirExists(folder);
}

} // namespace

TreeNode BuildProjectTree(const ExplorerFolders& folders)
{
    TreeNode root = node(ExplorerText::Root, ExplorerText::RootKey, NodeImage::Root, QString());
    root.expanded = true;

    TreeNode program = node(ExplorerText::ProgramFolder, QStringLiteral("TALLIXProjects"),
                            NodeImage::ProgramFolder, folders.projects);
    program.expanded = true;
    for (const QString& name : ListFolderFiles(folders.projects, kFolderListingCap)) {
        // A project's working copy ("Job.tlw.tmp") is no project of its own.
        if (!name.toLower().contains(QStringLiteral(".tlw")) || IsWorkingCopyName(name))
            continue;
        const QString path = folders.projects + name;
        if (const std::optional<NodeImage> image = ProjectFileImage(path))
            program.children.push_back(projectFileNode(name, path, *image));
    }
    // A project file whose name is not valid UTF-8 text is listed by its name
    // as far as it can be shown; its details and its opening say why it
    // cannot be read.
    for (const QString& name : UnreadableFileNames(folders.projects)) {
        // These names skip the image lookup and take the plain project image. The size test keeps
        // them from pushing the folder past the listing cap.
        if (name.toLower().contains(QStringLiteral(".tlw")) && !IsWorkingCopyName(name) &&
            program.children.size() < std::size_t(kFolderListingCap))
            program.children.push_back(
                projectFileNode(name, folders.projects + name, NodeImage::ProjectFile));
    }
    // Needed because the unreadable names were appended after the listed ones.
    std::stable_sort(program.children.begin(), program.children.end(), textBefore);
    root.children.push_back(std::move(program));

    for (const ExplorerFolders::Sibling& sibling : folders.siblings) {
        // The test is on the program's own folder, while the files come from its projects folder;
        // an empty projects folder still gives a node, without children.
        if (!programFolderExists(sibling.programFolder))
            continue;
        const FolderInfo info = folderInfo(sibling.program);
        TreeNode folder = node(info.caption, info.key, info.image, sibling.projectsFolder);
        for (const QString& name : ListFolderFiles(sibling.projectsFolder, kFolderListingCap)) {
            if (!name.toLower().contains(info.extension))
                continue;
            const QString path = sibling.projectsFolder + name;
            if (const std::optional<NodeImage> image = ProjectFileImage(path))
                folder.children.push_back(
                    node(name, QStringLiteral("Project-") + name, *image, path));
        }
        root.children.push_back(std::move(folder));
    }
    // Top-level folders are ordered by caption, whatever their order in the siblings array.
    std::stable_sort(root.children.begin(), root.children.end(), textBefore);
    return root;
}
