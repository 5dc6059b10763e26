#include "values/FileReplace.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include <unistd.h>

namespace {

// A file beside target that belongs to its replacement: hidden, and named
// after target so that the next replacement of the same target finds it.
QString sideName(const QString& target, const char* tag)
{
    const QFileInfo info(target);
    return info.path() + QStringLiteral("/.") + info.fileName() + QLatin1Char('.') +
           QLatin1String(tag);
}

// Like QSaveFile, a link is followed: the file it names is replaced.
QString resolvedTarget(const QString& target)
{
    const QFileInfo info(target);
    return info.isSymLink() ? info.symLinkTarget() : target;
}

bool exists(const QString& path)
{
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

// rename() replaces an existing file in one step, unlike QFile::rename.
bool renameOver(const QString& from, const QString& to)
{
    return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

QString lastSystemError()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

void setError(QString* error, const QString& text)
{
    if (error)
        *error = text;
}

// The old content set aside by an earlier replacement: the file and its
// companions.
void removeSetAside(const QString& aside)
{
    QFile::remove(aside);
    for (const char* suffix : SqliteCompanionSuffixes)
        QFile::remove(aside + QLatin1String(suffix));
}

} // namespace

QString CopyTemporaryFile(const QString& target)
{
    return sideName(resolvedTarget(target), "partial");
}

bool MoveFileOver(const QString& complete, const QString& target, QString* error)
{
    const QString path = resolvedTarget(target);
    const QString aside = sideName(path, "replaced");
    std::vector<QString> companions;
    for (const char* suffix : SqliteCompanionSuffixes) {
        if (exists(path + QLatin1String(suffix)))
            companions.emplace_back(QLatin1String(suffix));
    }

    if (companions.empty()) {
        if (!renameOver(complete, path)) {
            setError(error, QStringLiteral("Cannot write %1: %2").arg(target, lastSystemError()));
            return false;
        }
        removeSetAside(aside);
        return true;
    }

    // The old file goes aside first and its companions follow it, so at no
    // moment does a journal sit beside a file it does not belong to. Should
    // anything fail, everything is put back as it was.
    removeSetAside(aside);
    const bool hadTarget = exists(path);
    std::vector<QString> moved;
    auto putBack = [&](const QString& why) {
        for (const QString& suffix : moved)
            renameOver(aside + suffix, path + suffix);
        if (hadTarget)
            renameOver(aside, path);
        setError(error, QStringLiteral("Cannot write %1: %2").arg(target, why));
        return false;
    };
    if (hadTarget && !renameOver(path, aside)) {
        setError(error, QStringLiteral("Cannot write %1: %2").arg(target, lastSystemError()));
        return false;
    }
    for (const QString& suffix : companions) {
        if (!renameOver(path + suffix, aside + suffix))
            return putBack(lastSystemError());
        moved.push_back(suffix);
    }
    if (!renameOver(complete, path))
        return putBack(lastSystemError());
    removeSetAside(aside);
    return true;
}

bool ReplaceFileByCopy(const QString& source, const QString& target, QString* error)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly)) {
        setError(error, QStringLiteral("Cannot read %1: %2").arg(source, in.errorString()));
        return false;
    }
    const QString path = resolvedTarget(target);
    QFile out(CopyTemporaryFile(path));
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        setError(error, QStringLiteral("Cannot write %1: %2").arg(target, out.errorString()));
        return false;
    }
    auto fail = [&](const QString& text) {
        setError(error, text);
        out.close();
        out.remove();
        return false;
    };
    char buffer[64 * 1024];
    for (;;) {
        const qint64 n = in.read(buffer, sizeof buffer);
        if (n < 0)
            return fail(QStringLiteral("Cannot read %1: %2").arg(source, in.errorString()));
        if (n == 0)
            break;
        if (out.write(buffer, n) != n)
            return fail(QStringLiteral("Cannot write %1: %2").arg(target, out.errorString()));
    }
    // The content is on the disk before it takes the target's name.
    if (!out.flush() || ::fsync(out.handle()) != 0)
        return fail(QStringLiteral("Cannot write %1: %2").arg(target, lastSystemError()));
    if (QFileInfo::exists(path))
        out.setPermissions(QFileInfo(path).permissions());
    out.close();
    if (!MoveFileOver(out.fileName(), path, error)) {
        out.remove();
        return false;
    }
    return true;
}
