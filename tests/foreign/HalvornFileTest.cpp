/*
 * Checks how a generation 1 project file is taken apart and how a file's generation is found. The
 * tests build fixed-length records, save them under the fixture's data root and read them back.
 * Reading scans the records for tags and collects the project, client and system blocks. Detection
 * looks at a marker in record 1 first and asks the reader components only when that does not
 * decide; the fake components log their calls so that the order can be compared.
 */
#include "foreign/HalvornFile.h"

#include "FakeReaderComponents.h"
#include "QStringPrinter.h"
#include "RecordFixture.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

class HalvornFile : public RecordFixture
{
protected:
    using RecordFixture::save;
    // Declaring save here hides the base class's overloads, so the body needs the
    // using-declaration above to reach the one with a file name.
    QString save(const RecordWriter& writer) { return save(writer, "house.hlv"); }
};

// Writes one SYSD record whose heating model and load carry the record number: record 1 holds
// FURN-1 and 40001, so a field read from a wrong record shows up. The loads at 392 and 934 are the
// two inputs of SystemCoolingLoad().
void writeSystem(RecordWriter& w, int record, const QString& coolingModel, float coolingLoad,
                 float preferred)
{
    w.text(record, 0, 8, QStringLiteral("SYSD"));
    w.text(record, 62, 30, QStringLiteral("Air Conditioner"));
    w.text(record, 92, 40, coolingModel);
    w.text(record, 132, 50, QStringLiteral("Acme"));
    w.text(record, 212, 30, QStringLiteral("13.0 SEER"));
    w.text(record, 332, 30, QStringLiteral("7.6 bels"));
    w.single(record, 392, coolingLoad);
    w.text(record, 434, 40, QStringLiteral("FURN-%1").arg(record));
    w.text(record, 614, 30, QStringLiteral("1,200 CFM"));
    w.single(record, 734, 40000.0F + record);
    w.single(record, 934, preferred);
}

} // namespace

TEST_F(HalvornFile, TheScanFindsTagsAnywhereInTheTagWithTheirCase)
{
    RecordWriter w(HalvornGen1File::RecordLength);
    w.text(1, 0, 8, QStringLiteral("INFO")).int16(1, 10, 1);
    // Tags match by case, so gpd1a is passed over. Record 3 matches although other letters
    // surround its tag, and it wins over record 4 because the first match is kept.
    w.text(2, 0, 8, QStringLiteral("gpd1a")).text(2, 10, 40, QStringLiteral("lower case"));
    w.text(3, 0, 8, QStringLiteral("xGPD1Ax")).text(3, 10, 40, QStringLiteral("embedded"));
    w.text(4, 0, 8, QStringLiteral(" GPD1A")).text(4, 10, 40, QStringLiteral("second"));
    w.text(5, 0, 8, QStringLiteral("  GPD2A")).text(5, 412, 40, QStringLiteral("Rep"));
    // The print flags sit at 410 for the client and 852 for the contractor. Different values show
    // a swap, and -1 must come back as -1.
    w.text(5, 452, 40, QStringLiteral("Company")).int16(5, 410, -1).int16(5, 852, 1);
    writeSystem(w, 6, QStringLiteral("AC-1"), 30000.0F, 0.0F);

    const auto file = ReadHalvornGen1File(save(w));
    ASSERT_TRUE(file.has_value());
    ASSERT_TRUE(file->project.has_value());
    EXPECT_EQ(file->project->recordNumber, 3);
    EXPECT_EQ(file->project->Title.trimmed(), QStringLiteral("embedded"));
    ASSERT_TRUE(file->clientAndContractor.has_value());
    EXPECT_EQ(file->clientAndContractor->contractor.Representative.trimmed(),
              QStringLiteral("Rep"));
    EXPECT_EQ(file->clientAndContractor->contractor.Name.trimmed(), QStringLiteral("Company"));
    EXPECT_EQ(file->clientAndContractor->client.PrintComment, -1);
    EXPECT_EQ(file->clientAndContractor->contractor.PrintComment, 1);
    ASSERT_EQ(file->systems.size(), 1U);
    EXPECT_EQ(file->systems[0].recordNumber, 6);
    // system() looks up by record number, not by index, and points into the systems vector. Record
    // 5 exists but is no system, so it gives null.
    EXPECT_EQ(file->system(6), &file->systems[0]);
    EXPECT_EQ(file->system(5), nullptr);
}

TEST_F(HalvornFile, BlocksWithoutTheirRecordAreLeftOutAndAShortLastRecordTakesPart)
{
    RecordWriter w(HalvornGen1File::RecordLength);
    w.int16(1, 10, 1);
    writeSystem(w, 2, QStringLiteral("AC-2"), 1.0F, 0.0F);
    writeSystem(w, 3, QStringLiteral("AC-3"), 2.0F, 0.0F);
    // The last record ends inside the cooling model: the rest reads as zero.
    w.truncate(2 * 1024 + 100);
    const auto file = ReadHalvornGen1File(save(w));
    ASSERT_TRUE(file.has_value());
    EXPECT_FALSE(file->project.has_value());
    EXPECT_FALSE(file->clientAndContractor.has_value());
    ASSERT_EQ(file->systems.size(), 2U);
    EXPECT_EQ(file->systems[1].recordNumber, 3);
    // The third record keeps 100 bytes and the model starts at 92, so 8 of its 40 bytes remain.
    // The part cut off reads as blanks and the text keeps its full width.
    EXPECT_EQ(file->systems[1].CoolingModel,
              QStringLiteral("AC-3") + QString(36, QLatin1Char(' ')));
    EXPECT_EQ(file->systems[1].HeatingModel.trimmed(), QString());
    EXPECT_EQ(file->systems[1].CoolingLoad, 0.0F);
}

TEST_F(HalvornFile, SystemFieldsAndTheCoolingLoadRule)
{
    // The preferred load counts only above 0 and below 1e7: 9999999 is taken, while 1e7, zero, a
    // negative number and NaN fall back to the cooling load of 30000.
    const struct
    {
        float preferred;
        float expected;
    } cases[] = {
        {0.0F, 30000.0F},     {-1.0F, 30000.0F},
        {1e7F, 30000.0F},     {9999999.0F, 9999999.0F},
        {24000.0F, 24000.0F}, {std::numeric_limits<float>::quiet_NaN(), 30000.0F},
    };
    RecordWriter w(HalvornGen1File::RecordLength);
    int record = 1;
    // Systems start at record 1 and no marker is written, yet the file is read:
    // ReadHalvornGen1File() does not insist on the marker.
    for (const auto& c : cases)
        writeSystem(w, record++, QStringLiteral("AC"), 30000.0F, c.preferred);
    const auto file = ReadHalvornGen1File(save(w));
    ASSERT_TRUE(file.has_value());
    ASSERT_EQ(file->systems.size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(file->systems[i].SystemCoolingLoad(), cases[i].expected) << cases[i].preferred;

    const HalvornSYSDRec& s = file->systems[0];
    EXPECT_EQ(s.CoolingType, QStringLiteral("Air Conditioner") + QString(15, QLatin1Char(' ')));
    EXPECT_EQ(s.CoolingManufacturer.trimmed(), QStringLiteral("Acme"));
    EXPECT_EQ(s.CoolingEfficiency.trimmed(), QStringLiteral("13.0 SEER"));
    EXPECT_EQ(s.CoolingSound.trimmed(), QStringLiteral("7.6 bels"));
    EXPECT_EQ(s.HeatingModel.trimmed(), QStringLiteral("FURN-1"));
    EXPECT_EQ(s.HeatingAirFlow.trimmed(), QStringLiteral("1,200 CFM"));
    EXPECT_EQ(s.HeatingLoad, 40001.0F);
}

TEST_F(HalvornFile, GenerationOneIsTheMarkerInRecordOne)
{
    // The marker is a two-byte number at offset 10, so a file must reach 12 bytes to hold it: 12
    // is enough, 11 is not.
    const struct
    {
        qint16 marker;
        qint64 size;
        bool gen1;
    } cases[] = {
        {1, 1024, true},  {1, 12, true},  {0, 1024, false},
        {2, 1024, false}, {1, 11, false}, {1, 0, false},
    };
    const CHalvornVersionChecker checker;
    for (const auto& c : cases) {
        RecordWriter w(HalvornGen1File::RecordLength);
        w.text(1, 0, 8, QStringLiteral("GPD9Z")).int16(1, 10, c.marker).truncate(c.size);
        const QString path = save(w, "marker.hlv");
        EXPECT_EQ(checker.IsGen1HalvornFile(path), c.gen1) << c.marker << " " << c.size;
    }
    EXPECT_FALSE(checker.IsGen1HalvornFile(dataRoot.file("missing.hlv")));
}

TEST_F(HalvornFile, WithoutAComponentANewerFileIsNoGenerationAtAll)
{
    RecordWriter w(HalvornGen1File::RecordLength);
    w.int16(1, 10, 2);
    const QString path = save(w);
    const CHalvornVersionChecker checker;
    // No fake is installed here, so there is no component to ask and the answer is false rather
    // than an error.
    EXPECT_FALSE(checker.IsGen2HalvornFile(path));
    EXPECT_FALSE(checker.IsGen3HalvornFile(path));
    EXPECT_EQ(DetectHalvornGeneration(path), HalvornGeneration::None);
}

TEST_F(HalvornFile, NewerGenerationsAreAskedOfTheComponentsInTheirCallingOrder)
{
    ScopedFakeReaderComponents components;
    FakeReaderComponents& fake = components.fake();
    const QString gen2 = dataRoot.file("two.hlv");
    const QString gen3 = dataRoot.file("three.hlv");
    const QString broken = dataRoot.file("broken.hlv");
    // Marker 0 keeps the generation 1 check from deciding. The fake finds its data by path, not by
    // what these files hold.
    for (const QString& path : {gen2, gen3, broken})
        ASSERT_TRUE(RecordWriter(1024).int16(1, 10, 0).save(path));
    fake.halvornGen2[gen2].file = {{QStringLiteral("FirstVersionNumber"), 6},
                                   {QStringLiteral("SecondVersionNumber"), 8}};
    fake.halvornGen3[gen3].file = {{QStringLiteral("VersionNumber"), 8}};
    // A component that delivers the first number but fails on the second.
    fake.halvornGen2[broken].file = {{QStringLiteral("FirstVersionNumber"), 6}};

    EXPECT_EQ(DetectHalvornGeneration(gen2), HalvornGeneration::Gen2);
    // PreLoadFlag and the file name are set before Load, and the version numbers are read after
    // it. No generation 3 call follows, since generation 2 has already answered.
    EXPECT_EQ(fake.calls, QStringList({
                              QStringLiteral("HalvornGen2File.create"),
                              QStringLiteral("HalvornGen2File.PreLoadFlag=true"),
                              QStringLiteral("HalvornGen2File.FileName=") + gen2,
                              QStringLiteral("HalvornGen2File.Load"),
                              QStringLiteral("HalvornGen2File.FirstVersionNumber"),
                              QStringLiteral("HalvornGen2File.SecondVersionNumber"),
                          }));

    fake.calls.clear();
    EXPECT_EQ(DetectHalvornGeneration(gen3), HalvornGeneration::Gen3);
    EXPECT_TRUE(fake.calls.contains(QStringLiteral("HalvornGen3File.Load")));
    EXPECT_EQ(DetectHalvornGeneration(broken), HalvornGeneration::None);

    // A generation-1 marker decides before any component is asked.
    ASSERT_TRUE(RecordWriter(1024).int16(1, 10, 1).save(gen2));
    // The fake still has its generation 2 entry for this path, so an empty log shows that the
    // marker alone decided.
    fake.calls.clear();
    EXPECT_EQ(DetectHalvornGeneration(gen2), HalvornGeneration::Gen1);
    EXPECT_TRUE(fake.calls.isEmpty());
}
