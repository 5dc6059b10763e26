/*
 * Works out what a tree node stands for from its text and its parent's text alone, without
 * touching the disk. ClassifyNode tries the fixed texts first and then the file kinds; its result
 * can be passed on to IsSiblingFile and SiblingOf to find the sibling program that a file belongs
 * to.
 */
#include "explorer/ExplorerNodes.h"

namespace ExplorerText {
QString System(int number)
{
    return QStringLiteral("System ") + QString::number(number);
}
} // namespace ExplorerText

namespace {
bool isFileOf(const QString& text, const std::optional<QString>& parentText, const QString& folder,
              const QString& extension)
{
    // A node without a parent can therefore not be classed as a file, whatever its name.
    if (!parentText || !parentText->contains(folder))
        return false;
    const QString lower = text.toLower();
    // Backups and working copies count in whichever folder holds them: "House.BAK" under "HALVORN
    // Projects" becomes a HalvornFile. The match may be anywhere in the name, not just at its end.
    return lower.contains(QStringLiteral(".bak")) || lower.contains(QStringLiteral(".tmp")) ||
           lower.contains(extension);
}
} // namespace

NodeClass ClassifyNode(const QString& text, const std::optional<QString>& parentText)
{
    using namespace ExplorerText;
    const QString trimmed = text.trimmed();
    if (trimmed == Root)
        return {NodeKind::Root};
    if (trimmed == ProgramFolder)
        return {NodeKind::ProgramFolder};
    if (trimmed == OmberlyFolder)
        return {NodeKind::OmberlyFolder};
    if (trimmed == BrantelFolder)
        return {NodeKind::BrantelFolder};
    if (trimmed == HalvornFolder)
        return {NodeKind::HalvornFolder};
    if (trimmed == Systems)
        return {NodeKind::Systems};
    // "System 6" matches nothing here and goes on to the file tests, like any other text.
    for (int n = 1; n <= 5; ++n) {
        if (trimmed == System(n))
            return {NodeKind::System, n};
    }
    if (trimmed == Materials)
        return {NodeKind::Materials};
    if (trimmed == Labor)
        return {NodeKind::Labor};
    if (trimmed == Footnotes)
        return {NodeKind::Footnotes};
    if (isFileOf(text, parentText, ProgramFolder, QStringLiteral(".tlw")))
        return {NodeKind::ProjectFile};
    if (isFileOf(text, parentText, OmberlyFolder, QStringLiteral(".omb")))
        return {NodeKind::OmberlyFile};
    if (isFileOf(text, parentText, HalvornFolder, QStringLiteral(".hlv")))
        return {NodeKind::HalvornFile};
    if (isFileOf(text, parentText, BrantelFolder, QStringLiteral(".brn")))
        return {NodeKind::BrantelFile};
    return {};
}

bool IsSiblingFile(NodeKind kind)
{
    return kind == NodeKind::OmberlyFile || kind == NodeKind::HalvornFile ||
           kind == NodeKind::BrantelFile;
}

SiblingProgram SiblingOf(NodeKind fileKind)
{
    switch (fileKind) {
    case NodeKind::HalvornFile:
        return SiblingProgram::Residential;
    case NodeKind::BrantelFile:
        return SiblingProgram::Commercial;
    // Covers OmberlyFile but also every kind that is no sibling file, so check with IsSiblingFile
    // before relying on the answer.
    default:
        return SiblingProgram::EnergyAnalysis;
    }
}
