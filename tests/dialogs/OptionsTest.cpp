/*
 * Drives the real options form through its controls and then reads back what reached the INI file,
 * the program settings and the global colour scheme. The cases separate the moments at which a
 * value is stored: some controls write as soon as they are clicked, the margins wait for the form
 * to close or for the text command, and the colours wait for Apply or OK. Cancel drops the waiting
 * values but does not take back the immediate ones. INI handler, colour scheme, default colours
 * flag and loaded forms are shared by the whole program, so the fixture resets the handler and
 * scheme before a test and closes the forms after it.
 */
#include "QStringPrinter.h"
#include "TestEnvironment.h"

#include "ui/ColorHandler.h"
#include "settings/Globals.h"
#include "settings/INIFileHandler.h"
#include "platform/MessageService.h"
#include "settings/ProgramRegistrySettings.h"
#include "dialogs/OptionsModel.h"
#include "dialogs/frmColorSelect.h"
#include "dialogs/frmOptions.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QApplication>
#include <QImage>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

namespace {

class OptionsTest : public TallixTest
{
protected:
    void SetUp() override
    {
        // The shared handler is pointed at this test's own file before any form can read from it.
        gvIniFileHandler().setAppProfileFileName(gvIniFileName);
        ColorHandler& scheme = gvColorHandler();
        // Assigning a fresh object drops colours left by an earlier test, and with them the INI
        // handler and section, so those two have to be set after this line.
        scheme = ColorHandler();
        scheme.setINIFileHandler(&gvIniFileHandler());
        scheme.setINIFileColorSection(QStringLiteral("Colors"));
    }
    void TearDown() override
    {
        // Cancel is used to close a form that a test left open, because closing it any other way
        // would store its values.
        if (frmOptions* options = Forms::find<frmOptions>()) {
            options->cmdCancelButton_Click();
        }
        if (frmColorSelect* palette = Forms::find<frmColorSelect>()) {
            // The palette is separated from its owner before it unloads, as the options form that
            // opened it has just been cancelled above.
            palette->setOwnerForm(nullptr);
            palette->Unload();
        }
        // Objects given to deleteLater wait for an event loop, and none is running here. Sending
        // the deferred deletes by hand keeps old forms from reaching into the next test.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Values the form should display must be stored before this call, since it reads them while
    // loading.
    frmOptions* open()
    {
        frmOptions* options = Forms::get<frmOptions>();
        options->show();
        return options;
    }
    // Opens the box's list and chooses the entry as a user does.
    static void chooseFromList(QComboBox* combo, int index)
    {
        // The choice goes through the popup because QComboBox emits activated for a user's choice,
        // but not for setCurrentIndex called from code.
        combo->showPopup();
        QAbstractItemView* list = combo->view();
        list->setCurrentIndex(list->model()->index(index, 0));
        QTest::keyClick(list, Qt::Key_Return);
    }
    // The form must be loaded, as the result of find is used unchecked. A wrong name or widget
    // type gives a null pointer.
    template <class T> T* control(const QString& name)
    {
        return Forms::find<frmOptions>()->findChild<T*>(name);
    }
    // The fallback text tells an absent key from one stored empty. An emptied margin, for example,
    // reads back as an empty string and not as "<missing>".
    QString ini(const QString& section, const QString& key)
    {
        return gvIniFileHandler().MyGetAppProfileString(section, key, QStringLiteral("<missing>"));
    }
    // Reads the raw file instead of asking the handler, so that order, section headings and
    // unexpected extra keys show up too. A file that cannot be opened gives an empty list.
    static QStringList fileLines()
    {
        QFile file(gvIniFileName);
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
            return {};
        return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
};

} // namespace

TEST_F(OptionsTest, UnseenLoadAndUnloadWriteOnlyTheOptionDefaults)
{
    // Starting without a file proves that every line found later was written by this load and
    // unload.
    ASSERT_FALSE(QFile::exists(gvIniFileName));
    frmOptions* options = Forms::get<frmOptions>();
    options->Load();
    options->Unload();
    // The whole file is compared in order, so a new option, a changed default or a further section
    // written on unload needs a matching change here.
    const QStringList expected{
        QStringLiteral("[Options]"),
        QStringLiteral("OpenLastProject=0"),
        QStringLiteral("NewProjectsCopyAutoload=0"),
        QStringLiteral("ShowSplashScreen=1"),
        QStringLiteral("AutoSave=1"),
        QStringLiteral("AutoSaveInterval=5"),
        QStringLiteral("DefaultModelGrossMargin=20"),
        QStringLiteral("DefaultTaxMatGrossMargin=20"),
        QStringLiteral("DefaultNonTaxGrossMargin=20"),
        QStringLiteral("DefaultLaborGrossMargin=20"),
        QStringLiteral("DefaultTotalGrossMargin=10"),
    };
    EXPECT_EQ(expected, fileLines());
}

TEST_F(OptionsTest, CancelKeepsImmediateWritesButNotTheMargins)
{
    open();
    auto* explorer = control<QCheckBox>(QStringLiteral("chkExplorer"));
    EXPECT_TRUE(explorer->isChecked()); // missing value: shown
    // The click turns the box off and stores "0" at once, before Cancel is pressed.
    explorer->click();
    // This edit waits in the text box until the form saves, so Cancel must leave the key absent
    // from the INI file.
    control<QLineEdit>(QStringLiteral("txtModelGrossMargin"))->setText(QStringLiteral("35"));
    // Like the check box, this option is stored when clicked; "0" stands for expanding the
    // project.
    control<QRadioButton>(QStringLiteral("optExpandProject"))->click();
    control<QPushButton>(QStringLiteral("cmdCancelButton"))->click();
    EXPECT_FALSE(Forms::isLoaded<frmOptions>());
    EXPECT_EQ(QStringLiteral("0"),
              ProgramRegistrySettings::GetSetting(QStringLiteral("Options"),
                                                  QStringLiteral("Show Explorer at Startup")));
    EXPECT_EQ(QStringLiteral("0"),
              ProgramRegistrySettings::GetSetting(QStringLiteral("Options"),
                                                  QStringLiteral("Double-clicking in Explorer")));
    EXPECT_EQ(QStringLiteral("<missing>"),
              ini(QStringLiteral("Options"), QStringLiteral("DefaultModelGrossMargin")));

    // Esc is the Cancel button, through the dialog's unload.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    open();
    auto* margin = control<QLineEdit>(QStringLiteral("txtModelGrossMargin"));
    margin->setText(QStringLiteral("40"));
    // The key is sent to the edited box, not to the dialog, so it also has to pass through the
    // box's own key filter.
    QTest::keyClick(margin, Qt::Key_Escape);
    EXPECT_FALSE(Forms::isLoaded<frmOptions>());
    EXPECT_EQ(QStringLiteral("<missing>"),
              ini(QStringLiteral("Options"), QStringLiteral("DefaultModelGrossMargin")));
}

TEST_F(OptionsTest, CloseBoxSavesTheOptionsAndAnEmptiedMarginReadsZero)
{
    open();
    control<QLineEdit>(QStringLiteral("txtModelGrossMargin"))->clear();
    control<QLineEdit>(QStringLiteral("txtLaborGrossMargin"))->setText(QStringLiteral("12.5"));
    // Closing the window saves, in contrast to Cancel and Esc.
    Forms::find<frmOptions>()->close();
    // The emptied margin is stored as an empty text. Read as a number it gives 0 and not the
    // fallback 20, because the key does exist.
    EXPECT_EQ(QString(), ini(QStringLiteral("Options"), QStringLiteral("DefaultModelGrossMargin")));
    EXPECT_EQ(0.0f, gvIniFileHandler().MyGetAppProfileSingle(
                        QStringLiteral("Options"), QStringLiteral("DefaultModelGrossMargin"), 20));
    EXPECT_EQ(QStringLiteral("12.5"),
              ini(QStringLiteral("Options"), QStringLiteral("DefaultLaborGrossMargin")));

    // The text command "Put" stores the options without closing.
    open();
    control<QLineEdit>(QStringLiteral("txtAutoSave"))->setText(QStringLiteral("12"));
    // "Get" must leave the file alone: the interval is still the 5 saved by the close above,
    // although the box already shows 12.
    Forms::find<frmOptions>()->setCommandDispatcherText(QStringLiteral("Get"));
    EXPECT_EQ(QStringLiteral("5"),
              ini(QStringLiteral("Options"), QStringLiteral("AutoSaveInterval")));
    Forms::find<frmOptions>()->setCommandDispatcherText(QStringLiteral("Put"));
    EXPECT_EQ(QStringLiteral("12"),
              ini(QStringLiteral("Options"), QStringLiteral("AutoSaveInterval")));
    // Cancelling here makes the next opening load its values from the file again.
    Forms::find<frmOptions>()->cmdCancelButton_Click();

    // The next opening shows what was stored.
    open();
    // The margin comes back as 0, not as the default 20, so emptying a box is a lasting choice.
    EXPECT_EQ(QStringLiteral("0"),
              control<QLineEdit>(QStringLiteral("txtModelGrossMargin"))->text());
    EXPECT_EQ(QStringLiteral("12.5"),
              control<QLineEdit>(QStringLiteral("txtLaborGrossMargin"))->text());
}

TEST_F(OptionsTest, MarginBoxesFilterTypedKeys)
{
    open();
    auto* box = control<QLineEdit>(QStringLiteral("txtTaxMatGrossMargin"));
    struct Case
    {
        const char* text;
        char key;
        bool accepted;
    };
    // These boxes allow one point and one minus but do not check where the minus stands: "5" plus
    // "-" is accepted here, whereas the number rules in InputRulesTest refuse a minus after the
    // first position.
    const Case cases[] = {
        {"1", '.', true},   {"1.2", '.', false}, {"", '-', true},    {"-5", '-', false},
        {"5", '-', true},   {"12", '7', true},   {"12", 'a', false}, {"12", ' ', false},
        {"12", '\b', true}, {"12", ',', false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " + " + c.key);
        box->setText(QString::fromLatin1(c.text));
        // Puts the caret at the end without selecting; a selection would let the key replace the
        // old text and change the result.
        box->end(false);
        QTest::keyClick(box, c.key);
        // Acceptance is read from a change of the text, which suits backspace too: "12" becomes
        // "1".
        EXPECT_EQ(c.accepted, box->text() != QString::fromLatin1(c.text));
    }
    box->clear();
    // Refused keys are dropped one at a time and typing goes on, so the second point vanishes and
    // the 3 still lands: "1.23".
    QTest::keyClicks(box, QStringLiteral("1.2.3"));
    EXPECT_EQ(QStringLiteral("1.23"), box->text());
    box->clear();
    QTest::keyClicks(box, QStringLiteral("-4-x5"));
    EXPECT_EQ(QStringLiteral("-45"), box->text());
    // Typed over a selected value, its "." does not count.
    box->setText(QStringLiteral("12.5"));
    box->selectAll();
    // The selected "12.5" is about to be replaced, so its point must not block the new one.
    QTest::keyClicks(box, QStringLiteral(".5"));
    EXPECT_EQ(QStringLiteral(".5"), box->text());
}

TEST_F(OptionsTest, RecentFilesLengthIsStoredOnlyWhenChosenFromTheList)
{
    open();
    auto* combo = control<QComboBox>(QStringLiteral("cmbMostRecentlyUsedFiles"));
    // With nothing stored the box starts at 8.
    EXPECT_EQ(QStringLiteral("8"), combo->currentText());
    combo->setEditText(QStringLiteral("15"));
    EXPECT_EQ(QStringLiteral("<missing>"),
              ini(QStringLiteral("Options"), QStringLiteral("NumberOfPreviousProjectsOnFileMenu")));
    // Typed as a user types it, confirmed with Enter and left with Tab.
    QApplication::setActiveWindow(Forms::find<frmOptions>());
    // Keyboard focus needs an active window, which is why the form is activated first.
    combo->setFocus();
    combo->lineEdit()->selectAll();
    QTest::keyClicks(combo->lineEdit(), QStringLiteral("15"));
    QTest::keyClick(combo->lineEdit(), Qt::Key_Return);
    QTest::keyClick(combo->lineEdit(), Qt::Key_Tab);
    EXPECT_EQ(QStringLiteral("<missing>"),
              ini(QStringLiteral("Options"), QStringLiteral("NumberOfPreviousProjectsOnFileMenu")));
    // Entry 15 is the text "15", so the list counts from 0 and position equals value. This is the
    // first step here that may write the key.
    chooseFromList(combo, 15);
    EXPECT_EQ(QStringLiteral("15"),
              ini(QStringLiteral("Options"), QStringLiteral("NumberOfPreviousProjectsOnFileMenu")));

    auto* items = control<QComboBox>(QStringLiteral("cmbMostRecentlySelectedItems"));
    EXPECT_EQ(QStringLiteral("6"), items->currentText());
    // This box also starts at 0, but its value goes to the registry options and not to the INI
    // file.
    chooseFromList(items, 3);
    EXPECT_EQ(QStringLiteral("3"), RegistryOptions::MostRecentlySelectedItems());
}

TEST_F(OptionsTest, StoredValuesShowInTheControls)
{
    // "0" is the value that a click on optExpandProject stores, so loading must select that button
    // again.
    ProgramRegistrySettings::SaveSetting(QStringLiteral("Options"),
                                         QStringLiteral("Double-clicking in Explorer"),
                                         QStringLiteral("0"));
    gvIniFileHandler().MyWriteAppProfileString(QStringLiteral("Options"),
                                               QStringLiteral("AutoSave"), QStringLiteral("0"));
    open();
    EXPECT_TRUE(control<QRadioButton>(QStringLiteral("optExpandProject"))->isChecked());
    auto* autoSave = control<QCheckBox>(QStringLiteral("chkAutoSave"));
    auto* interval = control<QLineEdit>(QStringLiteral("txtAutoSave"));
    EXPECT_FALSE(autoSave->isChecked());
    // The interval follows the auto save box: disabled when loaded as off, enabled as soon as the
    // box is ticked.
    EXPECT_FALSE(interval->isEnabled());
    autoSave->click();
    EXPECT_TRUE(interval->isEnabled());
    Forms::find<frmOptions>()->cmdCancelButton_Click();

    // 7 matches neither button, and the form falls back to opening the project.
    ProgramRegistrySettings::SaveSetting(QStringLiteral("Options"),
                                         QStringLiteral("Double-clicking in Explorer"),
                                         QStringLiteral("7"));
    open();
    EXPECT_TRUE(control<QRadioButton>(QStringLiteral("optOpenProject"))->isChecked());
}

// Needs no form, so it stands outside the fixture and uses a handler and a temporary folder of its
// own.
TEST(WallpaperSettingsTest, OutOfRangeValuesAreTakenAsDefaults)
{
    TempDataRoot root;
    INIFileHandler ini(root.file(QStringLiteral("bg.ini")));
    const QString section = WallpaperSection();
    struct Case
    {
        const char* choice;
        const char* mode;
        const char* custom;
        int expectedChoice;
        int expectedMode;
        qint32 expectedCustom;
    };
    // Each value falls back on its own: in the last row the choice 1 survives although the colour
    // is rejected. Choice 2 and mode 3 are accepted, 3 and 4 are not. 16777216 is 0x01000000, one
    // above the largest RGB value 0xFFFFFF. -2147483633 is 0x8000000F and is kept, while
    // -2147483600 is 0x80000030 and gives the default.
    const Case cases[] = {
        {"2", "3", "255", 2, 3, 255},
        {"3", "4", "-5", 0, 0, ApplicationWorkspaceColor},
        {"-1", "-1", "16777216", 0, 0, ApplicationWorkspaceColor},
        {"1", "1", "-2147483633", 1, 1, qint32(0x8000000Fu)}, // a system colour
        {"1", "0", "-2147483600", 1, 0, ApplicationWorkspaceColor},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.choice);
        // All three keys are overwritten in every round, so no row sees a value from the row
        // before.
        ini.MyWriteAppProfileString(section, QStringLiteral("WallpaperPictureOrColorOption"),
                                    QString::fromLatin1(c.choice));
        ini.MyWriteAppProfileString(section, QStringLiteral("WallPaperCenterTileStretchOrFit"),
                                    QString::fromLatin1(c.mode));
        ini.MyWriteAppProfileString(section, QStringLiteral("WallpaperLastCustomColorSelected"),
                                    QString::fromLatin1(c.custom));
        const WallpaperSettings read = ReadWallpaperSettings(ini);
        EXPECT_EQ(c.expectedChoice, read.WallpaperPictureOrColorOption);
        EXPECT_EQ(c.expectedMode, read.WallPaperCenterTileStretchOrFit);
        EXPECT_EQ(c.expectedCustom, read.WallpaperLastCustomColorSelected);
    }
    // Nothing stored: the defaults.
    const WallpaperSettings none = ReadWallpaperSettings(INIFileHandler(root.file("none.ini")));
    EXPECT_EQ(0, none.WallpaperPictureOrColorOption);
    EXPECT_EQ(ApplicationWorkspaceColor, none.MostRecentBackgroundColorWhetherCustomOrDefault);
    EXPECT_EQ(QString(), none.WallpaperPictureFilename);
}

TEST_F(OptionsTest, CustomBackgroundColourIsAppliedOnOk)
{
    int redraws = 0;
    // Counts redraws through the third hook; the first two are not needed here.
    SetOptionsHooks({nullptr, nullptr, [&redraws] { ++redraws; }});
    open();
    auto* apply = control<QPushButton>(QStringLiteral("cmdApplyWallpaper"));
    EXPECT_FALSE(apply->isEnabled());
    // Choosing another kind of background is already a change to apply, before any colour is
    // picked.
    control<QRadioButton>(QStringLiteral("optPictureOrColor_1"))->click();
    EXPECT_TRUE(apply->isEnabled());
    // Opens the colour palette, which must be loaded and visible before a colour can be clicked in
    // it.
    control<QToolButton>(QStringLiteral("BtnHelp"))->click();
    frmColorSelect* palette = Forms::find<frmColorSelect>();
    ASSERT_TRUE(palette && palette->isVisible());
    palette->lblColor_Click(12); // blue
    // Colours are held as 0x00BBGGRR, blue in the highest byte used, so 0x00C00000 is a blue. The
    // INI file holds the same number in decimal: 0xC0 * 65536 = 12582912.
    EXPECT_EQ(0x00C00000, Forms::find<frmOptions>()->LastCustomWallpaperColor());
    EXPECT_EQ(0x00C00000, Forms::find<frmOptions>()->previewColor());
    // The picker lights up Apply Colors too.
    EXPECT_TRUE(control<QPushButton>(QStringLiteral("cmdApplyColors"))->isEnabled());

    // OK stores the wallpaper although its Apply button was never pressed, and the background is
    // redrawn once.
    control<QPushButton>(QStringLiteral("cmdOKButton"))->click();
    EXPECT_EQ(1, redraws);
    const QString misc = QStringLiteral("Miscellaneous");
    EXPECT_EQ(QStringLiteral("1"), ini(misc, QStringLiteral("WallpaperPictureOrColorOption")));
    EXPECT_EQ(QStringLiteral("12582912"),
              ini(misc, QStringLiteral("WallpaperLastCustomColorSelected")));
    EXPECT_EQ(QStringLiteral("12582912"),
              ini(misc, QStringLiteral("MostRecentBackgroundColorWhetherCustomOrDefault")));
    EXPECT_EQ(QStringLiteral("0"), ini(misc, QStringLiteral("WallPaperCenterTileStretchOrFit")));
    // The colours were stored as they stood.
    EXPECT_EQ(QStringLiteral("0"), ini(QStringLiteral("Colors"), QStringLiteral("Frame")));
    // The hook holds a reference to the local counter, so it has to be removed before the counter
    // goes out of scope. TearDown, which still closes forms, runs after that.
    SetOptionsHooks({});
}

TEST_F(OptionsTest, PickedFrameColourAndDefaultColoursAreStoredOnApply)
{
    // Set by hand so that the change made by the sample click can be seen.
    gvShowDefaultColors = true;
    open();
    Forms::find<frmOptions>()->SampleClick(QStringLiteral("fraColor"));
    // Clicking the frame sample ends the use of default colours at once, before a colour has been
    // chosen.
    EXPECT_FALSE(gvShowDefaultColors);
    Forms::find<frmColorSelect>()->lblColor_Click(4); // red
    // Red sits in the lowest byte, so full red is 0x000000FF and is stored as 255.
    EXPECT_EQ(0x000000FF, Forms::find<frmOptions>()->colorSamples().frameText);
    control<QPushButton>(QStringLiteral("cmdApplyColors"))->click();
    EXPECT_EQ(QStringLiteral("255"), ini(QStringLiteral("Colors"), QStringLiteral("Frame")));
    EXPECT_EQ(QStringLiteral("False"),
              ini(QStringLiteral("Colors"), QStringLiteral("ShowDefaultColors")));
    // Apply changes the colour scheme in memory as well as the file, and then disables its own
    // button until the next change.
    EXPECT_EQ(0x000000FF, gvColorHandler().color(ColorHandler::Frame));
    EXPECT_FALSE(control<QPushButton>(QStringLiteral("cmdApplyColors"))->isEnabled());

    // Sets the flag straight away; the stored colours are checked after the second Apply.
    control<QPushButton>(QStringLiteral("cmdDefaultColors"))->click();
    EXPECT_TRUE(gvShowDefaultColors);
    control<QPushButton>(QStringLiteral("cmdApplyColors"))->click();
    EXPECT_EQ(QStringLiteral("0"), ini(QStringLiteral("Colors"), QStringLiteral("Frame")));
    // 12648447 is 0x00C0FFFF: red and green 255, blue 192, a light yellow.
    EXPECT_EQ(QStringLiteral("12648447"),
              ini(QStringLiteral("Colors"), QStringLiteral("lblHelpCaptionBackground")));
    EXPECT_EQ(QStringLiteral("True"),
              ini(QStringLiteral("Colors"), QStringLiteral("ShowDefaultColors")));
}

TEST_F(OptionsTest, EachColourSampleTakesThePickedColour)
{
    struct Case
    {
        const char* sample;
        // A pointer to member lets a row name the one colour its sample should change.
        qint32 frmOptions::ColorSamples::*changed;
        // True for the three samples whose click ends the use of default colours; the other four
        // leave the flag as it is.
        bool defaultColoursOff;
    };
    using S = frmOptions::ColorSamples;
    const Case cases[] = {
        {"lblLabelText", &S::labelText, true},
        {"lblHelpCaption", &S::helpCaptionBackground, true},
        {"lblHelpCaptionText", &S::helpCaptionText, false},
        {"fraColor", &S::frameText, true},
        {"chkColor", &S::checkText, false},
        {"optColor", &S::optionText, false},
        {"txtColor", &S::textText, false},
    };
    frmOptions* options = open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sample);
        // Set again for each row, because an earlier sample may have cleared it.
        gvShowDefaultColors = true;
        // Picked colours pile up from row to row, so the expected state is built from this copy
        // and not from the starting colours.
        const S before = options->colorSamples();
        options->SampleClick(QString::fromLatin1(c.sample));
        EXPECT_EQ(!c.defaultColoursOff, gvShowDefaultColors);
        Forms::find<frmColorSelect>()->lblColor_Click(14); // magenta
        S expected = before;
        expected.*c.changed = 0x00FF00FF;
        const S after = options->colorSamples();
        // All seven colours are compared, so a pick that also changed a neighbouring sample would
        // fail.
        for (auto member : {&S::labelText, &S::frameText, &S::checkText, &S::optionText,
                            &S::textText, &S::helpCaptionText, &S::helpCaptionBackground})
            EXPECT_EQ(expected.*member, after.*member);
    }
    // Applied with default colours still on (the last pick, on the text box, kept them on).
    control<QPushButton>(QStringLiteral("cmdApplyColors"))->click();
    EXPECT_EQ(QStringLiteral("True"),
              ini(QStringLiteral("Colors"), QStringLiteral("ShowDefaultColors")));
    // The picked text colour is stored even while the flag says default colours: 0x00FF00FF is
    // 16711935.
    EXPECT_EQ(QStringLiteral("16711935"),
              ini(QStringLiteral("Colors"), QStringLiteral("TextColor")));
}

TEST_F(OptionsTest, OutOfRangeSchemeColoursShowAsTheirDefaults)
{
    // Must be set before the form opens, since the samples take their colours from the scheme at
    // that point. 0x01000000 is one above the largest RGB value and shows as the frame default 0,
    // while 255 is in range and stays.
    gvColorHandler().setColor(ColorHandler::Frame, 0x01000000); // no colour
    gvColorHandler().setColor(ColorHandler::Check, 255);
    frmOptions* options = open();
    EXPECT_EQ(0, options->colorSamples().frameText);
    EXPECT_EQ(255, options->colorSamples().checkText);
    EXPECT_EQ(0x00C0FFFF, options->colorSamples().helpCaptionBackground);
}

TEST_F(OptionsTest, TheColourSamplesShowWhatTheySample)
{
    // A scheme whose every colour can be told apart in the picture.
    ColorHandler& scheme = gvColorHandler();
    scheme.setColorlblDefault(0x0000C0);               // dark red label text
    scheme.setColorFrame(0x008000);                    // green frame title
    scheme.setColorLblHelpCaptionText(0xC00000);       // blue help text
    scheme.setColorLblHelpCaptionBackground(0x80FFFF); // yellow behind it
    scheme.setColorCheck(0x800080);
    scheme.setColorOption(0x808000);
    scheme.setColorTextText(0x0080FF);
    frmOptions* options = open();
    // The colour samples are on the second tab, which has to be in front to appear in the picture.
    control<QTabWidget>(QStringLiteral("TabOptions"))->setCurrentIndex(1);
    // Lets pending layout and paint events run, so that the positions measured below match the
    // picture.
    QApplication::processEvents();
    const QImage picture = options->grab().toImage();
    ASSERT_TRUE(picture.save(TestPngDirectory() + QStringLiteral("frmOptions-colors-custom.png")));

    // The help sample shows its text colour on its background: the label
    // that takes the text line's clicks lets both show through.
    auto* sample = control<QLabel>(QStringLiteral("lblHelpCaption"));
    auto* overlay = control<QLabel>(QStringLiteral("lblHelpCaptionText"));
    ASSERT_TRUE(sample && overlay);
    // An overlay that filled its own background would hide the sample beneath it.
    EXPECT_FALSE(overlay->autoFillBackground());
    // Translates the sample's position into the form's coordinates, because the picture was taken
    // of the whole form.
    const QRect box(sample->mapTo(options, QPoint(0, 0)), sample->size());
    int background = 0;
    int text = 0;
    for (int y = box.top(); y <= box.bottom(); ++y) {
        for (int x = box.left(); x <= box.right(); ++x) {
            const QColor c = picture.pixelColor(x, y);
            // Adds 1 for each match. The scheme's 0x80FFFF has blue first, QColor takes red first,
            // hence FF, FF, 80.
            background += c == QColor(0xFF, 0xFF, 0x80);
            // Anti-aliased blue text: blue clearly above red and green.
            text += c.blue() > 120 && c.red() < 90 && c.green() < 90;
        }
    }
    // The plain background should cover more than half of the sample. The glyph strokes are thin,
    // so a handful of blue pixels is enough to show that text is there.
    EXPECT_GT(background, box.width() * box.height() / 2);
    EXPECT_GT(text, 10);
}

TEST_F(OptionsTest, TheColourSamplesTakeNoKeys)
{
    // The samples show colours; Tab passes them by, so Space ticks none of
    // them and typing changes no sample text.
    frmOptions* options = open();
    control<QTabWidget>(QStringLiteral("TabOptions"))->setCurrentIndex(1);
    QApplication::processEvents();
    auto* holder = control<QWidget>(QStringLiteral("fraHoldColorStuff"));
    ASSERT_NE(holder, nullptr);
    QStringList reached;
    // The focus chain is a ring, so the walk ends when it comes back to the form. It also lists
    // widgets that Tab skips, which is why focus policy and enabled state are tested for each.
    for (QWidget* w = options->nextInFocusChain(); w && w != options; w = w->nextInFocusChain()) {
        if (holder->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) && w->isEnabled())
            reached << w->objectName();
    }
    EXPECT_EQ(reached, QStringList({"cmdDefaultColors"})); // Apply Colors is disabled
    // NoFocus shuts out mouse clicks as well as Tab, so no key can reach a sample either way.
    for (const char* name : {"chkColor1", "optColor1", "txtColor1"})
        EXPECT_EQ(control<QWidget>(QString::fromLatin1(name))->focusPolicy(), Qt::NoFocus) << name;
    EXPECT_EQ(control<QLineEdit>(QStringLiteral("txtColor1"))->text(), "Normal Text");
}

TEST_F(OptionsTest, RendersEachTab)
{
    frmOptions* options = open();
    auto* tabs = control<QTabWidget>(QStringLiteral("TabOptions"));
    // One name per tab, in tab order. The loop runs over the form's tab count, so a new tab needs
    // its file name added here.
    static const char* const files[] = {"frmOptions-general.png", "frmOptions-colors.png",
                                        "frmOptions-background.png", "frmOptions-default.png"};
    for (int i = 0; i < tabs->count(); ++i) {
        tabs->setCurrentIndex(i);
        // save returns false when the picture cannot be written, so the test also fails if the
        // output folder is missing.
        EXPECT_TRUE(options->grab().save(TestPngDirectory() + QString::fromLatin1(files[i])));
    }
}
