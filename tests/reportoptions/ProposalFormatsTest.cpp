/*
 * Tests the store that keeps named sets of report options, with their footnotes, in a database:
 * creating the file, saving, loading, replacing and removing formats, and merging loaded footnotes
 * into the project. The fixture gives each test an empty project and a newly made database. The
 * project's footnotes are global; tests add to them with addFootnote() and hand FootNotes and
 * gvNumOfFootnotes to save(). Where a test needs rows or tables the store would not write itself,
 * it runs SQL on its own connection and closes that before using the store again.
 */
#include "reportoptions/ProposalFormats.h"

#include "db/Database.h"
#include "settings/Globals.h"
#include "TestEnvironment.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

class ProposalFormatsTest : public TallixTest
{
protected:
    void SetUp() override
    {
        // Replacing the project drops the footnotes of an earlier test. MakeFormatDB refuses a
        // file that already exists, so the path has to be free at this point.
        gvProject = ProjectDocument();
        gvProjectChanged = false;
        QString error;
        ASSERT_TRUE(MakeFormatDB(path, &error)) << error.toStdString();
    }

    // A state in which the check boxes alternate between 0 and 1 (starting
    // with 1 when firstTicked) and every other field holds a value other than
    // its default. Of the two alternations, each box is away from its default
    // in one.
    static ReportOptionsState everyFieldChanged(bool firstTicked = false)
    {
        ReportOptionsState s;
        qint16 toggle = firstTicked ? 1 : 0;
        for (const ProposalFormatField& field : ProposalFormatFields()) {
            const QString control = QLatin1String(field.control);
            // Fields that are not check boxes give null and do not advance toggle, so the
            // alternation runs over the boxes alone: 0, 1, 0 when firstTicked is false and 1, 0, 1
            // when it is true. Neighbouring boxes therefore differ, and two swapped columns would
            // show.
            if (qint16* flag = CheckBoxFlag(s, control))
                *flag = (toggle++ % 2) ? 1 : 0;
        }
        s.options.Styles.MainHeaderTextColor = 255;
        s.options.Styles.MainHeaderBackColor = 65280;
        s.options.Styles.SecondaryHeaderTextColor = 16711680;
        s.options.Styles.SecondaryHeaderBackColor = 12345;
        s.options.Styles.BodyTextColor = 777;
        // The cast keeps the bits and gives -2147483633, so a negative colour makes the round trip
        // too.
        s.options.Styles.BodyBackColor = qint32(0x8000000Fu);
        s.options.StartingPageNoText = QStringLiteral("7");
        s.options.LineSpacingText = QStringLiteral("120");
        s.options.TitlePageLogo = QStringLiteral("/pictures/logo.png");
        s.options.BannerFile = QStringLiteral("/pictures/banner.png");
        return s;
    }

    // Appends to the project's selected footnotes, the list that FootNotes and gvNumOfFootnotes
    // give access to.
    static void addFootnote(const QString& name, const QString& text)
    {
        ASSERT_TRUE(AppendFootnote(FootnoteListKind::Selected, name, text));
    }

    // Set while the fixture is being built, after its base class and before SetUp() uses it.
    QString path = ProposalFormatsPath();
    ProposalFormatStore store;
};

} // namespace

TEST_F(ProposalFormatsTest, NewDatabaseHasTheSixtyOneFieldsAndNoRows)
{
    auto db = Database::open(path, Database::Mode::ReadOnly);
    ASSERT_TRUE(db);
    const QStringList columns = db->columns(QStringLiteral("ProposalFormats"));
    // Fatal on a mismatch, because the fixed positions below need a list of this length. Positions
    // count from 0, so at(16) is the 17th column.
    ASSERT_EQ(columns.size(), 61);
    EXPECT_EQ(columns.first(), QStringLiteral("FormatName"));
    EXPECT_EQ(columns.at(16), QStringLiteral("SelectedOpCost"));
    EXPECT_EQ(columns.at(48), QStringLiteral("PrintGraphs"));
    EXPECT_EQ(columns.last(), QStringLiteral("PrintInstallersReport"));
    EXPECT_EQ(db->columns(QStringLiteral("Formats-FootNotes")),
              (QStringList{QStringLiteral("FormatName"), QStringLiteral("FootNoteName"),
                           QStringLiteral("Description")}));
    // An empty list means a readable database without formats; a database that cannot be read
    // gives no value at all.
    EXPECT_EQ(store.names(), std::optional<QStringList>(QStringList()));

    // A second creation fails and leaves the file as it was.
    QString error;
    EXPECT_FALSE(MakeFormatDB(path, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_TRUE(store.names().has_value());
}

TEST_F(ProposalFormatsTest, ShippedDatabaseMatchesTheCreatedOne)
{
    auto shipped = Database::open(TestShippedDirectory() + QStringLiteral("Proposals.mdb"),
                                  Database::Mode::ReadOnly);
    auto made = Database::open(path, Database::Mode::ReadOnly);
    // Fatal, since both connections are used below. The lists compare in order, so a column in
    // another place fails as much as a missing one.
    ASSERT_TRUE(shipped && made);
    EXPECT_EQ(shipped->columns(QStringLiteral("ProposalFormats")),
              made->columns(QStringLiteral("ProposalFormats")));
}

TEST_F(ProposalFormatsTest, SaveAndLoadEveryField)
{
    addFootnote(QStringLiteral("Warranty"), QStringLiteral("{\\rtf1 Five years.}"));
    // The second pass saves over the row left by the first, so each box is also seen changing its
    // stored value. The single name and single footnote expected below show that nothing piles up.
    for (const bool firstTicked : {false, true}) {
        SCOPED_TRACE(firstTicked ? "first box ticked" : "first box clear");
        const ReportOptionsState saved = everyFieldChanged(firstTicked);
        // The blanks round the name are dropped on saving: the format is listed and loaded as
        // "Residential".
        ASSERT_TRUE(
            store.save(QStringLiteral("  Residential  "), saved, FootNotes, gvNumOfFootnotes))
            << store.errorString().toStdString();
        EXPECT_EQ(store.names(),
                  std::optional<QStringList>(QStringList{QStringLiteral("Residential")}));

        // Starts from the defaults, so a field that load() leaves out shows up wherever the saved
        // value differs from its default.
        ReportOptionsState loaded;
        const auto result = store.load(QStringLiteral("Residential"), loaded);
        ASSERT_TRUE(result && result->found);
        // The lookups return pointers for writing and saved is const, so they work on copies.
        ReportOptionsState expected = saved;
        ReportOptionsState actual = loaded;
        for (const ProposalFormatField& field : ProposalFormatFields()) {
            const QString control = QLatin1String(field.control);
            // A control found in one state is taken to exist in the other, which is why the second
            // lookup is dereferenced without a check.
            if (qint16* flag = CheckBoxFlag(expected, control))
                EXPECT_EQ(*CheckBoxFlag(actual, control), *flag) << field.field;
            if (qint32* color = SampleColor(expected, control))
                EXPECT_EQ(*SampleColor(actual, control), *color) << field.field;
        }
        EXPECT_EQ(loaded.options.StartingPageNoText, QStringLiteral("7"));
        EXPECT_EQ(loaded.options.LineSpacingText, QStringLiteral("120"));
        EXPECT_EQ(loaded.options.TitlePageLogo, saved.options.TitlePageLogo);
        EXPECT_EQ(loaded.options.BannerFile, saved.options.BannerFile);
        // Not part of a format: the fonts and automatic refresh.
        EXPECT_EQ(loaded.options.AutoRefresh, ReportOptions().AutoRefresh);
        ASSERT_EQ(result->footnotes.size(), 1u);
        // "Warranty" has eight characters, but the name comes back 255 long, the width of the
        // field. Names have to be trimmed before they are compared.
        EXPECT_EQ(result->footnotes[0].name.size(), 255);
        EXPECT_EQ(result->footnotes[0].description, QStringLiteral("{\\rtf1 Five years.}"));
    }
}

TEST_F(ProposalFormatsTest, SavingOverAFormatReplacesItsRowAndFootnotes)
{
    addFootnote(QStringLiteral("A"), QStringLiteral("a"));
    addFootnote(QStringLiteral("B"), QStringLiteral("b"));
    ReportOptionsState state;
    ASSERT_TRUE(store.save(QStringLiteral("Shop"), state, FootNotes, gvNumOfFootnotes));
    // Case makes a different name, so this adds a second format beside "Shop" and does not replace
    // it.
    ASSERT_TRUE(store.save(QStringLiteral("shop"), state, FootNotes, gvNumOfFootnotes));
    state.options.setEquipmentRow(EquipmentKey::Weight, 0);
    // The count limits what is stored: with 1, only footnote A goes into the new "Shop", although
    // the project still has two.
    ASSERT_TRUE(store.save(QStringLiteral("Shop"), state, FootNotes, 1));
    EXPECT_EQ(store.names(), std::optional<QStringList>(
                                 QStringList{QStringLiteral("Shop"), QStringLiteral("shop")}));

    ReportOptionsState loaded;
    auto result = store.load(QStringLiteral("Shop"), loaded);
    ASSERT_TRUE(result);
    EXPECT_EQ(loaded.options.equipmentRow(EquipmentKey::Weight), 0);
    EXPECT_EQ(result->footnotes.size(), 1u);
    // "shop" keeps both its footnotes, so replacing the rows of "Shop" did not touch those of the
    // other case.
    EXPECT_EQ(store.load(QStringLiteral("shop"), loaded)->footnotes.size(), 2u);

    // A project without footnotes leaves the format without footnote rows.
    ASSERT_TRUE(store.save(QStringLiteral("Shop"), state, FootNotes, 0));
    EXPECT_TRUE(store.load(QStringLiteral("Shop"), loaded)->footnotes.empty());

    // Removing trims the name as saving does, and it also respects case: "Shop" stays.
    ASSERT_TRUE(store.remove(QStringLiteral(" shop ")));
    EXPECT_EQ(store.names(), std::optional<QStringList>(QStringList{QStringLiteral("Shop")}));
}

TEST_F(ProposalFormatsTest, LoadingTwiceAddsFootnotesOnce)
{
    addFootnote(QStringLiteral("Terms"), QStringLiteral("format terms"));
    addFootnote(QStringLiteral("Permit"), QStringLiteral("format permit"));
    // Differs from the row before only by a blank at the end, so after trimming the format holds
    // two footnotes of one name.
    addFootnote(QStringLiteral("Permit "), QStringLiteral("second row of the same name"));
    ASSERT_TRUE(store.save(QStringLiteral("F"), ReportOptionsState(), FootNotes, gvNumOfFootnotes));

    // A new project with footnotes of its own. "Terms" clashes with the format's footnote, while
    // "permit" differs from "Permit" by case.
    gvProject = ProjectDocument();
    addFootnote(QStringLiteral("Terms"), QStringLiteral("the project's own terms"));
    addFootnote(QStringLiteral("permit"), QStringLiteral("lower case is another name"));
    // Cleared after the footnotes are added, so that the check at the end can only see a change
    // made by the merge.
    gvProjectChanged = false;
    for (int pass = 0; pass < 2; ++pass) {
        ReportOptionsState state;
        const auto loaded = store.load(QStringLiteral("F"), state);
        ASSERT_TRUE(loaded);
        MergeFormatFootnotes(ProjectFootnoteList(FootnoteListKind::Selected), loaded->footnotes);
    }
    // Two footnotes of the project plus "Permit" make three. "Terms" is already there and keeps
    // the project's text, the second "Permit" row counts as a duplicate of the first, and the
    // second pass finds each name present.
    ASSERT_EQ(gvNumOfFootnotes, 3);
    EXPECT_EQ(FootNotes[0].Description, QStringLiteral("the project's own terms"));
    EXPECT_EQ(FootNotes[2].Name.trimmed(), QStringLiteral("Permit"));
    EXPECT_EQ(FootNotes[2].Description, QStringLiteral("format permit"));
    EXPECT_TRUE(gvProjectChanged);
}

TEST_F(ProposalFormatsTest, UnknownNamesAndNullCompanyId)
{
    ReportOptionsState state;
    // Both are set to 0, away from what is expected after the second load, so a value left over
    // from here would be noticed.
    state.options.CompanyID = 0;
    state.options.ClientFax = 0;
    auto result = store.load(QStringLiteral("Nothing"), state);
    // An unknown name is not an error: the result has a value, found is false, and the options
    // stay as they were.
    ASSERT_TRUE(result);
    EXPECT_FALSE(result->found);
    EXPECT_EQ(state.options.ClientFax, 0);

    auto db = Database::open(path, Database::Mode::ReadWrite);
    // Names only two columns, so the others, CompanyID among them, are null in this row.
    ASSERT_TRUE(db->exec(QStringLiteral("INSERT INTO ProposalFormats (FormatName, ClientFaxNumber) "
                                        "VALUES ('Old', 1)")));
    // Closes the connection before the store opens the same file.
    db.reset();
    result = store.load(QStringLiteral("Old"), state);
    ASSERT_TRUE(result && result->found);
    // A null CompanyID reads as 1 and replaces the 0 set above; it does not keep the old value.
    EXPECT_EQ(state.options.CompanyID, 1);
    EXPECT_EQ(state.options.ClientFax, 1);
}

TEST_F(ProposalFormatsTest, MissingOrOlderDatabase)
{
    ASSERT_TRUE(QFile::remove(path));
    // No value, as opposed to an empty list; missing() then tells that the file is not there.
    EXPECT_FALSE(store.names());
    EXPECT_TRUE(store.missing());
    EXPECT_FALSE(store.save(QStringLiteral("X"), ReportOptionsState(), FootNotes, 0));
    // A failed save must not leave a new database behind.
    EXPECT_FALSE(QFile::exists(path));

    // A database of the earlier layout gets the fields it lacks when saved into.
    auto db = Database::create(path);
    // This table has two columns where a new one has 61.
    ASSERT_TRUE(db->exec(QStringLiteral("CREATE TABLE ProposalFormats (FormatName TEXT(255), "
                                        "OpCostforSystem SMALLINT)")));
    ASSERT_TRUE(db->exec(QStringLiteral("CREATE TABLE [Formats-FootNotes] (FormatName TEXT(255), "
                                        "FootNoteName TEXT(255), Description LONGTEXT)")));
    db.reset();
    ReportOptionsState state;
    // PrintGraphs has no column in the table made above, so the save must add one to store it.
    state.options.Styles.PrintGraphs = 0;
    ASSERT_TRUE(store.save(QStringLiteral("X"), state, FootNotes, 0))
        << store.errorString().toStdString();
    ReportOptionsState loaded;
    ASSERT_TRUE(store.load(QStringLiteral("X"), loaded)->found);
    EXPECT_EQ(loaded.options.Styles.PrintGraphs, 0);
}

TEST_F(ProposalFormatsTest, NumbersOutsideTheirFieldReadAsZero)
{
    // Another program's database may hold any number in any field; a value
    // the field cannot take reads as 0, never as an overflowed conversion
    // (the sanitizer build stops at one).
    auto db = Database::open(path, Database::Mode::ReadWrite);
    // The flags are qint16 and the colour is qint32, so -9.2e18, 1e300 and 1e40 are far out of
    // range, and 99999 is above the 32767 a page number can reach. Capacity holds a plain 1, to
    // show that the bad fields do not spoil a good one in the same row.
    ASSERT_TRUE(db->exec(QStringLiteral(
        "INSERT INTO ProposalFormats (FormatName, CFMRate, ClientFaxNumber, MainHeaderTextColor, "
        "StartingPageNo, Capacity) VALUES ('Hostile', -9.2e18, 1e300, 1e40, 99999, 1)")));
    db.reset();
    // The state is filled with values other than those expected: the colour is 255, the page is 7,
    // and the flags below are set the opposite way. A field that load() skipped would keep its
    // value and fail the check.
    ReportOptionsState state = everyFieldChanged();
    *CheckBoxFlag(state, QStringLiteral("chkCFMRate")) = 1;
    *CheckBoxFlag(state, QStringLiteral("chkCapacity")) = 0;
    state.options.ClientFax = 1;
    ASSERT_TRUE(store.load(QStringLiteral("Hostile"), state)->found);
    EXPECT_EQ(*CheckBoxFlag(state, QStringLiteral("chkCFMRate")), 0);
    EXPECT_EQ(state.options.ClientFax, 0);
    EXPECT_EQ(state.options.Styles.MainHeaderTextColor, 0);
    EXPECT_EQ(state.options.StartingPageNoText, QStringLiteral("0"));
    EXPECT_EQ(*CheckBoxFlag(state, QStringLiteral("chkCapacity")), 1); // in range: as stored
}
