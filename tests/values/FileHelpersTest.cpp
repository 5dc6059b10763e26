/*
 * Checks the helpers for path texts, captions and simple file tests. The first two tests work on
 * texts alone and pin down the edge cases: empty text, names with several dots, and characters
 * that are not found. The last one creates a folder and files under the test's data root and ends
 * by deleting one of them.
 */
#include "values/FileHelpers.h"

#include "TestEnvironment.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

TEST(FileHelpers, PathTexts)
{
    EXPECT_EQ(AddBackslash(QStringLiteral("/data")), QStringLiteral("/data/"));
    EXPECT_EQ(AddBackslash(QStringLiteral("/data/")), QStringLiteral("/data/"));
    EXPECT_EQ(AddBackslash(QString()), QStringLiteral("/"));

    struct Case
    {
        const char* path;
        const char* parent;
        const char* fileName;
        const char* baseName;
    };
    // The base name ends at the first dot of the file name: Job.1.tlw gives Job and .hidden gives
    // nothing. Dots in a folder name do not count. A path ending in a slash has an empty file
    // name.
    const Case cases[] = {
        {"/data/Job.tlw", "/data", "Job.tlw", "Job"},
        {"/data/", "/data", "", ""},
        {"/", "", "", ""},
        {"Job.tlw", "", "Job.tlw", "Job"},
        {"/data/Job.1.tlw", "/data", "Job.1.tlw", "Job"},
        {"/My.Data/Job", "/My.Data", "Job", "Job"},
        {"/data/.hidden", "/data", ".hidden", ""},
        {"", "", "", ""},
    };
    for (const Case& c : cases) {
        const QString path = QString::fromLatin1(c.path);
        EXPECT_EQ(ParentPath(path), QString::fromLatin1(c.parent)) << c.path;
        EXPECT_EQ(ExtractFileName(path), QString::fromLatin1(c.fileName)) << c.path;
        EXPECT_EQ(ExtractBaseName(path), QString::fromLatin1(c.baseName)) << c.path;
    }

    EXPECT_EQ(CharsBeforeFirst(QStringLiteral("Job.tlw"), QStringLiteral(".")), 3);
    // 0 stands for a match at the very start as well as for no match, so the result alone cannot
    // tell them apart.
    EXPECT_EQ(CharsBeforeFirst(QStringLiteral(".tlw"), QStringLiteral(".")), 0);
    EXPECT_EQ(CharsBeforeFirst(QStringLiteral("Job"), QStringLiteral(".")), 0);
    EXPECT_EQ(CharsBeforeFirst(QStringLiteral("Job.tlw"), QString()), 0);
    // The second text is a set of characters, not a word to find: the last slash is the sixth
    // character, counted from 1.
    EXPECT_EQ(LastCharPosition(QStringLiteral("/data/Job"), QStringLiteral("/x")), 6);
    EXPECT_EQ(LastCharPosition(QStringLiteral("/data/Job"), QString()), 0);
    EXPECT_EQ(LastCharPosition(QStringLiteral("Job"), QStringLiteral("/")), 0);
}

TEST(FileHelpers, CaptionTexts)
{
    QString empty;
    EXPECT_EQ(BlankIfEmpty(empty), QStringLiteral(" "));
    // The blank is only returned here; the variable stays empty.
    EXPECT_EQ(empty, QString());

    QString unfilled = QString(QChar(0)) + QStringLiteral("abc");
    EXPECT_EQ(BlankIfEmpty(unfilled), QStringLiteral(" "));
    // A text that starts with a null character counts as unfilled, and here the variable itself is
    // overwritten.
    EXPECT_EQ(unfilled, QStringLiteral(" "));

    QString text = QStringLiteral("Job");
    EXPECT_EQ(BlankIfEmpty(text), QStringLiteral("Job"));

    // Qt takes a single ampersand in a caption as a shortcut mark. Each one is doubled, even those
    // already in pairs.
    EXPECT_EQ(DoubleAmpersands(QStringLiteral("Smith & Sons && Co")),
              QStringLiteral("Smith && Sons &&&& Co"));
}

TEST_F(TallixTest, FileAndFolderTests)
{
    const QString folder = dataRoot.file(QStringLiteral("Folder"));
    QDir().mkpath(folder);
    const QString file = dataRoot.file(QStringLiteral("Folder/Job.tlw"));
    {
        // The block closes the file before the checks and the deletion below.
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    {
        QFile f(dataRoot.file(QStringLiteral("Folder/.hidden")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }

    EXPECT_TRUE(FileExists(file));
    EXPECT_FALSE(FileExists(QString()));
    EXPECT_FALSE(FileExists(folder));
    EXPECT_FALSE(FileExists(folder + QLatin1Char('/')));
    // The file is there, but a name that starts with a dot counts as not found.
    EXPECT_FALSE(FileExists(dataRoot.file(QStringLiteral("Folder/.hidden"))));
    EXPECT_FALSE(FileExists(dataRoot.file(QStringLiteral("Folder/Missing.tlw"))));

    EXPECT_TRUE(DirExists(folder));
    EXPECT_TRUE(DirExists(folder + QLatin1Char('/')));
    EXPECT_TRUE(DirExists(QStringLiteral("/")));
    EXPECT_FALSE(DirExists(QString()));
    EXPECT_FALSE(DirExists(dataRoot.file(QStringLiteral("Missing"))));
    EXPECT_FALSE(DirExists(QStringLiteral("/no/such/drive/at/all")));
    EXPECT_FALSE(DirExists(file + QLatin1Char('/')));

    EXPECT_TRUE(KillIfExists(file));
    EXPECT_FALSE(QFile::exists(file));
    // Nothing is left to delete, and that is a success too.
    EXPECT_TRUE(KillIfExists(file));
}
