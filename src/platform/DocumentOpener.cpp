/*
 * Asks xdg-mime, or a substitute function when one is set, which program handles a file's kind,
 * and hands the file to the desktop only when the answer is not empty.
 */
#include "platform/DocumentOpener.h"

#include <QDesktopServices>
#include <QMimeDatabase>
#include <QProcess>
#include <QUrl>

namespace {

AssociationLookup& lookupOverride()
{
    static AssociationLookup lookup;
    return lookup;
}

// Asks the desktop's own registry, the one its opener consults.
QString desktopDefault(const QString& file)
{
    const QString type = QMimeDatabase().mimeTypeForFile(file).name();
    if (type.isEmpty())
        return QString();
    QProcess query;
    query.start(QStringLiteral("xdg-mime"),
                {QStringLiteral("query"), QStringLiteral("default"), type});
    // Blocks the caller for up to five seconds; a tool that cannot start, hangs or fails counts as
    // no association.
    if (!query.waitForFinished(5000) || query.exitStatus() != QProcess::NormalExit ||
        query.exitCode() != 0) {
        query.kill();
        return QString();
    }
    // Trimming drops the line end, so a blank answer comes back empty.
    return QString::fromLocal8Bit(query.readAllStandardOutput()).trimmed();
}

} // namespace

void SetAssociationLookup(AssociationLookup lookup)
{
    lookupOverride() = std::move(lookup);
}

QString AssociatedProgram(const QString& file)
{
    return lookupOverride() ? lookupOverride()(file) : desktopDefault(file);
}

bool OpenWithAssociatedProgram(const QString& file)
{
    if (AssociatedProgram(file).isEmpty())
        return false;
    return QDesktopServices::openUrl(QUrl::fromLocalFile(file));
}
