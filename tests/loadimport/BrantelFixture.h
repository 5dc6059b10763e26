/*
 * Builds SQLite project files row by row, and writes the INI settings through which such files are
 * found. The constructor of BrantelFile makes three empty tables from the field lists; chained
 * calls then append rows from variant maps such as those of OfficeGeneral and OfficeSystem. The
 * fields left out are skipped in both the tables and the rows, so the same full maps also fit a
 * reduced file. InstallBrantel stands apart: it makes folders and settings but no project file.
 */
#pragma once

// Commercial project files for the tests of the import and of the windows
// that reach it. No Jet file can be written here, so they are SQLite files
// with the commercial program's tables and fields, which the database source
// reads as it reads a Jet file; the Jet side is tested on the Jet fixtures
// of the outside file readers.

#include "db/Database.h"
#include "settings/INIFileHandler.h"
#include "settings/IniFunctions.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QVariantMap>

#include <gtest/gtest.h>

#include <memory>

// These names become the columns of "GPD". The keys of a map given to general() must be among
// them, because insert() uses the keys as column names.
inline const QStringList kBrantelGeneralFields = {"ProjectTitle",        "ProjectDesignedBy",
                                                  "ProjectDate",         "ProjectComment",
                                                  "ProjectPrintComment", "ClientName",
                                                  "ClientAddress",       "ClientCity",
                                                  "ClientPhone",         "ClientFax",
                                                  "ClientComment",       "ClientPrintComment",
                                                  "CompanyName",         "CompanyRepresentative",
                                                  "CompanyAddress",      "CompanyCity",
                                                  "CompanyPhone",        "CompanyFax",
                                                  "CompanyComment",      "CompanyPrintComment"};

// The two loads become REAL columns, the other fields TEXT, so efficiencies and capacities can
// carry their units.
inline const QStringList kBrantelSystemFields = {"CoolingLoad",
                                                 "HeatingLoad",
                                                 "EquipmentTypeCooling",
                                                 "EquipmentModelCooling",
                                                 "EquipmentDescriptionCooling",
                                                 "EquipmentTradenameCooling",
                                                 "EquipmentEfficiencyCooling",
                                                 "EquipmentCapacityCooling",
                                                 "EquipmentSoundCooling",
                                                 "EquipmentTypeHeating",
                                                 "EquipmentModelHeating",
                                                 "EquipmentDescriptionHeating",
                                                 "EquipmentTradenameHeating",
                                                 "EquipmentEfficiencyHeating",
                                                 "EquipmentCapacityHeating"};

// The blocks of an office building as the tests read them back.
inline QVariantMap OfficeGeneral()
{
    // A set print flag is -1, which the import tests expect back as 1. An empty text still counts
    // as a value; a field without one is an invalid QVariant.
    return {{"ProjectTitle", "Office"},
            {"ProjectDesignedBy", ""},
            {"ProjectDate", "1/5/99"},
            {"ProjectComment", "Three floors"},
            {"ProjectPrintComment", -1},
            {"ClientName", "Dunmore Estates"},
            {"ClientAddress", "4 Quay Road"},
            {"ClientCity", "Harbour City"},
            {"ClientPhone", "555-0110"},
            {"ClientFax", ""},
            {"ClientComment", ""},
            {"ClientPrintComment", 0},
            {"CompanyName", "Keel Mechanical"},
            {"CompanyRepresentative", "R. Keel"},
            {"CompanyAddress", "9 Mill Lane"},
            {"CompanyCity", "Harbour City"},
            {"CompanyPhone", "555-0199"},
            {"CompanyFax", "555-0198"},
            {"CompanyComment", "Est. 1971"},
            {"CompanyPrintComment", -1}};
}

// System n (from 1) of an office building, with its loads and both units.
inline QVariantMap OfficeSystem(int n)
{
    // For n = 2 the loads are 48000 and 60000, the models RT-2 and GH-2, and the capacities "48.5
    // MBH" and "60 MBH". The blanks around the cooling type are deliberate: the tests expect it
    // back trimmed.
    return {{"CoolingLoad", 24000.0 * n},
            {"HeatingLoad", 30000.0 * n},
            {"EquipmentTypeCooling", QStringLiteral("  Rooftop Unit ")},
            {"EquipmentModelCooling", QStringLiteral("RT-%1").arg(n)},
            {"EquipmentDescriptionCooling", QStringLiteral("Packaged rooftop %1").arg(n)},
            {"EquipmentTradenameCooling", "Acme"},
            {"EquipmentEfficiencyCooling", "11.2 EER"},
            {"EquipmentCapacityCooling", QStringLiteral("%1.5 MBH").arg(24 * n)},
            {"EquipmentSoundCooling", "8.2 bels"},
            {"EquipmentTypeHeating", "Gas Heat"},
            {"EquipmentModelHeating", QStringLiteral("GH-%1").arg(n)},
            {"EquipmentDescriptionHeating", "Two stage gas"},
            {"EquipmentTradenameHeating", "Frostel"},
            {"EquipmentEfficiencyHeating", "Eff: 81%"},
            {"EquipmentCapacityHeating", QStringLiteral("%1 MBH").arg(30 * n)}};
}

// A commercial project file: tables "GPD", "System" and "Version" with all
// their fields but those left out.
class BrantelFile
{
public:
    explicit BrantelFile(const QString& path, const QStringList& leftOut = {})
    {
        // Tests build several files at one path in a loop, so each starts without the tables and
        // rows of the last. A path with no file yet is fine.
        QFile::remove(path);
        m_db = Database::create(path);
        EXPECT_TRUE(m_db) << path.toStdString();
        // Must be set before the tables are made, since createTable() reads it.
        m_leftOut = leftOut;
        createTable("GPD", kBrantelGeneralFields);
        createTable("System", kBrantelSystemFields);
        createTable("Version", {"Major", "Minor", "Revision"});
    }

    // Each call appends one row, so the order of the system() calls gives the row numbers that the
    // tests ask for. Without a call to general() the table "GPD" exists but is empty.
    BrantelFile& general(const QVariantMap& values) { return insert("GPD", values); }
    BrantelFile& system(const QVariantMap& values) { return insert("System", values); }
    BrantelFile& version()
    {
        return insert("Version", {{"Major", 3}, {"Minor", 1}, {"Revision", 7}});
    }
    // Lets a test alter a finished file, for example drop a table or set a field to NULL. A column
    // dropped here is not added to m_leftOut, so later rows must not name it.
    BrantelFile& exec(const QString& sql)
    {
        EXPECT_TRUE(m_db->exec(sql)) << sql.toStdString();
        return *this;
    }

    // The office building: its blocks and `systems` systems.
    static void office(const QString& path, int systems)
    {
        // The local object closes its database on return, before the caller reads the file. With
        // `systems` 0 the table "System" stays empty.
        BrantelFile file(path);
        file.version().general(OfficeGeneral());
        for (int n = 1; n <= systems; ++n)
            file.system(OfficeSystem(n));
    }

private:
    void createTable(const QString& table, const QStringList& fields)
    {
        QStringList columns;
        for (const QString& field : fields) {
            if (m_leftOut.contains(field))
                continue;
            // The endings are tested before the table: CoolingLoad is REAL and ClientPrintComment
            // BOOLEAN, while ClientComment falls through to TEXT and Major, in "Version", to
            // INTEGER. SQLite takes these types as preferences, so a flag column can also hold a
            // number such as 1e300.
            const QString type = field.endsWith("Load")           ? "REAL"
                                 : field.endsWith("PrintComment") ? "BOOLEAN"
                                 : table == "Version"             ? "INTEGER"
                                                                  : "TEXT";
            columns.append(field + ' ' + type);
        }
        // At least one field must remain, as SQLite has no table without columns.
        exec(QStringLiteral("CREATE TABLE \"%1\" (%2)").arg(table, columns.join(", ")));
    }

    BrantelFile& insert(const QString& table, const QVariantMap& values)
    {
        QStringList names;
        QStringList marks;
        QVariantList bound;
        // Names, marks and values grow in the same step, so the nth mark is bound to the nth name.
        // Loads of 36000 and no value give (CoolingLoad, HeatingLoad) VALUES (?, ?), and columns
        // the map does not name stay NULL.
        for (auto it = values.cbegin(); it != values.cend(); ++it) {
            if (m_leftOut.contains(it.key()))
                continue;
            names.append(it.key());
            marks.append("?");
            bound.append(it.value());
        }
        const QString sql = QStringLiteral("INSERT INTO \"%1\" (%2) VALUES (%3)")
                                .arg(table, names.join(", "), marks.join(", "));
        EXPECT_TRUE(m_db->exec(sql, bound)) << sql.toStdString();
        return *this;
    }

    std::unique_ptr<Database> m_db;
    QStringList m_leftOut;
};

// The commercial program as installed: the default manufacturer and the
// program's folder in WIN.INI, drive C mapped to `driveC`, and the program's
// settings file naming `recentFile` (a Windows path) as its last project and
// C:\Buildings as its projects folder.
inline void InstallBrantel(const QString& folder, const QString& driveC, const QString& recentFile,
                           const QString& manufacturer = QStringLiteral("Frostel"))
{
    QDir().mkpath(folder);
    // The projects folder has to exist: for one that does not, the tests expect the program's own
    // folder instead.
    QDir().mkpath(driveC + QStringLiteral("/Buildings"));
    INIFileHandler winIni(WinIniFileName());
    winIni.MyWriteAppProfileString(CorvaneSoftwareSection(), QStringLiteral("DefaultManufacturer"),
                                   manufacturer);
    winIni.MyWriteAppProfileString(CorvaneSoftwareSection(), QStringLiteral("BRANTELDirectory"),
                                   folder);
    // With this mapping C:\Buildings\Office.brn is looked for at Buildings/Office.brn under
    // `driveC`. No other drive is mapped here, so a path on E: stays unmapped.
    winIni.MyWriteAppProfileString(QStringLiteral("Drives"), QStringLiteral("C"), driveC);
    // Must lie in the folder written above as BRANTELDirectory.
    INIFileHandler settings(folder + QStringLiteral("/BRANTELW32.INI"));
    settings.MyWriteAppProfileString(QStringLiteral("RecentFiles"), QStringLiteral("File0"),
                                     recentFile);
    settings.MyWriteAppProfileString(QStringLiteral("Paths"), QStringLiteral("ProjectPath"),
                                     QStringLiteral("C:\\Buildings"));
}
