/*
 * Makes a private copy of a chosen file under Temp/ and owns it: m_path is set only once a copy is
 * complete, and it is the one path remove() will delete.
 */
#include "loadimport/ImportWorkCopy.h"

#include "settings/Globals.h"
#include "values/FileHelpers.h"

#include <QDir>
#include <QFile>

QString ImportWorkCopy::Folder()
{
    return gvProgramDirectory + QStringLiteral("Temp/");
}

bool ImportWorkCopy::make(const QString& source, QString* error)
{
    // The previous copy goes first, so a failure further down leaves path() empty instead of
    // pointing at the copy of another file.
    remove();
    const auto fail = [error](const QString& text) {
        if (error)
            *error = text;
        return false;
    };
    if (!FileExists(source))
        return fail(QStringLiteral("The file does not exist."));
    if (!QDir().mkpath(Folder()))
        return fail(QStringLiteral("The folder %1 cannot be made.").arg(Folder()));
    const QString target = Folder() + (m_fixedName ? m_suffix : ExtractFileName(source) + m_suffix);
    // A copy of the same name left by an earlier run is the program's own.
    if (QFile::exists(target) && !QFile::remove(target))
        return fail(QStringLiteral("The earlier copy %1 cannot be deleted.").arg(target));
    QFile file(source);
    if (!file.copy(target))
        return fail(file.errorString());
    // QFile::copy can carry the source's permissions over, so a read-only project would give a
    // copy that cannot be opened for writing.
    QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
    m_path = target;
    return true;
}

bool ImportWorkCopy::exists() const
{
    return !m_path.isEmpty() && FileExists(m_path);
}

bool ImportWorkCopy::remove()
{
    if (m_path.isEmpty())
        return true;
    const bool removed = KillIfExists(m_path);
    m_path.clear();
    return removed;
}
