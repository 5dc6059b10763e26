/*
 * Checks the reading of plan files made of 903-byte records, and the factory for reader
 * components. The file tests write fields at fixed offsets, save them and compare the results:
 * ReadOmberlyFile() gives one optional block per record with texts at full width,
 * ReadOmberlyFileDetails() a few trimmed texts. The last two tests show that the factory delivers
 * what a test has set while the fake is installed, and creates nothing by default.
 */
#include "foreign/OmberlyFile.h"

#include "FakeReaderComponents.h"
#include "QStringPrinter.h"
#include "RecordFixture.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

class OmberlyFileTest : public RecordFixture
{
protected:
    using RecordFixture::save;
    QString save(const RecordWriter& writer) { return save(writer, "plan.omb"); }
};

} // namespace

TEST_F(OmberlyFileTest, TheVersionTestTakesSixHundredToSevenHundred)
{
    // Both bounds belong to the range. The version is a signed 16-bit number, so -600 stays
    // negative and fails.
    const struct
    {
        qint16 version;
        bool v6or7;
    } cases[] = {{599, false}, {600, true}, {650, true}, {700, true}, {701, false}, {-600, false}};
    for (const auto& c : cases) {
        RecordWriter w(OmberlyFile::RecordLength);
        w.int16(1, 0, c.version);
        EXPECT_EQ(IsVersion6Or7File(save(w)), c.v6or7) << c.version;
    }
    // 0x58 is only the low byte of 600 (0x0258); with nothing in the high byte the version reads
    // as 88.
    EXPECT_FALSE(IsVersion6Or7File(save(RecordWriter(903).raw(1, 0, "\x58"), "one.omb")));
    EXPECT_FALSE(IsVersion6Or7File(dataRoot.file("missing.omb")));
}

TEST_F(OmberlyFileTest, ReadsTheRecordsTheImporterAndTheExplorerUse)
{
    RecordWriter w(OmberlyFile::RecordLength);
    w.int16(1, 0, 700).text(1, 2, 40, QStringLiteral("Client name"));
    // 802 is the company's print flag and 804 the project's; they get -1 and 1 so that a swap is
    // noticed.
    w.text(1, 602, 200, QStringLiteral("Company comment")).int16(1, 802, -1).int16(1, 804, 1);
    w.int16(1, 806, 0).text(1, 808, 40, QStringLiteral("Company name"));
    // The text at 120 fills the 40 bytes just before the title, so a title read one field too
    // early would return it.
    w.text(2, 120, 40, QStringLiteral("fourth text")).text(2, 160, 40, QStringLiteral("Plan A"));
    w.text(2, 200, 40, QStringLiteral("Lee")).text(2, 240, 20, QStringLiteral("3/4/01"));
    // The comment at 130 (the explorer's own Part put it at 140).
    w.text(3, 130, 200, QStringLiteral("Comment at 130")).int16(3, 734, 1);
    // systems[i] is record 29 + i: this one is systems[0], and record 34 below is systems[5].
    w.text(29, 0, 30, QStringLiteral("First")).int16(29, 32, 8);
    w.text(29, 34, 30, QString(30, QLatin1Char('C'))).text(29, 64, 4, QStringLiteral("next"));
    w.single(29, 68, 36000.0F).single(29, 76, 35000.0F).single(29, 80, 13.5F);
    w.int16(29, 84, 16).text(29, 86, 30, QStringLiteral("HEAT")).single(29, 120, 80000.0F);
    w.single(29, 136, 60000.0F).single(29, 266, 7.5F).text(29, 334, 8, QStringLiteral("ACMECOOL"));
    w.text(29, 342, 8, QStringLiteral("ACMEHEAT")).single(29, 356, 1500.0F);
    w.single(29, 368, 2200.0F).single(29, 384, 410.0F).single(29, 392, 120.0F);
    // Infinity is no usable amount: coolingOperatingCost must read as 0 while its neighbours at
    // 384 and 392 keep their values.
    w.single(29, 388, std::numeric_limits<float>::infinity()).single(29, 424, 16.0F);
    w.text(34, 0, 30, QStringLiteral("Sixth"));
    // Record 34 keeps 40 of its 903 bytes. The name in bytes 0 to 29 is whole, the cooling model
    // from 34 on is cut and reads as blanks. A record reached only in part still gets a value.
    w.truncate(33 * 903 + 40); // the sixth system record ends early
    const QString path = save(w);

    const auto file = ReadOmberlyFile(path);
    ASSERT_TRUE(file.has_value());
    ASSERT_TRUE(file->clientCompany && file->titles && file->project);
    EXPECT_EQ(file->clientCompany->fileVersion, 700);
    EXPECT_EQ(file->clientCompany->clientName.trimmed(), QStringLiteral("Client name"));
    EXPECT_EQ(file->clientCompany->companyComment.trimmed(), QStringLiteral("Company comment"));
    EXPECT_EQ(file->clientCompany->companyPrintComment, -1);
    EXPECT_EQ(file->clientCompany->projectPrintComment, 1);
    EXPECT_EQ(file->clientCompany->companyName.trimmed(), QStringLiteral("Company name"));
    EXPECT_EQ(file->titles->title.trimmed(), QStringLiteral("Plan A"));
    // Six characters and 14 blanks make up the field's width of 20.
    EXPECT_EQ(file->titles->date, QStringLiteral("3/4/01") + QString(14, QLatin1Char(' ')));
    EXPECT_EQ(file->project->comment.trimmed(), QStringLiteral("Comment at 130"));
    EXPECT_EQ(file->project->coolingRatingSelector, 1);

    ASSERT_TRUE(file->systems[0].has_value());
    const OmberlySystemRec& s = *file->systems[0];
    EXPECT_EQ(s.name.trimmed(), QStringLiteral("First"));
    EXPECT_EQ(s.coolingTypeCode, 8);
    // A text that fills its width carries no terminator: the next field follows.
    EXPECT_EQ(s.coolingModel, QString(30, QLatin1Char('C')));
    EXPECT_EQ(s.coolingCapacity1, 36000.0F);
    EXPECT_EQ(s.coolingCapacity2, 35000.0F);
    EXPECT_EQ(s.coolingEfficiency2, 13.5F);
    EXPECT_EQ(s.heatingTypeCode, 16);
    EXPECT_EQ(s.heatingCapacity, 80000.0F);
    EXPECT_EQ(s.twoStageFurnaceCapacity, 60000.0F);
    EXPECT_EQ(s.soundLevel, 7.5F);
    EXPECT_EQ(s.coolingManufacturer, QStringLiteral("ACMECOOL"));
    EXPECT_EQ(s.heatingManufacturer, QStringLiteral("ACMEHEAT"));
    EXPECT_EQ(s.coolingDealerCost, 1500.0F);
    EXPECT_EQ(s.heatingSalePrice, 2200.0F);
    EXPECT_EQ(s.heatingOperatingCost, 410.0F);
    EXPECT_EQ(s.coolingOperatingCost, 0.0F);
    EXPECT_EQ(s.waterHeatingOperatingCost, 120.0F);
    EXPECT_EQ(s.twoStageAirConditionerEfficiency, 16.0F);
    ASSERT_TRUE(file->systems[5].has_value());
    EXPECT_EQ(file->systems[5]->name.trimmed(), QStringLiteral("Sixth"));
    EXPECT_EQ(file->systems[5]->coolingModel.trimmed(), QString());

    const auto details = ReadOmberlyFileDetails(path);
    ASSERT_TRUE(details.has_value());
    EXPECT_EQ(details->title, QStringLiteral("Plan A"));
    EXPECT_EQ(details->designedBy, QStringLiteral("Lee"));
    EXPECT_EQ(details->date, QStringLiteral("3/4/01"));
    EXPECT_EQ(details->comment, QStringLiteral("Comment at 130"));
}

TEST_F(OmberlyFileTest, RecordsTheFileDoesNotReachHaveNoValue)
{
    RecordWriter w(OmberlyFile::RecordLength);
    w.int16(1, 0, 600).text(1, 2, 40, QStringLiteral("Only record one"));
    const QString path = save(w);
    const auto file = ReadOmberlyFile(path);
    ASSERT_TRUE(file.has_value());
    EXPECT_TRUE(file->clientCompany.has_value());
    EXPECT_FALSE(file->titles.has_value());
    EXPECT_FALSE(file->project.has_value());
    // A plan that holds record 1 alone is still read, so callers must test each block before they
    // use it.
    for (const auto& system : file->systems)
        EXPECT_FALSE(system.has_value());

    // The details do not depend on the version: the letter x reads as 120, yet a result comes
    // back, with empty texts because records 2 and 3 are absent.
    const auto details = ReadOmberlyFileDetails(save(RecordWriter(903).raw(1, 0, "x"), "b.omb"));
    ASSERT_TRUE(details.has_value());
    EXPECT_EQ(details->title, QString());
    EXPECT_EQ(details->comment, QString());
    EXPECT_FALSE(ReadOmberlyFile(dataRoot.file("missing.omb")).has_value());
}

TEST(FakeReaderComponentsTest, DeliverWhatTheTestSetsAndFailTheRest)
{
    // While this object lives, ReaderComponents() hands out the fake. The test after this one
    // counts on the default factory being back.
    ScopedFakeReaderComponents components;
    FakeReaderComponents& fake = components.fake();
    fake.halvornGen3[QStringLiteral("a.hlv")].project = {
        {QStringLiteral("Title"), QStringLiteral("Gen 3 house")}};
    FakeHalvornSystem system;
    system.loads = {{QStringLiteral("CoolingLoad"), 24000.0F},
                    {QStringLiteral("UseAlternateCoolingLoad"), -1}};
    fake.halvornGen3[QStringLiteral("a.hlv")].systems = {system};
    fake.omberly[QStringLiteral("b.omb")].systems = {
        {{QStringLiteral("Name"), QStringLiteral("S1")}}};

    auto document = ReaderComponents().createHalvornGen3Document();
    ASSERT_TRUE(document);
    // The project is taken before the file name is set and must still show the data that Load()
    // brings in later.
    const auto project = document->Project();
    document->setFileName(QStringLiteral("a.hlv"));
    EXPECT_FALSE(project->Title().has_value()); // not loaded yet
    EXPECT_TRUE(document->Load());
    EXPECT_EQ(project->Title(), QStringLiteral("Gen 3 house"));
    EXPECT_FALSE(project->Comment().has_value());

    // A list needs no Load(): Count() and Item() work once the file name is set. Items count from
    // 1, so with one system Item(2) is null.
    auto list = ReaderComponents().createHalvornGen3SystemList();
    list->setListMode(0);
    list->setFileName(QStringLiteral("a.hlv"));
    EXPECT_EQ(list->Count(), 1);
    EXPECT_EQ(list->Item(1)->Loads()->CoolingLoad(), 24000.0F);
    EXPECT_EQ(list->Item(1)->Loads()->UseAlternateCoolingLoad(), -1);
    EXPECT_FALSE(list->Item(1)->Equipment()->CoolingModel().has_value());
    EXPECT_EQ(list->Item(2), nullptr);

    auto omberly = ReaderComponents().createOmberlySystemList();
    omberly->setFileName(QStringLiteral("b.omb"));
    EXPECT_EQ(omberly->Item(1)->Name(), QStringLiteral("S1"));
    // No file name was set, so there is nothing to deliver and Load() reports failure.
    EXPECT_FALSE(ReaderComponents().createOmberlyProject()->Load());
}

TEST(ReaderComponentsTest, TheDefaultFactoryHasNoComponent)
{
    // Null is the normal answer without an installed component, so a caller has to check before it
    // uses one.
    ReaderComponentFactory& factory = ReaderComponents();
    EXPECT_EQ(factory.createHalvornGen2File(), nullptr);
    EXPECT_EQ(factory.createHalvornGen3Document(), nullptr);
    EXPECT_EQ(factory.createOmberlySystemList(), nullptr);
    EXPECT_EQ(factory.createOmberlyProjectOptions(), nullptr);
}
