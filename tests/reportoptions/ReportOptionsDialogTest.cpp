/*
 * Drives the report options dialog as a user would, by clicks, keys and direct calls of its
 * handlers, and checks what reaches the stored settings, the global style settings, the project
 * and the preview. The fixture empties the global project and makes the two databases before a
 * test; open() then shows the form, and close() unloads it, which writes the options that
 * setting() reads back. Project data and stored settings that the dialog must start with have to
 * be in place before open(). Replies to message boxes, input boxes and file dialogs are queued in
 * the script before the call that asks for them.
 */
#include "reportoptions/frmReportOptions.h"

#include "dialogs/frmColorSelect.h"
#include "materials/MaterialSchema.h"
#include "platform/MessageService.h"
#include "projectdata/FootnoteLibrary.h"
#include "projectdata/FootnoteLists.h"
#include "projectdata/frmFootnotes.h"
#include "projectdata/frmSelectFootNoteFromDB.h"
#include "reportoptions/ProposalFormats.h"
#include "reportoptions/ReportOptionsPreview.h"
#include "reports/ReportPreviewWidget.h"
#include "richtext/RtfReader.h"
#include "richtext/RtfWriter.h"
#include "settings/Globals.h"
#include "settings/INIFileHandler.h"
#include "TestEnvironment.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QCoreApplication>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>

#include <gtest/gtest.h>

namespace {

class ReportOptionsDialogTest : public TallixTest
{
protected:
    void SetUp() override
    {
        // The project, its changed flag and the style settings are globals, so what one test
        // leaves behind would otherwise be the starting state of the next.
        gvProject = ProjectDocument();
        gvProjectChanged = false;
        ReportStyleSettings = ReportStyleFormat();
        ASSERT_TRUE(MakeFormatDB(ProposalFormatsPath()));
        ASSERT_TRUE(CreateMaterialDatabase(FootnoteLibraryPath()));
    }
    void TearDown() override
    {
        // The chooser is set through a static function and outlives the form, so the one installed
        // by TextStyles has to be taken out again here.
        frmReportOptions::setFontChooser({});
        // The colour palette only hides while its owner is open.
        if (auto* form = Forms::find<frmReportOptions>())
            form->Unload();
        // Comes after the options form is unloaded, so that a palette it owned can now really go
        // instead of just hiding.
        Forms::unloadAll();
        // Qt carries out deleteLater() when an event loop gets to it, and no loop runs between
        // tests. Sending the events here destroys the widgets before the next SetUp().
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    frmReportOptions* open()
    {
        frmReportOptions* form = Forms::get<frmReportOptions>();
        form->show();
        // Focus events reach a widget only in the active window. The tests that leave a number box
        // or type into a footnote depend on this.
        QApplication::setActiveWindow(form);
        return form;
    }
    // Unloading stores the options, and the deferred delete is then carried out at once. The
    // pointer is dead afterwards; a test that goes on must take a new one from open().
    void close(frmReportOptions* form)
    {
        form->Unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Looks through all descendants for one with both this object name and this type. A miss is
    // reported with the name and gives null, since EXPECT_NE does not end the test.
    template <class T> static T* child(QWidget* form, const QString& name)
    {
        T* widget = form->findChild<T*>(name);
        EXPECT_NE(widget, nullptr) << name.toStdString();
        return widget;
    }
    static QCheckBox* box(QWidget* form, const char* name)
    {
        return child<QCheckBox>(form, QLatin1String(name));
    }
    // The frames use the same names for their Mark and Clear labels, so the search starts at the
    // frame's own group box. The frame number is an index into OptionFrames().
    static QLabel* link(QWidget* form, int frame, const char* which)
    {
        const QGroupBox* group =
            child<QGroupBox>(form, QLatin1String(OptionFrames()[size_t(frame)].name));
        return group->findChild<QLabel*>(QLatin1String(which));
    }
    // The fallback "?" tells a key that was never written from one stored as empty text, which is
    // a valid result for txtStartingPageNo.
    QString setting(const char* key) const
    {
        return gvIniFileHandler().MyGetAppProfileString(QStringLiteral("ReportOptions"),
                                                        QLatin1String(key), QStringLiteral("?"));
    }
    // The lists hold their text as RTF, so plain text is converted first. ASSERT_TRUE needs a
    // function returning void and, on failure, leaves just this helper, not the test.
    static void addFootnote(FootnoteListKind kind, const QString& name, const QString& text)
    {
        ASSERT_TRUE(AppendFootnote(kind, name, PlainTextToRtf(text)));
    }

    // Supplies the replies to the dialogs and keeps a record of what was shown. A file dialog with
    // no reply queued counts as cancelled.
    MessageScript script;
};

} // namespace

TEST_F(ReportOptionsDialogTest, OpensWithTheDefaultsAndKeepsTheAccessoriesChoiceOfAProjectWithout)
{
    frmReportOptions* form = open();
    EXPECT_TRUE(gvReportOptionsLoaded);
    for (const OptionFrame& frame : OptionFrames()) {
        for (const OptionBox& option : frame.boxes) {
            const QString name = QLatin1String(option.name);
            // Four boxes start clear. The accessories box is among them because the empty project
            // has no accessory, not because of the stored choice, which reads "1" after closing.
            const bool expected = name != QLatin1String("chkShowDealersCost") &&
                                  name != QLatin1String("chkPrintOptionalAccessoriesRpt") &&
                                  name != QLatin1String("chkClientComment") &&
                                  name != QLatin1String("chkCompComment");
            EXPECT_EQ(box(form, option.name)->isChecked(), expected) << option.name;
        }
    }
    EXPECT_FALSE(box(form, "chkPrintOptionalAccessoriesRpt")->isEnabled());
    // Tab 2 holds the accessory footnotes and is shut off together with the accessories box.
    EXPECT_FALSE(child<QTabWidget>(form, QStringLiteral("TabReports"))->isTabEnabled(2));
    EXPECT_EQ(child<QLineEdit>(form, QStringLiteral("txtLineSpacing"))->text(),
              QStringLiteral("100"));
    EXPECT_EQ(form->currentFormat(), kCustomFormat);
    // Filling the boxes while opening must not count as a change by the user.
    EXPECT_FALSE(form->optionsChanged());

    // Mark ticks the disabled box, but a project without accessories does
    // not change the stored choice.
    QTest::mouseClick(link(form, 0, "lblMark"), Qt::LeftButton);
    EXPECT_TRUE(box(form, "chkPrintOptionalAccessoriesRpt")->isChecked());
    EXPECT_TRUE(form->optionsChanged());
    close(form);
    EXPECT_FALSE(gvReportOptionsLoaded);
    // The ticked box and the stored choice agree here, so this alone does not show which was kept.
    // The last test of the dialog separates them by starting from a stored "0".
    EXPECT_EQ(setting("chkPrintOptionalAccessoriesRpt"), QStringLiteral("1"));
    EXPECT_EQ(setting("chkShowDealersCost"), QStringLiteral("1")); // Mark ticked it
    EXPECT_EQ(setting("txtLineSpacing"), QStringLiteral("100"));

    // With an accessory the box is the user's.
    Materials[3].Accessory = 1;
    // The form is opened afresh after the material is flagged. An accessory in slot 3 is enough,
    // with none flagged in the slots before it.
    form = open();
    QCheckBox* accessories = box(form, "chkPrintOptionalAccessoriesRpt");
    EXPECT_TRUE(accessories->isEnabled());
    EXPECT_TRUE(accessories->isChecked());
    accessories->click();
    close(form);
    // The box opened ticked from the stored "1", and the click cleared it. Being enabled, it is
    // now what gets stored.
    EXPECT_EQ(setting("chkPrintOptionalAccessoriesRpt"), QStringLiteral("0"));
    EXPECT_TRUE(script.shown().empty());
}

TEST_F(ReportOptionsDialogTest, MarkClearAndEnablingRules)
{
    frmReportOptions* form = open();
    QCheckBox* dealers = box(form, "chkShowDealersCost");
    // This box starts clear, so it is ticked first; otherwise the check after Clear would pass
    // without Clear having done anything.
    dealers->setChecked(true);
    QTest::mouseClick(link(form, 0, "lblClear"), Qt::LeftButton);
    EXPECT_FALSE(box(form, "chkPrintDetailedCostReport")->isChecked());
    // The dealer's cost box depends on chkPrintDetailedCostReport: clearing the report both
    // disables and clears it, and Mark must enable it again as well as tick it.
    EXPECT_FALSE(dealers->isEnabled());
    EXPECT_FALSE(dealers->isChecked());
    QTest::mouseClick(link(form, 0, "lblMark"), Qt::LeftButton);
    EXPECT_TRUE(dealers->isEnabled());
    EXPECT_TRUE(dealers->isChecked());

    QTest::mouseClick(link(form, 2, "lblClear"), Qt::LeftButton);
    for (const OptionBox& option : OptionFrames()[2].boxes)
        EXPECT_FALSE(box(form, option.name)->isChecked()) << option.name;

    // The logo is on by default, so this click turns it off and the four controls that belong to
    // it go grey. The second click brings them back.
    box(form, "chkPrintLogo")->click();
    for (const char* name :
         {"lblLogoFileName", "txtTitlePageLogo", "btnLogoFileBrowse", "imgTitlePageLogo"})
        EXPECT_FALSE(child<QWidget>(form, QLatin1String(name))->isEnabled()) << name;
    box(form, "chkPrintLogo")->click();
    EXPECT_TRUE(child<QWidget>(form, QStringLiteral("btnLogoFileBrowse"))->isEnabled());

    close(form);
    // chkCapacity was cleared with frame 2, while chkAirHandler keeps its default "1", which shows
    // that Clear stays within its own frame.
    EXPECT_EQ(setting("chkCapacity"), QStringLiteral("0"));
    EXPECT_EQ(setting("chkAirHandler"), QStringLiteral("1"));
}

TEST_F(ReportOptionsDialogTest, NumberBoxesAndPicturesOfTheOtherTab)
{
    frmReportOptions* form = open();
    auto* spacing = child<QLineEdit>(form, QStringLiteral("txtLineSpacing"));
    auto* start = child<QLineEdit>(form, QStringLiteral("txtStartingPageNo"));
    // Text set from code does not pass through the leaving of the box, so the save meets the raw
    // text: an empty starting page and an unrounded "99.6".
    start->setText(QString());
    spacing->setText(QStringLiteral("99.6"));
    form->SaveReportOptions();
    // The empty text itself is stored, while the number in the style settings keeps its former
    // value of 1.
    EXPECT_EQ(setting("txtStartingPageNo"), QString());
    EXPECT_EQ(ReportStyleSettings.StartingPageNo, 1); // a blank box leaves it
    EXPECT_EQ(ReportStyleSettings.LineSpacing, 100);

    // Leaving a box rewrites it as a whole number.
    for (const auto& [typed, shown] :
         {std::pair{"12a", "0"}, {"-5", "0"}, {"", "0"}, {"99.6", "100"}}) {
        // The box needs the focus before it can lose it. Moving on to the other box is what
        // triggers the rewrite: "12a" is not a number as a whole and gives 0, a negative or blank
        // entry gives 0 too, and 99.6 is rounded to 100.
        spacing->setFocus();
        spacing->setText(QLatin1String(typed));
        start->setFocus();
        EXPECT_EQ(spacing->text(), QLatin1String(shown)) << typed;
    }

    // Browse: a cancelled dialog changes nothing; a picture that cannot be
    // read is named in a message.
    auto* logo = child<QLineEdit>(form, QStringLiteral("txtTitlePageLogo"));
    const QString before = logo->text();
    // The edits above have set the flag, so it is cleared first to show that the cancelled dialog
    // leaves it alone.
    form->setOptionsChanged(false);
    // No file is queued in the script, which is how the file dialog comes back cancelled.
    form->btnLogoFileBrowse_Click();
    EXPECT_EQ(logo->text(), before);
    EXPECT_FALSE(form->optionsChanged());

    const QString broken = dataRoot.file(QStringLiteral("broken.png"));
    QFile file(broken);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a picture");
    file.close();
    script.file(broken);
    form->btnLogoFileBrowse_Click();
    // The chosen path is kept in the box although the picture could not be read; the message is
    // the only objection.
    EXPECT_EQ(logo->text(), broken);
    // The preview, refreshing by itself, has taken the change at once.
    EXPECT_FALSE(form->optionsChanged());
    EXPECT_TRUE(script.sawMessage(QStringLiteral("cannot be read")));

    // The shipped logo shows.
    logo->setText(gvProgramDirectory + QStringLiteral("tallogo.wmf"));
    // The box names tallogo.wmf, but the file put into the program directory is tallogo.png. A
    // picture must come up all the same.
    QFile::copy(TestShippedDirectory() + QStringLiteral("tallogo.png"),
                gvProgramDirectory + QStringLiteral("tallogo.png"));
    // QLineEdit sends no change signal when given the text it already holds. The trailing space
    // makes the text differ, so the picture is looked up again now that the file is there, and it
    // must not spoil the name.
    logo->setText(gvProgramDirectory + QStringLiteral("tallogo.wmf "));
    EXPECT_FALSE(child<QLabel>(form, QStringLiteral("imgTitlePageLogo"))->pixmap().isNull());
}

TEST_F(ReportOptionsDialogTest, ADrawingProblemIsSaidOnceAndTheHourglassEnds)
{
    const QString broken = dataRoot.file(QStringLiteral("broken.png"));
    QFile file(broken);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a picture");
    file.close();
    INIFileHandler& ini = gvIniFileHandler();
    // The three settings are written before the form exists because the dialog reads them while
    // opening. Together they put an unreadable logo on the title page of the very first drawing.
    ini.MyWriteAppProfileString(QStringLiteral("ReportOptions"), QStringLiteral("PrintTitleReport"),
                                QStringLiteral("1"));
    ini.MyWriteAppProfileString(QStringLiteral("ReportOptions"), QStringLiteral("chkPrintLogo"),
                                QStringLiteral("1"));
    ini.MyWriteAppProfileString(QStringLiteral("ReportOptions"), QStringLiteral("txtTitlePageLogo"),
                                broken);

    // The opening names the picture quietly; the title page drawn with it
    // says once that it cannot be read, however often it is drawn again.
    frmReportOptions* form = open();
    form->RefreshPreview();
    form->RefreshPreview();
    // The page has been drawn at the opening and by two refreshes, yet just one message may stand.
    // ASSERT is used because front() on an empty list would be invalid.
    ASSERT_EQ(script.messages().size(), 1) << script.messages().join("|").toStdString();
    EXPECT_TRUE(script.messages().front().contains(broken));
    // Qt stacks override cursors, so null means that each hourglass set was also taken off, even
    // on the path where drawing met a problem.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    // Once the problem is gone and back, it is said again.
    box(form, "chkPrintLogo")->click();
    // This refresh draws the page without the logo and so without a problem, which lets the next
    // failure count as new. Leaving it out would keep the total at one message.
    form->RefreshPreview();
    box(form, "chkPrintLogo")->click();
    form->RefreshPreview();
    EXPECT_EQ(script.messages().size(), 2);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(ReportOptionsDialogTest, CommentTicksAreTheJobsAsTheyAreMadeAndShownAsTheJobHoldsThem)
{
    frmReportOptions* form = open();
    box(form, "chkCompComment")->click();
    // The click alone puts the tick into the project; nothing has been saved or closed yet.
    EXPECT_EQ(GPDCompanyFormat.CompanyPrintComment, 1);
    EXPECT_EQ(GPDClientFormat.ClientPrintComment, 0);
    EXPECT_TRUE(gvProjectChanged);

    // A flag the job changes shows at the one show; a save of the options
    // writes nothing of the window's over it.
    GPDCompanyFormat.CompanyPrintComment = 0;
    // Writing the flags directly plays the part of another window changing the job. The boxes
    // follow when ShowJobInEveryWindow() runs.
    GPDClientFormat.ClientPrintComment = 1;
    ShowJobInEveryWindow();
    EXPECT_FALSE(box(form, "chkCompComment")->isChecked());
    EXPECT_TRUE(box(form, "chkClientComment")->isChecked());
    // The flag goes to 0 without a show, so the box is still ticked. If saving or refreshing
    // copied ticks into the project, the flag would come back as 1.
    GPDClientFormat.ClientPrintComment = 0;
    form->WriteBackFields();
    form->RefreshPreview();
    EXPECT_EQ(GPDClientFormat.ClientPrintComment, 0);

    // Mark takes the frame's ticks in one take.
    ShowJobInEveryWindow();
    // Both comment boxes are in frame 1. The show just before has cleared them on screen, so Mark
    // has two ticks to hand over.
    form->lblMark_Click(1);
    EXPECT_EQ(GPDClientFormat.ClientPrintComment, 1);
    EXPECT_EQ(GPDCompanyFormat.CompanyPrintComment, 1);
    close(form);
    EXPECT_EQ(GPDCompanyFormat.CompanyPrintComment, 1);

    // Reset to show that opening and closing without a click does not mark the project as changed,
    // even with a comment flag set.
    gvProjectChanged = false;
    form = open();
    EXPECT_TRUE(box(form, "chkCompComment")->isChecked());
    close(form);
    EXPECT_FALSE(gvProjectChanged);
}

TEST_F(ReportOptionsDialogTest, AutomaticRefreshFollowsChangesOnce)
{
    frmReportOptions* form = open();
    EXPECT_FALSE(form->optionsChanged());
    box(form, "chkPrintTitleReport")->click();
    EXPECT_TRUE(form->optionsChanged());
    // The click has set the changed flag, but the stored value is still the old one: saving waits
    // for the refresh. This box is stored under a key without its "chk" prefix.
    EXPECT_EQ(setting("PrintTitleReport"), QStringLiteral("1"));
    // Moving the mouse over the preview frame starts the pending refresh, which saves the options
    // and clears the flag.
    QTest::mouseMove(child<QWidget>(form, QStringLiteral("fraPreviewWindow")), QPoint(2, 2));
    EXPECT_FALSE(form->optionsChanged());
    EXPECT_EQ(setting("PrintTitleReport"), QStringLiteral("0"));

    // With automatic refresh off a change waits for the next refresh.
    box(form, "chkAutoRefresh")->click();
    box(form, "chkPrintTitleReport")->click();
    // The same handler is called directly. With automatic refresh off it must leave the change
    // pending, so the box is ticked again while the stored value stays "0".
    form->PreviewSurface_MouseMove();
    EXPECT_TRUE(form->optionsChanged());
    EXPECT_EQ(setting("PrintTitleReport"), QStringLiteral("0"));
}

TEST_F(ReportOptionsDialogTest, FootnoteListsEditTheProject)
{
    addFootnote(FootnoteListKind::Selected, QStringLiteral("One"), QStringLiteral("first"));
    addFootnote(FootnoteListKind::Selected, QStringLiteral("Two"), QStringLiteral("second"));
    addFootnote(FootnoteListKind::Selected, QStringLiteral("Three"), QStringLiteral("third"));
    // Cleared after the footnotes are added, so that a change seen later comes from the dialog.
    gvProjectChanged = false;
    frmReportOptions* form = open();
    auto* list = child<QListWidget>(form, QStringLiteral("lstSelectedFootnotes"));
    auto* text = child<QTextEdit>(form, QStringLiteral("rtxtFootnoteText"));
    ASSERT_EQ(list->count(), 3);
    EXPECT_EQ(list->currentRow(), -1);

    // Remove answered No, then Yes with no row: nothing changes.
    script.answer(MsgResult::No);
    list->setCurrentRow(1);
    // The argument picks the list: 0 is the project's selected footnotes, 1 the accessory
    // footnotes. Row 1 is set first because removal works on the current row.
    form->btnRemove_Click(0);
    EXPECT_EQ(gvNumOfFootnotes, 3);
    EXPECT_EQ(text->toPlainText(), QStringLiteral("second"));
    EXPECT_FALSE(gvProjectChanged); // showing a footnote changes nothing

    // Moving the shown footnote down: typing still edits it.
    form->btnMove_Click(0, 1);
    // The second argument is the step, +1 being down. The order goes from One, Two, Three to One,
    // Three, Two, and the selection moves along with Two from row 1 to row 2.
    EXPECT_EQ(list->currentRow(), 2);
    EXPECT_EQ(FootNotes[2].Name.trimmed(), QStringLiteral("Two"));
    text->setFocus();
    text->moveCursor(QTextCursor::End);
    // Real key events are used because typing is what writes the box back into the entry.
    QTest::keyClicks(text, QStringLiteral(" edited"));
    EXPECT_EQ(RtfToPlainText(FootNotes[2].Description), QStringLiteral("second edited"));
    // Three now sits at index 1, where Two was before the move. It would have received the typed
    // text if the box were still tied to the old row number.
    EXPECT_EQ(RtfToPlainText(FootNotes[1].Description), QStringLiteral("third"));
    EXPECT_TRUE(gvProjectChanged);
    EXPECT_TRUE(form->optionsChanged());

    // Another window's change shows in the box at the one show; the box stays
    // on its entry.
    ASSERT_TRUE(SetFootnoteDescription(ProjectFootnoteList(FootnoteListKind::Selected), 2,
                                       PlainTextToRtf(QStringLiteral("second, elsewhere"))));
    // The description was changed behind the dialog's back; the box takes it over at this call and
    // keeps row 2.
    ShowJobInEveryWindow();
    EXPECT_EQ(list->currentRow(), 2);
    EXPECT_EQ(text->toPlainText(), QStringLiteral("second, elsewhere"));

    // A list shown anew lets go of the entry: typing reaches none.
    form->InitializeFootnotes();
    EXPECT_EQ(list->currentRow(), -1);
    EXPECT_TRUE(text->toPlainText().isEmpty());
    text->moveCursor(QTextCursor::End);
    QTest::keyClicks(text, QStringLiteral("!"));
    // The "!" was typed into a box tied to no entry, so the entry shown last must be unchanged.
    EXPECT_EQ(RtfToPlainText(FootNotes[2].Description), QStringLiteral("second, elsewhere"));

    // Removing the middle entry keeps the others in order.
    list->setCurrentRow(1);
    // The list is One, Three, Two at this point, so row 1 is Three and One and Two remain.
    script.answer(MsgResult::Yes);
    form->btnRemove_Click(0);
    ASSERT_EQ(gvNumOfFootnotes, 2);
    EXPECT_EQ(FootNotes[0].Name.trimmed(), QStringLiteral("One"));
    EXPECT_EQ(FootNotes[1].Name.trimmed(), QStringLiteral("Two"));
    EXPECT_EQ(list->currentRow(), -1);
    // One question belongs to the removal answered No and one to the removal answered Yes.
    EXPECT_EQ(
        script.messages().count(QStringLiteral("Are you sure you want to remove this footnote?")),
        2);
}

TEST_F(ReportOptionsDialogTest, LibraryFootnotesArriveThroughTheOneShow)
{
    FootnoteLibrary library;
    ASSERT_TRUE(library.addLibraryFootnote(QStringLiteral("Permit"),
                                           PlainTextToRtf(QStringLiteral("Permits included."))));
    // Accessory footnotes are open for editing only in a project that has an accessory, so one is
    // flagged before the form opens.
    Materials[0].Accessory = 1;
    frmReportOptions* form = open();
    // List 1 opens the picker in its accessory mode, which the word "AccRpt" confirms.
    form->btnAddFromDatabase_Click(1);
    auto* picker = Forms::find<frmSelectFootNoteFromDB>();
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->modeWord(), QStringLiteral("AccRpt"));
    picker->DBLFootNoteName_Choose(0);
    auto* names = picker->findChild<QListWidget*>(QStringLiteral("DBLFootNoteName"));
    names->setCurrentRow(0);
    picker->btnSelect_Click();
    EXPECT_EQ(gvNumOfAccRptFootnotes, 1);
    // The test calls no show itself: selecting in the picker must update the list in the open
    // dialog. The other list stays empty, so the two kinds do not mix.
    EXPECT_EQ(child<QListWidget>(form, QStringLiteral("lstOptSelectedFootnotes"))->count(), 1);
    EXPECT_EQ(child<QListWidget>(form, QStringLiteral("lstSelectedFootnotes"))->count(), 0);
    close(form);
}

TEST_F(ReportOptionsDialogTest, ProposalFormatsFromTheDialog)
{
    addFootnote(FootnoteListKind::Selected, QStringLiteral("Terms"), QStringLiteral("Net 30."));
    frmReportOptions* form = open();

    // "Custom Format" is reserved, for a new name too.
    form->btnSaveFormat_Click();
    // The blanks around the name are trimmed before it is compared; otherwise the reserved name
    // would slip through with spaces added.
    script.input(QStringLiteral(" Custom Format "));
    form->btnSaveNewFormat_Click();
    // One refusal comes from saving under the current label, which is still Custom Format, the
    // other from the name typed in.
    EXPECT_EQ(script.messages().count(), 2);
    EXPECT_TRUE(script.sawMessage(
        QStringLiteral("You can not save a proposal format with the name Custom Format.")));

    // The box is ticked by default, so this click makes the format store 0 for the weight row. The
    // checks below depend on that value.
    box(form, "chkWeight")->click();
    script.input(QStringLiteral("  Residential "));
    form->btnSaveNewFormat_Click();
    EXPECT_EQ(form->currentFormat(), QStringLiteral("Residential"));
    EXPECT_TRUE(script.sawMessage(QStringLiteral("\"Residential\" successfully saved.")));
    auto* formats = child<QComboBox>(form, QStringLiteral("cmbProposalFormats"));
    ASSERT_EQ(formats->count(), 1);
    // The current format is shown by the label, not by the combo box, which keeps no selection
    // after a save.
    EXPECT_EQ(formats->currentIndex(), -1);

    // Saving as new under a stored name asks first; No keeps the format.
    box(form, "chkWeight")->click();
    script.input(QStringLiteral("Residential"));
    script.answer(MsgResult::No);
    form->btnSaveNewFormat_Click();
    // The format is read straight from the database, since the dialog would show its own boxes.
    // Weight has just been ticked again, so an overwrite despite the No would be seen here as 1.
    ReportOptionsState stored;
    ProposalFormatStore store;
    store.load(QStringLiteral("Residential"), stored);
    EXPECT_EQ(stored.options.equipmentRow(EquipmentKey::Weight), 0);

    // Choosing the format brings back its options and adds its footnotes once.
    gvProject = ProjectDocument();
    // The project has been emptied, and the lists must be shown anew to match it. The format then
    // has its footnote to add, and choosing it twice must not add a second copy.
    form->InitializeFootnotes();
    form->cmbProposalFormats_Click(0);
    form->cmbProposalFormats_Click(0);
    EXPECT_FALSE(box(form, "chkWeight")->isChecked());
    EXPECT_EQ(gvNumOfFootnotes, 1);
    EXPECT_EQ(child<QListWidget>(form, QStringLiteral("lstSelectedFootnotes"))->count(), 1);
    EXPECT_EQ(setting("chkWeight"), QStringLiteral("0")); // the label's change drew the preview

    // Delete: the label falls back to Custom Format, the options stay.
    script.answer(MsgResult::Yes);
    // Just the stored record goes. The weight box stays clear because the options in the window
    // are not reset with the label.
    form->btnDeleteFormat_Click();
    EXPECT_EQ(form->currentFormat(), kCustomFormat);
    EXPECT_EQ(formats->count(), 0);
    EXPECT_FALSE(box(form, "chkWeight")->isChecked());

    // Without the database nothing is saved and nothing says it was.
    ASSERT_TRUE(QFile::remove(ProposalFormatsPath()));
    // With the database file gone, the save has to fail with a message and leave the label at
    // Custom Format instead of taking the new name.
    script.input(QStringLiteral("Other"));
    form->btnSaveNewFormat_Click();
    EXPECT_FALSE(script.sawMessage(QStringLiteral("\"Other\" successfully saved.")));
    EXPECT_TRUE(script.sawMessage(QStringLiteral("cannot be found")));
    EXPECT_EQ(form->currentFormat(), kCustomFormat);
}

TEST_F(ReportOptionsDialogTest, TextStyles)
{
    frmReportOptions* form = open();
    auto* body = child<QLabel>(form, QStringLiteral("lblBodyText"));
    form->setOptionsChanged(false);
    // Takes the place of the font dialog. It starts from the font in use, as the real one would,
    // and returns a family, a size with a half point and bold.
    frmReportOptions::setFontChooser([](const QFont& current, QWidget*) {
        QFont font = current;
        font.setFamily(QStringLiteral("Liberation Serif"));
        font.setPointSizeF(10.5);
        font.setBold(true);
        return std::optional<QFont>(font);
    });
    script.answer(MsgResult::No);
    form->SelectItemFont(body);
    EXPECT_EQ(ReportStyleSettings.BodyFont, QStringLiteral("Liberation Serif"));
    // The size is kept as a whole number, so 10.5 arrives as 10. The font is in the style settings
    // before any save is made.
    EXPECT_EQ(ReportStyleSettings.BodyFontSize, 10);
    EXPECT_TRUE(ReportStyleSettings.BodyFontBold);
    EXPECT_FALSE(form->optionsChanged());

    // The colour picker colours the bar chosen, not its text.
    form->SelectItemColor(child<QLabel>(form, QStringLiteral("lblMainHeader")));
    frmColorSelect* palette = Forms::find<frmColorSelect>();
    ASSERT_NE(palette, nullptr);
    palette->lblColor_Click(3);
    // The colour is read from the palette, so the check holds whatever colour swatch 3 has.
    const qint32 picked = palette->communicatorColor();
    EXPECT_TRUE(form->optionsChanged());
    form->SaveReportOptions();
    // Checked after the save. The picked colour must land in the bar's background and leave its
    // text colour at 0.
    EXPECT_EQ(ReportStyleSettings.MainHeaderBackColor, picked);
    EXPECT_EQ(ReportStyleSettings.MainHeaderTextColor, 0);
    EXPECT_EQ(setting("BodyFont"), QStringLiteral("Liberation Serif"));

    form->btnShowDefaultFonts_Click();
    EXPECT_EQ(ReportStyleSettings.SecondaryHeaderBackColor, 15780518);
    EXPECT_EQ(ReportStyleSettings.SecondaryHeaderFontSize, 12);
    EXPECT_EQ(ReportStyleSettings.BodyFont, QStringLiteral("Arial"));
    // The defaults are in the style settings at once, but the stored settings are checked after a
    // save. The key lblSecondaryHeader holds the bar's background colour as a decimal number.
    form->SaveReportOptions();
    EXPECT_EQ(setting("lblSecondaryHeader"), QStringLiteral("15780518"));
    EXPECT_EQ(setting("lblBody"), QStringLiteral("-2147483643"));
}

TEST_F(ReportOptionsDialogTest, WordButtonSavesTheOptionsFirst)
{
    frmReportOptions* form = open();
    // With automatic refresh off, no refresh can save the click on chkHeight, so the "0" seen
    // after the Word button must come from the button itself.
    box(form, "chkAutoRefresh")->click();
    box(form, "chkHeight")->click();
    EXPECT_EQ(setting("chkHeight"), QStringLiteral("1"));
    form->imgCreateWord97SalesReport_Click();
    EXPECT_EQ(setting("chkHeight"), QStringLiteral("0"));
    // The export asked where to save the document (and was cancelled).
    ASSERT_FALSE(script.shown().empty());
    EXPECT_EQ(script.shown().back().kind, ShownMessage::SaveFile);
}

TEST_F(ReportOptionsDialogTest, PicturesOfTheTabs)
{
    // The accessory opens the accessory footnotes tab, so the picture taken of it shows the tab in
    // use.
    Materials[0].Accessory = 1;
    addFootnote(FootnoteListKind::Selected, QStringLiteral("Warranty"),
                QStringLiteral("All equipment carries the maker's warranty."));
    CLGModelData[0].ModelNum = QStringLiteral("HP-36");
    CLGModelData[0].Manuf = QStringLiteral("Coolco");
    ModelInfo[0].CLGSalePrice = 5400.0F;
    frmReportOptions* form = open();
    // The sales proposal follows the title page.
    EXPECT_GE(form->preview()->pageCount(), 2);
    form->preview()->ToolClick(QStringLiteral("ToolNextPage"));
    EXPECT_EQ(form->preview()->page(), 2);
    // Makes the window a little larger than the whole view, so that the pictures below are not cut
    // off.
    form->resize(child<QWidget>(form, QStringLiteral("View"))->size() + QSize(20, 20));
    // Every option's caption is shown whole in its column.
    for (const OptionFrame& frame : OptionFrames()) {
        for (const OptionBox& option : frame.boxes) {
            const QCheckBox* check = box(form, option.name);
            // The size hint is the width the box needs for its full caption; more than the actual
            // width would mean the caption is cut.
            EXPECT_LE(check->sizeHint().width(), check->width()) << option.name;
        }
    }
    auto* tabs = child<QTabWidget>(form, QStringLiteral("TabReports"));
    QDir().mkpath(TestPngDirectory());
    // Indexed by tab number, so the names must follow the order of the tabs, and a new tab needs a
    // new name here.
    const char* names[] = {"formats", "sales-footnotes", "accessory-footnotes", "other"};
    for (int i = 0; i < tabs->count(); ++i) {
        tabs->setCurrentIndex(i);
        if (i == 1)
            child<QListWidget>(form, QStringLiteral("lstSelectedFootnotes"))->setCurrentRow(0);
        const QImage picture = form->grab().toImage();
        EXPECT_FALSE(picture.isNull());
        picture.save(TestPngDirectory() +
                     QStringLiteral("/report-options-%1.png").arg(QLatin1String(names[i])));
    }
}

TEST_F(ReportOptionsDialogTest, PreviewFollowsTheOptionsAndKeepsItsPage)
{
    addFootnote(FootnoteListKind::Selected, QStringLiteral("Terms"),
                QStringLiteral("Total <$$$$>.<PAGE>Second page of terms."));
    ModelInfo[0].CLGSalePrice = 100.0F;
    CLGModelData[0].ModelNum = QStringLiteral("AC-1");
    frmReportOptions* form = open();
    ReportOptionsPreview* preview = form->preview();
    const int pages = preview->pageCount();
    ASSERT_GE(pages, 3);
    ASSERT_TRUE(preview->showPage(3));
    EXPECT_EQ(preview->pageBox()->currentText(), QStringLiteral("3"));

    // Leaving out the title page shortens the document; the page shown
    // stays while the document has it.
    form->RefreshPreview();
    EXPECT_EQ(preview->page(), 3);
    box(form, "chkPrintTitleReport")->click();
    form->RefreshPreview();
    // The title page takes exactly one page, and the box of page numbers must shrink together with
    // the document.
    EXPECT_EQ(preview->pageCount(), pages - 1);
    EXPECT_EQ(preview->pageBox()->count(), pages - 1);

    // Zoom by clicks on the page.
    const int zoom = preview->zoom();
    // Button 1 raises the zoom by 10 and button 2 lowers it by 10, so the pair ends at the
    // starting value.
    preview->PageClick(1);
    EXPECT_EQ(preview->zoom(), zoom + 10);
    preview->PageClick(2);
    EXPECT_EQ(preview->zoom(), zoom);

    // Page keys anywhere in the window turn the preview's pages.
    preview->showPage(1);
    child<QWidget>(form, QStringLiteral("txtLineSpacing"))->setFocus();
    QTest::keyClick(child<QWidget>(form, QStringLiteral("txtLineSpacing")), Qt::Key_PageDown);
    EXPECT_EQ(preview->page(), 2);
    QTest::keyClick(child<QWidget>(form, QStringLiteral("txtLineSpacing")), Qt::Key_PageUp);
    // The first key goes from page 2 back to page 1, and the second finds no page before it and
    // must stay there.
    QTest::keyClick(child<QWidget>(form, QStringLiteral("txtLineSpacing")), Qt::Key_PageUp);
    EXPECT_EQ(preview->page(), 1);
    EXPECT_TRUE(script.shown().empty());
}

TEST_F(ReportOptionsDialogTest, AProjectWithoutAccessoriesKeepsTheStoredAccessoriesChoice)
{
    // The box is disabled and clear; whatever Mark or Clear do to it, closing
    // the dialog writes the choice stored for projects with accessories back
    // unchanged.
    struct Case
    {
        // The value written before the dialog opens, and expected unchanged after it closes.
        const char* stored;
        const char* link; // "lblMark", "lblClear" or none
    };
    // Both stored values run with no click, Clear and Mark. The telling cases are "1" with Clear
    // and "0" with Mark, where the box's tick is the opposite of the stored value.
    const Case cases[] = {{"1", nullptr}, {"1", "lblClear"}, {"1", "lblMark"},
                          {"0", nullptr}, {"0", "lblMark"},  {"0", "lblClear"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.stored) + " " + (c.link ? c.link : "no link"));
        // Written before open(), because the stored choice is read at the opening.
        ASSERT_TRUE(gvIniFileHandler().MyWriteAppProfileString(
            QStringLiteral("ReportOptions"), QStringLiteral("chkPrintOptionalAccessoriesRpt"),
            QLatin1String(c.stored)));
        frmReportOptions* form = open();
        QCheckBox* accessories = box(form, "chkPrintOptionalAccessoriesRpt");
        EXPECT_FALSE(accessories->isEnabled());
        // The box is clear even when "1" is stored, so storing the box as it stands would lose the
        // choice.
        EXPECT_FALSE(accessories->isChecked());
        if (c.link)
            QTest::mouseClick(link(form, 0, c.link), Qt::LeftButton);
        close(form);
        EXPECT_EQ(setting("chkPrintOptionalAccessoriesRpt"), QLatin1String(c.stored));
    }
}
