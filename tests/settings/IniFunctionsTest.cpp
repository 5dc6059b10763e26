/*
 * Checks the lookup of vendor folders in WIN.INI, the saving of the common folder there, the
 * length limit on values read from an INI file and the joining of two texts with a separator. The
 * fixture makes one folder that exists, so that a recorded folder can be compared with one that
 * was never created. Its tests lay down or remove the INI file first, then call the functions and
 * compare the results or the bytes on disk.
 */
#include "settings/IniFunctions.h"

#include "settings/Globals.h"
#include "settings/INIFileHandler.h"
#include "platform/MessageService.h"
#include "TestEnvironment.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

class IniFunctionsTest : public TallixTest
{
protected:
    void SetUp() override
    {
        commonFolder = dataRoot.file(QStringLiteral("Elsewhere"));
        QDir().mkpath(commonFolder);
    }

    QString commonFolder;
};

} // namespace

TEST_F(IniFunctionsTest, RecordedFoldersAreReadFromWinIni)
{
    const QString missing = dataRoot.file(QStringLiteral("Deleted"));
    // QString::arg replaces each occurrence of a marker, so %1 fills two keys with the existing
    // folder and %2 fills one with a folder that is missing.
    WriteFile(WinIniFileName(), QStringLiteral("[CORVANE SOFTWARE]\n"
                                               "CommonDirectory=%1\n"
                                               "OMBERLYDirectory=%1\n"
                                               "BRANTELDirectory=%2\n"
                                               "HALVORNDirectory=\n")
                                    .arg(commonFolder, missing)
                                    .toUtf8());
    EXPECT_EQ(WinIniFileName(), WindowsDirectory() + QStringLiteral("/WIN.INI"));

    // Records any message the lookups raise; a recorded folder that exists must raise none.
    MessageScript script;
    EXPECT_EQ(RecordedCommonDirectory(), commonFolder);
    EXPECT_TRUE(script.shown().empty());
    EXPECT_EQ(GetOmberlyDirectory(), commonFolder);
    // A recorded folder that is missing on disk and an entry left empty both come back as an empty
    // string, so a caller cannot tell them apart.
    EXPECT_EQ(GetBrantelDirectory(), QString());
    EXPECT_EQ(GetHalvornDirectory(), QString());
}

TEST_F(IniFunctionsTest, SaveCommonDirectoryCreatesTheSection)
{
    // With the whole folder gone, the save has to create the folder and the file as well as the
    // section.
    QDir(WindowsDirectory()).removeRecursively();
    ASSERT_TRUE(SaveCommonDirectory(commonFolder));
    QFile winIni(WinIniFileName());
    ASSERT_TRUE(winIni.open(QIODevice::ReadOnly));
    EXPECT_EQ(
        winIni.readAll(),
        QStringLiteral("[Corvane SoftWare]\nCommonDirectory=%1\n").arg(commonFolder).toUtf8());
    EXPECT_EQ(RecordedCommonDirectory(), commonFolder);
}

TEST_F(IniFunctionsTest, ReadIniStringCutsAt254)
{
    const QString file = dataRoot.file(QStringLiteral("Other.ini"));
    // The value is 300 characters long and 254 come back. Section and key are asked for in the
    // other letter case, so matching must ignore case.
    WriteFile(file, "[S]\nLong=" + QByteArray(300, 'y') + "\nShort=v\n");
    EXPECT_EQ(ReadIniString(QStringLiteral("s"), QStringLiteral("LONG"), file),
              QString(254, QLatin1Char('y')));
    EXPECT_EQ(ReadIniString(QStringLiteral("S"), QStringLiteral("Short"), file),
              QStringLiteral("v"));
    EXPECT_EQ(ReadIniString(QStringLiteral("S"), QStringLiteral("None"), file), QString());
    // The added letter makes the path Other.inix, which does not exist; that reads like a missing
    // key.
    EXPECT_EQ(
        ReadIniString(QStringLiteral("S"), QStringLiteral("Short"), file + QStringLiteral("x")),
        QString());
}

TEST(IniFunctions, AppendWithSeparator)
{
    struct Case
    {
        const char* text;
        const char* item;
        const char* expected;
    };
    // "; " goes in only when both sides hold more than blanks and the text does not already end
    // with it. Blanks themselves are kept, so "Client" and two spaces give "Client  ".
    const Case cases[] = {
        {"Client", "Company", "Client; Company"},
        {"Client; ", "Company", "Client; Company"},
        {"", "Company", "Company"},
        {"  ", "Company", "  Company"},
        {"Client", "  ", "Client  "},
        {"Client", "", "Client"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AppendWithSeparator(QString::fromLatin1(c.text), QString::fromLatin1(c.item)),
                  QString::fromLatin1(c.expected))
            << c.text << "|" << c.item;
}
