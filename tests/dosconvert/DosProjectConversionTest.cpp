/*
 * Builds DOS project files record by record, reads them back from disk and applies them to a
 * ProjectDocument, then checks what the document holds. The conversion writes into a document that
 * may already have values, so the tests initialize one, preset fields where needed, apply the file
 * and look at the replaced and the kept values. One test sends damaged data down the same path,
 * adds the footnote lists and takes the result through a save and a load. The placeholder test
 * needs no file and calls the text function directly.
 */
#include "DosFixtures.h"
#include "QStringPrinter.h"
#include "TestEnvironment.h"

#include "dosconvert/DosProjectConversion.h"
#include "project/ProjectSchema.h"
#include "project/ProjectStore.h"
#include "settings/UserCompanyDetails.h"

#include <gtest/gtest.h>

namespace {

class DosProjectConversionTest : public TallixTest
{
protected:
    // Goes through a real file in dataRoot, so the reader is exercised along with the conversion.
    // A failed read is recorded as a failure, and value_or then hands back a default
    // DosProjectFile, so the calling test runs on instead of taking a value from an empty
    // optional.
    DosProjectFile read(const RecordWriter& writer, const char* name)
    {
        const QString path = dataRoot.file(QString::fromLatin1(name));
        EXPECT_TRUE(writer.save(path));
        const auto file = ReadDosProjectFile(path);
        EXPECT_TRUE(file.has_value());
        return file.value_or(DosProjectFile{});
    }
};

TEST_F(DosProjectConversionTest, MarkersBecomePlaceholdersAsTheDosEditionMeantThem)
{
    struct Case
    {
        const char* text;
        const char* expected;
    };
    // Ten dollar signs make one amount marker: eleven leave one sign over, twenty make two markers
    // and nine stay plain text. PAGE counts in capitals only, and neither PAGE nor STOP counts at
    // the very start of the text. Only the first PAGE is considered, so one already in brackets
    // leaves a later one alone. STOP also drops whatever follows it.
    const Case cases[] = {
        {"Total $$$$$$$$$$ due", "Total <$$$$> due"},
        {"$$$$$$$$$$$", "<$$$$>$"},
        {"$$$$$$$$$$$$$$$$$$$$", "<$$$$><$$$$>"},
        {"Nine $$$$$$$$$", "Nine $$$$$$$$$"},
        {"PAGE begins the text", "PAGE begins the text"},
        {"One PAGE and PAGE", "One <PAGE> and PAGE"},
        {"A page and a Page", "A page and a Page"},
        {"Had <PAGE> then PAGE", "Had <PAGE> then PAGE"},
        {"Keep this STOP drop this", "Keep this <STOP>"},
        {"STOP begins the text", "STOP begins the text"},
        {"PAGE first then STOP here", "PAGE first then <STOP>"},
        {"A PAGE and $$$$$$$$$$ then STOP and PAGE", "A <PAGE> and <$$$$> then <STOP>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ReplaceDosPlaceholders(QString::fromLatin1(c.text)),
                  QString::fromLatin1(c.expected));
    }
}

TEST_F(DosProjectConversionTest, WhatTheDosFileDoesNotHoldKeepsItsValue)
{
    ProjectDocument doc;
    InitializeProjectDocument(doc);
    // System 2's heating unit is absent in the DOS file, system 3's cooling
    // unit has an unknown type; systems 4 and 5, water heaters, lines past
    // the converted ones and the client's fax are not in the DOS file.
    doc.HTGModelData[1].ModelNum = QStringLiteral("OLD-HTG");
    doc.HTGModelData[1].ModelDesc = QStringLiteral("Kept furnace");
    doc.HTGModelData[1].Cap = 60000.0F;
    doc.ModelInfo[1].HTGSalePrice = 99.0F;
    doc.SystemInfo[1].HTGOpCostforSystem = 7.0F;
    doc.CLGModelData[2].ModelType = QStringLiteral("Old type");
    doc.CLGModelData[3].ModelNum = QStringLiteral("SYS4");
    doc.WHModelData[0].ModelNum = QStringLiteral("WH-1");
    // Index 4 is the fifth line, the first one past the four that the DOS file fills.
    doc.Materials[4].Description = QStringLiteral("Past the lines");
    doc.Materials[3].Tax = 1;
    doc.Labor[13].LaborDescription = QStringLiteral("Row 14");
    doc.GPDClientFormat.Fax = QStringLiteral("555-0199");
    UserCompanyFormat company{QStringLiteral("Hale & Sons"), QStringLiteral("1 Main St"),
                              QStringLiteral("Suite 2"), QStringLiteral("Springfield"),
                              QStringLiteral("555-0100")};

    ApplyDosProject(doc, read(DosFixture::Project(), "job.tlx"), company);

    // Of the fields checked for the absent unit, only the model number is cleared; its
    // description, capacity, sale price and operating cost keep the preset values.
    EXPECT_TRUE(doc.HTGModelData[1].ModelNum.isBlank());
    EXPECT_EQ(doc.HTGModelData[1].ModelDesc.trimmed(), QStringLiteral("Kept furnace"));
    EXPECT_EQ(doc.HTGModelData[1].Cap, 60000.0F);
    EXPECT_EQ(doc.ModelInfo[1].HTGSalePrice, 99.0F);
    EXPECT_EQ(doc.SystemInfo[1].HTGOpCostforSystem, 7.0F);
    // System 2's cooling unit is in the file, so its price arrives although the heating price in
    // the same ModelInfo entry was kept.
    EXPECT_EQ(doc.ModelInfo[1].CLGSalePrice, 3000.0F);
    EXPECT_EQ(doc.CLGModelData[2].ModelNum.trimmed(), QStringLiteral("X3"));
    // An unknown type does not stop the rest of the unit: the model number becomes X3 while the
    // type text stays as it was.
    EXPECT_EQ(doc.CLGModelData[2].ModelType.trimmed(), QStringLiteral("Old type"));
    EXPECT_EQ(doc.CLGModelData[3].ModelNum.trimmed(), QStringLiteral("SYS4"));
    EXPECT_EQ(doc.WHModelData[0].ModelNum.trimmed(), QStringLiteral("WH-1"));
    // Four lines exist (two of DOS system 1, two accessories): the fourth
    // line's taxable flag says nothing, so its Tax stays.
    EXPECT_EQ(doc.Materials[3].Description.trimmed(), QStringLiteral("Air cleaner"));
    EXPECT_EQ(doc.Materials[3].Tax, 1);
    EXPECT_EQ(doc.Materials[4].Description.trimmed(), QStringLiteral("Past the lines"));
    EXPECT_EQ(doc.Labor[13].LaborDescription.trimmed(), QStringLiteral("Row 14"));
    EXPECT_EQ(doc.GPDClientFormat.Fax.trimmed(), QStringLiteral("555-0199"));
    // The company comes from the user's own details, without the second
    // address line.
    EXPECT_EQ(doc.GPDCompanyFormat.Name.trimmed(), QStringLiteral("Hale & Sons"));
    EXPECT_EQ(doc.GPDCompanyFormat.Address.trimmed(), QStringLiteral("1 Main St"));
    EXPECT_EQ(doc.GPDCompanyFormat.CityStateZip.trimmed(), QStringLiteral("Springfield"));
    EXPECT_EQ(doc.GPDCompanyFormat.Phone.trimmed(), QStringLiteral("555-0100"));
}

// The DOS edition's amounts arrive to the cent, however large; its rates as
// it showed them.
TEST_F(DosProjectConversionTest, AmountsArriveToTheCentAndRatesAsShown)
{
    using DosFixture::unitEntry;
    RecordWriter dos = DosFixture::Project();
    dos.real8(2, unitEntry(4428, 8, 1, 1), 241850.41)
        .real8(2, unitEntry(4620, 8, 1, 1), 199999.99)
        .real8(2, unitEntry(5004, 8, 1, 1), 412345.67)
        .real8(2, unitEntry(3480, 8, 1, 1), 131072.03)
        .real8(2, unitEntry(3576, 8, 1, 1), 0.01);
    // These two are 4-byte reals. 65.3F widened to a double is about 65.300003, yet the test
    // expects exactly 65.3, so the rate has to be taken by its decimal digits and not by a plain
    // cast.
    dos.single(1, 209, 65.3F).single(1, 213, 6.35F);
    // The five reals at the end come back as UnitCst, ListCst, PriceMarkup, ListDiscount and
    // SalePrice, in that order. The markup of 10.125 has three decimals and must arrive whole, so
    // it may not be rounded to cents like the amounts.
    DosFixture::writeLine(dos, 3, false,
                          {0, 2, "Flex duct", "Y", 412345.67, 500000.01, 10.125, 2.5, 1234567.89});
    dos.real8(3, 4794, 87.65).real8(3, 4898, 175300.01).real8(3, 5210, 199999.99);
    ProjectDocument doc;
    InitializeProjectDocument(doc);
    ApplyDosProject(doc, read(dos, "big.tlx"), UserCompanyFormat{});

    const ModelInfoRec& m = doc.ModelInfo[0];
    const SystemInfoRec& info = doc.SystemInfo[0];
    const MaterialRec& line = doc.Materials[0];
    const LaborListItem& labour = doc.Labor[0];
    // CLGOpCostSavings is the one value not written above: 131072.03 less the proposed 0.01 gives
    // 131072.02.
    const struct
    {
        const char* field;
        double value;
        double expected;
    } cases[] = {
        {"CLGModelDealerCost", m.CLGModelDealerCost, 241850.41},
        {"CLGModelDealerOverride", m.CLGModelDealerOverride, 199999.99},
        {"CLGSalePrice", m.CLGSalePrice, 412345.67},
        {"CLGOpCostforSystem", info.CLGOpCostforSystem, 131072.03},
        {"CLGProposedOpCost", info.CLGProposedOpCost, 0.01},
        {"CLGOpCostSavings", info.CLGOpCostSavings, 131072.02},
        {"LaborRate", doc.GPDProjectFormat.LaborRate, 65.3},
        {"TaxPercentage", doc.SystemQuotes.TaxPercentage, 6.35},
        {"UnitCst", line.UnitCst, 412345.67},
        {"ListCst", line.ListCst, 500000.01},
        {"PriceMarkup", line.PriceMarkup, 10.125},
        {"ListDiscount", line.ListDiscount, 2.5},
        {"SalePrice", line.SalePrice, 1234567.89},
        {"LaborPerHour", labour.LaborPerHour, 87.65},
        {"LaborCost", labour.LaborCost, 175300.01},
        {"LaborPrice", labour.LaborPrice, 199999.99},
    };
    // The comparison is exact, without a tolerance. Holding 241850.41 in a 4-byte real on the way
    // would give 241850.40625 and fail here.
    for (const auto& c : cases)
        EXPECT_EQ(c.value, c.expected) << c.field;
}

TEST_F(DosProjectConversionTest, AnyDosFileGivesAProjectThatSavesAndLoads)
{
    // Every byte 0xFF: non-finite reals, quantities of -1, texts of "ÿ";
    // and a file cut off inside record 1.
    RecordWriter ff(DosProjectFile::RecordLength);
    // One write from the start of record 1, as long as all records together, runs on through the
    // whole file.
    ff.raw(1, 0, QByteArray(DosProjectFile::RecordLength * DosProjectFile::RecordCount, '\xff'));
    RecordWriter cut = DosFixture::Project();
    cut.truncate(3870);
    const std::pair<const char*, RecordWriter> files[] = {{"ff.tlx", ff}, {"cut.tlx", cut}};
    RecordWriter notes = DosFixture::Footnotes();
    // Only footnote record 3 is overwritten; the others stay as the fixture wrote them, so damaged
    // and good records are read from one file.
    notes.raw(3, 0, QByteArray(DosFootnoteRecord::Length, '\xff'));
    ASSERT_TRUE(notes.save(dataRoot.file("Tallix.bpt")));
    const auto footnotes = ReadDosFootnoteFile(dataRoot.file("Tallix.bpt"), 1000);
    ASSERT_TRUE(footnotes.has_value());

    for (const auto& [name, writer] : files) {
        SCOPED_TRACE(name);
        ProjectDocument doc;
        InitializeProjectDocument(doc);
        // Kept in a variable because both steps below need it: the conversion takes the whole
        // file, the footnote lists only its project record.
        const DosProjectFile dos = read(writer, name);
        ApplyDosProject(doc, dos, UserCompanyFormat{});
        BuildDosFootnoteLists(doc, dos.project, footnotes->records);

        const QString path = dataRoot.file(QString::fromLatin1(name) + ".tlw");
        // The project file is created first and then filled by the save. These checks are ASSERTs
        // because each later step works on the result of the one before.
        ASSERT_EQ(CreateProjectFile(path), CreateProjectResult::Created);
        ASSERT_TRUE(SaveProject(doc, path).ok);
        ProjectDocument loaded;
        // A second document of its own, so that what it holds after the load comes from the file
        // and not from doc.
        InitializeProjectDocument(loaded);
        const LoadProjectResult result = LoadProject(loaded, path);
        ASSERT_TRUE(result.loaded()) << result.error.toStdString();
        // Compared with doc and not with a fixed text: what matters is that the converted values
        // survive the round trip, whatever the damaged bytes became.
        EXPECT_EQ(loaded.GPDProjectFormat.Title, doc.GPDProjectFormat.Title);
        EXPECT_EQ(loaded.NumOfFootnotes, doc.NumOfFootnotes);
    }
}

} // namespace
