#include "values/FileReplace.h"

#include "TestEnvironment.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

void write(const QString& path, const QByteArray& content)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(content);
}

QByteArray read(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

QStringList filesIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

class FileReplaceTest : public TallixTest
{
protected:
    QString folder;
    QString source;
    QString target;

    void SetUp() override
    {
        folder = dataRoot.file("work/");
        QDir().mkpath(folder);
        source = folder + "Job.tlw";
        target = folder + "Job.tmp";
        write(source, "new content");
    }
};

TEST_F(FileReplaceTest, CopyReplacesTheTargetAndItsJournalFiles)
{
    struct Case
    {
        const char* name;
        QStringList companions;
    };
    const Case cases[] = {
        {"no target", {}},
        {"plain target", {}},
        {"rollback journal", {"-journal"}},
        {"write-ahead log", {"-wal", "-shm"}},
        {"all three", {"-journal", "-wal", "-shm"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(target);
        if (QLatin1String(c.name) != QLatin1String("no target"))
            write(target, "old content");
        for (const QString& suffix : c.companions)
            write(target + suffix, "belongs to the old content");

        QString error;
        ASSERT_TRUE(ReplaceFileByCopy(source, target, &error)) << error.toStdString();
        EXPECT_EQ(read(target), "new content");
        EXPECT_EQ(filesIn(folder), QStringList({"Job.tlw", "Job.tmp"}));
    }
}

TEST_F(FileReplaceTest, AJournalWithoutItsFileGoesToo)
{
    write(target + "-journal", "left behind");
    ASSERT_TRUE(ReplaceFileByCopy(source, target));
    EXPECT_EQ(read(target), "new content");
    EXPECT_EQ(filesIn(folder), QStringList({"Job.tlw", "Job.tmp"}));
}

TEST_F(FileReplaceTest, TheTemporaryFileOfAnInterruptedCopyGoesWithTheNextCopy)
{
    write(target, "old content");
    // What a copy killed half-way leaves behind.
    write(CopyTemporaryFile(target), "half a co");
    ASSERT_TRUE(QFile::exists(CopyTemporaryFile(target)));
    EXPECT_EQ(read(target), "old content");

    ASSERT_TRUE(ReplaceFileByCopy(source, target));
    EXPECT_EQ(read(target), "new content");
    EXPECT_EQ(filesIn(folder), QStringList({"Job.tlw", "Job.tmp"}));
}

TEST_F(FileReplaceTest, AFailedReplacementLeavesEverythingAsItWas)
{
    write(target, "old content");
    write(target + "-journal", "hot journal");

    // The source cannot be read: nothing is touched.
    QString error;
    EXPECT_FALSE(ReplaceFileByCopy(folder + "Missing.tlw", target, &error));
    EXPECT_TRUE(error.contains("Missing.tlw")) << error.toStdString();

    // The complete file vanished before the move: the old file and its
    // journal are put back together.
    EXPECT_FALSE(MoveFileOver(folder + "Vanished.tlw", target, &error));
    EXPECT_EQ(read(target), "old content");
    EXPECT_EQ(read(target + "-journal"), "hot journal");
    EXPECT_EQ(filesIn(folder), QStringList({"Job.tlw", "Job.tmp", "Job.tmp-journal"}));

    // A folder that does not exist cannot take the copy.
    EXPECT_FALSE(ReplaceFileByCopy(source, folder + "none/Job.tmp", &error));
    EXPECT_FALSE(error.isEmpty());
}

TEST_F(FileReplaceTest, ALinkedTargetReplacesTheFileItNames)
{
    const QString real = folder + "Real.tmp";
    write(real, "old content");
    ASSERT_TRUE(QFile::link(real, target));
    ASSERT_TRUE(ReplaceFileByCopy(source, target));
    EXPECT_TRUE(QFileInfo(target).isSymLink());
    EXPECT_EQ(read(real), "new content");
}

} // namespace
