// Reading other programs' record files: 1,000 files of each kind (the DOS
// price files, DOS projects, first-generation residential files and
// energy-analysis files) must be read in under one second in all.

#include "RecordWriter.h"
#include "TestEnvironment.h"
#include "foreign/DosPriceFiles.h"
#include "foreign/DosProjectFile.h"
#include "foreign/HalvornFile.h"
#include "foreign/OmberlyFile.h"
#include "support/BenchMain.h"

#include <QCoreApplication>
#include <QStringList>

#include <benchmark/benchmark.h>

namespace {

constexpr int FileCount = 1000;

// Paths by kind; the same index in each list is the same file number, which lets one loop walk the
// three price file lists together.
struct Files
{
    QStringList materials, checklists, footnotes, projects, residential, energy;
};

// 1,000 files of each kind, written into the data root: price files of 200
// materials, 20 checklists and 50 footnotes, complete DOS projects,
// residential files of 12 records with 5 systems, energy-analysis files with
// six systems.
Files writeFiles(const TempDataRoot& root)
{
    // Each kind is laid out once in memory and then saved under many names. The writers take a
    // record number counted from 1, then the byte offset in the record; text also takes its field
    // width.
    Files f;
    RecordWriter mat(DosMaterialRecord::Length);
    for (int i = 1; i <= 200; ++i)
        mat.text(i, 0, 22, QStringLiteral("Material %1").arg(i))
            .real8(i, 22, i)
            .real8(i, 30, 2 * i);
    RecordWriter chk(DosChecklistRecord::Length);
    // The first quantity sits at 545, after the 17-character name and 24 item fields of 22 (17 +
    // 528). The item texts and the other quantities are not set.
    for (int i = 1; i <= 20; ++i)
        chk.text(i, 0, 17, QStringLiteral("List %1").arg(i)).int16(i, 545, 2);
    RecordWriter bpt(DosFootnoteRecord::Length);
    // Sets just the first 76-character line of each footnote.
    for (int i = 1; i <= 50; ++i)
        bpt.text(i, 0, 76, QStringLiteral("Footnote %1").arg(i));
    RecordWriter tlx(DosProjectFile::RecordLength);
    tlx.reserve(DosProjectFile::RecordCount).text(2, 48, 40, QStringLiteral("AC-36"));
    RecordWriter hlv(HalvornGen1File::RecordLength);
    hlv.text(1, 0, 8, QStringLiteral("INFO")).int16(1, 10, 1);
    hlv.text(2, 0, 8, QStringLiteral("GPD1A")).text(3, 0, 8, QStringLiteral("GPD2A"));
    // Records 4 to 8 are the five systems; 9 to 12 get no fields of their own and come from the
    // reserve below.
    for (int r = 4; r <= 8; ++r)
        hlv.text(r, 0, 8, QStringLiteral("SYSD")).text(r, 92, 40, QStringLiteral("AC"));
    hlv.reserve(12);
    RecordWriter omb(OmberlyFile::RecordLength);
    omb.int16(1, 0, 700).reserve(34);
    // Saves the six prepared images under each number, f0.mat to f999.omb, 6,000 files in all.
    // Files of one kind have the same contents and differ only in name.
    for (int i = 0; i < FileCount; ++i) {
        const auto add = [&](QStringList& list, const RecordWriter& w, const char* suffix) {
            const QString path =
                root.file(QStringLiteral("f%1.%2").arg(i).arg(QLatin1String(suffix)));
            w.save(path);
            list.append(path);
        };
        add(f.materials, mat, "mat");
        add(f.checklists, chk, "chk");
        add(f.footnotes, bpt, "bpt");
        add(f.projects, tlx, "tlx");
        add(f.residential, hlv, "hlv");
        add(f.energy, omb, "omb");
    }
    return f;
}

// The files, written once.
struct WrittenFiles
{
    TempDataRoot root;
    // Must stay declared after root: members are initialised in declaration order, and writeFiles
    // needs the root already built.
    Files files = writeFiles(root);
};

const Files& files()
{
    // The benchmarks call this before their timed loops, so the writing stays out of the measured
    // time.
    return BenchFixture<WrittenFiles>().files;
}

void BM_ReadDosPriceFiles(benchmark::State& state)
{
    const Files& f = files();
    for (auto _ : state) {
        // One pass reads 3,000 files, 1,000 of each price kind, so the reported time is for the
        // whole set and not for one file.
        for (int i = 0; i < FileCount; ++i) {
            benchmark::DoNotOptimize(ReadDosMaterialFile(f.materials.at(i), 10001));
            benchmark::DoNotOptimize(ReadDosChecklistFile(f.checklists.at(i), 1001));
            benchmark::DoNotOptimize(ReadDosFootnoteFile(f.footnotes.at(i), 1000));
        }
    }
}
BENCHMARK(BM_ReadDosPriceFiles)->Unit(benchmark::kMillisecond);

void BM_ReadDosProjects(benchmark::State& state)
{
    const Files& f = files();
    for (auto _ : state) {
        for (const QString& path : f.projects)
            benchmark::DoNotOptimize(ReadDosProjectFile(path));
    }
}
BENCHMARK(BM_ReadDosProjects)->Unit(benchmark::kMillisecond);

void BM_ReadResidentialFiles(benchmark::State& state)
{
    const Files& f = files();
    for (auto _ : state) {
        for (const QString& path : f.residential) {
            // The generation check and the full read are each given the path, so the time per file
            // includes both.
            benchmark::DoNotOptimize(DetectHalvornGeneration(path));
            benchmark::DoNotOptimize(ReadHalvornGen1File(path));
        }
    }
}
BENCHMARK(BM_ReadResidentialFiles)->Unit(benchmark::kMillisecond);

void BM_ReadEnergyAnalysisFiles(benchmark::State& state)
{
    const Files& f = files();
    for (auto _ : state) {
        for (const QString& path : f.energy) {
            // As with the residential files, the version check is timed together with the read.
            benchmark::DoNotOptimize(IsVersion6Or7File(path));
            benchmark::DoNotOptimize(ReadOmberlyFile(path));
        }
    }
}
BENCHMARK(BM_ReadEnergyAnalysisFiles)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // Nothing here uses windows or fonts, so the core application is enough.
    return RunBenchmarks<QCoreApplication>(argc, argv);
}
