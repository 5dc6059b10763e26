/*
 * Looks up and records values in a section of WIN.INI, and joins texts into a list parted by "; ".
 * The folder getters go through recordedFolder and from there, like DefaultEquipmentDatabase,
 * through ReadIniString, which sets up an INIFileHandler for the one call; handlers share the file
 * contents kept in memory, so this costs no new parse while the file is unchanged.
 */
#include "settings/IniFunctions.h"

#include "values/FileHelpers.h"
#include "settings/Globals.h"
#include "settings/INIFileHandler.h"

namespace {

QString recordedFolder(const QString& key)
{
    const QString folder = ReadIniString(CorvaneSoftwareSection(), key, WinIniFileName());
    if (!folder.isEmpty() && DirExists(folder))
        return folder;
    return QString();
}

// Only the space character counts as blank, so a tab makes a text non-blank; an empty text is
// blank.
bool isBlank(const QString& text)
{
    for (const QChar c : text) {
        if (c != QLatin1Char(' '))
            return false;
    }
    return true;
}

} // namespace

QString CorvaneSoftwareSection()
{
    return QStringLiteral("Corvane Software");
}

QString WinIniFileName()
{
    return AddBackslash(WindowsDirectory()) + QStringLiteral("WIN.INI");
}

QString RecordedCommonDirectory()
{
    return recordedFolder(QStringLiteral("CommonDirectory"));
}

QString GetOmberlyDirectory()
{
    return recordedFolder(QStringLiteral("OMBERLYDirectory"));
}

QString GetBrantelDirectory()
{
    return recordedFolder(QStringLiteral("BRANTELDirectory"));
}

QString GetHalvornDirectory()
{
    return recordedFolder(QStringLiteral("HALVORNDirectory"));
}

bool SaveCommonDirectory(const QString& folder, ReplacementBatch* batch)
{
    // Written under this spelling; the section name matches the existing
    // "Corvane Software" section regardless of case.
    INIFileHandler winIni(WinIniFileName());
    return winIni.MyWriteAppProfileStrings(QStringLiteral("Corvane SoftWare"),
                                           {{QStringLiteral("CommonDirectory"), folder}}, batch);
}

QString ReadIniString(const QString& section, const QString& key, const QString& fileName)
{
    const INIFileHandler ini(fileName);
    // The empty default makes a missing key and an empty value look alike. A value of 300
    // characters leaves the handler as 255 and this function as 254.
    return ini.MyGetAppProfileString(section, key, QString()).left(254);
}

QString AppendWithSeparator(const QString& text, const QString& item)
{
    // "A" and "B" give "A; B", and so do "A; " and "B"; an empty text and "B" give "B", with no
    // separator in front.
    if (!isBlank(text) && !text.endsWith(QLatin1String("; ")) && !isBlank(item))
        return text + QStringLiteral("; ") + item;
    return text + item;
}

QString DefaultEquipmentDatabase()
{
    const QString stored = ReadIniString(CorvaneSoftwareSection(),
                                         QStringLiteral("DefaultManufacturer"), WinIniFileName())
                               .trimmed();
    // Trimming comes before this test, so a value of nothing but blanks also falls back to the
    // common folder's file.
    if (!stored.isEmpty())
        return stored;
    // A path is kept whole.
    return (gvCommonDirectory + QStringLiteral("Frostel.mdb")).trimmed();
}
