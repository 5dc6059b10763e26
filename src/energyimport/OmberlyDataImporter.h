#pragma once

#include <QString>
#include <QtGlobal>

#include <array>
#include <vector>

// Reads a project of the maker's energy-analysis program and copies the
// parts the user chose into the open project's records: the project, client
// and company blocks, and for each chosen system its cooling and heating
// units, their dealer costs and sale prices and the system's operating costs
// into one of the open project's systems 1 to 5. Files of versions 6 and 7
// are read directly; later files only through the program's reader
// component (foreign/ReaderComponents.h). The file is only read. Nothing
// here shows a message.

// What an import did.
struct OmberlyImportResult
{
    // False when the file, or a part of it that was chosen, could not be
    // read; error then says what (a part that could be read was imported).
    bool ok = true;
    QString error;
    // The open project differs from what it was before the import.
    bool changed = false;
    // What the user is told of the units and operating costs of the file
    // that held an amount beyond the largest amount and came in at $0.00
    // (ReadJobMessage); empty when there is nothing to tell.
    QString read;
    // What the user is told of the job's "Profit (%)" when it could not
    // price the figures imported (ProfitNote); empty when there is nothing
    // to tell.
    QString note;

    explicit operator bool() const { return ok; }
};

class OmberlyDataImporter
{
public:
    // A reader component that reports more systems than this is taken to
    // hold this many.
    static constexpr qint32 MaxSystemCount = 100;

    // Sets the file and reads how many systems it holds: six for a version
    // 6 or 7 file, else what the reader component counts (0 when there is no
    // component or it cannot count them). Every choice of a system is reset.
    void setFileNameOmberly(const QString& path);
    const QString& fileNameOmberly() const { return m_fileName; }
    bool isVersion6Or7() const { return m_version6Or7; }

    // The project that the energy-analysis program used last, mapped to a
    // path of this system; "" when none is recorded. The path is not tested.
    static QString GetMostRecentOmberlyFilename();

    // The name and the cooling and heating model numbers of system 1 to
    // NumberOfOmberlySystems(): trimmed from a version 6 or 7 file, as the
    // reader delivers them from a later one. A text that cannot be read, or
    // every text for a system number outside the file's, keeps its value.
    void SetSystemNameAndModel(qint32 system, QString& name, QString& coolingModel,
                               QString& heatingModel) const;

    qint32 NumberOfOmberlySystems() const { return m_systemCount; }

    // The blocks to import: 0 project, 1 client, 2 company; all false at
    // first. The setter returns false (and changes nothing) for another index.
    bool setImportData(qint32 index, bool flag);
    bool ImportData(qint32 index) const;

    // Whether to import system 1 to NumberOfOmberlySystems(), and its target
    // system 1 to 5; a target outside 1 to 5 imports nothing. The setters
    // return false (and change nothing) for a system outside the file's.
    bool setImportSystem(qint32 system, bool flag);
    bool ImportSystem(qint32 system) const;
    bool setTallixSystemToImportTo(qint32 system, qint32 target);
    qint32 TallixSystemToImportTo(qint32 system) const;

    // Copies the chosen parts into the open project. Texts are stored into
    // their fixed-width fields as the file gives them (cut or padded), print
    // flags as their absolute value; a value that cannot be read leaves its
    // field as it was. Capacities, in Btuh in the file, are kept in MBH. A
    // unit whose type code has no rating gets capacity and efficiency 0; an
    // imported unit with a model number and quantity 0 gets quantity 1.
    // When a system was imported, the unit list prices of its target, the
    // equipment totals and the project's price totals are worked out again;
    // when the project changed, gvProjectChanged is set. Nothing is shown or
    // told: the dialog runs the import as one take. An import whose
    // systems would take a line, a row, the tax or a total of the job beyond
    // the largest amount changes nothing: ok is false and error names the
    // figure.
    OmberlyImportResult PerformImport();

private:
    bool isSystem(qint32 system) const { return system >= 1 && system <= m_systemCount; }
    // The target of a system that is to be imported, else 0.
    qint32 chosenTarget(qint32 system) const;
    QString importFromVersion6Or7File(std::vector<int>& targets);
    QString importViaComponent(std::vector<int>& targets);

    QString m_fileName;
    bool m_version6Or7 = false;
    qint32 m_systemCount = 0;
    std::array<bool, 3> m_importData{};
    std::vector<bool> m_importSystem = std::vector<bool>(1);
    std::vector<qint32> m_targets = std::vector<qint32>(1);
};
