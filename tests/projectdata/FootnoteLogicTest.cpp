/*
 * Checks the code behind the footnote screens, from stored data up to toolbar decisions, without
 * opening a window. The first tests change the project's two footnote lists, which live in globals
 * along with their counts and the changed flag, so the flag is cleared before a step whose effect
 * on it matters. The next ones work on the footnote library, a database file in which rows are
 * found by name or by row number, and on the rules that give a library entry a free name. The
 * toolbar tests apply formats through text cursors and feed made-up ticks to the timer's decision
 * function. The last test takes the shipped library's footnotes through the RTF reader and writer.
 */
#include "FootnoteTestSupport.h"
#include "LongValues.h"
#include "RecordingFileSystem.h"

#include "settings/Globals.h"
#include "richtext/RtfReader.h"
#include "richtext/RtfWriter.h"
#include "materials/MaterialDatabase.h"
#include "materials/MaterialSchema.h"
#include "projectdata/FootnoteLibrary.h"
#include "projectdata/FootnoteLists.h"
#include "projectdata/RichTextToolbar.h"

#include <QFile>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>

#include <cmath>
#include <functional>

namespace {

class FootnoteLogic : public FootnoteTest
{
protected:
    // Collects the descriptions of a project list in order. It stops at the list's count and not
    // at the end of the entries, because the storage keeps at least one spare entry past the last
    // footnote.
    static QStringList texts(FootnoteListKind kind)
    {
        QStringList result;
        const FootnoteList list = ProjectFootnoteList(kind);
        for (int i = 0; i < list.count; ++i)
            result << list.entries[static_cast<size_t>(i)].Description;
        return result;
    }
};

} // namespace

TEST_F(FootnoteLogic, ProjectListAppendRemoveMoveRename)
{
    // The list is fetched once, while it is still empty, and used for the whole test. The later
    // calls rely on it following the current count: position 1 must be accepted after four
    // appends, and position 3 refused once three entries are left.
    const FootnoteList list = ProjectFootnoteList(FootnoteListKind::Selected);
    ASSERT_TRUE(AppendFootnote(list, QStringLiteral("A"), QStringLiteral("text A")));
    ASSERT_TRUE(AppendFootnote(list, QStringLiteral("B"), QStringLiteral("text B")));
    ASSERT_TRUE(AppendFootnote(list, QStringLiteral("C"), QStringLiteral("text C")));
    // A second "B" with another text lets the removal below show that entries are picked by
    // position and not by name.
    ASSERT_TRUE(AppendFootnote(list, QStringLiteral("B"), QStringLiteral("second B")));
    EXPECT_TRUE(gvProjectChanged);
    EXPECT_EQ(gvNumOfFootnotes, 4);
    EXPECT_GE(FootNotes.size(), 5u) << "one spare entry past the last";
    // Names are kept padded with blanks to 255 characters, so even "A" has that length.
    // Comparisons need the trimmed name or an equally padded one.
    EXPECT_EQ(FootNotes[0].Name.text().size(), 255);
    EXPECT_EQ(gvNumOfAccRptFootnotes, 0) << "the other list is untouched";

    // Removing the second of A, B, C, B keeps the others with their texts, also
    // though another entry bears the removed one's name.
    gvProjectChanged = false;
    ASSERT_TRUE(RemoveFootnoteAt(list, 1));
    EXPECT_TRUE(gvProjectChanged);
    EXPECT_EQ(names(FootnoteListKind::Selected),
              (QStringList{QStringLiteral("A"), QStringLiteral("C"), QStringLiteral("B")}));
    EXPECT_EQ(texts(FootnoteListKind::Selected),
              (QStringList{QStringLiteral("text A"), QStringLiteral("text C"),
                           QStringLiteral("second B")}));

    gvProjectChanged = false;
    // Turns C, B's order round: the entries at 0 and 1 trade places with their texts, giving C, A,
    // B. The steps below count on this order, where position 2 is the remaining "B".
    ASSERT_TRUE(SwapFootnotes(list, 1, 0));
    EXPECT_TRUE(gvProjectChanged);
    EXPECT_EQ(texts(FootnoteListKind::Selected),
              (QStringList{QStringLiteral("text C"), QStringLiteral("text A"),
                           QStringLiteral("second B")}));

    gvProjectChanged = false;
    // Blanks around the typed name are dropped before it is padded again, and an apostrophe is
    // allowed in a project footnote's name, unlike in the final name of a library entry.
    EXPECT_TRUE(RenameFootnoteAt(list, 2, QStringLiteral("  It's new  ")));
    EXPECT_TRUE(gvProjectChanged);
    EXPECT_EQ(FootNotes[2].Name.text(), QStringLiteral("It's new").leftJustified(255));
    gvProjectChanged = false;
    // A blank or null name is refused: the entry keeps its old name and the project does not count
    // as changed.
    EXPECT_FALSE(RenameFootnoteAt(list, 2, QStringLiteral("   ")));
    EXPECT_FALSE(RenameFootnoteAt(list, 2, QString()));
    EXPECT_EQ(FootNotes[2].Name.trimmed(), QStringLiteral("It's new"));
    EXPECT_FALSE(gvProjectChanged);

    EXPECT_TRUE(SetFootnoteDescription(list, 0, QStringLiteral("edited")));
    EXPECT_TRUE(gvProjectChanged);
    gvProjectChanged = false;
    // Storing the text that is already there returns false and leaves the flag alone, so a
    // description that was merely looked at does not mark the project as changed.
    EXPECT_FALSE(SetFootnoteDescription(list, 0, QStringLiteral("edited")));
    EXPECT_FALSE(gvProjectChanged);

    // Positions outside the list change nothing.
    EXPECT_FALSE(RemoveFootnoteAt(list, 3));
    // Three entries are left, so 3 is the first position past the end. The swap of 2 and 3 has one
    // good position and must still be refused as a whole.
    EXPECT_FALSE(RemoveFootnoteAt(list, -1));
    EXPECT_FALSE(SwapFootnotes(list, 2, 3));
    EXPECT_FALSE(RenameFootnoteAt(list, 5, QStringLiteral("x")));
    EXPECT_EQ(gvNumOfFootnotes, 3);
    EXPECT_FALSE(gvProjectChanged);

    // Position 0 is removed each time because the entries behind it move up; counting the position
    // upwards would skip entries and run past the end.
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(RemoveFootnoteAt(list, 0));
    EXPECT_EQ(gvNumOfFootnotes, 0);
    EXPECT_TRUE(FootnoteNames(list).isEmpty());
}

TEST_F(FootnoteLogic, LongNamesAreCutAndTheAccessoryListIsSeparate)
{
    // The 300 characters are cut to the 255 a name holds, which leaves no room for padding. The
    // count of the other list must stay 0, as each kind has its own entries and count.
    ASSERT_TRUE(AppendFootnote(FootnoteListKind::AccRpt, QString(300, QLatin1Char('x')),
                               QStringLiteral("rtf")));
    EXPECT_EQ(gvNumOfAccRptFootnotes, 1);
    EXPECT_EQ(AccRptFootNotes[0].Name.text(), QString(255, QLatin1Char('x')));
    EXPECT_EQ(gvNumOfFootnotes, 0);
}

TEST_F(FootnoteLogic, LibraryStoresFindsAndDeletesAnyNameAsTyped)
{
    FootnoteLibrary library;
    // Names holding quotes and the wildcards of SQL and of file patterns. Each must be handled as
    // plain text when it is stored, looked up and deleted.
    const QStringList awkward = {QStringLiteral("O'Brien's terms"),
                                 QStringLiteral("*"),
                                 QStringLiteral("?"),
                                 QStringLiteral("[a-z]"),
                                 QStringLiteral("100%_done"),
                                 QStringLiteral("x' OR '1'='1")};
    for (const QString& name : awkward)
        ASSERT_TRUE(library.addLibraryFootnote(name, QStringLiteral("text of ") + name))
            << library.errorString().toStdString();
    ASSERT_TRUE(library.addLibraryFootnote(QStringLiteral("Plain"), QStringLiteral("plain")));
    // The listing is compared as a whole and in the order of adding, so the library has to be
    // empty when the test starts.
    EXPECT_EQ(library.ListLibraryFootnotes().value(),
              awkward + QStringList{QStringLiteral("Plain")});

    for (const QString& name : awkward) {
        const auto row = library.ReadLibraryFootnote(name);
        ASSERT_TRUE(row) << name.toStdString();
        EXPECT_EQ(row->description, QStringLiteral("text of ") + name);
    }
    // Seven rows are stored here. Taken as a pattern, "*" would match them all; a count of 1 shows
    // that the name is compared literally. The same goes for the next two names, and four rows
    // remain after the three deletes.
    EXPECT_EQ(library.DeleteLibraryFootnotes(QStringLiteral("*")), 1);
    EXPECT_EQ(library.DeleteLibraryFootnotes(QStringLiteral("x' OR '1'='1")), 1);
    EXPECT_EQ(library.DeleteLibraryFootnotes(QStringLiteral("[a-z]")), 1);
    EXPECT_EQ(library.ListLibraryFootnotes().value(),
              (QStringList{QStringLiteral("O'Brien's terms"), QStringLiteral("?"),
                           QStringLiteral("100%_done"), QStringLiteral("Plain")}));
}

// Each change of the library is on the disk (data synced, journal removed,
// folder synced) before the call that made it returns.
TEST_F(FootnoteLogic, EveryLibraryChangeIsOnTheDiskWhenItReturns)
{
    FootnoteLibrary library;
    // Shared by the cases through capture by reference: "add" sets it and the other three use it.
    // The cases must therefore run in the order listed, with "delete" last, and a failed add gives
    // -1 and ends the test.
    qint64 row = -1;
    const struct
    {
        const char* name;
        std::function<bool()> change;
    } cases[] = {
        {"add",
         [&] {
             row = library.addLibraryFootnote(QStringLiteral("Valves"), QStringLiteral("text v")).value_or(-1);
             return row >= 0;
         }},
        {"write", [&] { return library.WriteLibraryFootnote(row, QStringLiteral("text w")); }},
        {"rename", [&] { return library.RenameLibraryFootnote(row, QStringLiteral("Warranty")); }},
        {"delete", [&] { return library.deleteRow(row); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new recorder for each case, so that the commit found below belongs to this change and
        // not to an earlier one.
        RecordingFileSystem files;
        {
            // The recorder is in place just for the change itself; the inner block ends before the
            // log is examined.
            ScopedFileSystem recording(files);
            ASSERT_TRUE(c.change());
        }
        EXPECT_GT(files.durableCommitEnd(FootnoteLibraryPath()), 0U)
            << files.log().join('\n').toStdString();
        EXPECT_TRUE(files.notDurable().isEmpty()) << files.notDurable().join('\n').toStdString();
    }
}

TEST_F(FootnoteLogic, LibraryRenameAndDeleteWithDuplicates)
{
    FootnoteLibrary library;
    // The row number is kept because it goes on naming the same row after the rename to "Dampers",
    // when a search for "Valves" finds another one.
    const qint64 valves =
        library.addLibraryFootnote(QStringLiteral("Valves"), QStringLiteral("1")).value();
    // The blanks are stored as typed. This row separates the two ways of comparing: the in-use
    // test trims the stored name and finds "Warranty", while the delete compares with the stored
    // name and finds nothing.
    library.addLibraryFootnote(QStringLiteral("  Warranty "), QStringLiteral("2"));
    library.addLibraryFootnote(QStringLiteral("Valves"), QStringLiteral("3"));
    library.addLibraryFootnote(QStringLiteral("VALVES"), QStringLiteral("4"));
    library.addLibraryFootnote(QString(), QStringLiteral("5"));

    // The rename test: blanks around both names removed, letter case counting.
    EXPECT_TRUE(library.LibraryFootnoteNameInUse(QStringLiteral("Warranty")).value());
    EXPECT_TRUE(library.LibraryFootnoteNameInUse(QStringLiteral(" Valves  ")).value());
    EXPECT_FALSE(library.LibraryFootnoteNameInUse(QStringLiteral("warranty")).value());
    // A null name counts as in use because of the unnamed row added above.
    EXPECT_TRUE(library.LibraryFootnoteNameInUse(QString()).value());

    // The shown row is the first of its name; a rename changes that row only.
    EXPECT_EQ(library.ReadLibraryFootnote(QStringLiteral("Valves"))->row, valves);
    ASSERT_TRUE(library.RenameLibraryFootnote(valves, QStringLiteral("Dampers")));
    EXPECT_EQ(library.ReadLibraryFootnote(QStringLiteral("Valves"))->description,
              QStringLiteral("3"));

    // The delete removes every row of the name as stored, blanks around the
    // chosen name removed, letter case counting.
    EXPECT_EQ(library.DeleteLibraryFootnotes(QStringLiteral("Warranty")), 0);
    // Two rows were added as "Valves", but the first is now "Dampers" and "VALVES" differs in
    // case, so one row goes: the one with text 3.
    EXPECT_EQ(library.DeleteLibraryFootnotes(QStringLiteral(" Valves ")), 1);
    EXPECT_EQ(library.DeleteLibraryFootnotes(QString()), 1) << "an empty name deletes unnamed rows";
    EXPECT_EQ(library.ListLibraryFootnotes().value(),
              (QStringList{QStringLiteral("Dampers"), QStringLiteral("  Warranty "),
                           QStringLiteral("VALVES")}));
    ASSERT_TRUE(library.WriteLibraryFootnote(valves, QStringLiteral("{\\rtf1 new}")));
    EXPECT_EQ(library.readRow(valves)->description, QStringLiteral("{\\rtf1 new}"));
}

TEST_F(FootnoteLogic, UnreadableLibraryIsReported)
{
    QFile::remove(FootnoteLibraryPath());
    FootnoteLibrary missing;
    // A missing file makes the listing fail with a message instead of giving an empty list, and
    // adding a footnote fails too.
    EXPECT_FALSE(missing.ListLibraryFootnotes());
    EXPECT_FALSE(missing.errorString().isEmpty());
    EXPECT_FALSE(missing.addLibraryFootnote(QStringLiteral("x"), QString()));

    QFile text(FootnoteLibraryPath());
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("not a database");
    // Closing writes the buffered text out, so that the library opened next finds the file's full
    // content.
    text.close();
    FootnoteLibrary broken;
    EXPECT_FALSE(broken.rows());
    // Failure is -1, which callers must keep apart from 0, the result when no row bears the name.
    EXPECT_EQ(broken.DeleteLibraryFootnotes(QStringLiteral("x")), -1);
}

// A library footnote longer than any footnote a project keeps is never read:
// the library is refused, naming the table and column, rather than listed
// as if it held the footnotes before it alone.
TEST_F(FootnoteLogic, ALibraryHoldingALongValueIsRefusedNamingItsColumn)
{
    FootnoteLibrary library;
    ASSERT_TRUE(library.addLibraryFootnote(QStringLiteral("Terms"), QStringLiteral("Net 30.")));
    ASSERT_TRUE(library.addLibraryFootnote(QStringLiteral("Warranty"), QStringLiteral("1 year.")));
    const qint64 last = library.rows().value().back().row;
    // One byte over the limit, in the last row: the first footnote can still be read, so a listing
    // that stopped quietly at the long value would look like a complete library of one.
    StoreLongValue(FootnoteLibraryPath(), QStringLiteral("FootNotes"),
                   QStringLiteral("Description"), LargestMaterialDatabaseValue + 1, false, last);
    const SqliteMemoryPeak peak;
    EXPECT_FALSE(library.ListLibraryFootnotes());
    // A single copy of the long value would already take more than this bound, so the check fails
    // if the value is loaded before it is refused.
    EXPECT_LT(peak.bytes(), LargestMaterialDatabaseValue);
    EXPECT_EQ(library.errorString(),
              QStringLiteral("The footnote library \"%1\" cannot be read: the column "
                             "Description of the table FootNotes holds more than 16 MB, more "
                             "than TALLIX keeps of any field.")
                  .arg(FootnoteLibraryPath()));
}

// The plain name is used if it is free, otherwise the lowest free number from 2 up is added. With
// "New Footnote" and "New Footnote3" taken, the result is "New Footnote2", filling the gap.
TEST_F(FootnoteLogic, StartNameOfANewLibraryEntry)
{
    struct Case
    {
        QStringList names;
        QString start;
    };
    // Letter case is ignored, so "new footnote" takes the plain name. "?" and "*" in existing
    // names stand for themselves: read as a pattern, "New Footnote?" would cover "New Footnote2"
    // and push the result on to 3.
    const Case cases[] = {
        {{}, QStringLiteral("New Footnote")},
        {{QStringLiteral("New Footnote"), QStringLiteral("New Footnote2")},
         QStringLiteral("New Footnote3")},
        {{QStringLiteral("New Footnote"), QStringLiteral("New Footnote3")},
         QStringLiteral("New Footnote2")},
        {{QStringLiteral("new footnote")}, QStringLiteral("New Footnote2")},
        {{QStringLiteral("New Footnote2")}, QStringLiteral("New Footnote")},
        {{QStringLiteral("New Footnote"), QStringLiteral("New Footnote?")},
         QStringLiteral("New Footnote2")},
        {{QStringLiteral("New Footnote*")}, QStringLiteral("New Footnote")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DefaultLibraryFootnoteName(c.names), c.start) << c.names.join(',').toStdString();
}

// A typed name is settled in two steps: a blank name or one with an apostrophe is replaced as a
// whole, and then a clash with another entry adds a number. Each step that changes the name gives
// its own message, in that order.
TEST_F(FootnoteLogic, FinalNameOfALibraryEntry)
{
    const QString apostrophe = QStringLiteral(
        "Footnote Names cannot have the character ' in them.  The Foot Note Name has been changed "
        "to TALLIX FOOTNOTE.");
    const QString empty = QStringLiteral("You have not entered a Footnote name.  The Footnote "
                                         "Name has been changed to TALLIX FOOTNOTE.");
    const auto renamed = [](const QString& name) {
        return QStringLiteral("You already have a footnote with this name.  This footnote will be "
                              "renamed to ") +
               name + QLatin1Char('.');
    };
    struct Case
    {
        QStringList others;
        QString typed;
        QString name;
        QStringList messages;
    };
    // Clashes ignore letter case here, while the library's own in-use test counts it. "Joe's" goes
    // through both steps: it becomes "TALLIX FOOTNOTE", which clashes with "Tallix Footnote", and
    // so ends as "TALLIX FOOTNOTE2" with two messages.
    const Case cases[] = {
        {{QStringLiteral("Valves")}, QStringLiteral("Ducts"), QStringLiteral("Ducts"), {}},
        {{QStringLiteral("Valves")},
         QStringLiteral("VALVES"),
         QStringLiteral("VALVES2"),
         {renamed(QStringLiteral("VALVES2"))}},
        {{QStringLiteral("Valves"), QStringLiteral("valves2")},
         QStringLiteral("VALVES"),
         QStringLiteral("VALVES3"),
         {renamed(QStringLiteral("VALVES3"))}},
        {{}, QStringLiteral("   "), QStringLiteral("TALLIX FOOTNOTE"), {empty}},
        {{QStringLiteral("TALLIX FOOTNOTE")},
         QString(),
         QStringLiteral("TALLIX FOOTNOTE2"),
         {empty, renamed(QStringLiteral("TALLIX FOOTNOTE2"))}},
        {{QStringLiteral("Tallix Footnote")},
         QStringLiteral("Joe's"),
         QStringLiteral("TALLIX FOOTNOTE2"),
         {apostrophe, renamed(QStringLiteral("TALLIX FOOTNOTE2"))}},
        // Pattern characters are letters like any other.
        {{QStringLiteral("Valve*")}, QStringLiteral("Valves"), QStringLiteral("Valves"), {}},
        {{QStringLiteral("Valves")}, QStringLiteral("Valve?"), QStringLiteral("Valve?"), {}},
        {{QStringLiteral("[V]alves")},
         QStringLiteral("[v]alves"),
         QStringLiteral("[v]alves2"),
         {renamed(QStringLiteral("[v]alves2"))}},
    };
    for (const Case& c : cases) {
        const FinalFootnoteName result = FinalLibraryFootnoteName(c.others, c.typed);
        EXPECT_EQ(result.name, c.name) << c.typed.toStdString();
        EXPECT_EQ(result.messages, c.messages) << c.typed.toStdString();
    }
}

namespace {

// The document has no parent, so the caller owns it; the tests below put it into a unique_ptr at
// once.
QTextDocument* documentWith(const QString& text)
{
    auto* document = new QTextDocument;
    document->setPlainText(text);
    return document;
}

// Gives the left margin in twips, the unit of the expected values. Rounding removes the small
// error that turning twips into pixels and back can leave.
int indentOf(const QTextBlock& block)
{
    return static_cast<int>(std::lround(block.blockFormat().leftMargin() * RtfTwipsPerPixel));
}

} // namespace

TEST_F(FootnoteLogic, ToolbarCharacterToolsOnAPartlyBoldSelection)
{
    std::unique_ptr<QTextDocument> document(documentWith(QStringLiteral("plain bold")));
    QTextCursor cursor(document.get());
    // Characters 6 to 10 are the word "bold". The first call moves both ends of the selection, the
    // second moves the position and leaves the anchor.
    cursor.setPosition(6);
    cursor.setPosition(10, QTextCursor::KeepAnchor);
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    cursor.mergeCharFormat(bold);

    cursor.setPosition(0);
    cursor.setPosition(10, QTextCursor::KeepAnchor);
    RichTextSelection selection = ReadRichTextSelection(cursor);
    EXPECT_EQ(selection.bold, TriState::Mixed);
    EXPECT_EQ(selection.italic, TriState::False);

    // Starts as true so that the check below shows the call really set it: a mixed selection is
    // switched off first, and the next use switches the whole of it on.
    bool checked = true;
    cursor.mergeCharFormat(ToggleCharacterFormat(CharacterTool::Bold, selection, checked));
    EXPECT_FALSE(checked);
    selection = ReadRichTextSelection(cursor);
    EXPECT_EQ(selection.bold, TriState::False);

    cursor.mergeCharFormat(ToggleCharacterFormat(CharacterTool::Bold, selection, checked));
    EXPECT_TRUE(checked);
    EXPECT_EQ(ReadRichTextSelection(cursor).bold, TriState::True);

    // The selection state was read before bold was switched back on. That does no harm here, since
    // the underline tool depends on the underline state, which has not changed since.
    cursor.mergeCharFormat(ToggleCharacterFormat(CharacterTool::Underline, selection, checked));
    EXPECT_EQ(ReadRichTextSelection(cursor).underline, TriState::True);
}

TEST_F(FootnoteLogic, ToolbarBulletsAndIndents)
{
    std::unique_ptr<QTextDocument> document(documentWith(QStringLiteral("one\ntwo")));
    QTextCursor cursor(document.get());
    QTextBlockFormat indented;
    // The indent of 600 is there to be replaced: bullets set the margin to 200 whatever it was,
    // and taking them off sets it to 0 and does not bring 600 back.
    indented.setLeftMargin(600 / RtfTwipsPerPixel);
    cursor.setBlockFormat(indented);

    ToggleBullets(cursor);
    EXPECT_NE(document->begin().textList(), nullptr);
    EXPECT_EQ(indentOf(document->begin()), 200);
    EXPECT_EQ(ReadRichTextSelection(cursor).bullet, TriState::True);
    ToggleBullets(cursor);
    EXPECT_EQ(document->begin().textList(), nullptr);
    EXPECT_EQ(indentOf(document->begin()), 0);

    // Both paragraphs, one bulleted: mixed, so the tool removes bullets.
    cursor.setPosition(0);
    ToggleBullets(cursor);
    cursor.setPosition(0);
    cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    EXPECT_EQ(ReadRichTextSelection(cursor).bullet, TriState::Mixed);
    ToggleBullets(cursor);
    EXPECT_EQ(document->begin().textList(), nullptr);
    EXPECT_EQ(document->lastBlock().textList(), nullptr);

    struct Case
    {
        int from;
        bool right;
        int to;
    };
    // Each step is 200 twips. The limit of 10000 is tested before the step, so 9900 still moves,
    // to 10100, while 10000 and 12000 stay where they are. To the left the margin stops at 0, so
    // 100 gives 0 and not -100.
    const Case cases[] = {{9800, true, 10000},  {9900, true, 10100}, {10000, true, 10000},
                          {12000, true, 12000}, {0, false, 0},       {200, false, 0},
                          {100, false, 0}};
    for (const Case& c : cases) {
        QTextCursor at(document.get());
        QTextBlockFormat format;
        format.setLeftMargin(c.from / RtfTwipsPerPixel);
        // Replaces the paragraph's whole format, so no case inherits the margin left by the one
        // before it.
        at.setBlockFormat(format);
        if (c.right)
            IndentRight(at);
        else
            IndentLeft(at);
        EXPECT_EQ(indentOf(document->begin()), c.to) << c.from << (c.right ? " right" : " left");
    }
}

TEST_F(FootnoteLogic, ToolbarTokensReplaceTheSelection)
{
    std::unique_ptr<QTextDocument> document(documentWith(QStringLiteral("Price abc here")));
    QTextCursor cursor(document.get());
    cursor.setPosition(6);
    cursor.setPosition(9, QTextCursor::KeepAnchor);
    // The first token takes the place of "abc" and leaves the cursor behind it with nothing
    // selected, so the second token follows it instead of replacing it.
    cursor.insertText(FinalPriceToken);
    cursor.insertText(PageBreakToken);
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(EndFootnoteToken);
    EXPECT_EQ(document->toPlainText(), QStringLiteral("Price <$$$$><PAGE> here<STOP>"));
}

TEST_F(FootnoteLogic, ToolbarTimerDecisions)
{
    EXPECT_EQ(ToolbarFontSizes().size(), 33);
    EXPECT_EQ(ToolbarFontSizes().first(), QStringLiteral("08"));
    EXPECT_EQ(ToolbarFontSizes().last(), QStringLiteral("72"));
    // The remembered font name holds 20 characters. A name has to be cut the same way before it is
    // compared, or a longer one would look changed at every tick; the input below is therefore
    // built with the same function.
    EXPECT_EQ(ToolbarLastFontName(QStringLiteral("A font name longer than twenty")),
              QStringLiteral("A font name longer t"));

    ToolbarTickInput input;
    // With the focus in the text box, the selection drives the toolbar; without it, the font boxes
    // drive the selection.
    input.boxHasFocus = true;
    input.lastFontName = ToolbarLastFontName(QStringLiteral("Arial"));
    input.lastFontSize = 8;
    input.selection.bold = TriState::True;
    input.selection.italic = TriState::Mixed;
    input.selection.alignment = kAlignCentre;
    input.selection.fontName = QStringLiteral("Arial");
    input.selection.fontSize = 10.5;
    ToolbarTickResult result = ToolbarTick(input);
    EXPECT_EQ(result.bold, true);
    // The tools have no mixed state, so partly italic text shows the italic tool as off.
    EXPECT_EQ(result.italics, false);
    EXPECT_EQ(result.alignment, kAlignCentre);
    EXPECT_FALSE(result.showFontName) << "the name did not change";
    // The size is shown because the remembered 8 differs from the selection's size. The box gets
    // the exact "10.5", while the remembered size is a whole number.
    EXPECT_EQ(result.showFontSize, QStringLiteral("10.5"));
    EXPECT_EQ(result.lastFontSize, 10) << "halves to even";

    // A mixed selection leaves the boxes and the alignment tools alone.
    input.selection.fontName.reset();
    input.selection.fontSize.reset();
    input.selection.alignment.reset();
    result = ToolbarTick(input);
    EXPECT_FALSE(result.showFontName);
    EXPECT_FALSE(result.showFontSize);
    EXPECT_FALSE(result.alignment);

    // Focus in a font box: its texts reach the selection.
    input.boxHasFocus = false;
    input.fontsText = QStringLiteral(" Courier ");
    input.fontSizeText = QStringLiteral("12");
    result = ToolbarTick(input);
    EXPECT_EQ(result.applyFontName, QStringLiteral("Courier"));
    EXPECT_EQ(result.applyFontSize, 12);
    EXPECT_EQ(result.lastFontSize, 12);
    // The selection is still bold in the input, so this shows that a tick driven by the font boxes
    // does not report the tool's state.
    EXPECT_FALSE(result.bold) << "tool states are left alone";
    // The function keeps nothing between ticks. The caller has to hand the remembered name and
    // size back, as here; otherwise the same font would be applied again at each tick.
    input.lastFontName = result.lastFontName;
    input.lastFontSize = result.lastFontSize;
    result = ToolbarTick(input);
    EXPECT_FALSE(result.applyFontName);
    EXPECT_FALSE(result.applyFontSize);
    // A line of dashes is not a size, so nothing is applied although the text differs from the
    // remembered 12.
    input.fontSizeText = QStringLiteral("-------------------------");
    EXPECT_FALSE(ToolbarTick(input).applyFontSize);
    EXPECT_EQ(RoundHalfEven(12.5), 12);
    EXPECT_EQ(RoundHalfEven(13.5), 14);
}

TEST_F(FootnoteLogic, ShippedLibraryFootnotesReadAndSurviveASave)
{
    FootnoteLibrary shipped(TestShippedDirectory() + QStringLiteral("tallix.mdb"));
    const auto rows = shipped.rows();
    ASSERT_TRUE(rows) << shipped.errorString().toStdString();
    // An empty library would let the loop below pass without checking anything.
    ASSERT_FALSE(rows->empty());
    for (const LibraryFootnote& row : *rows) {
        const QString text = RtfToPlainText(row.description);
        EXPECT_FALSE(text.trimmed().isEmpty()) << row.name.toStdString();
        // A backslash starts a control word in RTF, so one left in the plain text points to a
        // control word that the reader did not take in.
        EXPECT_FALSE(text.contains(QLatin1Char('\\'))) << row.name.toStdString();
        QTextDocument document;
        RtfToDocument(row.description, &document);
        // Compares the plain text before and after a trip through a document and back to RTF;
        // fonts and other formatting are not compared.
        EXPECT_EQ(RtfToPlainText(DocumentToRtf(document)), text) << row.name.toStdString();
    }
}
