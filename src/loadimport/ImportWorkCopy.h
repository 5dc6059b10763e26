#pragma once

#include <QString>

#include <utility>

// A copy of another program's file in the program's own temporary folder,
// which the readers open instead of the file: the chosen file itself is only
// read once, to copy it, and never held open or written. The copy is named
// after the chosen file with a suffix ("House.hlv" with ".~TL" gives
// "House.hlv.~TL"), or has a fixed name whatever the file ("TALLIX.IMP").
// Only the copy this object made is ever deleted.
class ImportWorkCopy
{
public:
    explicit ImportWorkCopy(QString suffix) : m_suffix(std::move(suffix)) {}
    // Every copy takes this name.
    static ImportWorkCopy FixedName(QString name) { return ImportWorkCopy(std::move(name), true); }
    ~ImportWorkCopy() { remove(); }
    ImportWorkCopy(const ImportWorkCopy&) = delete;
    ImportWorkCopy& operator=(const ImportWorkCopy&) = delete;

    // The program's temporary folder: "Temp/" in the data root.
    static QString Folder();

    // Deletes the copy made before, then copies the file. False and the
    // error text when the file cannot be read or the copy written; there is
    // then no copy.
    bool make(const QString& source, QString* error = nullptr);
    // The copy's path; empty when there is none.
    const QString& path() const { return m_path; }
    bool exists() const;
    // Deletes the copy. False when it could not be deleted; it then stays on
    // disk and is forgotten.
    bool remove();

private:
    ImportWorkCopy(QString name, bool fixed) : m_suffix(std::move(name)), m_fixedName(fixed) {}

    QString m_suffix; // the fixed name when m_fixedName
    bool m_fixedName = false;
    QString m_path;
};
