/*
 * Drives the banner dialog through its widgets and click handlers and compares the outcome with
 * the BannerOptions section of the INI file. A test opens the form, changes boxes or texts, then
 * previews or closes it and reads the stored keys. The open forms and UserCompanyDetails are
 * global, so the fixture fills the details before a test and unloads the forms and clears the
 * details after it. A message script supplies the answers to file dialogs and records the messages
 * shown.
 */
#include "reportoptions/frmBanner.h"

#include "platform/MessageService.h"
#include "reportdata/ReportOptionsSettings.h"
#include "settings/Globals.h"
#include "settings/INIFileHandler.h"
#include "settings/UserCompanyDetails.h"
#include "TestEnvironment.h"

#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QFile>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class BannerDialogTest : public TallixTest
{
protected:
    void SetUp() override
    {
        // The third field is left empty on purpose; the first test depends on it for the blank at
        // the end of the address.
        UserCompanyDetails = UserCompanyFormat{
            QStringLiteral("Acme Heating"), QStringLiteral("12 Main St."), QString(),
            QStringLiteral("Springfield, IL 62701"), QStringLiteral("555-0100")};
    }
    void TearDown() override
    {
        Forms::unloadAll();
        // Deferred deletions are otherwise carried out by a running event loop, and none runs
        // between tests, so they are delivered by hand here.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        UserCompanyDetails = UserCompanyFormat();
    }
    // The caller does not own the returned form; TearDown releases it through unloadAll().
    frmBanner* open()
    {
        frmBanner* form = Forms::get<frmBanner>();
        form->show();
        // A widget gets the keyboard focus only in the active window, so the focus test relies on
        // this call.
        QApplication::setActiveWindow(form);
        return form;
    }
    // The fallback "?" tells a missing key from one stored empty, which comes back as an empty
    // string.
    QString setting(const char* key) const
    {
        return gvIniFileHandler().MyGetAppProfileString(QStringLiteral("BannerOptions"),
                                                        QLatin1String(key), QStringLiteral("?"));
    }
    // ASSERT macros need a function returning void, so a wrong name is reported with EXPECT and
    // null goes back to the caller. The names must equal the widgets' object names.
    template <class T> static T* child(QWidget* form, const char* name)
    {
        T* widget = form->findChild<T*>(QLatin1String(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }

    MessageScript script;
};

} // namespace

TEST_F(BannerDialogTest, OpensWithTheDefaultsAndWritesThemAtOnce)
{
    frmBanner* form = open();
    for (const char* name : {"chkPrintCompanyName", "chkPrintDescription", "chkPrintCompanyAddress",
                             "chkPrintCityStateZip", "chkPrintCompanyPhone", "chkPrintCompanyFax",
                             "chkPrintLeftPicture", "chkPrintRightPicture"})
        EXPECT_TRUE(child<QCheckBox>(form, name)->isChecked()) << name;
    EXPECT_EQ(child<QLineEdit>(form, "txtCompanyAddress")->text(), QStringLiteral("12 Main St. "));
    EXPECT_EQ(child<QLineEdit>(form, "txtCompanyName")->text(), QStringLiteral("Acme Heating"));
    // Nothing has been clicked yet, so opening the form must have written these keys; a missing
    // one would read as "?".
    EXPECT_EQ(setting("PrintCompanyFax"), QStringLiteral("1"));
    EXPECT_EQ(setting("Description"), QString());

    // The preview writes the section first.
    child<QCheckBox>(form, "chkPrintCompanyFax")->click();
    child<QLineEdit>(form, "txtDescription")->setText(QStringLiteral("Since 1952"));
    form->btnPreviewBanner_Click();
    EXPECT_EQ(setting("PrintCompanyFax"), QStringLiteral("0"));
    EXPECT_EQ(setting("Description"), QStringLiteral("Since 1952"));

    // Changed after the preview, so only closing can have stored this number.
    child<QLineEdit>(form, "txtCompanyFax")->setText(QStringLiteral("555-0199"));
    form->btnClose_Click();
    EXPECT_EQ(setting("CompanyFax"), QStringLiteral("555-0199"));
    EXPECT_TRUE(script.shown().empty());
}

TEST_F(BannerDialogTest, OnlyDescriptionAndFaxTakeTheFocus)
{
    frmBanner* form = open();
    auto* description = child<QLineEdit>(form, "txtDescription");
    description->setText(QStringLiteral("Since 1952"));
    // The name box passes the focus on to the description, whose whole text ends up selected.
    // processEvents() lets anything the form has queued for this run before the check.
    child<QLineEdit>(form, "txtCompanyName")->setFocus();
    QCoreApplication::processEvents();
    EXPECT_TRUE(description->hasFocus());
    EXPECT_EQ(description->selectedText(), QStringLiteral("Since 1952"));
    child<QLineEdit>(form, "txtRightPicture")->setFocus();
    QCoreApplication::processEvents();
    // The path box hands the focus to its browse button. QWidget is enough here, since only the
    // focus is asked for.
    EXPECT_TRUE(child<QWidget>(form, "btnRightPictureBrowse")->hasFocus());
}

TEST_F(BannerDialogTest, PicturesAreChosenByBrowseAndKeptByPath)
{
    const QString picture = gvProgramDirectory + QStringLiteral("left.png");
    // Works on a copy, because the test deletes the picture further down.
    ASSERT_TRUE(QFile::copy(TestShippedDirectory() + QStringLiteral("tallogo.png"), picture));
    frmBanner* form = open();
    form->btnLeftPictureBrowse_Click(); // cancelled
    EXPECT_EQ(child<QLineEdit>(form, "txtLeftPicture")->text(), QString());
    // Queues the answer for the next file dialog; with nothing queued, the browse above ended as
    // cancelled.
    script.file(picture);
    form->btnLeftPictureBrowse_Click();
    EXPECT_EQ(child<QLineEdit>(form, "txtLeftPicture")->text(), picture);
    form->btnClose_Click();
    EXPECT_EQ(setting("LeftPicture"), picture);

    // A picture deleted since: the path is kept and written back unchanged.
    ASSERT_TRUE(QFile::remove(picture));
    form = open();
    EXPECT_EQ(child<QLineEdit>(form, "txtLeftPicture")->text(), picture);
    form->btnClose_Click();
    EXPECT_EQ(setting("LeftPicture"), picture);
}

TEST_F(BannerDialogTest, EachPrintBoxReadsAndWritesItsOwnKey)
{
    const std::pair<const char*, const char*> boxes[] = {
        {"chkPrintCompanyName", "PrintCompanyName"},
        {"chkPrintDescription", "PrintDescription"},
        {"chkPrintCompanyAddress", "PrintCompanyAddress"},
        {"chkPrintCityStateZip", "PrintCityStateZip"},
        {"chkPrintCompanyPhone", "PrintCompanyPhone"},
        {"chkPrintCompanyFax", "PrintCompanyFax"},
        {"chkPrintLeftPicture", "PrintLeftPicture"},
        {"chkPrintRightPicture", "PrintRightPicture"},
    };
    // Writes 1 under each key except off, which gets 0. The comparison is between pointers, not
    // texts, so off must be a pointer taken from boxes; nullptr matches none and sets them all to
    // 1.
    const auto setAll = [&](const char* off) {
        for (const auto& [box, key] : boxes)
            ASSERT_TRUE(gvIniFileHandler().MyWriteAppProfileString(
                QStringLiteral("BannerOptions"), QLatin1String(key),
                QLatin1String(key == off ? "0" : "1")));
    };
    for (const auto& [name, setting] : boxes) {
        SCOPED_TRACE(name);
        // Read: only the box of the key that holds 0 is clear.
        setAll(setting);
        // The keys must be set before the form opens, because that is when it reads them.
        frmBanner* form = open();
        for (const auto& [box, key] : boxes)
            EXPECT_EQ(child<QCheckBox>(form, box)->isChecked(), key != setting) << box;
        form->btnClose_Click();

        // Written: clearing the box stores 0 under its key alone.
        setAll(nullptr);
        form = open();
        child<QCheckBox>(form, name)->click();
        form->btnClose_Click();
        // The loop variable hides the fixture's setting(), so the function has to be called
        // through this.
        for (const auto& [box, key] : boxes)
            EXPECT_EQ(this->setting(key), QLatin1String(key == setting ? "0" : "1")) << key;
    }
    EXPECT_TRUE(script.shown().empty());
}
