/*
 * Checks the general project data twice over: first the plain functions that turn a project
 * document into display texts and take single fields back, then the window that edits the same
 * records. The window tests work on the global gvProject and a working file, both made anew by the
 * fixture before each test. Keys, clicks and drops go to widgets found by object name, and the
 * results are read from the widgets, from the records and, in one test, from the saved file. A
 * record value that the window should show is set before open().
 */
#include "QStringPrinter.h"
#include "TestEnvironment.h"

#include "settings/Globals.h"
#include "ui/HelpContext.h"
#include "settings/INIFileHandler.h"
#include "platform/MessageService.h"
#include "dialogs/frmHelpInfo.h"
#include "project/ProjectSchema.h"
#include "project/ProjectStore.h"
#include "project/WorkingCopy.h"
#include "projectdata/GPDData.h"
#include "projectdata/frmGPD.h"
#include "ui/TextEntry.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDropEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include <ostream>

namespace {

// Composed on each call, so it follows gvCommonDirectory as it stands at that moment.
QString frostel()
{
    return gvCommonDirectory + QStringLiteral("Frostel.mdb");
}

class GPDWindowTest : public TallixTest
{
protected:
    void SetUp() override
    {
        // Settings calls go to this file from here on, including the GPDForm section that one test
        // reads back.
        gvIniFileHandler().setAppProfileFileName(gvIniFileName);
        // The global outlives a single test, so a fresh document replaces whatever the last one
        // left there.
        gvProject = ProjectDocument();
        InitializeProjectDocument(gvProject);
        gvWorkingFileName = gvProjectsDirectory + QStringLiteral("Untitled.tmp");
        // A fatal failure in SetUp makes the framework skip the test body, but TearDown still
        // runs.
        ASSERT_EQ(CreateProjectResult::Created, CreateProjectFile(gvWorkingFileName));
    }
    void TearDown() override
    {
        // The help window can write its answer into a field of frmGPD, so it goes first.
        CloseHelpInfoWindow();
        // The result is null when no window is loaded, for instance after a test that closed it.
        if (frmGPD* window = Forms::find<frmGPD>())
            window->Unload();
        // An object given to deleteLater() is destroyed only when its DeferredDelete event is
        // delivered. No event loop runs between tests, so the events are sent here to keep old
        // widgets out of the next test.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Cleared last, so the name is still set while the windows close.
        gvWorkingFileName.clear();
    }
    // Activates the window as well as showing it, because setFocus() takes effect at once only in
    // the active window, and many tests rely on fields being taken as the focus leaves them.
    frmGPD* open()
    {
        frmGPD* window = Forms::get<frmGPD>();
        window->show();
        QApplication::setActiveWindow(window);
        return window;
    }
    // Needs a loaded window, so open() comes first. A wrong name or widget type gives null.
    template <class T> T* control(const char* name)
    {
        return Forms::find<frmGPD>()->findChild<T*>(QString::fromLatin1(name));
    }
    // As a member it exists before SetUp runs and until TearDown is over.
    MessageScript script;
};

} // namespace

TEST(GPDDataTest, TheLoadFillsInOnlyAnEmptyDateAndDatabase)
{
    TempDataRoot root;
    ProjectDocument project;
    InitializeProjectDocument(project);
    GPDProjectRec& p = project.GPDProjectFormat;
    p.Title = QStringLiteral("  Smith residence");
    p.Date = QString();
    p.DefaultDB = QString();
    // 45.125 has an exact binary form, so the record can be compared for equality later. It lies
    // halfway between 45.12 and 45.13, and the text shows it rounded up to $45.13.
    p.LaborRate = 45.125;
    p.ImportGPD = 2;
    p.ImportGPD_FName = QStringLiteral("old.tlw");
    p.SingleProposalType = true;
    p.ProjectPrintComment = 5;
    project.GPDClientFormat.ClientPrintComment = 2;
    project.GPDCompanyFormat.CompanyPrintComment = 1;
    project.GPDClientFormat.Comment = QStringLiteral("Gate code 42\n");
    // One system names its own database beforehand, to show that the load leaves it alone.
    project.CLGModelData[1].DB = QStringLiteral("/data/Own.mdb");
    // Copied before the load. The changes the load may make are then repeated on this copy by
    // hand, and any other difference fails the comparison.
    ProjectDocument expected = project;

    // The date is passed in, so the expected text does not depend on the day the test runs. The
    // day is written with two digits: 5 becomes 05.
    const GPDFields fields = SetGeneralProjectData(project, QDate(2026, 3, 5));
    EXPECT_EQ(QStringLiteral("Smith residence"), fields.ProjectTitle);
    EXPECT_EQ(QStringLiteral("March 05, 2026"), fields.ProjectDate);
    EXPECT_EQ(QStringLiteral("$45.13"), fields.LaborRate);
    EXPECT_EQ(frostel(), fields.DefDB);
    // Of the stored values only the 1 shows as ticked: 5 and 2 both show as 0, and so does the 2
    // in ImportGPD.
    EXPECT_EQ(0, fields.ProjectPrintComment);
    EXPECT_EQ(0, fields.ClientPrintComment);
    EXPECT_EQ(1, fields.CompanyPrintComment);
    EXPECT_EQ(0, fields.ImportData);

    // The records hold the date and databases filled in, and nothing else
    // changed: no text trimmed, no figure rounded, no hidden field reset, no
    // flag another tool wrote (its readers hold those as the boxes show
    // them).
    expected.GPDProjectFormat.Date = QStringLiteral("March 05, 2026");
    expected.GPDProjectFormat.DefaultDB = frostel();
    for (int i = 0; i < NumberOfSystems; ++i) {
        expected.HTGModelData[i].DB = frostel();
        expected.WHModelData[i].DB = frostel();
        // System 1 had its path before the load and keeps it.
        if (i != 1)
            expected.CLGModelData[i].DB = frostel();
    }
    EXPECT_TRUE(project == expected);
    EXPECT_EQ(45.125, p.LaborRate);
    EXPECT_EQ(2, p.ImportGPD);
    // Only the right end is trimmed here, so the two leading blanks still count. The display text
    // above has lost them.
    EXPECT_EQ(QStringLiteral("  Smith residence"), p.Title.rtrimmed());

    // A field taken stores that field alone.
    GPDFields typed = fields;
    typed.ClientName = QStringLiteral("Jones");
    // The box name selects the field to store. The other texts in typed differ from the records,
    // such as $45.13 against 45.125 and the title without its leading blanks, so storing them too
    // would fail the comparison.
    GetGeneralProjectField(QStringLiteral("txtClientName"), typed, project);
    expected.GPDClientFormat.Name = QStringLiteral("Jones");
    EXPECT_TRUE(project == expected);
}

TEST(GPDDataTest, DefaultDatabaseComesFromWinIniAndStaysWhole)
{
    TempDataRoot root;
    EXPECT_EQ(frostel(), DefaultEquipmentDatabase());
    // The path has 18 + 60 + 4 = 82 characters, so a read that cut it short would not match.
    const QString longPath = QStringLiteral("/opt/maker/models/") + QString(60, QLatin1Char('x')) +
                             QStringLiteral(".mdb");
    INIFileHandler winIni(WindowsDirectory() + QStringLiteral("/WIN.INI"));
    winIni.MyWriteAppProfileString(QStringLiteral("Corvane Software"),
                                   QStringLiteral("DefaultManufacturer"), longPath);
    // The entry is found without a restart: the same call gave the Frostel path a moment ago.
    EXPECT_EQ(longPath, DefaultEquipmentDatabase());
}

TEST(GPDDataTest, LaborRateTexts)
{
    EXPECT_EQ(QStringLiteral("$40.00"), LoadedLaborRateText(40));
    // The loaded text has no thousands comma, while the edited text below has one.
    EXPECT_EQ(QStringLiteral("$1234.50"), LoadedLaborRateText(1234.5f));
    // Text that is already formatted comes through unchanged, so leaving the field twice does no
    // harm. An empty text and a lone point count as zero, and 12.345 is rounded to two places.
    const std::pair<const char*, const char*> edited[] = {{"1234.5", "$1,234.50"},
                                                          {"$1,234.50", "$1,234.50"},
                                                          {"", "$0.00"},
                                                          {".", "$0.00"},
                                                          {"12.345", "$12.35"}};
    for (const auto& [typed, shown] : edited)
        EXPECT_EQ(QString::fromLatin1(shown), EditedLaborRateText(QString::fromLatin1(typed)))
            << typed;

    ProjectDocument project;
    GPDFields fields;
    // The dollar sign and the comma have to be dropped on the way to the number.
    fields.LaborRate = QStringLiteral("$1,234.50");
    GetGeneralProjectField(QStringLiteral("txtLaborRate"), fields, project);
    EXPECT_EQ(1234.5f, project.GPDProjectFormat.LaborRate);
}

TEST_F(GPDWindowTest, LaborRateTakesDigitsAndOnePoint)
{
    open();
    auto* rate = control<QLineEdit>("txtLaborRate");
    rate->setFocus();
    struct Case
    {
        const char* text;
        char key;
        bool accepted;
    };
    // Each case adds one key to a text: a first point and a digit are taken; a second point, a
    // letter, a dollar sign and a minus are refused.
    const Case cases[] = {{"12", '.', true},  {"12.5", '.', false}, {"12", 'a', false},
                          {"12", '$', false}, {"12", '7', true},    {"12", '-', false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " + " + c.key);
        rate->setText(QString::fromLatin1(c.text));
        // Passing false moves the cursor without selecting, so the key is added to the text and
        // does not replace it.
        rate->end(false);
        QTest::keyClick(rate, c.key);
        // A key counts as accepted if the text changed: "12" and a point give "12.", while a
        // refused key leaves "12".
        EXPECT_EQ(c.accepted, rate->text() != QString::fromLatin1(c.text));
    }
    // The shown "$40.00" typed over: its "." does not count.
    rate->setText(QStringLiteral("$40.00"));
    rate->selectAll();
    QTest::keyClicks(rate, QStringLiteral(".5"));
    EXPECT_EQ(QStringLiteral(".5"), rate->text());
}

TEST_F(GPDWindowTest, TextDroppedOrMiddleClickedIntoTheLaborRateMeetsTheKeyRule)
{
    InstallTextEntryFilter();
    open();
    auto* rate = control<QLineEdit>("txtLaborRate");
    auto* title = control<QLineEdit>("txtProjectTitle");
    rate->setText(QStringLiteral("12"));
    title->setText(QStringLiteral("Smith"));
    // Dropped at the end of each box: the number box keeps the digits and
    // one point, a text box takes it all.
    const auto drop = [](QLineEdit* box, const QString& text) {
        // The events only point to this data. It can be a local because sendEvent() returns after
        // the event is handled.
        QMimeData data;
        data.setText(text);
        // Two pixels inside the right edge at half height, which is past these short texts, so the
        // drop lands after the last character.
        const QPointF end(box->width() - 2, box->height() / 2.0);
        // A real drag enters a widget before it drops on it, and the same order is kept here.
        QDragEnterEvent enter(end.toPoint(), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton,
                              Qt::NoModifier);
        QApplication::sendEvent(box, &enter);
        QDropEvent dropped(end, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton,
                           Qt::NoModifier);
        QApplication::sendEvent(box, &dropped);
        // The source learns from this action what became of its text. A move would tell it to
        // delete its own copy.
        return dropped.dropAction();
    };
    EXPECT_EQ(drop(rate, QStringLiteral("abc5.5.x")), Qt::CopyAction); // the source keeps its text
    // From "abc5.5.x" the letters and the second point are left out, and the remaining "5.5" is
    // added to "12".
    EXPECT_EQ(rate->text(), QStringLiteral("125.5"));
    drop(title, QStringLiteral(" Residence"));
    EXPECT_EQ(title->text(), QStringLiteral("Smith Residence"));

    // The middle button pastes the selection where the platform keeps one.
    if (QGuiApplication::clipboard()->supportsSelection()) {
        QGuiApplication::clipboard()->setText(QStringLiteral("abc55"), QClipboard::Selection);
        rate->setText(QStringLiteral("$0.00"));
        QTest::mouseClick(rate, Qt::MiddleButton, Qt::NoModifier,
                          QPoint(rate->width() - 2, rate->height() / 2));
        // The text already holds a point and only the digits of "abc55" are kept, so "55" follows
        // "$0.00".
        EXPECT_EQ(rate->text(), QStringLiteral("$0.0055"));
    }
}

TEST_F(GPDWindowTest, TypedValuesReachTheRecordsAndTheWorkingCopy)
{
    open();
    // Each field is typed into with the focus in it, as the user does; it is
    // taken as the focus leaves it.
    const auto type = [](QWidget* box, const QString& text) {
        // Moving the focus here also makes the box that had it give up its value, so each call
        // stores the field typed before.
        box->setFocus();
        QTest::keyClicks(box, text);
    };
    type(control<QLineEdit>("txtProjectTitle"), QStringLiteral("Smith residence"));
    type(control<QPlainTextEdit>("txtProjectComment"), QStringLiteral("Two zones"));
    // The title is in its record because the focus has gone on to the comment.
    EXPECT_EQ(QStringLiteral("Smith residence"), GPDProjectFormat.Title.trimmed());
    // A check box is stored on the click itself, with no change of focus needed.
    control<QCheckBox>("chkProjectPrintComment")->click();
    EXPECT_EQ(1, GPDProjectFormat.ProjectPrintComment);
    auto* rate = control<QLineEdit>("txtLaborRate");
    rate->setFocus();
    rate->selectAll();
    QTest::keyClicks(rate, QStringLiteral("1234.5.x"));
    EXPECT_EQ(QStringLiteral("1234.5"), rate->text());
    // Leaving the field does two things: it formats the text, with the comma, and it stores the
    // number.
    control<QLineEdit>("txtProjectTitle")->setFocus();
    EXPECT_EQ(QStringLiteral("$1,234.50"), rate->text());
    EXPECT_EQ(1234.5f, GPDProjectFormat.LaborRate);

    control<QTabWidget>("tabMain")->setCurrentIndex(1);
    type(control<QLineEdit>("txtClientName"), QStringLiteral("Jane Smith"));
    type(control<QLineEdit>("txtClientPhone"), QStringLiteral("555-0100"));
    EXPECT_EQ(QStringLiteral("Jane Smith"), GPDClientFormat.Name.trimmed());
    // The page that goes takes its field with it.
    control<QTabWidget>("tabMain")->setCurrentIndex(2);
    EXPECT_EQ(QStringLiteral("555-0100"), GPDClientFormat.Phone.trimmed());
    type(control<QLineEdit>("txtCompanyName"), QStringLiteral("Cool Air Inc."));
    type(control<QLineEdit>("txtCompanyID"), QStringLiteral("LIC-42"));
    // The focus is still in this box, so its text has not reached the record yet.
    EXPECT_TRUE(GPDCompanyFormat.CompanyIDNumber.isBlank());
    EXPECT_TRUE(gvProjectChanged);

    // Closing has to take the field that still has the focus, here the "LIC-42" that was missing
    // from the record just before.
    Forms::find<frmGPD>()->close();
    EXPECT_FALSE(gvGPDLoaded);
    EXPECT_EQ(QStringLiteral("Smith residence"), GPDProjectFormat.Title.trimmed());
    EXPECT_EQ(QStringLiteral("Two zones"), GPDProjectFormat.Comment.trimmed());
    EXPECT_EQ(1, GPDProjectFormat.ProjectPrintComment);
    EXPECT_EQ(QStringLiteral("555-0100"), GPDClientFormat.Phone.trimmed());
    EXPECT_EQ(QStringLiteral("LIC-42"), GPDCompanyFormat.CompanyIDNumber.trimmed());
    EXPECT_EQ(QStringLiteral("Cool Air Inc."), GPDCompanyFormat.Name.trimmed());
    // The placement went to its section.
    EXPECT_NE(QStringLiteral("<none>"),
              gvIniFileHandler().MyGetAppProfileString(
                  QStringLiteral("GPDForm"), QStringLiteral("Left"), QStringLiteral("<none>")));

    // The working copy holds what was typed.
    ProjectDocument reopened;
    // A separate document is loaded, so the values below come from the file and not from the
    // records in memory.
    InitializeProjectDocument(reopened);
    ASSERT_TRUE(LoadProject(reopened, gvWorkingFileName).loaded());
    EXPECT_EQ(QStringLiteral("Smith residence"), reopened.GPDProjectFormat.Title.trimmed());
    EXPECT_EQ(1234.5f, reopened.GPDProjectFormat.LaborRate);
    EXPECT_EQ(QStringLiteral("Jane Smith"), reopened.GPDClientFormat.Name.trimmed());
    EXPECT_EQ(QStringLiteral("LIC-42"), reopened.GPDCompanyFormat.CompanyIDNumber.trimmed());

    // Opening the window again shows it.
    gvProject = reopened;
    open();
    EXPECT_EQ(QStringLiteral("Smith residence"), control<QLineEdit>("txtProjectTitle")->text());
    // The rate was "$1,234.50" after editing, but a freshly loaded one is shown without the comma.
    EXPECT_EQ(QStringLiteral("$1234.50"), control<QLineEdit>("txtLaborRate")->text());
    EXPECT_EQ(QStringLiteral("Two zones"),
              control<QPlainTextEdit>("txtProjectComment")->toPlainText());
}

TEST_F(GPDWindowTest, EmptiedDefaultDatabaseComesBack)
{
    GPDProjectFormat.DefaultDB = QStringLiteral("/data/Mine.mdb");
    open();
    auto* box = control<QLineEdit>("txtDefDB");
    EXPECT_EQ(QStringLiteral("/data/Mine.mdb"), box->text());
    // The default returns while the text changes, within this call, and is stored at once without
    // the focus leaving.
    box->clear();
    EXPECT_EQ(frostel(), box->text());
    EXPECT_EQ(frostel(), GPDProjectFormat.DefaultDB.trimmed());
}

TEST_F(GPDWindowTest, TaxAnswerFromTheHelpDialogIsAppliedOnce)
{
    // Starts at Yes so that the answer No makes a visible change.
    GPDProjectFormat.TaxLabor = true;
    open();
    auto* yes = control<QRadioButton>("OptTaxYes");
    auto* no = control<QRadioButton>("OptTaxNo");
    EXPECT_TRUE(yes->isChecked());
    control<QToolButton>("btnTaxLabor")->click();
    frmHelpInfo* help = Forms::find<frmHelpInfo>();
    ASSERT_TRUE(help);
    EXPECT_EQ(QStringLiteral("Tax Labor Help"), help->windowTitle());
    help->findChild<QRadioButton*>(QStringLiteral("optOption2"))->click();
    help->btnOk_Click();
    // The handler is called directly. It finds the answer left by the dialog and applies it,
    // although the button it belongs to is the other one.
    Forms::find<frmGPD>()->OptTaxYes_GotFocus(); // the focus OK hands to the target
    EXPECT_TRUE(no->isChecked());
    EXPECT_FALSE(GPDProjectFormat.TaxLabor);

    // The answer does not come back: Yes stays free to choose.
    yes->click();
    // Were the answer still held, this second call would switch the choice back to No.
    Forms::find<frmGPD>()->OptTaxYes_GotFocus();
    EXPECT_TRUE(yes->isChecked());
    EXPECT_TRUE(GPDProjectFormat.TaxLabor);
    EXPECT_TRUE(gvProjectChanged);
}

TEST_F(GPDWindowTest, LaborRateHelpWritesIntoTheField)
{
    open();
    control<QToolButton>("btnLaborRate")->click();
    frmHelpInfo* help = Forms::find<frmHelpInfo>();
    ASSERT_TRUE(help);
    auto* value = help->findChild<QLineEdit*>(QStringLiteral("txtAmountCaption"));
    // The dialog starts from the text the field shows now.
    EXPECT_EQ(QStringLiteral("$0.00"), value->text());
    value->setText(QStringLiteral("55"));
    help->btnOk_Click();
    // The text arrives as it was typed, not yet formatted as "$55.00".
    EXPECT_EQ(QStringLiteral("55"), control<QLineEdit>("txtLaborRate")->text());
}

TEST_F(GPDWindowTest, EnterMovesAroundTheRingWithoutLineBreaks)
{
    open();
    auto* comment = control<QPlainTextEdit>("txtProjectComment");
    comment->setFocus();
    QTest::keyClicks(comment, QStringLiteral("abc"));
    QTest::keyClick(comment, Qt::Key_Return);
    EXPECT_EQ(QStringLiteral("abc"), comment->toPlainText());
    // The comment is the last stop, so Enter wraps round to the title.
    EXPECT_EQ(control<QLineEdit>("txtProjectTitle"), Forms::find<frmGPD>()->focusWidget());
    auto* title = control<QLineEdit>("txtProjectTitle");
    title->setText(QStringLiteral("Job"));
    // Left leaves the box only from the very start of the text, so the cursor is put there first.
    title->setCursorPosition(0);
    QTest::keyClick(title, Qt::Key_Left);
    EXPECT_EQ(comment, Forms::find<frmGPD>()->focusWidget());
    title->setFocus();
    // Inside "Job" an arrow key moves the cursor, here from 1 to 2, and the focus stays.
    title->setCursorPosition(1);
    QTest::keyClick(title, Qt::Key_Right);
    EXPECT_EQ(title, Forms::find<frmGPD>()->focusWidget());
    EXPECT_EQ(2, title->cursorPosition());
}

TEST_F(GPDWindowTest, BlocksCarryTheirHelpTopics)
{
    open();
    // The topics are assigned by this call, so it has to come before they are read.
    EXPECT_TRUE(SetHelpContextIDs(Forms::find<frmGPD>()));
    // The number goes with the block and not with the single control: 110 for the project, 120 for
    // the client and 130 for the company.
    EXPECT_EQ(110, HelpContextID(control<QLineEdit>("txtLaborRate")));
    EXPECT_EQ(110, HelpContextID(control<QRadioButton>("OptTaxNo")));
    EXPECT_EQ(120, HelpContextID(control<QPlainTextEdit>("txtClientComment")));
    EXPECT_EQ(130, HelpContextID(control<QCheckBox>("chkCompanyPrintComment")));
}

TEST_F(GPDWindowTest, RendersEachTab)
{
    GPDProjectFormat.Title = QStringLiteral("Smith residence");
    GPDProjectFormat.DesignedBy = QStringLiteral("R. Jones");
    GPDProjectFormat.LaborRate = 45;
    GPDClientFormat.Name = QStringLiteral("Jane Smith");
    GPDClientFormat.Address = QStringLiteral("12 Elm Street");
    GPDCompanyFormat.Name = QStringLiteral("Cool Air Inc.");
    frmGPD* window = open();
    auto* tabs = control<QTabWidget>("tabMain");
    static const char* const files[] = {"frmGPD-project.png", "frmGPD-client.png",
                                        "frmGPD-company.png"};
    QCoreApplication::processEvents(); // let the view port settle before the picture
    // The tab order must match the file names above. Only the saving is checked; the pictures are
    // not compared with anything.
    for (int i = 0; i < 3; ++i) {
        tabs->setCurrentIndex(i);
        EXPECT_TRUE(window->grab().save(TestPngDirectory() + QString::fromLatin1(files[i])));
    }
}
