#pragma once

#include "values/Values.h"

#include <QList>
#include <QPair>
#include <QString>

#include <optional>

class ReplacementBatch;

// The most characters of a value the file gives back; a longer one is cut.
inline constexpr int ProfileValueWidth = 255;

// Typed reading and writing of keys in one initialisation file, with the
// Windows profile semantics: section and key names match regardless of case,
// the first duplicate wins, ";" comments, order and unknown lines are kept on
// write, a missing file reads empty and is created on write, values read are
// cut at 255 characters. Writes replace the file atomically. A written value
// is one line (line breaks become blanks); a section or key name holding
// "=", "[" or "]" is refused.
class INIFileHandler
{
public:
    INIFileHandler() = default;
    explicit INIFileHandler(const QString& fileName) : m_fileName(fileName) {}

    // AppProfileFileName: the full path of the file served.
    void setAppProfileFileName(const QString& fileName) { m_fileName = fileName; }
    const QString& appProfileFileName() const { return m_fileName; }

    // Returns false when the file could not be written.
    bool MyDeleteAppProfileItem(const QString& section, const QString& entry);
    bool MyGetAppProfileBoolean(const QString& section, const QString& entry,
                                bool defaultValue) const;
    qint16 MyGetAppProfileInteger(const QString& section, const QString& entry,
                                  qint16 defaultValue) const;
    qint32 MyGetAppProfileLong(const QString& section, const QString& entry,
                               qint32 defaultValue) const;
    double MyGetAppProfileSingle(const QString& section, const QString& entry,
                                 Money defaultValue) const;
    QString MyGetAppProfileString(const QString& section, const QString& entry,
                                  const QString& defaultValue) const;
    // Writes "1 'True" or "0 'False". Returns false when the file could not be written.
    bool MyWriteAppProfileBoolean(const QString& section, const QString& entry, bool value);
    // Returns false when the name is refused or the file could not be written.
    bool MyWriteAppProfileString(const QString& section, const QString& entry,
                                 const QString& value);
    // Writes several keys of one section as MyWriteAppProfileString would, one
    // after the other, in one replacement of the file: either every key is
    // written or the file stays as it was. With a batch, the file is replaced
    // when the batch is committed. Returns false when a name is refused
    // (nothing is written) or the file could not be written.
    bool MyWriteAppProfileStrings(const QString& section,
                                  const QList<QPair<QString, QString>>& entries,
                                  ReplacementBatch* batch = nullptr);
    // The value of a key as stored (cut at 255 characters); no value when the
    // file, the section or the key is missing.
    std::optional<QString> MyGetAppProfileValue(const QString& section, const QString& entry) const;

private:
    QString m_fileName;
};

// The one shared handler serving Tallix.ini (gvIniFileName).
INIFileHandler& gvIniFileHandler();
