/*
 * Tests the help dialog that explains a field and can ask for its new value, first as a bare model
 * and then as a window. ShowHelpInfo takes the target control and a request; the model lays out
 * the parts the request needs, preselects an option from the current value and decides which
 * property of the target the answer goes to. OK writes that answer, while Cancel, Esc and the
 * close box leave the target alone. A second request closes the first dialog, so the tests find
 * the open one by type, and gvHelpInfoLoaded tells whether there is one.
 */
#include "QStringPrinter.h"
#include "TestEnvironment.h"

#include "ui/FormBase.h"
#include "dialogs/HelpInfoModel.h"
#include "dialogs/frmHelpInfo.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// A calling window with one field of each kind a help button serves.
class HostForm : public FormBase
{
public:
    HostForm()
    {
        auto* layout = new QVBoxLayout(this);
        text = new QLineEdit(this);
        text->setObjectName(QStringLiteral("txtHost"));
        option = new QRadioButton(QStringLiteral("Yes"), this);
        check = new QCheckBox(QStringLiteral("Check"), this);
        notes = new QPlainTextEdit(this);
        layout->addWidget(text);
        layout->addWidget(option);
        layout->addWidget(check);
        layout->addWidget(notes);
    }
    // Children of the form: Qt deletes them with it, so they must not be used once the form has
    // been deleted.
    QLineEdit* text;
    QRadioButton* option;
    QCheckBox* check;
    QPlainTextEdit* notes;
};

class HelpInfoTest : public TallixTest
{
protected:
    void SetUp() override
    {
        host = new HostForm;
        host->show();
        QApplication::setActiveWindow(host);
    }
    void TearDown() override
    {
        // The dialog goes first because it still refers to a target inside the host. The host
        // pointer turns null by itself when a test has already had the window deleted, and pending
        // deletions run last so that nothing reaches the next test.
        CloseHelpInfoWindow();
        if (host)
            host->Unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Looked up anew on each call, since a new request replaces the dialog; the result is null
    // when none is open.
    static frmHelpInfo* dialog() { return Forms::find<frmHelpInfo>(); }
    template <class T> static T* control(const char* name)
    {
        return dialog()->findChild<T*>(QString::fromLatin1(name));
    }

    QPointer<HostForm> host;
};

struct LayoutCase
{
    const char* name;
    bool prompt;   // the caller set a prompt
    bool valueBox; // the value box stays visible
    int options;   // visible options
    bool check;
    bool notes;
    int valueTop; // -1: hidden
    int buttonsTop;
    int height;
};

HelpInfoModel modelFor(const LayoutCase& c)
{
    HelpInfoModel m;
    if (c.prompt) {
        m.setPrompt(QStringLiteral("Please Enter your Labor Rate:"));
    } else {
        m.promptVisible = false;
    }
    m.valueVisible = c.valueBox;
    for (int i = 0; i < c.options; ++i) {
        m.options[i].visible = true;
        m.options[i].caption = QStringLiteral("Choice %1").arg(i + 1);
    }
    m.checkVisible = c.check;
    m.notesVisible = c.notes;
    // Comes last, because it works out the positions from the flags and the prompt set above.
    m.arrange();
    return m;
}

} // namespace

TEST(HelpInfoModelTest, LayoutOfEachRequest)
{
    // Each option beyond the second lowers the buttons by 240: 2540, 2780, 3020, 3260. With a
    // value box, the box takes the place the buttons would have and they move 500 further down, as
    // in 2540 and 3040. The outer height is the button top plus 900, as in 2680 and 3580. Five
    // options with a value box break the pattern: the box stays at its design place, 3120, with
    // the buttons at 3600 and the design height.
    const LayoutCase cases[] = {
        {"value", true, true, 0, false, false, 2180, 2680, 3580},
        {"help only", false, false, 0, false, false, -1, 1695, 2595},
        {"check", false, false, 0, true, false, -1, 2420, 3320},
        {"choice of 2", false, false, 2, false, false, -1, 2540, 3440},
        {"choice of 3", false, false, 3, false, false, -1, 2780, 3680},
        {"choice of 4", false, false, 4, false, false, -1, 3020, 3920},
        {"choice of 5", false, false, 5, false, false, -1, 3260, 4160},
        {"choice of 2 with value", false, true, 2, false, false, 2540, 3040, 3940},
        {"choice of 3 with value", false, true, 3, false, false, 2780, 3280, 4180},
        {"choice of 4 with value", false, true, 4, false, false, 3020, 3520, 4420},
        {"choice of 5 with value", false, true, 5, false, false, 3120, 3600,
         HelpInfoModel::DesignOuterHeight},
        {"notes", false, false, 0, false, true, -1, 3255, 4155},
    };
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.name);
        const HelpInfoModel m = modelFor(c);
        if (c.valueTop >= 0) {
            EXPECT_TRUE(m.valueVisible);
            EXPECT_EQ(c.valueTop, m.valueTop);
        }
        EXPECT_EQ(c.buttonsTop, m.okTop);
        EXPECT_EQ(c.buttonsTop, m.cancelTop);
        EXPECT_EQ(c.height, m.outerHeight);
    }
}

TEST(HelpInfoModelTest, PromptChangeMovesOnlyWhenTheTextChanges)
{
    HelpInfoModel m;
    // Setting the text that is already there is no change, so the value box keeps its design
    // place, 3120.
    m.setPrompt(QStringLiteral("Please Enter Amount:")); // the design text
    EXPECT_EQ(3120, m.valueTop);
    // While the prompt is hidden, even a different text moves nothing.
    m.promptVisible = false;
    m.setPrompt(QStringLiteral("Search for:"));
    EXPECT_EQ(3120, m.valueTop);
    m.promptVisible = true;
    // Dropping the colon is already a change of a visible prompt, so the box moves up to 2180 and
    // the buttons follow 500 below, at 2680.
    m.setPrompt(QStringLiteral("Search for"));
    EXPECT_EQ(2180, m.valueTop);
    EXPECT_EQ(2680, m.okTop);
}

TEST(HelpInfoModelTest, PreselectionTrimsAndTakesTheLastEqualOption)
{
    HelpInfoModel m;
    m.promptVisible = false;
    m.options[0] = {true, false, QStringLiteral("1 Year"), 1800};
    m.options[1] = {true, false, QStringLiteral("5 Years"), 2040};
    // arrange trims the value to 5 Years, finds option 1 by it and puts that caption into the
    // value.
    m.value = QStringLiteral("  5 Years ");
    m.arrange();
    EXPECT_EQ(1, m.selectedOption());
    EXPECT_EQ(QStringLiteral("5 Years"), m.value);

    // A padded caption matches too, and the value box takes it untrimmed.
    m.options[2] = {true, false, QStringLiteral(" 5 Years  "), 2280};
    // Options 1 and 2 are now equal once trimmed. The later one wins, so the index is 2 and the
    // value becomes its caption with the spaces kept.
    m.arrange();
    EXPECT_EQ(2, m.selectedOption());
    EXPECT_EQ(QStringLiteral(" 5 Years  "), m.value);

    // Matching is case-sensitive; no match selects nothing.
    HelpInfoModel other;
    other.options[0] = {true, false, QStringLiteral("Yes"), 1800};
    other.options[1] = {true, false, QStringLiteral("No"), 2040};
    other.value = QStringLiteral("yes");
    other.arrange();
    EXPECT_EQ(-1, other.selectedOption());
    // With no option chosen, the typed value itself is the answer.
    EXPECT_EQ(QStringLiteral("yes"), other.answer(HelpTargetKind::TextBox).text);
}

TEST(HelpInfoModelTest, AnswerByTargetKind)
{
    HelpInfoModel yesNo;
    yesNo.valueVisible = false;
    yesNo.options[0].visible = yesNo.options[1].visible = true;
    // Two options without a value box answer as yes and no by position, whatever their captions:
    // index 1 gives False and index 0 True, written to the Tag property.
    yesNo.selectOption(1);
    EXPECT_EQ(HelpAnswer::Property::Tag, yesNo.answer(HelpTargetKind::OptionButton).property);
    EXPECT_EQ(QStringLiteral("False"), yesNo.answer(HelpTargetKind::OptionButton).text);
    yesNo.selectOption(0);
    EXPECT_EQ(QStringLiteral("True"), yesNo.answer(HelpTargetKind::Other).text);

    HelpInfoModel check;
    check.valueVisible = false;
    check.checkVisible = true;
    check.checkValue = 1;
    EXPECT_EQ(HelpAnswer::Property::Value, check.answer(HelpTargetKind::CheckBox).property);
    EXPECT_EQ(1, check.answer(HelpTargetKind::CheckBox).value);
    // A check box answer for a text box writes nothing.
    EXPECT_EQ(HelpAnswer::Property::None, check.answer(HelpTargetKind::TextBox).property);

    HelpInfoModel three;
    three.valueVisible = false;
    for (int i = 0; i < 3; ++i)
        three.options[i].visible = true;
    // More than two options and none chosen: there is nothing to write, so the target keeps its
    // text.
    EXPECT_EQ(HelpAnswer::Property::None, three.answer(HelpTargetKind::TextBox).property);
    three.selectOption(2);
    // Indexes count from 0 and these default names from 1, so index 2 answers Option3.
    EXPECT_EQ(QStringLiteral("Option3"), three.answer(HelpTargetKind::TextBox).text);
}

TEST_F(HelpInfoTest, ValueRequestWritesTheTypedTextOnOk)
{
    host->text->setText(QStringLiteral("$25.00"));
    // Returns at once with the dialog open, as the request is not modal; the test can then act on
    // it like a user.
    ShowHelpInfo(host->text, {HelpRequestKind::Value, QStringLiteral("Labor Rate Help"),
                              QStringLiteral("The rate per hour."),
                              QStringLiteral("Please Enter your Labor Rate:")});
    ASSERT_TRUE(gvHelpInfoLoaded);
    EXPECT_EQ(QStringLiteral("Labor Rate Help"), dialog()->windowTitle());
    auto* box = control<QLineEdit>("txtAmountCaption");
    EXPECT_EQ(QStringLiteral("$25.00"), box->text());
    EXPECT_EQ(2180, dialog()->model().valueTop);
    EXPECT_EQ(box, dialog()->focusWidget());
    // The whole text is selected, so the first typed character replaces it and the result is 31.5,
    // not 31.5 added to $25.00.
    EXPECT_EQ(box->text(), box->selectedText());

    QTest::keyClicks(box, QStringLiteral("31.5"));
    QTest::keyClick(box, Qt::Key_Return); // OK is the default button
    EXPECT_FALSE(gvHelpInfoLoaded);
    EXPECT_EQ(QStringLiteral("31.5"), host->text->text());
}

TEST_F(HelpInfoTest, OkHandsTheFocusToTheTargetSoItsLostFocusStoresTheAnswer)
{
    ShowHelpInfo(host->text, {HelpRequestKind::Value, QStringLiteral("Help"), QString(),
                              QStringLiteral("Search for:")});
    control<QLineEdit>("txtAmountCaption")->setText(QStringLiteral("abc"));
    QTest::mouseClick(control<QPushButton>("btnOk"), Qt::LeftButton);
    EXPECT_EQ(QStringLiteral("abc"), host->text->text());
    // focusWidget gives the host's own focus child even when another window is active, so the
    // check does not depend on window activation.
    EXPECT_EQ(host->text, host->focusWidget());

    // A hidden target takes the answer but not the focus.
    host->check->setFocus();
    host->text->hide();
    ShowHelpInfo(host->text, {HelpRequestKind::Value, QStringLiteral("Help"), QString(),
                              QStringLiteral("Search for:")});
    control<QLineEdit>("txtAmountCaption")->setText(QStringLiteral("xyz"));
    dialog()->btnOk_Click();
    EXPECT_EQ(QStringLiteral("xyz"), host->text->text());
    EXPECT_NE(host->text, host->focusWidget());
}

TEST_F(HelpInfoTest, CancelEscapeAndCloseBoxWriteNothing)
{
    host->text->setText(QStringLiteral("keep"));
    const auto request = HelpRequest{HelpRequestKind::Value, QStringLiteral("Help"), QString(),
                                     QStringLiteral("Value:")};

    ShowHelpInfo(host->text, request);
    // The box is changed before each way of closing, so a write that should not happen would show
    // in the final check of the host's text.
    control<QLineEdit>("txtAmountCaption")->setText(QStringLiteral("changed"));
    QTest::mouseClick(control<QPushButton>("btnCancel"), Qt::LeftButton);
    EXPECT_FALSE(gvHelpInfoLoaded);

    ShowHelpInfo(host->text, request);
    control<QLineEdit>("txtAmountCaption")->setText(QStringLiteral("changed"));
    QTest::keyClick(control<QLineEdit>("txtAmountCaption"), Qt::Key_Escape);
    EXPECT_FALSE(gvHelpInfoLoaded);

    ShowHelpInfo(host->text, request);
    control<QLineEdit>("txtAmountCaption")->setText(QStringLiteral("changed"));
    dialog()->close();
    EXPECT_FALSE(gvHelpInfoLoaded);

    EXPECT_EQ(QStringLiteral("keep"), host->text->text());
}

TEST_F(HelpInfoTest, PaddedTargetPreselectsItsOptionAndTypingClearsTheSelection)
{
    host->text->setText(QStringLiteral("  5 Years "));
    ShowHelpInfo(host->text, {HelpRequestKind::ChoiceWithValue,
                              QStringLiteral("Warranty Help"),
                              QStringLiteral("Parts warranty."),
                              QString(),
                              std::nullopt,
                              {QStringLiteral("1 Year"), QStringLiteral("5 Years")}});
    auto* box = control<QLineEdit>("txtAmountCaption");
    auto* option2 = control<QRadioButton>("optOption2");
    EXPECT_TRUE(option2->isChecked());
    EXPECT_EQ(QStringLiteral("5 Years"), box->text());
    // The place given for two options with a value box in the layout table: the window uses the
    // same model.
    EXPECT_EQ(2540, dialog()->model().valueTop);

    box->setFocus();
    // End changes no text, yet the key press alone drops the chosen option.
    QTest::keyClick(box, Qt::Key_End);
    EXPECT_FALSE(option2->isChecked());
    QTest::keyClicks(box, QStringLiteral(" parts"));
    EXPECT_EQ(-1, dialog()->model().selectedOption());

    // Choosing an option puts its caption into the value box.
    control<QRadioButton>("optOption1")->click();
    EXPECT_EQ(QStringLiteral("1 Year"), box->text());
    // The caret stands after the caption, so the letter is appended, and OK writes the box text 1
    // Years, not the option's caption.
    QTest::keyClicks(box, QStringLiteral("s"));
    dialog()->btnOk_Click();
    EXPECT_EQ(QStringLiteral("1 Years"), host->text->text());
}

TEST_F(HelpInfoTest, EmptyTargetStartsFromTheFirstOption)
{
    ShowHelpInfo(host->text,
                 {HelpRequestKind::ChoiceWithValue,
                  QStringLiteral("Help"),
                  QString(),
                  QString(),
                  std::nullopt,
                  {QStringLiteral("Gas"), QStringLiteral("Oil"), QStringLiteral("Electric")}});
    // An empty target matches no caption, so the first option is chosen and its caption fills the
    // box; OK without any input then writes Gas.
    EXPECT_TRUE(control<QRadioButton>("optOption1")->isChecked());
    EXPECT_EQ(QStringLiteral("Gas"), control<QLineEdit>("txtAmountCaption")->text());
    dialog()->btnOk_Click();
    EXPECT_EQ(QStringLiteral("Gas"), host->text->text());
}

TEST_F(HelpInfoTest, YesNoCheckAndNotesWriteTagValueAndText)
{
    // An unchecked button reads as no, so the dialog opens with the second option chosen.
    host->option->setChecked(false);
    ShowHelpInfo(host->option,
                 {HelpRequestKind::YesNo,
                  QStringLiteral("Tax Help"),
                  QString(),
                  QString(),
                  std::nullopt,
                  {QStringLiteral("Yes, tax labor."), QStringLiteral("No, do not tax labor.")}});
    EXPECT_TRUE(control<QRadioButton>("optOption2")->isChecked());
    EXPECT_EQ(2540, dialog()->model().okTop);
    dialog()->btnOk_Click();
    EXPECT_EQ(QStringLiteral("False"), host->option->property("Tag").toString());

    // Asked again because Tag now holds False, so only a fresh write can turn it into True.
    ShowHelpInfo(host->option,
                 {HelpRequestKind::YesNo,
                  QStringLiteral("Tax Help"),
                  QString(),
                  QString(),
                  std::nullopt,
                  {QStringLiteral("Yes, tax labor."), QStringLiteral("No, do not tax labor.")}});
    control<QRadioButton>("optOption1")->click();
    dialog()->btnOk_Click();
    EXPECT_EQ(QStringLiteral("True"), host->option->property("Tag").toString());

    HelpRequest check{HelpRequestKind::Check, QStringLiteral("Import Help")};
    check.checkCaption = QStringLiteral(" Import General Project Data");
    ShowHelpInfo(host->check, check);
    // The box starts from the target's state, unchecked here, so ticking it gives an answer that
    // differs from the start.
    EXPECT_EQ(Qt::Unchecked, control<QCheckBox>("chkCheck")->checkState());
    control<QCheckBox>("chkCheck")->setChecked(true);
    dialog()->btnOk_Click();
    EXPECT_TRUE(host->check->isChecked());

    host->notes->setPlainText(QStringLiteral("first"));
    ShowHelpInfo(host->notes, {HelpRequestKind::Notes, QStringLiteral("Notes Help")});
    auto* notes = control<QPlainTextEdit>("txtNotes");
    EXPECT_EQ(QStringLiteral("first"), notes->toPlainText());
    notes->setFocus();
    QTest::keyClick(notes, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClick(notes, Qt::Key_Return, Qt::ControlModifier); // a line break
    QTest::keyClicks(notes, QStringLiteral("second"));
    ASSERT_TRUE(gvHelpInfoLoaded);
    QTest::keyClick(notes, Qt::Key_Return); // Enter answers
    EXPECT_FALSE(gvHelpInfoLoaded);
    EXPECT_EQ(QStringLiteral("first\nsecond"), host->notes->toPlainText());
}

TEST_F(HelpInfoTest, ActivationCentresTheDialogAgain)
{
    ShowHelpInfo(host->text, {HelpRequestKind::Value, QStringLiteral("Help"), QString(),
                              QStringLiteral("Amount:")});
    const QPoint centred = dialog()->pos();
    dialog()->move(3, 4);
    // The activation is sent by hand, because the test cannot count on the window system to
    // deliver one.
    QEvent activate(QEvent::WindowActivate);
    QCoreApplication::sendEvent(dialog(), &activate);
    EXPECT_EQ(centred, dialog()->pos());
    // Guards the test itself: had the centre been 3, 4, the move would have changed nothing and
    // the check above would pass for no reason.
    EXPECT_NE(QPoint(3, 4), centred);
}

TEST_F(HelpInfoTest, HelpOnlyRequestWritesNothing)
{
    host->text->setText(QStringLiteral("as is"));
    ShowHelpInfo(host->text, {HelpRequestKind::HelpOnly, QStringLiteral("Help"),
                              QStringLiteral("Explains the field.")});
    EXPECT_FALSE(control<QLineEdit>("txtAmountCaption")->isVisibleTo(dialog()));
    EXPECT_EQ(1695, dialog()->model().okTop);
    EXPECT_EQ(2595, dialog()->model().outerHeight);
    dialog()->btnOk_Click();
    EXPECT_EQ(QStringLiteral("as is"), host->text->text());
}

TEST_F(HelpInfoTest, ANewRequestClosesTheOpenDialogFirst)
{
    ShowHelpInfo(host->text, {HelpRequestKind::Notes, QStringLiteral("First")});
    // A guarded pointer, which turns null on deletion and so proves that the first dialog is gone,
    // not just hidden.
    QPointer<frmHelpInfo> first = dialog();
    ShowHelpInfo(host->text, {HelpRequestKind::Value, QStringLiteral("Second"), QString(),
                              QStringLiteral("Amount:")});
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(first.isNull());
    ASSERT_TRUE(dialog());
    EXPECT_EQ(QStringLiteral("Second"), dialog()->windowTitle());
    // The new dialog starts from the design state: no notes box left over.
    EXPECT_FALSE(dialog()->model().notesVisible);
    // Closing the first dialog clears the flag, so it must be set again for the second.
    EXPECT_TRUE(gvHelpInfoLoaded);
}

TEST_F(HelpInfoTest, ClosingTheTargetsWindowClosesTheDialogWithoutWriting)
{
    // Both guarded pointers must end up null: the host deletes its field, and the dialog's global
    // target must not outlive it.
    QPointer<QLineEdit> target = host->text;
    ShowHelpInfo(host->text, {HelpRequestKind::Value, QStringLiteral("Help"), QString(),
                              QStringLiteral("Amount:")});
    control<QLineEdit>("txtAmountCaption")->setText(QStringLiteral("never written"));
    host->Unload();
    EXPECT_FALSE(gvHelpInfoLoaded);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(target.isNull());
    EXPECT_TRUE(HelpTargetControl.isNull());
}

TEST_F(HelpInfoTest, RendersEachRequestKind)
{
    struct Shot
    {
        const char* file;
        HelpRequest request;
        QWidget* target;
    };
    // The current contents matter for the pictures: 5 Years preselects the second option in the
    // choice shot and the notes fill their box.
    host->text->setText(QStringLiteral("5 Years"));
    host->notes->setPlainText(QStringLiteral("Installer to remove the old unit.\nHaul away."));
    HelpRequest check{HelpRequestKind::Check, QStringLiteral("Accessory Help"),
                      QStringLiteral("Tick to print the material as an optional accessory.")};
    check.checkCaption = QStringLiteral("Select Material as an Accessory");
    const Shot shots[] = {
        {"frmHelpInfo-value.png",
         {HelpRequestKind::Value, QStringLiteral("Labor Rate Help"),
          QStringLiteral("Enter the labor rate charged per hour for this project."),
          QStringLiteral("Please Enter your Labor Rate:"), QStringLiteral("$45.00")},
         host->text},
        {"frmHelpInfo-helponly.png",
         {HelpRequestKind::HelpOnly, QStringLiteral("Capacity Help"),
          QStringLiteral("The capacity comes from the model database and cannot be edited.")},
         host->text},
        {"frmHelpInfo-check.png", check, host->check},
        {"frmHelpInfo-yesno.png",
         {HelpRequestKind::YesNo,
          QStringLiteral("Tax Labor Help"),
          QStringLiteral("Choose whether labor is taxed."),
          QString(),
          std::nullopt,
          {QStringLiteral("Yes, tax labor."), QStringLiteral("No, do not tax labor.")}},
         host->option},
        {"frmHelpInfo-choice.png",
         {HelpRequestKind::ChoiceWithValue,
          QStringLiteral("Warranty Help"),
          QStringLiteral("Pick a warranty or type your own."),
          QString(),
          std::nullopt,
          {QStringLiteral("1 Year"), QStringLiteral("5 Years"), QStringLiteral("10 Years")}},
         host->text},
        {"frmHelpInfo-notes.png",
         {HelpRequestKind::Notes, QStringLiteral("Notes Help"),
          QStringLiteral("Notes printed on the installer's report.")},
         host->notes},
    };
    for (const Shot& shot : shots) {
        ShowHelpInfo(shot.target, shot.request);
        ASSERT_TRUE(dialog());
        // grab draws the dialog into a picture without the screen; only the saving is checked, the
        // look is for the eye.
        EXPECT_TRUE(dialog()->grab().save(TestPngDirectory() + QString::fromLatin1(shot.file)));
        CloseHelpInfoWindow();
    }
}

TEST_F(HelpInfoTest, ModalRequestReturnsWithTheAnswerWritten)
{
    host->text->setText(QStringLiteral("10"));
    HelpRequest request{HelpRequestKind::Value, QStringLiteral("Minimum Capacity"), QString(),
                        QStringLiteral("Search for:"), QStringLiteral("24000")};
    request.modal = true;
    // Queued before the call, because a modal ShowHelpInfo does not return until the dialog
    // closes. The timer fires inside the dialog's own event loop, where the dialog is already
    // visible.
    QTimer::singleShot(0, [] {
        frmHelpInfo* open = Forms::find<frmHelpInfo>();
        ASSERT_TRUE(open && open->isVisible());
        open->findChild<QLineEdit*>(QStringLiteral("txtAmountCaption"))
            ->setText(QStringLiteral("36000"));
        open->btnOk_Click();
    });
    ShowHelpInfo(host->text, request);
    // By now the answer is written, so a caller may read the target in the next statement.
    EXPECT_FALSE(gvHelpInfoLoaded);
    EXPECT_EQ(QStringLiteral("36000"), host->text->text());
}
