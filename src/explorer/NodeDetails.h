#pragma once

#include "explorer/ExplorerNodes.h"
#include "explorer/ProjectTree.h"

#include <QDateTime>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

// One row of the details list: the Item and Value columns, and what the row
// stands for, kept exactly, so a command on the row acts on that file or that
// stored row and never on the text shown.
struct DetailRow
{
    QString item;
    QString value;
    QString path;      // the file the row names (a folder's files, "Filename:")
    qint64 rowId = -1; // the stored row it shows (material, labour, footnote lines)

    bool operator==(const DetailRow&) const = default;
};

// The explorer window's caption while it shows no file's details.
inline const QString ExplorerCaption = QStringLiteral("Project Explorer");

// The selected node as the details view sees it.
struct SelectedNode
{
    QString text;
    std::optional<QString> parentText; // absent for the root
    QString path;                      // TreeNode::path
    int childCount = 0;
};

// What the details view needs of the rest of the program.
struct DetailsContext
{
    ExplorerFolders folders;
    // The project open in the main window; empty when none is open.
    QString openProjectFile;
};

// The rows of the selected node and what goes with them.
struct NodeDetails
{
    NodeClass node;
    std::vector<DetailRow> rows;
    // The window's caption: "Exploring - " and the file the details are
    // of (the selected file node's text as shown, or the name of the project
    // file a Systems, System, Materials, Labor or Footnotes node is of); for
    // the root, a folder, a node of no kind or none, ExplorerCaption.
    QString caption = ExplorerCaption;
    // Whether the node's project file is the one open in the main window.
    bool openProject = false;
    // Why a table the rows come from cannot be read, naming the file and the
    // table; its rows keep empty values. Empty when everything was read.
    QString failure;
};

// Fills the details for a node; no node selected gives no rows.
NodeDetails ShowNodeDetails(const std::optional<SelectedNode>& selected,
                            const DetailsContext& context);

// The row builders, one per node kind. Those of a project file set
// `failure`, when given, to why a table they read cannot be read (see
// NodeDetails::failure); the lines of a table that cannot be read are not
// listed.
std::vector<DetailRow> RootRows();
// Every file of the folder whose lower-case name holds ".bak", ".tmp" or the
// extension, with its size in kilobytes ("2KB").
std::vector<DetailRow> FolderRows(const QString& folder, const QString& extension);
std::vector<DetailRow> ProjectFileRows(const QString& path, const QString& openProjectFile,
                                       QString* failure = nullptr);
std::vector<DetailRow> SystemsRows(const QString& path, QString* failure = nullptr);
std::vector<DetailRow> SystemRows(const QString& path, int systemNumber,
                                  QString* failure = nullptr);
std::vector<DetailRow> MaterialRows(const QString& path, QString* failure = nullptr);
std::vector<DetailRow> LaborRows(const QString& path, QString* failure = nullptr);
std::vector<DetailRow> FootnoteRows(const QString& path, QString* failure = nullptr);
std::vector<DetailRow> SiblingFileRows(SiblingProgram program, const QString& path);

// Value texts of the rows.
// Bytes as whole kilobytes, halves to even, followed by "KB".
QString KilobyteText(qint64 bytes);
// The system's general date: its short date, and the time with seconds
// unless it is midnight.
QString GeneralDateText(const QDateTime& when);
