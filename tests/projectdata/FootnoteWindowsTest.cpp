/*
 * Drives the footnote windows through their own widgets and slots, then checks what came of it in
 * three places: the widgets, the project's footnote lists and the footnote library. A test seeds
 * the lists or the library first, opens a window, types or clicks, and reads the stored data back,
 * mostly as plain text. The project and its changed flag are globals shared with the windows, so
 * tests clear the flag after seeding where they mean to check it. Replies to message boxes,
 * prompts and file choosers are queued in a MessageScript before the click that asks for them.
 * Windows are unloaded after each test, and some tests flush deferred deletions themselves before
 * opening a second editor.
 */
#include "FootnoteTestSupport.h"
#include "MissingGlyphs.h"
#include "RightToLeftNotes.h"
#include "WrappedLines.h"

#include "settings/Globals.h"
#include "platform/MessageService.h"
#include "richtext/RtfReader.h"
#include "richtext/RtfWriter.h"
#include "materials/MaterialSchema.h"
#include "projectdata/FootnoteLibrary.h"
#include "projectdata/FootnoteLists.h"
#include "projectdata/RichTextToolbarWidget.h"
#include "projectdata/frmFootnoteNew.h"
#include "projectdata/frmFootnotes.h"
#include "projectdata/frmSelectFootNoteFromDB.h"
#include "ui/FormBase.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QClipboard>
#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QStringList>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextList>
#include <QToolButton>

#include <vector>

namespace {

// Descriptions are held as RTF, so seeded texts must be converted before they are stored; plain()
// is the way back for comparisons.
QString rtfOf(const QString& text)
{
    return PlainTextToRtf(text);
}

class FootnoteWindows : public FootnoteTest
{
protected:
    // Unloading comes first, then the pending deleteLater calls are carried out by hand. No event
    // loop runs between tests, so a window waiting for deletion could otherwise live on into the
    // next one.
    void TearDown() override
    {
        Forms::unloadAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Gives the new row's id, or -1 when the library returns none. The tests here ignore the
    // result, so a failed insert shows up in their later checks of counts and texts.
    static qint64 addLibrary(const QString& name, const QString& text)
    {
        FootnoteLibrary library;
        return library.addLibraryFootnote(name, rtfOf(text)).value_or(-1);
    }

    static QString plain(const QString& rtf) { return RtfToPlainText(rtf); }

    // Searches the form's whole widget tree by object name and type. The form matters as much as
    // the name: rtxtFootnoteText and DBLFootNoteName exist in more than one window. A missing
    // widget is recorded as a failure under its name, but the test goes on with a null pointer.
    template <class T> static T* child(QWidget* form, const char* name)
    {
        T* widget = form->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }

    // The form is shown as well as fetched, because the focus changes and key presses that the
    // tests send need a visible window.
    static frmFootnotes* openFootnotes()
    {
        frmFootnotes* form = Forms::get<frmFootnotes>();
        form->show();
        return form;
    }

    // Sends real key presses, so the text takes the same route as a user's typing. The caret is
    // moved to the end first, which makes this an append: "text B" followed by " edited" gives
    // "text B edited".
    static void typeInto(QTextEdit* box, const QString& text)
    {
        box->setFocus();
        box->moveCursor(QTextCursor::End);
        QTest::keyClicks(box, text);
    }
};

} // namespace

// Three project entries with different texts and one library entry share a single text box. Each
// step checks both the entry that should change and those that should not, so an edit written to
// the wrong place is noticed.
TEST_F(FootnoteWindows, TheBoxEditsTheEntryItCameFrom)
{
    addLibrary(QStringLiteral("Warranty"), QStringLiteral("One year parts."));
    AppendFootnote(FootnoteListKind::Selected, QStringLiteral("A"),
                   rtfOf(QStringLiteral("text A")));
    AppendFootnote(FootnoteListKind::Selected, QStringLiteral("B"),
                   rtfOf(QStringLiteral("text B")));
    AppendFootnote(FootnoteListKind::Selected, QStringLiteral("C"),
                   rtfOf(QStringLiteral("text C")));
    // The copy is taken after seeding, and the flag is cleared with it, so that a later difference
    // or a set flag can only come from the window.
    const ProjectDocument before = gvProject;
    gvProjectChanged = false;

    frmFootnotes* form = openFootnotes();
    EXPECT_TRUE(gvFootnotesFormLoaded);
    auto* library = child<QListWidget>(form, "DBLFootNoteName");
    auto* selected = child<QListWidget>(form, "lstSelectedFootnotes");
    auto* box = child<QTextEdit>(form, "rtxtFootnoteText");
    ASSERT_EQ(selected->count(), 3);
    ASSERT_EQ(library->count(), 1);

    // Nothing chosen: the box is disabled and grey.
    form->toolbar()->tmrToolbarTimer_Timer();
    EXPECT_FALSE(box->isEnabled());

    selected->setCurrentRow(1);
    // The timer's handler is called directly instead of waiting for it to fire; the box's enabled
    // state is checked only after it has run.
    form->toolbar()->tmrToolbarTimer_Timer();
    EXPECT_TRUE(box->isEnabled());
    EXPECT_EQ(box->toPlainText(), QStringLiteral("text B"));
    // Loading an entry into the box alters its text just as typing does, so the whole project is
    // compared to show that loading is not taken for an edit.
    EXPECT_EQ(gvProject, before) << "showing a footnote changes nothing";

    typeInto(box, QStringLiteral(" edited"));
    EXPECT_EQ(plain(FootNotes[1].Description), QStringLiteral("text B edited"));
    EXPECT_TRUE(gvProjectChanged);

    // Moving to another line by keyboard shows that entry and writes nothing
    // into either footnote.
    const QString editedB = FootNotes[1].Description;
    selected->setFocus();
    // The key goes through the list's own handling and moves from row 1 to row 2. The box swaps
    // text B for text C at that moment, which is when one text could end up in the other's entry.
    QTest::keyClick(selected, Qt::Key_Down);
    EXPECT_EQ(selected->currentRow(), 2);
    EXPECT_EQ(box->toPlainText(), QStringLiteral("text C"));
    EXPECT_EQ(FootNotes[1].Description, editedB);
    EXPECT_EQ(FootNotes[2].Description, before.FootNotes[2].Description);

    // A library footnote shown: edits go to the library row, not the project.
    library->setCurrentRow(0);
    EXPECT_EQ(box->toPlainText(), QStringLiteral("One year parts."));
    // Choosing a library row clears the choice in the project list, so the box is tied to one
    // entry in one list at a time.
    EXPECT_EQ(selected->currentRow(), -1);
    const std::vector<FootnoteRec> projectNotes = FootNotes;
    typeInto(box, QStringLiteral(" Labour too."));
    EXPECT_EQ(FootNotes, projectNotes);
    // The library is read only after the window is unloaded, so the typed words must have reached
    // the database by then at the latest.
    form->Unload();
    EXPECT_FALSE(gvFootnotesFormLoaded);
    FootnoteLibrary check;
    EXPECT_EQ(plain(check.ReadLibraryFootnote(QStringLiteral("Warranty"))->description),
              QStringLiteral("One year parts. Labour too."));
}

// X sits in the accessories list as a control: moves, renames and deletions in the Selected list
// must leave its count at 1.
TEST_F(FootnoteWindows, ProjectListRemoveMoveAndRename)
{
    AppendFootnote(FootnoteListKind::Selected, QStringLiteral("A"), rtfOf(QStringLiteral("a")));
    AppendFootnote(FootnoteListKind::Selected, QStringLiteral("B"), rtfOf(QStringLiteral("b")));
    AppendFootnote(FootnoteListKind::Selected, QStringLiteral("C"), rtfOf(QStringLiteral("c")));
    AppendFootnote(FootnoteListKind::AccRpt, QStringLiteral("X"), rtfOf(QStringLiteral("x")));
    frmFootnotes* form = openFootnotes();
    auto* selected = child<QListWidget>(form, "lstSelectedFootnotes");
    auto* box = child<QTextEdit>(form, "rtxtFootnoteText");
    // Reads the names from the project and not from the list widget, so that the data and what the
    // window shows are checked separately.
    const auto selectedNames = [] { return names(FootnoteListKind::Selected); };

    // Up on the first line does nothing; B up gives B, A, C with B chosen.
    selected->setCurrentRow(0);
    // Seeding comes before this, so the flag is cleared to tell a move that does nothing from one
    // that changes the order.
    gvProjectChanged = false;
    form->btnSelectedMoveUp_Click();
    EXPECT_FALSE(gvProjectChanged);
    selected->setCurrentRow(1);
    form->btnSelectedMoveUp_Click();
    EXPECT_TRUE(gvProjectChanged);
    EXPECT_EQ(selectedNames(),
              (QStringList{QStringLiteral("B"), QStringLiteral("A"), QStringLiteral("C")}));
    // The choice follows the entry and not the line: B was at row 1, has swapped with A, and is
    // now the chosen row 0.
    EXPECT_EQ(selected->currentRow(), 0);
    EXPECT_EQ(box->toPlainText(), QStringLiteral("b"));
    // The box is still tied to B, now at line 0.
    typeInto(box, QStringLiteral("!"));
    EXPECT_EQ(plain(FootNotes[0].Description), QStringLiteral("b!"));
    // The order is now B, A, C, so row 2 is the last line and has nothing below it to swap with.
    selected->setCurrentRow(2);
    form->btnSelectedMoveDown_Click();
    EXPECT_EQ(selected->currentRow(), 2) << "down on the last line does nothing";

    {
        // Replies are queued before the click, because the click has dealt with its dialogs by the
        // time it returns. Each block has a script of its own, so shown() counts only that block's
        // dialogs.
        MessageScript script;
        script.input(QStringLiteral("  Renamed  "));
        // Row 1 holds A since the move. The first reply is stored without its outer spaces, giving
        // B, Renamed, C.
        selected->setCurrentRow(1);
        form->btnSelectedRename_Click();
        // An empty optional stands for a cancelled prompt. The prompt still counts as shown, which
        // makes two in all, but the name stays Renamed.
        script.input(std::nullopt);
        form->btnSelectedRename_Click();
        EXPECT_EQ(script.shown().size(), 2u);
        EXPECT_EQ(script.shown()[0].text,
                  QStringLiteral("Please enter a new name for the footnote."));
    }
    EXPECT_EQ(selectedNames(),
              (QStringList{QStringLiteral("B"), QStringLiteral("Renamed"), QStringLiteral("C")}));
    EXPECT_EQ(selected->item(1)->text(), QStringLiteral("Renamed"));

    {
        MessageScript script;
        // The same click is tried with both answers: No leaves all three entries, Yes removes B
        // and leaves Renamed and C.
        script.answer(MsgResult::No);
        selected->setCurrentRow(0);
        form->btnSelectedDelete_Click();
        EXPECT_EQ(gvNumOfFootnotes, 3);
        script.answer(MsgResult::Yes);
        form->btnSelectedDelete_Click();
        EXPECT_TRUE(
            script.sawMessage(QStringLiteral("Are you sure you want to remove this footnote?")));
    }
    EXPECT_EQ(selectedNames(), (QStringList{QStringLiteral("Renamed"), QStringLiteral("C")}));
    EXPECT_TRUE(box->toPlainText().isEmpty())
        << "the removed entry's text is not left tied to nothing";
    {
        MessageScript script;
        // Empties the list by deleting row 0 twice. The row is chosen afresh each round, since the
        // entry below moves up into it.
        for (int i = 0; i < 2; ++i) {
            script.answer(MsgResult::Yes);
            selected->setCurrentRow(0);
            form->btnSelectedDelete_Click();
        }
    }
    EXPECT_EQ(gvNumOfFootnotes, 0);
    EXPECT_EQ(selected->count(), 0);
    EXPECT_TRUE(box->toPlainText().isEmpty());
    EXPECT_EQ(gvNumOfAccRptFootnotes, 1) << "the accessories list is never touched";
}

// The library may hold the same name twice and names with outer spaces, so its rows have to be
// told apart by position or row id and not by name.
TEST_F(FootnoteWindows, LibraryRenameDeleteAndAdd)
{
    addLibrary(QStringLiteral("Valves"), QStringLiteral("v"));
    addLibrary(QStringLiteral(" Warranty "), QStringLiteral("w"));
    addLibrary(QStringLiteral("Valves"), QStringLiteral("second valves"));
    frmFootnotes* form = openFootnotes();
    auto* library = child<QListWidget>(form, "DBLFootNoteName");
    auto* selected = child<QListWidget>(form, "lstSelectedFootnotes");

    library->setCurrentRow(0);
    {
        MessageScript script;
        // The stored name is " Warranty " and the reply is "Warranty  ". They differ only in outer
        // spaces and still clash, and the message quotes the reply as it was typed, spaces
        // included.
        script.input(QStringLiteral("Warranty  "));
        form->btnRename_Click();
        EXPECT_TRUE(script.sawMessage(QStringLiteral(
            "You are already using the name, \"Warranty  \".  Please select another name")));
        // Its own name counts as in use too.
        script.input(QStringLiteral("Valves"));
        form->btnRename_Click();
        // messages() holds just the message boxes, one for each refused name, while shown() counts
        // the name prompts as well.
        EXPECT_EQ(script.messages().size(), 2);
        // An apostrophe is asked for again; the second answer is trimmed.
        script.input(QStringLiteral("Joe's"));
        script.input(QStringLiteral("It's"));
        script.input(QStringLiteral("  VALVES  "));
        form->btnRename_Click();
        // Seven dialogs in all: a prompt and a refusal for each of the first two clicks make four,
        // and the third click prompts three times, for Joe's, It's and VALVES. Index 6 is
        // therefore the last prompt, whose title asks for another name.
        EXPECT_EQ(script.shown().size(), 7u);
        EXPECT_EQ(script.shown()[6].title, QStringLiteral("Please choose another Footnote Name"));
    }
    FootnoteLibrary check;
    // A rename changes the row in place: VALVES is still first, and the other two rows keep their
    // order and their spelling.
    EXPECT_EQ(check.ListLibraryFootnotes().value(),
              (QStringList{QStringLiteral("VALVES"), QStringLiteral(" Warranty "),
                           QStringLiteral("Valves")}));

    // The second row of a shared name shows its own text.
    library->setCurrentRow(2);
    EXPECT_EQ(child<QTextEdit>(form, "rtxtFootnoteText")->toPlainText(),
              QStringLiteral("second valves"));
    // Adding does not look for an entry already there, so two clicks give two copies of the same
    // footnote in the project.
    form->btnAddToList_Click();
    form->btnAddToList_Click();
    EXPECT_EQ(gvNumOfFootnotes, 2);
    EXPECT_EQ(selected->count(), 2);
    EXPECT_EQ(FootNotes[1].Name.trimmed(), QStringLiteral("Valves"));
    // Compared as raw RTF and not through plain(), since a text that was loaded and written out
    // again could read the same and yet differ in its markup.
    EXPECT_EQ(FootNotes[1].Description, check.readRow(check.rows()->at(2).row)->description)
        << "the library's own RTF is copied";
    EXPECT_TRUE(gvProjectChanged);

    {
        MessageScript script;
        script.answer(MsgResult::Yes);
        // The row is chosen by position, so the third entry goes and the first, whose name differs
        // only in case, stays.
        library->setCurrentRow(2);
        form->btnDelete_Click();
    }
    EXPECT_EQ(check.ListLibraryFootnotes().value(),
              (QStringList{QStringLiteral("VALVES"), QStringLiteral(" Warranty ")}));
    EXPECT_EQ(gvNumOfFootnotes, 2) << "project copies stay";
}

// In this mode the editor works on a library row that is created as it opens. Closing settles the
// row's name, and the project's own lists stay empty throughout.
TEST_F(FootnoteWindows, EditorDatabaseMode)
{
    addLibrary(QStringLiteral("Valves"), QStringLiteral("v"));
    addLibrary(QStringLiteral("New Footnote"), QString());
    frmFootnotes* footnotes = openFootnotes();
    auto* library = child<QListWidget>(footnotes, "DBLFootNoteName");

    frmFootnoteNew* editor = frmFootnoteNew::Open(kFootnoteModeDatabase);
    auto* name = child<QLineEdit>(editor, "txtNewFootNoteName");
    // The plain default name is already taken by the seeded row, so the new entry gets a 2 after
    // it.
    EXPECT_EQ(name->text(), QStringLiteral("New Footnote2"));
    ASSERT_TRUE(editor->libraryRow());
    EXPECT_EQ(library->count(), 3) << "the entry exists from the start";

    // An apostrophe is refused in this mode when the Close button is used, and the window stays
    // open so that the name can be corrected.
    name->setText(QStringLiteral("Bob's"));
    {
        MessageScript script;
        editor->btnClose_Click();
        EXPECT_TRUE(script.sawMessage(QStringLiteral("Foot Note Names cannot have the character")));
        EXPECT_TRUE(editor->isVisible()) << "the Close button keeps the window open";
    }
    // Differs from the seeded Valves only in case, and that is enough to clash: the entry is
    // stored as VALVES2 after a message.
    name->setText(QStringLiteral("VALVES"));
    typeInto(child<QTextEdit>(editor, "rtxtFootnoteText"), QStringLiteral("Valve terms"));
    {
        MessageScript script;
        editor->btnClose_Click();
        EXPECT_EQ(script.messages(),
                  QStringList{QStringLiteral("You already have a footnote with this name.  This "
                                             "footnote will be renamed to VALVES2.")});
    }
    FootnoteLibrary check;
    const auto row = check.ReadLibraryFootnote(QStringLiteral("VALVES2"));
    ASSERT_TRUE(row);
    EXPECT_EQ(plain(row->description), QStringLiteral("Valve terms"));
    // Still three rows, as on opening: closing renames the row the editor already had and does not
    // insert another.
    EXPECT_EQ(library->count(), 3);
    EXPECT_EQ(library->item(2)->text(), QStringLiteral("VALVES2"));
    EXPECT_EQ(gvNumOfFootnotes, 0) << "nothing is added to the project";

    // Cleared name, closed by the window's own close command.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    editor = frmFootnoteNew::Open(kFootnoteModeDatabase);
    child<QLineEdit>(editor, "txtNewFootNoteName")->clear();
    {
        MessageScript script;
        // With the name cleared, closing by this route gives a warning and the entry is then
        // stored under kFallbackFootnoteName, whereas the Close button kept the window open over a
        // bad name.
        editor->close();
        EXPECT_TRUE(script.sawMessage(QStringLiteral("You have not entered a Footnote name.")));
    }
    EXPECT_TRUE(check.ReadLibraryFootnote(kFallbackFootnoteName));
}

// Follows one library row through the two moments at which its text is saved before closing: when
// the focus leaves the text box, and when WriteBackProjectWindows runs.
TEST_F(FootnoteWindows, EditorLibraryEntryIsWrittenWhenTheEditorLeavesIt)
{
    frmFootnotes* footnotes = openFootnotes();
    frmFootnoteNew* editor = frmFootnoteNew::Open(kFootnoteModeDatabase);
    // Qt delivers focus changes only within the active window. Without this, moving from the text
    // to the name would not count as leaving the text.
    QApplication::setActiveWindow(editor);
    ASSERT_TRUE(editor->libraryRow());
    // The id is kept because the name is about to change; the row can still be read back by it.
    const qint64 row = *editor->libraryRow();
    auto* name = child<QLineEdit>(editor, "txtNewFootNoteName");
    auto* text = child<QTextEdit>(editor, "rtxtFootnoteText");
    name->setFocus();
    // The default name is selected first so that the typed one replaces it instead of being added
    // to it.
    name->selectAll();
    QTest::keyClicks(name, QStringLiteral("Duct terms"));
    typeInto(text, QStringLiteral("Ducts sealed."));
    // Leaving the text writes the entry, before any closing; the footnotes
    // window's list shows its name.
    name->setFocus();
    FootnoteLibrary library;
    auto stored = library.readRow(row);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->name, QStringLiteral("Duct terms"));
    EXPECT_EQ(plain(stored->description), QStringLiteral("Ducts sealed."));
    EXPECT_EQ(child<QListWidget>(footnotes, "DBLFootNoteName")->item(0)->text(),
              QStringLiteral("Duct terms"));
    EXPECT_FALSE(gvProjectChanged) << "the library is not the project";

    // The write-back every project command runs also writes it.
    typeInto(text, QStringLiteral(" Tested."));
    // The focus is still in the text box, so the added words have not been saved by leaving it. If
    // they are in the library now, this call put them there.
    WriteBackProjectWindows();
    stored = library.readRow(row);
    ASSERT_TRUE(stored);
    EXPECT_EQ(plain(stored->description), QStringLiteral("Ducts sealed. Tested."));
    MessageScript script;
    editor->close();
    // Everything is already stored and the name is not held to clash with the editor's own row, so
    // closing asks nothing.
    EXPECT_TRUE(script.shown().empty());
}

// The editor's row is removed from the library while the editor is still open on it. Closing must
// notice this and ask, then either store the entry again or let it go.
TEST_F(FootnoteWindows, EditorOffersToAddAgainAnEntryDeletedWhileItWasWritten)
{
    struct Case
    {
        MsgResult answer;
        // Rows expected in the library after closing: 1 when the user has the entry added again, 0
        // when not.
        int rowsAfter;
    };
    for (const Case& c : {Case{MsgResult::Yes, 1}, Case{MsgResult::No, 0}}) {
        SCOPED_TRACE(c.answer == MsgResult::Yes ? "Yes" : "No");
        frmFootnoteNew* editor = frmFootnoteNew::Open(kFootnoteModeDatabase);
        ASSERT_TRUE(editor->libraryRow());
        child<QLineEdit>(editor, "txtNewFootNoteName")->setText(QStringLiteral("Filter terms"));
        typeInto(child<QTextEdit>(editor, "rtxtFootnoteText"), QStringLiteral("Filters yearly."));
        // Deleted meanwhile, as the footnotes window's Delete does.
        FootnoteLibrary library;
        // Deleted through a separate library object, so the editor is not told and finds out only
        // when it next needs the row.
        ASSERT_TRUE(library.deleteRow(*editor->libraryRow()));

        MessageScript script;
        script.answer(c.answer);
        editor->close();
        // The closed editor is destroyed here so that the next round opens a fresh one with a row
        // of its own.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_EQ(script.messages().size(), 1);
        EXPECT_TRUE(script.messages().first().contains(
            QStringLiteral("\"Filter terms\" has been deleted from the footnote library")));
        EXPECT_EQ(script.shown().front().buttons, MsgButtons::YesNo);
        const auto rows = library.rows();
        ASSERT_TRUE(rows);
        ASSERT_EQ(static_cast<int>(rows->size()), c.rowsAfter);
        if (c.rowsAfter == 1) {
            EXPECT_EQ(rows->front().name, QStringLiteral("Filter terms"));
            EXPECT_EQ(plain(rows->front().description), QStringLiteral("Filters yearly."));
            // Clears the entry that the Yes round added. Left in place, it would make the No round
            // count one row where it expects none.
            ASSERT_TRUE(library.deleteRow(rows->front().row));
        }
    }
}

// Unlike a library entry, a project entry is written at each key. The editor therefore holds
// nothing back that a later command could write over another window's change.
TEST_F(FootnoteWindows, EditorProjectEntryIsTheJobsAtOnceAndWrittenOnlyWhereTyped)
{
    frmFootnotes* footnotes = openFootnotes();
    frmFootnoteNew* editor = frmFootnoteNew::Open(kFootnoteModeSelected);
    ASSERT_EQ(gvNumOfFootnotes, 1) << "the new footnote is the job's as the editor opens";
    EXPECT_TRUE(gvProjectChanged);
    EXPECT_EQ(child<QListWidget>(footnotes, "lstSelectedFootnotes")->count(), 1);
    typeInto(child<QTextEdit>(editor, "rtxtFootnoteText"), QStringLiteral("Terms"));
    EXPECT_EQ(plain(FootNotes[0].Description), QStringLiteral("Terms")) << "at each key";

    // A command writes nothing of the editor's back: another window's change
    // to its entry stays, and the editor shows it.
    ASSERT_TRUE(SetFootnoteDescription(ProjectFootnoteList(FootnoteListKind::Selected), 0,
                                       rtfOf(QStringLiteral("Terms, elsewhere"))));
    // The project is changed behind the editor's back, shown in every window, and then the
    // write-back runs as a command would run it. Both the project and the box must end up with the
    // other window's text.
    ShowJobInEveryWindow();
    WriteBackProjectWindows();
    EXPECT_EQ(plain(FootNotes[0].Description), QStringLiteral("Terms, elsewhere"));
    EXPECT_EQ(child<QTextEdit>(editor, "rtxtFootnoteText")->toPlainText(),
              QStringLiteral("Terms, elsewhere"));
    ASSERT_EQ(gvNumOfFootnotes, 1);

    // Another window moves the entries: the editor still finds its own.
    AppendFootnote(FootnoteListKind::Selected, QStringLiteral("Other"), rtfOf("other"));
    // The editor's entry was at index 0 and Other at 1; after the swap they have changed places.
    // An editor that remembered only the index would now rename Other.
    ASSERT_TRUE(SwapFootnotes(ProjectFootnoteList(FootnoteListKind::Selected), 0, 1));
    auto* name = child<QLineEdit>(editor, "txtNewFootNoteName");
    name->setText(QStringLiteral("Payment terms"));
    editor->btnClose_Click();
    EXPECT_EQ(names(FootnoteListKind::Selected),
              (QStringList{QStringLiteral("Other"), QStringLiteral("Payment terms")}));
    EXPECT_EQ(plain(FootNotes[1].Description), QStringLiteral("Terms, elsewhere"));
}

// Runs the editor once for each project list: the Selected mode offers a default name, the
// accessories mode starts with an empty one.
TEST_F(FootnoteWindows, EditorProjectModes)
{
    frmFootnotes* footnotes = openFootnotes();

    frmFootnoteNew* editor = frmFootnoteNew::Open(kFootnoteModeSelected);
    EXPECT_EQ(child<QLineEdit>(editor, "txtNewFootNoteName")->text(),
              QStringLiteral("New FootNote"));
    // The angle brackets and dollar signs are the mark that the toolbar's final price button
    // inserts; here they are typed, and must come through the RTF unchanged.
    typeInto(child<QTextEdit>(editor, "rtxtFootnoteText"), QStringLiteral("Terms <$$$$>"));
    editor->btnClose_Click();
    ASSERT_EQ(gvNumOfFootnotes, 1);
    EXPECT_EQ(FootNotes[0].Name.trimmed(), QStringLiteral("New FootNote"));
    EXPECT_EQ(plain(FootNotes[0].Description), QStringLiteral("Terms <$$$$>"));
    EXPECT_EQ(child<QListWidget>(footnotes, "lstSelectedFootnotes")->count(), 1);
    EXPECT_TRUE(gvProjectChanged);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    editor = frmFootnoteNew::Open(kFootnoteModeAccRpt);
    EXPECT_TRUE(child<QLineEdit>(editor, "txtNewFootNoteName")->text().isEmpty());
    // Carries both outer spaces and an apostrophe. The library mode refuses an apostrophe, but
    // here the name is accepted, even for the copy that goes into the library.
    child<QLineEdit>(editor, "txtNewFootNoteName")->setText(QStringLiteral(" O'Neil terms "));
    typeInto(child<QTextEdit>(editor, "rtxtFootnoteText"), QStringLiteral("Accessory terms"));
    {
        MessageScript script;
        script.answer(MsgResult::Yes);
        editor->close();
        EXPECT_TRUE(
            script.sawMessage(QStringLiteral("Do you want to add this footnote to the database?")));
    }
    ASSERT_EQ(gvNumOfAccRptFootnotes, 1);
    // The accessory entry went to its own list, so the Selected list still holds just the one from
    // the first half.
    EXPECT_EQ(gvNumOfFootnotes, 1);
    FootnoteLibrary check;
    const auto copied = check.ReadLibraryFootnote(QStringLiteral("O'Neil terms"));
    ASSERT_TRUE(copied) << "a name with an apostrophe is stored and found as typed";
    EXPECT_EQ(plain(copied->description), QStringLiteral("Accessory terms"));
    // The open footnotes window has picked up the library copy without being opened again.
    EXPECT_EQ(child<QListWidget>(footnotes, "DBLFootNoteName")->count(), 1);
}

// One dialog serves both project lists. The kind passed to the latest Open decides where the
// chosen footnote goes.
TEST_F(FootnoteWindows, SelectionGoesToTheListOfTheCallersMode)
{
    addLibrary(QStringLiteral("Warranty"), QStringLiteral("One year."));

    frmSelectFootNoteFromDB* dialog = frmSelectFootNoteFromDB::Open(FootnoteListKind::AccRpt);
    auto* list = child<QListWidget>(dialog, "DBLFootNoteName");
    dialog->btnSelect_Click();
    EXPECT_EQ(gvNumOfAccRptFootnotes, 0) << "nothing chosen adds nothing";
    list->setCurrentRow(0);
    EXPECT_EQ(child<QTextEdit>(dialog, "rtxtFootnoteText")->toPlainText(),
              QStringLiteral("One year."));
    // Each click adds a copy and the dialog stays open, so two clicks give two entries.
    dialog->btnSelect_Click();
    dialog->btnSelect_Click();
    EXPECT_EQ(gvNumOfAccRptFootnotes, 2);
    EXPECT_EQ(gvNumOfFootnotes, 0);

    // Called again from the sales proposal's list while still open.
    frmSelectFootNoteFromDB::Open(FootnoteListKind::Selected);
    // The second Open redirects the dialog that is already showing, and its chosen row is kept.
    // The same pointer is therefore still good, and the counts go from 0 and 2 to 1 and 2.
    dialog->btnSelect_Click();
    EXPECT_EQ(gvNumOfFootnotes, 1);
    EXPECT_EQ(gvNumOfAccRptFootnotes, 2);
    EXPECT_EQ(FootNotes[0].Name.trimmed(), QStringLiteral("Warranty"));
    child<QPushButton>(dialog, "btnOk")->click();
    EXPECT_FALSE(dialog->isVisible());
}

// Builds a four-paragraph footnote with the toolbar's tools, then checks it twice: in the RTF
// stored with the project, and in the tool states that the timer shows for the caret.
TEST_F(FootnoteWindows, ToolbarFormatsTheBoxAndRendersPngs)
{
    addLibrary(QStringLiteral("Warranty"), QStringLiteral("One year parts and labour."));
    addLibrary(QStringLiteral("Payment terms"), QStringLiteral("Net 30 days."));
    // Starts with no text, so everything found in the stored entry later comes from this test's
    // own steps.
    AppendFootnote(FootnoteListKind::Selected, QStringLiteral("Price"), rtfOf(QString()));
    AppendFootnote(FootnoteListKind::Selected, QStringLiteral("Warranty"),
                   rtfOf(QStringLiteral("x")));
    frmFootnotes* form = openFootnotes();
    form->resize(1000, 580);
    auto* selected = child<QListWidget>(form, "lstSelectedFootnotes");
    auto* box = child<QTextEdit>(form, "rtxtFootnoteText");
    RichTextToolbarWidget* toolbar = form->toolbar();
    EXPECT_EQ(child<QComboBox>(form, "ToolFontSize")->currentText(), QStringLiteral("8"));
    EXPECT_EQ(child<QComboBox>(form, "ToolFontSize")->itemText(0), QStringLiteral("08"));

    selected->setCurrentRow(0);
    box->setFocus();
    QTextCursor cursor = box->textCursor();
    // The caret is fetched from the box each time, because the toolbar buttons insert text between
    // calls. It is then put back so that the next insertion follows on.
    const auto type = [&](const QString& text) {
        cursor = box->textCursor();
        cursor.insertText(text);
        box->setTextCursor(cursor);
    };
    // Selects the first match from the start of the document. A failed ASSERT leaves only this
    // lambda, not the test.
    const auto select = [&](const QString& text) {
        cursor = box->document()->find(text);
        ASSERT_FALSE(cursor.isNull()) << text.toStdString();
        box->setTextCursor(cursor);
    };
    const auto click = [&](const char* key) { toolbar->ActiveBar_Click(QString::fromLatin1(key)); };
    type(QStringLiteral("Proposal price: "));
    click("ToolEnterFinalPrice");
    type(QStringLiteral("\nIncludes installation\nExcludes permits\nValid 30 days "));
    click("ToolEndFootnote");

    select(QStringLiteral("Proposal price"));
    // Alignment belongs to the paragraph, so selecting two words is enough to centre the whole
    // first line.
    click("ToolCenterJustify");
    select(QStringLiteral("Proposal"));
    click("ToolBold");
    EXPECT_TRUE(toolbar->tool(QStringLiteral("ToolBold"))->isChecked());
    // Replaces the colour dialog with a function that returns a fixed red, since a real dialog
    // would wait for a user. The empty function set after the click takes it out again.
    RichTextToolbarWidget::setColorChooser(
        [](const QColor&, QWidget*) { return QColor(200, 0, 0); });
    select(QStringLiteral("price"));
    click("ToolColor");
    RichTextToolbarWidget::setColorChooser({});
    select(QStringLiteral("<$$$$>"));
    click("ToolUnderline");
    cursor = box->document()->find(QStringLiteral("Includes"));
    // Stretches the selection from "Includes" to the start of the next paragraph, so it touches
    // paragraphs 1 and 2 and both become bullets.
    cursor.movePosition(QTextCursor::NextBlock, QTextCursor::KeepAnchor);
    box->setTextCursor(cursor);
    click("ToolBullets");
    select(QStringLiteral("permits"));
    click("ToolItalics");
    select(QStringLiteral("Valid"));
    click("ToolIndentRight");
    click("ToolIndentRight");
    select(QStringLiteral("30 days"));
    child<QComboBox>(form, "ToolFontSize")->setEditText(QStringLiteral("12"));
    // Setting the edit text does not count as choosing from the list, so the handler for a choice
    // is called by hand.
    toolbar->ActiveBar_ComboSelChange(QStringLiteral("ToolFontSize"));

    // The project entry holds every change, and reads back as it was written.
    QTextDocument stored;
    RtfToDocument(FootNotes[0].Description, &stored);
    EXPECT_EQ(stored.toPlainText(), QStringLiteral("Proposal price: <$$$$>\nIncludes "
                                                   "installation\nExcludes permits\nValid 30 days "
                                                   "<STOP>"));
    EXPECT_EQ(stored.begin().blockFormat().alignment() & Qt::AlignHorizontal_Mask,
              Qt::AlignHCenter);
    EXPECT_TRUE(stored.begin().begin().fragment().charFormat().fontWeight() >= QFont::Bold);
    EXPECT_NE(stored.findBlockByNumber(1).textList(), nullptr);
    // Comparing the list pointers shows that the two bullets belong to one list and not to two
    // lists of one item each.
    EXPECT_EQ(stored.findBlockByNumber(1).textList(), stored.findBlockByNumber(2).textList());
    EXPECT_EQ(stored.findBlockByNumber(3).textList(), nullptr);
    // Two clicks on the indent tool add up to 400 twips, 200 for each. The margin is held in
    // pixels as a floating-point number, so it is converted and rounded before comparing.
    EXPECT_EQ(
        std::lround(stored.findBlockByNumber(3).blockFormat().leftMargin() * RtfTwipsPerPixel),
        400);

    // The timer shows the caret's state while the box has the focus.
    QApplication::setActiveWindow(form);
    box->setFocus();
    ASSERT_TRUE(box->hasFocus());
    // Part of the bold word is selected, so the format at the caret is bold beyond doubt and the
    // paragraph is the centred one.
    select(QStringLiteral("posal"));
    toolbar->tmrToolbarTimer_Timer();
    EXPECT_TRUE(toolbar->tool(QStringLiteral("ToolBold"))->isChecked());
    EXPECT_TRUE(toolbar->tool(QStringLiteral("ToolCenterJustify"))->isChecked());
    EXPECT_FALSE(toolbar->tool(QStringLiteral("ToolLeftJustify"))->isChecked());

    select(QStringLiteral("30 days"));
    toolbar->tmrToolbarTimer_Timer();
    EXPECT_EQ(child<QComboBox>(form, "ToolFontSize")->currentText(), QStringLiteral("12"));
    EXPECT_EQ(toolbar->lastFontSize(), 12);

    // Moving to the end drops the selection, which would otherwise be highlighted in the saved
    // picture.
    cursor.movePosition(QTextCursor::End);
    box->setTextCursor(cursor);
    form->grab().save(TestPngDirectory() + QStringLiteral("frmFootnotes.png"));

    frmFootnoteNew* editor = frmFootnoteNew::Open(kFootnoteModeSelected);
    editor->resize(1000, 400);
    auto* editorBox = child<QTextEdit>(editor, "rtxtFootnoteText");
    // Fills the editor's document directly, with no key presses. The last check shows that such a
    // change reaches the project entry too.
    RtfToDocument(FootNotes[0].Description, editorBox->document());
    child<QLineEdit>(editor, "txtNewFootNoteName")->setText(QStringLiteral("Price and terms"));
    editor->grab().save(TestPngDirectory() + QStringLiteral("frmFootnoteNew.png"));
    editor->close();
    // Two seeded entries and the editor's new one make three, so the new one is at index 2.
    EXPECT_EQ(gvNumOfFootnotes, 3);
    EXPECT_EQ(plain(FootNotes[2].Description), plain(FootNotes[0].Description));
}

// The import is tried in four ways: file choice cancelled, overwriting refused, accepted, and
// accepted for a file that does not exist. Only the third may change the box.
TEST_F(FootnoteWindows, ToolbarImportsFilesAndMovesPlainTextThroughTheClipboard)
{
    frmFootnoteNew* editor = frmFootnoteNew::Open(kFootnoteModeSelected);
    auto* box = child<QTextEdit>(editor, "rtxtFootnoteText");
    RichTextToolbarWidget* toolbar = editor->toolbar();
    const QString rtfPath = dataRoot.file(QStringLiteral("terms.rtf"));
    {
        QFile file(rtfPath);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // A small RTF file with a bold group, an accented letter written as the hex byte e9, and a
        // paragraph break. It should read as "Bold café terms" and, on a new line, "second".
        file.write("{\\rtf1\\ansi{\\b Bold caf\\'e9} terms\\par second}");
    }
    {
        MessageScript script;
        script.file(QString()); // cancelled
        toolbar->ActiveBar_Click(QStringLiteral("ToolImportTextFile"));
        EXPECT_TRUE(box->toPlainText().isEmpty());
        script.file(rtfPath);
        script.answer(MsgResult::No);
        toolbar->ActiveBar_Click(QStringLiteral("ToolImportTextFile"));
        EXPECT_TRUE(box->toPlainText().isEmpty());
        script.file(rtfPath);
        script.answer(MsgResult::Yes);
        toolbar->ActiveBar_Click(QStringLiteral("ToolImportTextFile"));
        EXPECT_EQ(script.shown()[0].title, QStringLiteral("Import Text File..."));
        EXPECT_TRUE(script.sawMessage(QStringLiteral(
            "Opening this file will overwrite this footnote.  Are you sure you want to do this?")));
        // No such file was written. After the message the box must still hold the earlier import,
        // which the checks below the block confirm.
        script.file(dataRoot.file(QStringLiteral("missing.txt")));
        script.answer(MsgResult::Yes);
        toolbar->ActiveBar_Click(QStringLiteral("ToolImportTextFile"));
        EXPECT_TRUE(script.sawMessage(QStringLiteral("cannot be read")));
    }
    EXPECT_EQ(box->toPlainText(), QStringLiteral("Bold caf\u00e9 terms\nsecond"));
    EXPECT_TRUE(box->document()->begin().begin().fragment().charFormat().fontWeight() >=
                QFont::Bold);

    // Copy and Cut move plain text; Paste inserts it without formatting.
    QTextCursor cursor = box->document()->find(QStringLiteral("Bold"));
    box->setTextCursor(cursor);
    toolbar->ActiveBar_Click(QStringLiteral("ToolCut"));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("Bold"));
    EXPECT_EQ(box->toPlainText(), QStringLiteral(" caf\u00e9 terms\nsecond"));
    cursor = box->document()->find(QStringLiteral("second"));
    box->setTextCursor(cursor);
    // The selected word "second" is replaced by the clipboard's "Bold". That word was bold when it
    // was cut, so its normal weight afterwards shows that only the characters travelled.
    toolbar->ActiveBar_Click(QStringLiteral("ToolPaste"));
    EXPECT_EQ(box->toPlainText(), QStringLiteral(" caf\u00e9 terms\nBold"));
    cursor = box->document()->find(QStringLiteral("Bold"));
    EXPECT_LT(cursor.charFormat().fontWeight(), QFont::DemiBold);
    // A new cursor at the start of the document selects nothing. Copying then leaves the clipboard
    // without text, where it held "Bold" before.
    box->setTextCursor(QTextCursor(box->document()));
    toolbar->ActiveBar_Click(QStringLiteral("ToolCopy"));
    EXPECT_TRUE(QGuiApplication::clipboard()->text().isEmpty());
}

// A footnote pasted into the editor's box, or shown in it from the job, is
// laid out at once: a word of a megabyte broken across the box's lines, and
// in a footnote of words beside a run of more than a thousand characters
// only the run broken, every word whole on a line. The job takes the paste
// whole.
TEST_F(FootnoteWindows, TheEditorLaysAPastedOrShownFootnoteOutAtWords)
{
    frmFootnoteNew* editor = frmFootnoteNew::Open(kFootnoteModeSelected);
    auto* box = child<QTextEdit>(editor, "rtxtFootnoteText");
    const QString terms =
        QStringLiteral("Net 30 days, parts and labour included; conditions apply.");
    // The run of 1500 letters is longer than a line of the box, while the words on both sides of
    // it are short enough to stay whole.
    const QString mixed =
        QStringList{terms, terms, QString(1500, QLatin1Char('X')), terms, terms}.join(
            QLatin1Char(' '));
    // The width open to text is the viewport's less the document margin on both sides; lines have
    // to be judged against that and not against the full box.
    const auto laidOutAtWords = [box](const QString& text) {
        const QTextDocument* document = box->document();
        return WrapsAtWords(*document->firstBlock().layout(), text,
                            box->viewport()->width() - 2 * document->documentMargin());
    };
    for (const QString& text : {QString(1000 * 1000, QLatin1Char('W')), mixed}) {
        SCOPED_TRACE(text.size());
        box->clear();
        QGuiApplication::clipboard()->setText(text);
        box->setFocus();
        // Ctrl+V goes through the box's own paste handling, which inserting the text by cursor
        // would bypass.
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        ASSERT_EQ(box->toPlainText().size(), text.size());
        // Compared inside EXPECT_TRUE because EXPECT_EQ would print both strings on failure, a
        // million characters each in the first round.
        EXPECT_TRUE(box->toPlainText() == text);
        EXPECT_TRUE(plain(FootNotes[0].Description) == text) << "the job takes the paste";
        EXPECT_TRUE(laidOutAtWords(text));
    }

    // Shown from the job, as a footnote saved with it is.
    box->clear();
    ASSERT_TRUE(
        SetFootnoteDescription(ProjectFootnoteList(FootnoteListKind::Selected), 0, rtfOf(mixed)));
    ShowJobInEveryWindow();
    ASSERT_EQ(box->toPlainText(), mixed);
    EXPECT_TRUE(laidOutAtWords(mixed));
}

// The footnote box shows every letter of a note in whatever style it
// stands: Arabic words upright, in italics and in bold italics and a Hebrew
// word in italics are drawn with glyphs of faces that hold them (where a
// family's slanted face lacks the script, a face Qt slants stands in for
// it), never as the empty box of a missing letter.
TEST_F(FootnoteWindows, TheBoxShowsItalicArabicAndHebrewWithTheirLetters)
{
    using RightToLeftNotes::Amount;
    using RightToLeftNotes::Sum;
    using RightToLeftNotes::TotalWord;
    using Note = RightToLeftNotes::Run;
    frmFootnoteNew* editor = frmFootnoteNew::Open(kFootnoteModeSelected);
    auto* box = child<QTextEdit>(editor, "rtxtFootnoteText");
    // Spaces belong to the runs, so the four join into one line. Neighbouring runs differ in
    // style, which keeps them as separate pieces in the document.
    const std::vector<Note> runs = {{Amount + " "},
                                    {TotalWord + " ", Note::Italic},
                                    {Amount + " ", Note::BoldItalic},
                                    {Sum, Note::Italic}};
    ASSERT_TRUE(SetFootnoteDescription(ProjectFootnoteList(FootnoteListKind::Selected), 0,
                                       RightToLeftNotes::NoteRtf(runs)));
    ShowJobInEveryWindow();
    const QTextBlock shown = box->document()->firstBlock();
    ASSERT_EQ(shown.text(), Amount + " " + TotalWord + " " + Amount + " " + Sum);
    int italics = 0;
    // Counts the pieces in italics by adding up true values: the last three of the four runs.
    // Without this check, the glyph test could pass on text that had lost its italics.
    for (auto it = shown.begin(); !it.atEnd(); ++it)
        italics += it.fragment().charFormat().fontItalic();
    ASSERT_EQ(italics, 3) << "the box shows the note's italics";
    EXPECT_EQ(MissingGlyphs(*shown.layout()), 0);
}

// The editor and the footnotes window have the same font boxes but treat a click on them
// differently, so both are tried.
TEST_F(FootnoteWindows, TheEditorsNameBoxAndFontBoxesOnAClick)
{
    frmFootnoteNew* editor = frmFootnoteNew::Open(kFootnoteModeSelected);
    QApplication::setActiveWindow(editor);
    auto* name = child<QLineEdit>(editor, "txtNewFootNoteName");
    auto* box = child<QTextEdit>(editor, "rtxtFootnoteText");
    // Arriving in the name box selects the whole name.
    box->setFocus();
    QTest::mouseClick(name, Qt::LeftButton);
    // Runs any events still waiting after the click, so that a selection made just after it is in
    // place before the check.
    QCoreApplication::processEvents();
    EXPECT_EQ(name->selectedText(), QStringLiteral("New FootNote"));

    // A click on the font or size box applies the text it shows to the
    // selection, as choosing from its list would.
    typeInto(box, QStringLiteral("Terms apply"));
    box->selectAll();
    auto* fonts = child<QComboBox>(editor, "ToolFonts");
    auto* sizes = child<QComboBox>(editor, "ToolFontSize");
    fonts->setEditText(QStringLiteral("Liberation Serif"));
    sizes->setEditText(QStringLiteral("14"));
    // An editable combo box takes clicks in its inner line edit, so the click is sent there and
    // not to the combo box itself.
    QTest::mouseClick(fonts->lineEdit(), Qt::LeftButton);
    QTest::mouseClick(sizes->lineEdit(), Qt::LeftButton);
    QTextCursor cursor = box->textCursor();
    // Position 3 lies inside "Terms", so the format read there is that of the typed text the
    // clicks should have changed.
    cursor.setPosition(3);
    EXPECT_EQ(cursor.charFormat().fontFamilies().toStringList().value(0),
              QStringLiteral("Liberation Serif"));
    EXPECT_DOUBLE_EQ(cursor.charFormat().fontPointSize(), 14.0);

    // In the footnotes window such a click does nothing.
    frmFootnotes* footnotes = openFootnotes();
    auto* listBox = child<QTextEdit>(footnotes, "rtxtFootnoteText");
    auto* listFonts = child<QComboBox>(footnotes, "ToolFonts");
    // No footnote is chosen, so the box has to be enabled by hand before it can hold a selection
    // for the click to act on.
    listBox->setEnabled(true);
    listBox->setPlainText(QStringLiteral("Plain"));
    listBox->selectAll();
    const QString before =
        listBox->textCursor().charFormat().fontFamilies().toStringList().value(0);
    listFonts->setEditText(QStringLiteral("Liberation Serif"));
    QTest::mouseClick(listFonts->lineEdit(), Qt::LeftButton);
    EXPECT_EQ(listBox->textCursor().charFormat().fontFamilies().toStringList().value(0), before);
}

// The window frame is compared with the part of the screen free of system bars. Two pixels are
// allowed because centres fall on whole pixels.
TEST_F(FootnoteWindows, TheSelectionDialogOpensCentred)
{
    frmSelectFootNoteFromDB* dialog = frmSelectFootNoteFromDB::Open(FootnoteListKind::Selected);
    const QRect screen = dialog->screen()->availableGeometry();
    const QRect frame = dialog->frameGeometry();
    EXPECT_NEAR(frame.center().x(), screen.center().x(), 2);
    EXPECT_NEAR(frame.center().y(), screen.center().y(), 2);
}
