/*
 * Follows the search for the vendor's common folder from the WIN.INI entry to the dialog that asks
 * for the help file. A recorded folder that exists is used silently; otherwise the folder of the
 * chosen file is taken and written back. The dialog's answer is queued in a MessageScript before
 * the call, and the same script lists afterwards what was shown.
 */
#include "startup/CommonDirectory.h"

#include "settings/IniFunctions.h"
#include "platform/MessageService.h"
#include "TestEnvironment.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

class CommonDirectoryTest : public TallixTest
{
protected:
    // The marker file is named in small letters while the dialog asks for CORVANE.HLP, so the name
    // check must ignore case.
    void SetUp() override
    {
        commonFolder = dataRoot.file(QStringLiteral("Elsewhere"));
        QDir().mkpath(commonFolder);
        helpFile = commonFolder + QStringLiteral("/corvane.hlp");
        WriteFile(helpFile, "help");
    }

    QString commonFolder;
    QString helpFile;
};

} // namespace

TEST_F(CommonDirectoryTest, TheRecordedFolderIsTakenWithoutAWord)
{
    WriteFile(
        WinIniFileName(),
        QStringLiteral("[CORVANE SOFTWARE]\nCommonDirectory=%1\n").arg(commonFolder).toUtf8());
    MessageScript script;
    EXPECT_EQ(GetCommonDirectory(), commonFolder);
    EXPECT_TRUE(script.shown().empty());
}

TEST_F(CommonDirectoryTest, MissingCommonFolderIsLocatedThroughTheHelpFile)
{
    // The comment line and the second key are there to show that saving changes just the one
    // value.
    WriteFile(WinIniFileName(), "; shared\n[Corvane Software]\nCommonDirectory=/no/such/folder\n"
                                "DefaultManufacturer=Acme\n");
    MessageScript script;
    script.file(helpFile);
    EXPECT_EQ(GetCommonDirectory(), commonFolder);

    // The message explaining the problem comes first, then the file dialog.
    ASSERT_EQ(script.shown().size(), 2u);
    EXPECT_EQ(script.shown()[0].title, QStringLiteral("Directory Not Found"));
    EXPECT_TRUE(script.sawMessage(QStringLiteral("Please locate the file CORVANE.HLP")));
    EXPECT_EQ(script.shown()[1].kind, ShownMessage::OpenFile);
    EXPECT_EQ(script.shown()[1].text,
              QStringLiteral("Locate CORVANE.HLP in the Corvane Common Directory"));

    // Recorded in the existing section, whose header and other keys stay.
    QFile winIni(WinIniFileName());
    ASSERT_TRUE(winIni.open(QIODevice::ReadOnly));
    EXPECT_EQ(winIni.readAll(),
              QStringLiteral(
                  "; shared\n[Corvane Software]\nCommonDirectory=%1\nDefaultManufacturer=Acme\n")
                  .arg(commonFolder)
                  .toUtf8());
}

TEST_F(CommonDirectoryTest, CommonFolderNotFoundEndsTheProgram)
{
    // Pairs an answer to the dialog with the number that ends the closing message.
    struct Case
    {
        QString chosen;
        const char* number;
    };
    WriteFile(dataRoot.file(QStringLiteral("Other.hlp")), "x");
    // An existing file with the wrong name and a path that does not exist both end with 0; an
    // empty choice ends with 32755. None of them yields a folder.
    const Case cases[] = {
        {dataRoot.file(QStringLiteral("Other.hlp")), "0"},
        {commonFolder + QStringLiteral("/CORVANE.HLP.missing"), "0"},
        {QString(), "32755"},
    };
    for (const Case& c : cases) {
        MessageScript script;
        script.file(c.chosen);
        EXPECT_EQ(GetCommonDirectory(), QString());
        const QStringList messages = script.messages();
        // The file dialog is not counted among the messages, so index 1 is the closing text.
        ASSERT_EQ(messages.size(), 2);
        EXPECT_EQ(messages.at(1),
                  QStringLiteral("The Corvane Software common directory was not found.  \n"
                                 "Since Zazivara requires files in this directory, the "
                                 "program will have to end: ") +
                      QLatin1String(c.number));
        EXPECT_EQ(script.shown().back().title, QStringLiteral("File Not Found"));
        EXPECT_EQ(script.shown().back().icon, MsgIcon::Exclamation);
    }
    // None of the three failed searches may record anything, and no other step here creates the
    // file.
    EXPECT_FALSE(QFile::exists(WinIniFileName()));
}
