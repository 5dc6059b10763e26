/*
 * Runs the command from the save dialog to the opened document, with scripted answers in place of
 * the dialogs and a recorder in place of the desktop. The command takes no arguments and works on
 * the program's globals, so the constructor copies the fixture's project into them first. Each
 * test then checks the returned path, the messages and the files, and ends with ExpectUnchanged(),
 * which compares the globals and the settings file with the state kept from before.
 */
#include "ProposalFixture.h"
#include "UrlRecorder.h"

#include "platform/MessageService.h"
#include "settings/Globals.h"
#include "startup/frmTempFile.h"
#include "ui/FormBase.h"
#include "wordproposal/WordProposalCommand.h"

#include <QDir>

class WordProposalCommandTest : public ProposalTest
{
protected:
    WordProposalCommandTest()
    {
        PriceSystem(0);
        // The placeholder is filled in for the document only; ExpectUnchanged() would notice if
        // the stored footnote were changed with it.
        AddFootnote(QStringLiteral("Price <$$$$>."));
        // Copied after the system and the footnote are added, so that `project` stays an exact
        // picture of what the command was given.
        gvProject = project;
        gvProjectChanged = false;
        QDir().mkpath(gvProjectsDirectory);
        ini = QFile::exists(gvIniFileName) ? ReadAll(gvIniFileName) : QByteArray();
    }

    // Gives empty bytes for a file that cannot be opened.
    static QByteArray ReadAll(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Nothing of the project or the settings has changed.
    void ExpectUnchanged()
    {
        EXPECT_TRUE(gvProject == project);
        EXPECT_FALSE(gvProjectChanged);
        EXPECT_EQ(QFile::exists(gvIniFileName) ? ReadAll(gvIniFileName) : QByteArray(), ini);
        EXPECT_FALSE(Forms::isLoaded<frmStatus>());
    }

    UrlRecorder desktop;
    MessageScript script;
    QByteArray ini;
};

TEST_F(WordProposalCommandTest, SavedThenOpened)
{
    const QString path =
        gvProjectsDirectory + QStringLiteral("Miller Residence Sales Proposal.docx");
    script.file(path);
    EXPECT_EQ(CreateWordSalesProposal(), path);

    // The save dialog is the one thing shown: a successful run adds no message.
    ASSERT_EQ(script.shown().size(), 1u);
    EXPECT_EQ(script.shown()[0].kind, ShownMessage::SaveFile);
    const std::optional<DocxPackage> package = DocxPackage::fromFile(path);
    ASSERT_TRUE(package.has_value());
    EXPECT_TRUE(ProposalTest::EquipmentTable(*package).has_value());
    ASSERT_EQ(desktop.opened.size(), 1u);
    EXPECT_EQ(desktop.opened[0], QUrl::fromLocalFile(path));
    ExpectUnchanged();
}

TEST_F(WordProposalCommandTest, WithoutAProgramForTheDocumentTheUserLearnsWhereItIs)
{
    // The usual machine without an office suite: nothing opens .docx files.
    desktop.program.clear();
    const QString path = gvProjectsDirectory + QStringLiteral("Proposal.docx");
    script.file(path);
    EXPECT_EQ(CreateWordSalesProposal(), path);
    EXPECT_TRUE(QFile::exists(path));
    EXPECT_TRUE(desktop.opened.empty());
    ASSERT_EQ(script.messages().size(), 1);
    EXPECT_EQ(script.messages()[0],
              QStringLiteral("The sales proposal was saved as \"%1\", but no program to open it "
                             "was found.")
                  .arg(path));
    ExpectUnchanged();
}

TEST_F(WordProposalCommandTest, CancelledWritesNothing)
{
    // An empty path is the answer of a cancelled dialog.
    script.file(QString());
    EXPECT_EQ(CreateWordSalesProposal(), QString());
    EXPECT_EQ(script.messages(), QStringList());
    EXPECT_TRUE(QDir(gvProjectsDirectory).entryList(QDir::Files).isEmpty());
    EXPECT_TRUE(desktop.opened.empty());
    ExpectUnchanged();
}

TEST_F(WordProposalCommandTest, FailuresSayWhyAndLeaveNoFile)
{
    // A folder that does not exist, then a banner picture that cannot be read.
    const QString unwritable = dataRoot.file(QStringLiteral("gone/Proposal.docx"));
    script.file(unwritable);
    EXPECT_EQ(CreateWordSalesProposal(), QString());
    ASSERT_EQ(script.messages().size(), 1);
    EXPECT_TRUE(script.messages()[0].contains(unwritable)) << script.messages()[0].toStdString();
    EXPECT_EQ(script.shown().back().icon, MsgIcon::Critical);
    EXPECT_FALSE(QFile::exists(unwritable));

    const QString broken = dataRoot.file(QStringLiteral("logo.png"));
    {
        QFile file(broken);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("no picture here");
    }
    ASSERT_TRUE(gvIniFileHandler().MyWriteAppProfileString(QStringLiteral("BannerOptions"),
                                                           QStringLiteral("LeftPicture"), broken));
    // The test itself has just changed the settings, so the bytes to compare with are read again.
    ini = ReadAll(gvIniFileName);
    const QString path = gvProjectsDirectory + QStringLiteral("Proposal.docx");
    script.file(path);
    EXPECT_EQ(CreateWordSalesProposal(), QString());
    // The script keeps the message of the first failure, so the new one is the second.
    ASSERT_EQ(script.messages().size(), 2);
    EXPECT_TRUE(script.messages()[1].contains(broken)) << script.messages()[1].toStdString();
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_TRUE(desktop.opened.empty());
    ExpectUnchanged();
}
