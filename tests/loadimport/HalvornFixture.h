#pragma once

// Residential files of the first generation for the tests of the import and
// of the windows that reach it: record 1 with the generation marker, the
// project and contact blocks, and system records whose texts the tests read
// back.

#include "RecordWriter.h"

#include "foreign/HalvornFile.h"
#include "settings/INIFileHandler.h"
#include "settings/IniFunctions.h"

#include <QDir>
#include <QString>

inline constexpr int kRecord = HalvornGen1File::RecordLength;
// Long enough that its database path is longer than the 50 characters the
// field once had.
inline const QString kManufacturer = QStringLiteral("Frostel Comfort Systems of North America");

// A system record of a generation-1 file with the texts the tests read back.
struct Gen1System
{
    QString coolingModel = QStringLiteral("AC-24");
    QString heatingModel = QStringLiteral("FN-80");
    float coolingLoad = 0.0F;
    float heatingLoad = 0.0F;
    float preferredLoad = 0.0F;
};

inline void writeSystem(RecordWriter& w, int record, const Gen1System& s, char filler = ' ')
{
    w.text(record, 0, 8, QStringLiteral("SYSD"));
    w.text(record, 62, 30, QStringLiteral("Heat Pump"));
    w.text(record, 92, 40, s.coolingModel, filler);
    w.text(record, 132, 50, QStringLiteral("Acme"));
    w.text(record, 182, 30, QStringLiteral("Split heat pump"));
    w.text(record, 212, 30, QStringLiteral("13.0 SEER"));
    w.text(record, 242, 30, QStringLiteral("36,000 Btuh"));
    w.text(record, 332, 30, QStringLiteral("7.6 bels"));
    w.single(record, 392, s.coolingLoad);
    w.text(record, 404, 30, QStringLiteral("Gas Furnace"));
    w.text(record, 434, 40, s.heatingModel, filler);
    w.text(record, 474, 50, QStringLiteral("Frostel"));
    w.text(record, 524, 30, QStringLiteral("Two stage"));
    w.text(record, 554, 30, QStringLiteral("Eff: 80%"));
    w.text(record, 584, 30, QStringLiteral("80,000 Btuh"));
    w.text(record, 614, 30, QStringLiteral("1,200 CFM"));
    w.text(record, 674, 30, QStringLiteral("6.5"));
    w.single(record, 734, s.heatingLoad);
    w.single(record, 934, s.preferredLoad);
}

inline void writeBlocks(RecordWriter& w, int projectRecord, int contactRecord)
{
    w.text(projectRecord, 0, 8, QStringLiteral("GPD1A"));
    w.text(projectRecord, 10, 40, QStringLiteral("Smith residence"));
    w.text(projectRecord, 50, 40, QStringLiteral("Lee"));
    w.text(projectRecord, 90, 40, QStringLiteral("May 1, 2024"));
    w.text(projectRecord, 130, 200, QStringLiteral("Two storeys"));
    w.int16(projectRecord, 330, -1);
    w.text(contactRecord, 0, 8, QStringLiteral("GPD2A"));
    w.text(contactRecord, 10, 40, QStringLiteral("Ann Smith"));
    w.text(contactRecord, 50, 40, QStringLiteral("12 Elm Street"));
    w.text(contactRecord, 170, 40, QStringLiteral("555-0101"));
    w.int16(contactRecord, 410, 0);
    w.text(contactRecord, 412, 40, QStringLiteral("J. Hale"));
    w.text(contactRecord, 452, 40, QStringLiteral("Hale & Sons"));
    w.text(contactRecord, 652, 200, QStringLiteral("Since 1990"));
    w.int16(contactRecord, 852, 1);
}

inline RecordWriter gen1File()
{
    RecordWriter w(kRecord);
    w.text(1, 0, 8, QStringLiteral("INFO")).int16(1, 10, 1);
    return w;
}

// A house with its blocks and `systems` systems, each with both models and
// loads, in records 4 on.
inline RecordWriter houseFile(int systems)
{
    RecordWriter w = gen1File();
    writeBlocks(w, 2, 3);
    for (int i = 0; i < systems; ++i) {
        Gen1System s;
        s.coolingModel = QStringLiteral("AC-%1").arg(24 + 6 * i);
        s.heatingModel = QStringLiteral("FN-%1").arg(60 + 20 * i);
        s.coolingLoad = 24000.0F + 6000.0F * static_cast<float>(i);
        s.heatingLoad = 40000.0F + 10000.0F * static_cast<float>(i);
        writeSystem(w, 4 + i, s);
    }
    return w;
}

// The residential program as installed: the default manufacturer and the
// program's folder in WIN.INI, drive C mapped to `driveC`, and the program's
// settings file naming `recentFile` (a Windows path) as its last project and
// C:\Jobs as its projects folder.
inline void InstallHalvorn(const QString& folder, const QString& driveC, const QString& recentFile)
{
    QDir().mkpath(folder);
    QDir().mkpath(driveC + QStringLiteral("/Jobs"));
    INIFileHandler winIni(WinIniFileName());
    winIni.MyWriteAppProfileString(CorvaneSoftwareSection(), QStringLiteral("DefaultManufacturer"),
                                   kManufacturer);
    winIni.MyWriteAppProfileString(CorvaneSoftwareSection(), QStringLiteral("HALVORNDirectory"),
                                   folder);
    winIni.MyWriteAppProfileString(QStringLiteral("Drives"), QStringLiteral("C"), driveC);
    INIFileHandler settings(folder + QStringLiteral("/HALVORNW.INI"));
    settings.MyWriteAppProfileString(QStringLiteral("ProjectHandler"), QStringLiteral("File1"),
                                     recentFile);
    settings.MyWriteAppProfileString(QStringLiteral("ProjectHandler"),
                                     QStringLiteral("ProjectsDirectory"),
                                     QStringLiteral("C:\\Jobs"));
}
