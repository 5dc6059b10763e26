/*
 * Prepares a new data root in two independent steps that share the caller's batch: copying the
 * shipped files and recording a common folder. Folders are made on disk at once, while file
 * contents wait in the batch until the caller commits it. The marker is queued only after a run
 * without failures, so a partial copy queues none for DataRootSeeded to find.
 */
#include "startup/Seeding.h"

#include "values/FileHelpers.h"
#include "values/FileReplace.h"
#include "settings/Globals.h"
#include "settings/INIFileHandler.h"
#include "settings/IniFunctions.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

QString SeedingMarkerName()
{
    return QStringLiteral(".seeded");
}

bool DataRootSeeded(const QString& dataRoot)
{
    return QFileInfo(QDir(dataRoot).filePath(SeedingMarkerName())).isFile();
}

SeedResult SeedDataRoot(const QString& dataRoot, const QString& shippedDirectory,
                        ReplacementBatch& batch)
{
    SeedResult result;
    const QDir root(dataRoot);
    if (!QDir().mkpath(dataRoot) || !root.mkpath(QStringLiteral("Projects"))) {
        result.ok = false;
        result.error = QStringLiteral("Could not create the folder %1.").arg(dataRoot);
        return result;
    }
    const QDir shipped(shippedDirectory);
    // A missing shipped folder is not a failure: the result stays ok with nothing copied, but no
    // marker is queued either.
    if (!shipped.exists())
        return result;
    QStringList files;
    QDirIterator it(shippedDirectory, QDir::Files | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        files << shipped.relativeFilePath(it.next());
    // Directory iteration has no defined order; sorting makes the copy order, and the list in the
    // marker, repeatable.
    files.sort();
    for (const QString& relative : files) {
        if (relative.endsWith(QStringLiteral(".part")))
            continue;
        const QString target = root.filePath(relative);
        // An existing file is not listed as copied and does not hold back the marker.
        if (QFileInfo::exists(target))
            continue;
        QString error;
        // The copy is the user's to change, whatever the permissions of the
        // installed file.
        if (!QDir().mkpath(QFileInfo(target).absolutePath()) ||
            !batch.addCopy(shipped.filePath(relative), target, &error)) {
            // Only the first failure is kept. When mkpath fails, addCopy is not called and error
            // stays empty, so the message names the target instead.
            if (result.ok) {
                result.ok = false;
                result.error =
                    error.isEmpty() ? QStringLiteral("Could not create %1.").arg(target) : error;
            }
            continue;
        }
        result.copied << relative;
    }
    if (result.ok) {
        QByteArray list = "Copied at the first start:\n";
        for (const QString& relative : result.copied)
            list += relative.toUtf8() + '\n';
        QString error;
        if (!batch.addContent(root.filePath(SeedingMarkerName()), list, &error)) {
            result.ok = false;
            result.error = error;
        }
    }
    return result;
}

bool RecordCommonDirectoryWhenMissing(const QString& dataRoot, ReplacementBatch& batch)
{
    QDir().mkpath(WindowsDirectory());
    INIFileHandler winIni(WinIniFileName());
    const QString recorded = winIni.MyGetAppProfileString(
        QStringLiteral("Corvane Software"), QStringLiteral("CommonDirectory"), QString());
    // A recorded folder is the maker's programs' shared setting: one that is
    // not reachable now (a share not mounted yet) is looked for at start-up,
    // never replaced here.
    if (!recorded.trimmed().isEmpty())
        return true;
    const QString common = AddBackslash(dataRoot) + QStringLiteral("Common");
    // Made now, although the record naming it waits for the batch.
    QDir().mkpath(common);
    return SaveCommonDirectory(common, &batch);
}
