#pragma once

// Builds energy-analysis project files of versions 6 and 7 for the tests of
// the import, byte by byte at the offsets the program reads.

#include "RecordWriter.h"

#include "foreign/OmberlyFile.h"
#include "settings/INIFileHandler.h"
#include "settings/IniFunctions.h"
#include "values/FileHelpers.h"

#include <QDir>
#include <QFile>
#include <QString>

// One system record; every value distinct, so a test sees which one landed.
struct OmberlyTestSystem
{
    QString name;
    qint16 coolingCode = 0;
    QString coolingModel;
    float coolingEfficiency1 = 13.1F;
    float coolingCapacity1 = 36000.0F;
    float coolingCapacity2 = 35000.0F;
    float coolingEfficiency2 = 12.9F;
    qint16 heatingCode = 9;
    QString heatingModel;
    float heatingEfficiency = 80.5F;
    float heatingCapacity = 60000.0F;
    float twoStageFurnaceCapacity = 45000.0F;
    float twoStageFurnaceEfficiency = 92.5F;
    float soundLevel = 7.5F;
    QString coolingManufacturer = QStringLiteral("FROSTEL");
    QString heatingManufacturer = QStringLiteral("HEATCO");
    float coolingDealerCost = 1500.0F;
    float coolingSalePrice = 2100.0F;
    float heatingDealerCost = 900.0F;
    float heatingSalePrice = 1300.0F;
    float heatingOperatingCost = 410.25F;
    float coolingOperatingCost = 385.5F;
    float waterHeatingOperatingCost = 120.75F;
    float twoStageAirConditionerCapacity = 48000.0F;
    float twoStageAirConditionerEfficiency = 16.5F;
};

inline void WriteOmberlySystem(RecordWriter& w, int system, const OmberlyTestSystem& s)
{
    const int r = OmberlyFile::FirstSystemRecord + system - 1;
    w.text(r, 0, 30, s.name).int16(r, 32, s.coolingCode).text(r, 34, 30, s.coolingModel);
    w.single(r, 64, s.coolingEfficiency1).single(r, 68, s.coolingCapacity1);
    w.single(r, 76, s.coolingCapacity2).single(r, 80, s.coolingEfficiency2);
    w.int16(r, 84, s.heatingCode).text(r, 86, 30, s.heatingModel);
    w.single(r, 116, s.heatingEfficiency).single(r, 120, s.heatingCapacity);
    w.single(r, 136, s.twoStageFurnaceCapacity).single(r, 140, s.twoStageFurnaceEfficiency);
    w.single(r, 266, s.soundLevel);
    w.text(r, 334, 8, s.coolingManufacturer).text(r, 342, 8, s.heatingManufacturer);
    w.single(r, 356, s.coolingDealerCost).single(r, 360, s.coolingSalePrice);
    w.single(r, 364, s.heatingDealerCost).single(r, 368, s.heatingSalePrice);
    w.single(r, 384, s.heatingOperatingCost).single(r, 388, s.coolingOperatingCost);
    w.single(r, 392, s.waterHeatingOperatingCost);
    w.single(r, 420, s.twoStageAirConditionerCapacity);
    w.single(r, 424, s.twoStageAirConditionerEfficiency);
}

// A version 6 or 7 file: its blocks, the cooling rating selector and six
// system records (blank unless written).
inline RecordWriter OmberlyProjectFile(qint16 version = 700, qint16 ratingSelector = 0)
{
    RecordWriter w(OmberlyFile::RecordLength);
    w.reserve(OmberlyFile::FirstSystemRecord + OmberlyFile::SystemCount - 1);
    w.int16(1, 0, version);
    w.text(1, 2, 40, QStringLiteral("Ann Smith")).text(1, 42, 40, QStringLiteral("12 Elm Street"));
    w.text(1, 82, 40, QStringLiteral("Springfield, IL 62701"));
    w.text(1, 122, 40, QStringLiteral("555-0100")).text(1, 162, 40, QStringLiteral("555-0101"));
    w.text(1, 202, 200, QStringLiteral("Prefers mornings"));
    w.text(1, 402, 40, QStringLiteral("Bob Hale")).text(1, 442, 40, QStringLiteral("1 Main St"));
    w.text(1, 482, 40, QStringLiteral("Springfield, IL 62702"));
    w.text(1, 522, 40, QStringLiteral("555-0200")).text(1, 562, 40, QStringLiteral("555-0201"));
    w.text(1, 602, 200, QStringLiteral("Licensed and insured"));
    w.int16(1, 802, -1).int16(1, 804, -1).int16(1, 806, 0);
    w.text(1, 808, 40, QStringLiteral("Hale Heating & Air"));
    w.text(2, 160, 40, QStringLiteral("Smith residence"))
        .text(2, 200, 40, QStringLiteral("J. Hale"));
    w.text(2, 240, 20, QStringLiteral("05/01/2024"));
    w.text(3, 130, 200, QStringLiteral("Compared with the old furnace"));
    w.int16(3, 734, ratingSelector);
    return w;
}

// Records the energy-analysis program as installed in `folder`, its last
// project being `project` (a path inside `drive`, which stands for the
// Windows drive C:), as the older edition keeps it.
inline void RecordOmberlyLastProject(const QString& folder, const QString& drive,
                                     const QString& project)
{
    QDir().mkpath(folder);
    INIFileHandler winIni(WinIniFileName());
    winIni.MyWriteAppProfileString(CorvaneSoftwareSection(), QStringLiteral("OMBERLYDirectory"),
                                   folder);
    winIni.MyWriteAppProfileString(QStringLiteral("Drives"), QStringLiteral("C"), drive);
    const QString inside = project.mid(AddBackslash(drive).size());
    QFile ini(AddBackslash(folder) + QStringLiteral("Omberlywin.ini"));
    ini.open(QIODevice::WriteOnly);
    ini.write("[LastUsed]\r\n1=C:\\" + inside.toLatin1().replace('/', '\\') + "\r\n");
}

// A comparison of one system, `systemName`, with long cooling and heating
// models, saved as "Plans/Attic.omb" inside `drive` and recorded as the
// energy-analysis program's last project (installed in `folder`); returns
// its path.
inline QString RecordAtticComparison(const QString& folder, const QString& drive,
                                     const QString& systemName)
{
    RecordWriter w = OmberlyProjectFile(700);
    OmberlyTestSystem attic;
    attic.name = systemName;
    attic.coolingModel = QStringLiteral("FROSTEL-HP-36-SPLIT");
    attic.heatingModel = QStringLiteral("FROSTEL-FN-60-CONDENSING");
    WriteOmberlySystem(w, 1, attic);
    const QString comparison = drive + "Plans/Attic.omb";
    QDir().mkpath(drive + "Plans");
    w.save(comparison);
    RecordOmberlyLastProject(folder, drive, comparison);
    return comparison;
}
