#pragma once

#include <QString>

#include <optional>

// The nodes of the project explorer's tree: their fixed texts, the folders
// they stand for, and the kind of a node as the details view recognises it
// by its text and its parent's text.

namespace ExplorerText {
inline const QString Root = QStringLiteral("Corvane Software");
inline const QString RootKey = QStringLiteral("CorvaneSoftware");
inline const QString ProgramFolder = QStringLiteral("TALLIX Projects");
inline const QString OmberlyFolder = QStringLiteral("OMBERLY Projects");
inline const QString BrantelFolder = QStringLiteral("BRANTEL Projects");
inline const QString HalvornFolder = QStringLiteral("HALVORN Projects");
inline const QString Systems = QStringLiteral("Systems");
inline const QString Materials = QStringLiteral("Materials");
inline const QString Labor = QStringLiteral("Labor");
inline const QString Footnotes = QStringLiteral("Footnotes");
// "System 1" to "System 5".
QString System(int number);
} // namespace ExplorerText

// The images of the tree's nodes (1-based, as the image list holds them).
enum class NodeImage
{
    ProjectFile = 1,
    ProgramFolder = 2,
    ProjectWithBackup = 3,
    ProjectWithWorkingCopy = 4,
    Systems = 5,
    Materials = 6,
    Labor = 7,
    Footnotes = 8,
    Root = 9,
    OmberlyFolder = 10,
    BrantelFolder = 11,
    HalvornFolder = 12,
};

enum class NodeKind
{
    None, // a node of no kind below: no rows, the toolbar stays as it is
    Root,
    ProgramFolder,
    OmberlyFolder,
    BrantelFolder,
    HalvornFolder,
    Systems,
    System,
    Materials,
    Labor,
    Footnotes,
    ProjectFile, // a project file of this program
    OmberlyFile,
    HalvornFile,
    BrantelFile,
};

// The three sibling programs whose project files the explorer shows.
enum class SiblingProgram
{
    EnergyAnalysis, // "OMBERLY Projects", *.omb
    Commercial,     // "BRANTEL Projects", *.brn
    Residential,    // "HALVORN Projects", *.hlv
};

struct NodeClass
{
    NodeKind kind = NodeKind::None;
    int systemNumber = 0; // 1 to 5 for a System node
};

// Classifies a node by its text and its parent's text (absent for the root),
// in the details view's order: the fixed texts compared whole and
// case-sensitively after surrounding blanks are removed, then the file kinds
// by the parent's text (contained, case-sensitive) and the file name in
// lower case holding ".bak", ".tmp" or the folder's extension.
NodeClass ClassifyNode(const QString& text, const std::optional<QString>& parentText);

bool IsSiblingFile(NodeKind kind);
SiblingProgram SiblingOf(NodeKind fileKind);
