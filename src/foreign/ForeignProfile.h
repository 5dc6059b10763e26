#pragma once

#include <QByteArray>
#include <QChar>
#include <QString>

#include <map>
#include <optional>
#include <utility>
#include <vector>

// The paths that other programs' files hold are Windows paths. One rule
// turns them into paths of this system: the drive letter is replaced by the
// folder the drive table gives for it, and every "\" becomes "/".
class WindowsPathMapping
{
public:
    // Drive letters are matched without regard to case; the folder is taken
    // with or without its trailing "/".
    void setDrive(QChar letter, const QString& folder);
    std::optional<QString> driveFolder(QChar letter) const;

    // "C:\Halvorn\House.hlv" with C mapped to "/srv/c" gives
    // "/srv/c/Halvorn/House.hlv". A path without a drive letter only has its
    // separators turned ("\Projects\a.hlv" gives "/Projects/a.hlv"; a path of
    // this system comes back as it is). Empty for an empty path, a drive that
    // the table does not hold and a network path ("\\server\share").
    QString toLocalPath(const QString& windowsPath) const;

    // The table of this installation: section "Drives" of WIN.INI in the
    // folder that stands for the Windows folder, one key per drive letter
    // ("C=/home/me/windows-c"). Missing or empty, no drive is mapped.
    static WindowsPathMapping fromSettings();

private:
    std::map<char16_t, QString> m_drives;
};

// A settings file of another program, read as Windows reads its profile
// files: section and key names without regard to case, blanks around "="
// trimmed, ";" comments, the first of two keys of one name wins (and the
// first of two sections), values in code page 1252 with a pair of enclosing
// quotation marks dropped. Read only; a missing file reads empty.
class ForeignProfile
{
public:
    // At most this much of a file is read; the rest is ignored.
    static constexpr qint64 MaxFileSize = 1 << 20;

    static ForeignProfile read(const QString& path);
    static ForeignProfile parse(const QByteArray& bytes);

    // The value as stored; no value when the section or the key is missing.
    std::optional<QString> value(const QString& section, const QString& key) const;
    // The value cut at 255 characters, as the profile functions deliver it,
    // or the default when it is missing.
    QString string(const QString& section, const QString& key,
                   const QString& defaultValue = QString()) const;
    // The value read as a Windows path and mapped to this system (never cut);
    // empty when missing or when the mapping gives no path.
    QString path(const QString& section, const QString& key,
                 const WindowsPathMapping& mapping) const;

private:
    struct Section
    {
        QString name;
        std::vector<std::pair<QString, QString>> entries;
    };
    std::vector<Section> m_sections;
};
