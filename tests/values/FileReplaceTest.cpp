/*
 * Checks how files are replaced, created and removed so that a failure leaves the old content or
 * the new, not a mixture. New content is built in a hidden temporary file beside the target,
 * synced, renamed over the target, and then the folder is synced; a finished file skips the
 * building. ReplacementBatch does this for several files with shared syncs. A RecordingFileSystem,
 * put in place by ScopedFileSystem, logs these steps and makes chosen ones fail. The tests then
 * compare the contents and the folder's whole file list, which shows temporary files left behind.
 */
#include "values/FileReplace.h"
#include "values/FileSystem.h"

#include "RecordingFileSystem.h"
#include "TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <cerrno>
#include <functional>

namespace {

// ASSERT_TRUE leaves this helper only, not the test that calls it. The file is closed on return,
// so its content can be read at once.
void write(const QString& path, const QByteArray& content)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(content);
}

// A file that cannot be opened gives the marker text instead of an empty result, so an absent file
// is not taken for an empty one. The removal test expects this marker.
QByteArray read(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Hidden files are listed because the temporary names start with a dot. The order by name makes
// the list comparable with a fixed one.
QStringList filesIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

// Gives each test a work folder that holds the source but not the target; tests that need an old
// target write it themselves.
class FileReplaceTest : public TallixTest
{
protected:
    QString folder;
    QString source;
    QString target;

    void SetUp() override
    {
        // The slash at the end is needed: the tests build paths by appending a name directly.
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
        // Suffixes of the files that SQLite keeps beside a database of the same name.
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
        // The rows share one folder, so the target that the row before left must go before the row
        // without one.
        QFile::remove(target);
        if (QLatin1String(c.name) != QLatin1String("no target"))
            write(target, "old content");
        // SQLite would apply these files to whatever database has the name. Left beside the new
        // content, they could damage it, so the replacement has to remove them.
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
    // There is no old target here. The journal would still be taken as belonging to the new file
    // once that has the name.
    write(target + "-journal", "left behind");
    ASSERT_TRUE(ReplaceFileByCopy(source, target));
    EXPECT_EQ(read(target), "new content");
    EXPECT_EQ(filesIn(folder), QStringList({"Job.tlw", "Job.tmp"}));
}

TEST_F(FileReplaceTest, TheLeftoversOfInterruptedReplacementsGoWithTheNextOne)
{
    write(target, "old content");
    // What replacements and creations killed half-way leave behind, this
    // version's names and earlier versions' alike.
    const QString hex(32, QLatin1Char('a'));
    for (const QString& name : {CopyTemporaryFile(target), CopyTemporaryFile(target) + "-journal",
                                folder + ".Job.tmp.replaced", folder + ".Job.tmp." + hex + ".part",
                                folder + ".Job.tmp.new." + hex + ".part", folder + "Job.tmp.new",
                                folder + "Job.tmp.new-journal"})
        write(name, "half a co");
    // Another file's leftover stays until that file is replaced.
    write(folder + ".Other.tmp.partial", "half");
    // The leftovers lie beside the target and have not changed it.
    EXPECT_EQ(read(target), "old content");

    ASSERT_TRUE(ReplaceFileByCopy(source, target));
    EXPECT_EQ(read(target), "new content");
    // The six names derived from Job.tmp that start with a dot or end in .new, and the journals
    // beside them, are gone, while the one for Other.tmp is still there.
    EXPECT_EQ(filesIn(folder), QStringList({".Other.tmp.partial", "Job.tlw", "Job.tmp"}));
}

TEST_F(FileReplaceTest, AReplacementIsOnTheDiskBeforeItIsDone)
{
    // Each way of publishing a file: its data reaches the disk, it takes
    // the name, then the folder reaches the disk.
    struct Case
    {
        const char* name;
        // Runs later, in the loop, after the files have been set up again. The lambdas capture by
        // reference and read the paths at that time.
        std::function<bool()> run;
        QStringList log;
    };
    const Case cases[] = {
        {"copy",
         [&] { return ReplaceFileByCopy(source, target); },
         {"create .Job.tmp.partial", "write .Job.tmp.partial", "sync .Job.tmp.partial",
          "close .Job.tmp.partial", "rename .Job.tmp.partial > Job.tmp", "sync folder work"}},
        {"bytes",
         [&] { return WriteFileReplacing(target, "written"); },
         {"create .Job.tmp.partial", "write .Job.tmp.partial", "sync .Job.tmp.partial",
          "close .Job.tmp.partial", "rename .Job.tmp.partial > Job.tmp", "sync folder work"}},
        {"complete file",
         [&] { return MoveFileOver(source, target); },
         {"sync file Job.tlw", "rename Job.tlw > Job.tmp", "sync folder work"}},
        {"new file",
         [&] { return PublishNewFile(source, folder + "New.tlw"); },
         {"sync file Job.tlw", "rename new Job.tlw > New.tlw", "sync folder work"}},
        {"removal", [&] { return RemoveFile(target); }, {"remove Job.tmp", "sync folder work"}},
        {"batch: every content on the disk before any takes its name, then the names",
         [&] {
             ReplacementBatch batch;
             // The chain stops at the first step that fails, so a batch that lacks a file is not
             // committed here.
             return batch.addCopy(source, target) &&
                    batch.addContent(folder + "New.tlw", "written") && batch.commit();
         },
         {"create .Job.tmp.partial", "write .Job.tmp.partial", "close .Job.tmp.partial",
          "create .New.tlw.partial", "write .New.tlw.partial", "close .New.tlw.partial",
          "sync all work", "rename .Job.tmp.partial > Job.tmp", "rename .New.tlw.partial > New.tlw",
          "sync all work"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Moving or publishing the source takes it away, so it is written anew for each row.
        // New.tlw must be gone, since PublishNewFile refuses a name that is taken.
        write(source, "new content");
        write(target, "old content");
        QFile::remove(folder + "New.tlw");
        RecordingFileSystem files;
        {
            // The block limits the recording to the call under test and puts it out of use before
            // the log is compared.
            ScopedFileSystem inUse(files);
            ASSERT_TRUE(c.run());
        }
        EXPECT_EQ(files.log(), c.log);
        EXPECT_EQ(files.notDurable(), QStringList());
    }
}

// A new file (a new database, a pasted project the user would not have
// replace another) never takes the name of a file that is there, not even
// of one that appeared after the caller looked: the file there is kept
// whole and the new one stays where it was.
TEST_F(FileReplaceTest, ANewFileNeverReplacesAFileOfItsName)
{
    const QString there = folder + "New.tlw";
    write(there, "the user's file");
    QString error;
    EXPECT_FALSE(PublishNewFile(source, there, &error));
    EXPECT_TRUE(error.contains(there)) << error.toStdString();
    EXPECT_EQ(read(there), "the user's file");
    EXPECT_EQ(read(source), "new content");
}

TEST_F(FileReplaceTest, ABatchChangesNoTargetBeforeItsCommitAndLeavesNoTemporaryFile)
{
    write(target, "old content");
    {
        // Goes out of scope without a commit, which must delete the temporary file it built.
        ReplacementBatch dropped;
        ASSERT_TRUE(dropped.addCopy(source, target));
        EXPECT_EQ(read(target), "old content");
    }
    EXPECT_EQ(filesIn(folder), QStringList({"Job.tlw", "Job.tmp"}));

    // A content that cannot be written is reported; the others go in.
    RecordingFileSystem files;
    // ENOSPC is the system's error for a full disk. It hits the second file's temporary copy,
    // while the first one is already built.
    files.failOn("write", ".New.tlw.partial", ENOSPC);
    QString error;
    {
        ScopedFileSystem inUse(files);
        ReplacementBatch batch;
        EXPECT_TRUE(batch.addCopy(source, target));
        EXPECT_FALSE(batch.addContent(folder + "New.tlw", "written", &error));
        // The failed file is left out, and the batch still commits the copy added before it.
        EXPECT_TRUE(batch.commit());
    }
    // The message names the file that the caller asked for, not the temporary one that could not
    // be written.
    EXPECT_EQ(error, "Cannot write \"" + folder + "New.tlw\": the disk is full.");
    EXPECT_EQ(read(target), "new content");
    EXPECT_EQ(filesIn(folder), QStringList({"Job.tlw", "Job.tmp"}));

    // When the contents cannot be brought to the disk, nothing takes its name.
    files.failOn("sync all", "work", EIO);
    {
        // The sync that fails comes before the first rename, so the target keeps its content and
        // the temporary file can simply be deleted.
        ScopedFileSystem inUse(files);
        ReplacementBatch batch;
        EXPECT_TRUE(batch.addContent(target, "newer"));
        EXPECT_FALSE(batch.commit(&error));
    }
    EXPECT_EQ(error, "Cannot write \"" + target + "\": the disk could not be read or written.");
    EXPECT_EQ(read(target), "new content");
    EXPECT_EQ(filesIn(folder), QStringList({"Job.tlw", "Job.tmp"}));
}

TEST_F(FileReplaceTest, AFailureNamesTheFileAndItsCauseAndChangesNothing)
{
    struct Case
    {
        const char* op;
        int errorNumber;
        const char* cause;
    };
    // Covers a failure at four stages of a copy, up to the rename itself. Until that succeeds, the
    // target still has its old content.
    const Case cases[] = {{"create", EACCES, "permission denied"},
                          {"write", ENOSPC, "the disk is full"},
                          {"sync", EIO, "the disk could not be read or written"},
                          {"rename", EROFS, "the disk is read-only"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.op);
        write(target, "old content");
        RecordingFileSystem files;
        files.failOn(c.op, "", c.errorNumber);
        QString error;
        {
            ScopedFileSystem inUse(files);
            EXPECT_FALSE(ReplaceFileByCopy(source, target, &error));
        }
        // The path in the message is the target's, even when the step that failed worked on the
        // temporary file.
        EXPECT_TRUE(error.startsWith("Cannot write \"" + target + "\": ")) << error.toStdString();
        EXPECT_TRUE(error.contains(c.cause)) << error.toStdString();
        EXPECT_EQ(read(target), "old content");
        // The list holds just the source and the target, so no partial file stays behind after a
        // failure at these stages.
        EXPECT_EQ(filesIn(folder), QStringList({"Job.tlw", "Job.tmp"}));
    }
}

// Once the target holds the new content, the folder's sync decides nothing:
// a folder that cannot be opened or a file system without folder syncs
// counts as synced; any other failure leaves the change made, noted as one
// the disk has not confirmed.
TEST_F(FileReplaceTest, AFolderThatCannotBeSyncedLeavesTheChangeMadeAndNotesOnlyARealFailure)
{
    struct Way
    {
        const char* name;
        const char* syncOp;
        std::function<bool()> run;
        // The path that a note must carry: the new name for a published file, the target for the
        // other ways.
        QString changed;
        QByteArray expected; // the target's content afterwards
    };
    const Way ways[] = {
        {"bytes", "sync folder", [&] { return WriteFileReplacing(target, "written"); }, target,
         "written"},
        {"new file", "sync folder", [&] { return PublishNewFile(source, folder + "New.tlw"); },
         folder + "New.tlw", "new content"},
        {"removal", "sync folder", [&] { return RemoveFile(target); }, target, "<missing>"},
        {"batch, after the files took their names", "sync all",
         [&] {
             ReplacementBatch batch;
             return batch.addContent(target, "written") && batch.commit();
         },
         target, "written"},
    };
    for (const Way& way : ways) {
        // EACCES stands for a folder that cannot be opened and EINVAL for a file system without
        // folder syncs; both count as synced. EIO is a real disk error and must be noted.
        for (const int errorNumber : {EINVAL, EACCES, EIO}) {
            SCOPED_TRACE(std::string(way.name) + ", error " + std::to_string(errorNumber));
            write(source, "new content");
            write(target, "old content");
            QFile::remove(folder + "New.tlw");
            RecordingFileSystem files;
            // A batch syncs once before its files take their names.
            files.failOn(way.syncOp, "work", errorNumber, false,
                         QLatin1String(way.syncOp) == QLatin1String("sync all") ? 1 : 0);
            // Empties the list of noted changes first, so that the one counted below comes from
            // this run.
            TakeUnconfirmedChanges();
            {
                ScopedFileSystem inUse(files);
                // The call reports success even for EIO, because the change has already been made
                // and is not undone.
                EXPECT_TRUE(way.run());
            }
            EXPECT_EQ(read(way.changed), way.expected);
            const std::vector<UnconfirmedChange> noted = TakeUnconfirmedChanges();
            if (errorNumber == EIO) {
                // Must stop the test if the list is empty, since front() may not be called on an
                // empty vector.
                ASSERT_EQ(noted.size(), 1U);
                EXPECT_EQ(noted.front().path, way.changed);
                EXPECT_EQ(noted.front().errorNumber, EIO);
            } else {
                EXPECT_TRUE(noted.empty());
            }
        }
    }
}

TEST_F(FileReplaceTest, AReadOnlyFileIsNeverReplacedAlsoForTheAdministrator)
{
    write(target, "old content");
    // A rename needs write access to the folder, not to the file it replaces, and an administrator
    // is not held back by file permissions. The system alone would therefore let the replacement
    // through, so the functions have to test the file's permissions themselves.
    ASSERT_TRUE(QFile::setPermissions(target, QFile::ReadOwner | QFile::ReadGroup));
    EXPECT_TRUE(IsReadOnlyFile(target));
    QString error;
    EXPECT_FALSE(ReplaceFileByCopy(source, target, &error));
    EXPECT_EQ(error, "Cannot write \"" + target + "\": the file is read-only.");
    EXPECT_FALSE(WriteFileReplacing(target, "bytes"));
    EXPECT_FALSE(MoveFileOver(source, target));
    EXPECT_EQ(read(target), "old content");
    // The refused move has left the source in place, and none of the three calls left a temporary
    // file.
    EXPECT_EQ(filesIn(folder), QStringList({"Job.tlw", "Job.tmp"}));
    EXPECT_FALSE(IsReadOnlyFile(source));
    // A file that is not there does not count as read-only; otherwise a new one could not be
    // written.
    EXPECT_FALSE(IsReadOnlyFile(folder + "Missing.tlw"));
}

// A target whose name has as many bytes as the file system takes is built
// under a shorter name that leaves room for SQLite's journal; two such names
// that differ only at their end never share it, and what a replacement cut
// short left under it goes at the start.
TEST_F(FileReplaceTest, ATargetWithTheLongestNameIsReplacedLikeAnyOther)
{
    // Builds a name of exactly 255 bytes: 250 for the stem, 1 for the last letter and 4 for the
    // extension. The limit counts bytes, not characters. A letter of 3 bytes fits 83 times, which
    // makes 249, so one j fills the gap; one of 4 bytes fits 62 times and needs two.
    const auto named = [this](const QString& letter, const QString& last) {
        const QString stem = letter.repeated((255 - 4 - 1) / int(letter.toUtf8().size()));
        const QString name =
            stem + QString(255 - 4 - 1 - int(stem.toUtf8().size()), QLatin1Char('j'));
        return folder + name + last + ".tlw";
    };
    // The first two names differ only in the letter before the extension, so cutting a name short
    // would give both the same temporary file. The others check that shortening copes with letters
    // of 2, 3 and 4 bytes.
    const QStringList targets = {named("J", "a"), named("J", "b"), named("\u00e9", "a"),
                                 named("\u20ac", "a"), named("\U0001F600", "a")};
    QStringList building;
    for (const QString& longest : targets) {
        SCOPED_TRACE(longest.toStdString());
        ASSERT_EQ(QFile::encodeName(QFileInfo(longest).fileName()).size(), 255);
        const QString partial = CopyTemporaryFile(longest);
        // The temporary file must be in the target's folder, because a rename can replace a file
        // in one step only within one file system.
        EXPECT_EQ(QFileInfo(partial).path() + "/", folder);
        // The suffix takes 8 bytes, so the temporary name itself may have at most 247.
        EXPECT_LE(QFile::encodeName(QFileInfo(partial).fileName() + "-journal").size(), 255);
        // Two targets with one temporary file could overwrite each other's half-built content.
        EXPECT_FALSE(building.contains(partial));
        building << partial;

        QString error;
        ASSERT_TRUE(ReplaceFileByCopy(source, longest, &error)) << error.toStdString();
        ASSERT_TRUE(WriteFileReplacing(longest, "written", &error)) << error.toStdString();
        EXPECT_EQ(read(longest), "written");
    }
    // Written after the replacements, so these files look like the remains of runs that were cut
    // short.
    for (const QString& partial : building)
        write(partial, "half a co");
    // Gets just the folder, so it must recognise the shortened names without knowing their
    // targets.
    RemoveReplacementLeftovers(folder);
    QStringList expected = QStringList{"Job.tlw"};
    for (const QString& longest : targets)
        expected << QFileInfo(longest).fileName();
    expected.sort();
    EXPECT_EQ(filesIn(folder), expected);
}

TEST_F(FileReplaceTest, TheStartClearsOnlyTheProgramsOwnLeftovers)
{
    const QString hex(32, QLatin1Char('0'));
    // The set-aside .Kept.tlw.replaced may go because Kept.tlw is there, in the list below.
    // Without it, the file would be the last copy, as with Lost.tlw further down.
    const QStringList leftovers = {".Job.tmp.partial",
                                   ".Job.tmp.partial-journal",
                                   ".Kept.tlw.replaced",
                                   ".Untitled.tmp.new." + hex + ".part",
                                   "Untitled.tmp.new",
                                   "Untitled.tmp.new-journal",
                                   "Tallix.ini.aB3xY9",
                                   ".tallix.mdb.new-" + hex,
                                   ".tallix.mdb.new-" + hex + "-journal"};
    // Names that come close to the leftovers and must stay: notes.partial has no dot in front, and
    // Job.tlw.new does not end in .tmp.new as Untitled.tmp.new does.
    const QStringList others = {"Tallix.ini",    "Tallix.ini.backup", "Tallix.ini.OLD123",
                                "notes.partial", ".hidden",           "Job.tlw.new",
                                "Kept.tlw"};
    for (const QString& name : leftovers + others)
        write(folder + name, name.toUtf8());
    // A replacement cut short after the old file was set aside and before
    // the new one took its name: the old file and its journal come back.
    write(folder + ".Lost.tlw.replaced", "the old file");
    // The journal has to return under the matching name, since SQLite looks for it beside the
    // database to undo an unfinished change.
    write(folder + ".Lost.tlw.replaced-journal", "its journal");

    RecordingFileSystem files;
    {
        ScopedFileSystem inUse(files);
        RemoveReplacementLeftovers(folder);
    }
    // Job.tlw comes from SetUp. The two Lost names appear without the dot and .replaced, which
    // shows that they were renamed and not copied.
    QStringList expected = others + QStringList{"Job.tlw", "Lost.tlw", "Lost.tlw-journal"};
    expected.sort();
    EXPECT_EQ(filesIn(folder), expected);
    EXPECT_EQ(read(folder + "Lost.tlw"), "the old file");
    EXPECT_EQ(read(folder + "Lost.tlw-journal"), "its journal");
    EXPECT_EQ(files.notDurable(), QStringList());
}

TEST_F(FileReplaceTest, AFailedReplacementLeavesEverythingAsItWas)
{
    write(target, "old content");
    // SQLite needs such a journal to bring its file back to a sound state, so the two must be kept
    // or replaced together.
    write(target + "-journal", "hot journal");

    // The source cannot be read: nothing is touched.
    QString error;
    // The message names the source, as that is the file at fault, and not the target as in the
    // write failures above.
    EXPECT_FALSE(ReplaceFileByCopy(folder + "Missing.tlw", target, &error));
    EXPECT_TRUE(error.contains("Missing.tlw")) << error.toStdString();

    // The complete file vanished before the move: the old file and its
    // journal are put back together.
    EXPECT_FALSE(MoveFileOver(folder + "Vanished.tlw", target, &error));
    EXPECT_EQ(read(target), "old content");
    EXPECT_EQ(read(target + "-journal"), "hot journal");
    // The old file and its journal are back under their own names, with no set-aside copy left
    // over.
    EXPECT_EQ(filesIn(folder), QStringList({"Job.tlw", "Job.tmp", "Job.tmp-journal"}));

    // A folder that does not exist cannot take the copy.
    EXPECT_FALSE(ReplaceFileByCopy(source, folder + "none/Job.tmp", &error));
    EXPECT_FALSE(error.isEmpty());
}

TEST_F(FileReplaceTest, ALinkedTargetReplacesTheFileItNames)
{
    const QString real = folder + "Real.tmp";
    write(real, "old content");
    // The target is now a symbolic link to Real.tmp.
    ASSERT_TRUE(QFile::link(real, target));
    ASSERT_TRUE(ReplaceFileByCopy(source, target));
    // A rename onto the link would replace the link and leave Real.tmp with its old content. The
    // replacement has to follow the link first, so that the link stays and the file behind it
    // changes.
    EXPECT_TRUE(QFileInfo(target).isSymLink());
    EXPECT_EQ(read(real), "new content");
}

} // namespace
