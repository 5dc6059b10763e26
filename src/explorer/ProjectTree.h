#pragma once

#include "explorer/ExplorerNodes.h"

#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <vector>

// The explorer's tree of project folders and files, built as plain data: the
// window turns it into its tree control. Building reads files and writes none.

// The folders the tree shows; each path ends in "/".
struct ExplorerFolders
{
    struct Sibling
    {
        SiblingProgram program;
        QString programFolder;  // decides whether the folder node is shown
        QString projectsFolder; // the folder listed
    };

    QString projects;
    // In the tree's order of building: energy analysis, commercial,
    // residential.
    std::array<Sibling, 3> siblings;

    // The program's folder globals.
    static ExplorerFolders FromGlobals();
};

struct TreeNode
{
    QString text;
    QString key;
    NodeImage image = NodeImage::ProjectFile;
    // The file the node stands for: a project file's own path, also on its
    // Systems, System, Materials, Labor and Footnotes nodes; the folder of a
    // folder node. Commands act on this path, never on the text shown.
    QString path;
    bool expanded = false;
    std::vector<TreeNode> children;
};

// A folder listing holds at most this many names.
inline constexpr int kFolderListingCap = 300;

// The ordinary, not hidden files of a folder (no folders), in order of their
// names regardless of case; at most maxCount names when maxCount >= 0. No
// names for a folder that does not exist or cannot be read.
QStringList ListFolderFiles(const QString& folder, int maxCount = -1);

// The image of a listed project file, by the files beside it: a backup
// (stem + ".bak") first, then a left-over working copy (LeftOverWorkingCopy), then the file
// itself; no image (and no node) when none of them exists.
std::optional<NodeImage> ProjectFileImage(const QString& path);

// Which of the systems 1 to 5 of a project file carry a price: the first
// ModelInfo row of each system number whose cooling, heating or water-heater
// sale price is not 0. None for a file that cannot be read.
std::array<bool, 5> PricedSystemsOfFile(const QString& path);

// The whole tree: the root, this program's folder with its project files
// (each with Systems and its priced System nodes, Materials, Labor,
// Footnotes), and a folder node with its project files for each sibling
// program whose folder exists. Every folder lists at most kFolderListingCap
// names, all files counting; a name qualifies when its lower-case form holds
// the folder's extension. The root's and this program's folder's children
// are sorted by text regardless of case; these two nodes are expanded.
TreeNode BuildProjectTree(const ExplorerFolders& folders);
