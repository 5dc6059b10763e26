/*
 * Drives small windows built on FormBase through load, show, unload and deletion, and checks what
 * each step leaves behind. Forms::get and Forms::find hand out the current PlacedForm, while the
 * other windows are made with new or on the stack. An unloaded window is out of use at once, but
 * its object lives on until its deferred deletion is delivered, and several tests depend on that
 * gap. The colour painter, the popup handler and the gv globals are shared by all windows, so they
 * are set before the step under test. The last tests cover the calls that reach every loaded
 * window and the mark that the project has changed.
 */
#include "TestEnvironment.h"

#include "ui/FormBase.h"
#include "project/Project.h"
#include "settings/Globals.h"
#include "settings/INIFileHandler.h"
#include "ui/Twips.h"
#include "ui/WindowPlacement.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPointer>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <functional>
#include <stdexcept>
#include <utility>

namespace {
// Stands in for a real window: it counts its loads and can refuse to unload.
class PlacedForm : public FormBase
{
public:
    PlacedForm()
    {
        setObjectName(QStringLiteral("frmMatCosts"));
        // The placement test reads and writes the INI file under this same section name, so the
        // two must stay equal.
        setPlacementSection(QStringLiteral("frmMatCosts"));
        label = new QLabel(QStringLiteral("Category"), this);
        label->setObjectName(QStringLiteral("lblCategory"));
        // The designed size, which has to survive a restore because that brings back the position
        // alone.
        resize(300, 200);
    }
    QLabel* label = nullptr;
    int loads = 0;
    bool refuseUnload = false;

protected:
    void Form_Load() override { ++loads; }
    // Setting cancel makes Unload() return false and leaves the window loaded and visible.
    void Form_QueryUnload(bool& cancel) override { cancel = refuseUnload; }
};

class FormBaseTest : public TallixTest
{
protected:
    FormBaseTest() { gvIniFileHandler().setAppProfileFileName(gvIniFileName); }
    ~FormBaseTest() override
    {
        // Tests that made no PlacedForm end here too; delete on a null pointer does nothing.
        delete Forms::find<PlacedForm>();
        // The painter and popup lambdas hold references to locals of a test body that has ended by
        // now, so a form of a later test must not reach them.
        FormBase::setColorPainter({});
        FormBase::setPopupBandHandler({});
    }
};
} // namespace

TEST_F(FormBaseTest, PlacementIsSavedOnUnloadAndRestoredOnLoad)
{
    PlacedForm* form = Forms::get<PlacedForm>();
    form->show();
    form->move(TwipsToPixelsX(1440), TwipsToPixelsY(720));
    // Unload writes the placement, in twips, so the pixel position set above has to convert back
    // to exactly 1440 and 720.
    ASSERT_TRUE(form->Unload());
    INIFileHandler& ini = gvIniFileHandler();
    EXPECT_EQ(ini.MyGetAppProfileLong(QStringLiteral("frmMatCosts"), QStringLiteral("Left"), -1),
              1440);
    EXPECT_EQ(ini.MyGetAppProfileLong(QStringLiteral("frmMatCosts"), QStringLiteral("Top"), -1),
              720);
    EXPECT_EQ(
        ini.MyGetAppProfileString(QStringLiteral("frmMatCosts"), QStringLiteral("WindowState"), {}),
        QStringLiteral("0"));
    // With the first window gone, the next one has no position of its own, and what it shows can
    // have come from the INI file alone.
    delete form;

    // Position only: the designed size stays.
    ini.MyWriteAppProfileString(QStringLiteral("frmMatCosts"), QStringLiteral("Left"),
                                QStringLiteral("2880"));
    form = Forms::get<PlacedForm>();
    form->Load();
    // Left comes from the value just written, 2880, and Top from the 720 saved by the unload, so
    // both are read back from the file.
    EXPECT_EQ(form->pos(), QPoint(TwipsToPixelsX(2880), TwipsToPixelsY(720)));
    EXPECT_EQ(form->size(), QSize(300, 200));
}

TEST_F(FormBaseTest, LoadRunsOnceAndUnloadCanBeRefused)
{
    PlacedForm* form = Forms::get<PlacedForm>();
    form->Load();
    // Showing a window that is already loaded must not run Form_Load a second time; the count
    // stays at 1.
    form->show();
    EXPECT_EQ(form->loads, 1);
    EXPECT_TRUE(Forms::isLoaded<PlacedForm>());
    form->refuseUnload = true;
    EXPECT_FALSE(form->Unload());
    EXPECT_TRUE(form->isVisible());
    form->refuseUnload = false;
    EXPECT_TRUE(form->Unload());
    // The window stops counting as loaded as soon as Unload succeeds, although its object still
    // exists.
    EXPECT_FALSE(Forms::isLoaded<PlacedForm>());

    // The unloaded window waits for its deletion; asking for the window
    // again gives a new one that loads and shows, never the one going away.
    const QPointer<PlacedForm> old(form);
    PlacedForm* again = Forms::get<PlacedForm>();
    EXPECT_NE(again, form);
    again->show();
    // The count belongs to the object, so 1 here is the new window's own load, run by show()
    // without a call to Load().
    EXPECT_EQ(again->loads, 1);
    EXPECT_TRUE(Forms::isLoaded<PlacedForm>());
    // No event loop runs in this test, so the deferred deletion has to be delivered by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(old.isNull());
    EXPECT_EQ(Forms::find<PlacedForm>(), again);
}

TEST_F(FormBaseTest, ColourSchemeIsPaintedOnlyWhenCustomColoursAreChosen)
{
    int painted = 0;
    FormBase::setColorPainter([&](QWidget*) { ++painted; });
    gvShowDefaultColors = true;
    Forms::get<PlacedForm>()->Load();
    EXPECT_EQ(painted, 0);
    // A window loads once, so the second half needs a fresh one; loading the old one again would
    // leave the painter uncalled whatever the setting.
    delete Forms::find<PlacedForm>();

    gvShowDefaultColors = false;
    Forms::get<PlacedForm>()->Load();
    EXPECT_EQ(painted, 1);
}

TEST_F(FormBaseTest, WhichWindowsTakeTheColourScheme)
{
    // The two numbers are how often the painter runs during one load. frmGPD is painted with
    // custom colours alone, frmOptions under both settings and frmSplash under neither.
    struct Case
    {
        const char* window;
        int paintedWithDefaultColours; // gvShowDefaultColors True
        int paintedWithCustomColours;  // gvShowDefaultColors False
    };
    const Case cases[] = {
        {"frmGPD", 0, 1},         {"frmSumModelData", 0, 1}, {"frmModelSelection", 0, 1},
        {"frmFootnoteNew", 0, 1}, {"frmPindle", 0, 1},       {"frmHelpInfo", 1, 1},
        {"frmOptions", 1, 1},     {"frmSplash", 0, 0},       {"frmAbout", 0, 0},
        {"frmTip", 0, 0},         {"frmTempFile", 0, 0},     {"frmStatus", 0, 0},
        {"frmColorSelect", 0, 0}, {"frmgpd", 0, 0}, // letter case counts
    };
    int painted = 0;
    FormBase::setColorPainter([&](QWidget*) { ++painted; });
    for (const Case& c : cases) {
        for (const bool defaults : {true, false}) {
            SCOPED_TRACE(testing::Message() << c.window << (defaults ? " default" : " custom"));
            gvShowDefaultColors = defaults;
            painted = 0;
            FormBase form;
            // The form is a local, so Qt must not delete it when it closes.
            form.setAttribute(Qt::WA_DeleteOnClose, false);
            // The name decides whether the window is painted, so it must be set before Load().
            form.setObjectName(QLatin1String(c.window));
            form.Load();
            EXPECT_EQ(painted, defaults ? c.paintedWithDefaultColours : c.paintedWithCustomColours);
        }
    }
}

TEST_F(FormBaseTest, RightClickPopsUpTheAttachedBand)
{
    QString band;
    QWidget* source = nullptr;
    FormBase::setPopupBandHandler([&](QWidget* from, const QString& name, const QPoint&) {
        source = from;
        band = name;
    });
    PlacedForm* form = Forms::get<PlacedForm>();
    form->attachPopupBand(form->label, QStringLiteral("Edit"));
    form->show();
    QTest::mouseClick(form->label, Qt::LeftButton);
    EXPECT_EQ(band, QString());
    // A press without a release is enough to bring up the band.
    QTest::mousePress(form->label, Qt::RightButton);
    EXPECT_EQ(band, QStringLiteral("Edit"));
    // The handler is given the window that attached the band, not the label that was clicked.
    EXPECT_EQ(source, form);
}

TEST_F(FormBaseTest, UnloadProjectWindowsSparesMainPrintAndExplorer)
{
    // Unloading may lead to a window's deletion; a QPointer then turns null, and the deletes at
    // the end stay harmless.
    std::vector<QPointer<FormBase>> forms;
    for (const char* name : {"frmGPD", "frmPrint", "frmExplorer", "frmExplorer", "frmMDI"}) {
        auto* form = new FormBase;
        form->setObjectName(QLatin1String(name));
        form->Load();
        forms.emplace_back(form);
    }
    UnloadProjectWindows();
    EXPECT_FALSE(forms[0]->isFormLoaded());
    // Index 0 is frmGPD, the one to be unloaded. The rest are spared, both windows named
    // frmExplorer among them, so the rule holds for every window of that name.
    for (size_t i = 1; i < forms.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(forms[i]->isFormLoaded());
    }
    for (const QPointer<FormBase>& form : forms)
        delete form.data();
}

namespace {
// A window with whichever of the Close and Cancel buttons a case asks for,
// counting what its handlers saw.
class EscForm : public FormBase
{
public:
    EscForm(bool withClose, bool withCancel)
    {
        if (withClose)
            button(QStringLiteral("btnClose"));
        if (withCancel)
            button(QStringLiteral("btnCancel"));
    }
    QPushButton* button(const QString& name)
    {
        auto* made = new QPushButton(name, this);
        made->setObjectName(name);
        // The click is recorded before Unload(), so the list tells which button Esc went through,
        // or stays empty if the window unloaded without one.
        connect(made, &QPushButton::clicked, this, [this, name] {
            clicked << name;
            Unload();
        });
        return made;
    }
    QStringList clicked;
    int writeBacks = 0;
    int unloads = 0;
    void WriteBackFields() override { ++writeBacks; }

protected:
    // The cancel argument is left alone, so the unload goes ahead.
    void Form_Unload(bool&) override { ++unloads; }
};
} // namespace

TEST_F(FormBaseTest, EscDoesWhatTheCancelOrCloseButtonDoesAndNeverSkipsTheUnload)
{
    // With both buttons present Cancel is the one clicked; with neither, Esc still unloads the
    // window.
    struct Case
    {
        bool withClose;
        bool withCancel;
        const char* clicked; // "" when no button is clicked
    };
    for (const Case& c :
         {Case{true, false, "btnClose"}, Case{true, true, "btnCancel"}, Case{false, false, ""}}) {
        SCOPED_TRACE(c.clicked);
        QPointer<EscForm> form = new EscForm(c.withClose, c.withCancel);
        form->show();
        QTest::keyClick(form, Qt::Key_Escape);
        // The window has unloaded but awaits its deletion, so its counters can still be read.
        ASSERT_FALSE(form.isNull());
        EXPECT_EQ(form->clicked,
                  c.clicked[0] ? QStringList{QString::fromLatin1(c.clicked)} : QStringList());
        EXPECT_EQ(form->writeBacks, 1) << "the fields are written back before the window goes";
        // Exactly one: the button's own Unload() must not be followed by a second one from the
        // key.
        EXPECT_EQ(form->unloads, 1);
        EXPECT_FALSE(form->isFormLoaded());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(form.isNull());
    }

    // A disabled Close button ignores Esc, as it ignores a click.
    auto* form = new EscForm(true, false);
    form->findChild<QPushButton*>(QStringLiteral("btnClose"))->setEnabled(false);
    form->show();
    QTest::keyClick(form, Qt::Key_Escape);
    EXPECT_TRUE(form->isVisible());
    // A disabled button must not be treated like a missing one, for which Esc unloads the window
    // directly.
    EXPECT_TRUE(form->isFormLoaded());
    delete form;
}

TEST_F(FormBaseTest, WriteBackProjectWindowsReachesEveryLoadedWindowAndClosesNone)
{
    auto* loaded = new EscForm(true, false);
    loaded->Load();
    // This window exists but was not loaded, so the write-back has to pass it by.
    auto* notLoaded = new EscForm(true, false);
    WriteBackProjectWindows();
    EXPECT_EQ(loaded->writeBacks, 1);
    EXPECT_EQ(notLoaded->writeBacks, 0);
    EXPECT_TRUE(loaded->isFormLoaded());
    delete loaded;
    delete notLoaded;
}

namespace {
// A window whose show fails once, as a show that meets a fault does.
class FailingShowForm : public FormBase
{
public:
    int shows = 0;
    bool failNext = false;
    void showJob() override
    {
        ++shows;
        // The flag is cleared before the throw, so one show fails and the next succeeds; the
        // failed one is already counted.
        if (std::exchange(failNext, false))
            throw std::runtime_error("show failed");
    }
};
} // namespace

TEST_F(FormBaseTest, AShowThatFailsLeavesTheNextShowToRun)
{
    auto* form = new FailingShowForm;
    form->Load();
    form->failNext = true;
    EXPECT_THROW(ShowJobInEveryWindow(), std::runtime_error);
    ShowJobInEveryWindow();
    EXPECT_EQ(form->shows, 2) << "the show that failed ended, so the next one shows the job";
    delete form;
}

// The project counts as changed when a take leaves the job other than it
// found it, decided as the outermost take ends: a take that writes a value
// back as it was, or changes one and puts it back, is no change.
TEST_F(FormBaseTest, OnlyATakeThatChangesTheJobMarksTheProjectChanged)
{
    gvProject = ProjectDocument();
    GPDProjectFormat.Title = QStringLiteral("Harbor Lofts");
    // Clears the mark, runs one take and returns the mark that take left, so no result leaks into
    // the next check.
    const auto takeMarks = [](const std::function<void()>& take) {
        gvProjectChanged = false;
        TakeIntoJob(take);
        return std::exchange(gvProjectChanged, false);
    };
    EXPECT_FALSE(takeMarks([] { GPDProjectFormat.Title = GPDProjectFormat.Title.text(); }));
    // The title goes from Harbor Lofts to Zephyr 4417 and back. Judged at the end of the inner
    // take it would look changed; judged at the end of the outer one it is as it was.
    EXPECT_FALSE(takeMarks([] {
        GPDProjectFormat.Title = QStringLiteral("Zephyr 4417");
        TakeIntoJob([] { GPDProjectFormat.Title = QStringLiteral("Harbor Lofts"); });
    })) << "a take within the take changed the job back";
    // Relies on the title still being Harbor Lofts after the take above; otherwise writing Zephyr
    // 4417 would change nothing.
    EXPECT_TRUE(takeMarks([] {
        TakeIntoJob([] { GPDProjectFormat.Title = QStringLiteral("Zephyr 4417"); });
    })) << "a take within the take changed the job";
    EXPECT_EQ(GPDProjectFormat.Title.trimmed(), QStringLiteral("Zephyr 4417"));
}
