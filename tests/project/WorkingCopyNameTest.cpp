// The working copy's name: every project file has one of its own, and one
// named by the earlier rule is taken up only when it can be no other file's.

#include "project/ProjectSchema.h"
#include "project/WorkingCopy.h"

#include "TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QSet>

#include <gtest/gtest.h>

namespace {

class WorkingCopyNameTest : public TallixTest
{
protected:
    QString folder = dataRoot.file(QStringLiteral("Jobs/"));

    QString at(const QString& name) const { return folder + name; }

    void writeProject(const QString& name) const
    {
        QDir().mkpath(folder);
        ASSERT_EQ(CreateProjectFile(at(name)), CreateProjectResult::Created) << name.toStdString();
    }
};

} // namespace

TEST_F(WorkingCopyNameTest, NoTwoProjectFilesShareAWorkingCopy)
{
    // Names that differ in letter case, in their extension only, and two
    // long names alike in their first 240 bytes.
    const QString longStem(240, QLatin1Char('x'));
    const QStringList projects = {"Job.tlw",
                                  "Job.TLW",
                                  "Job.Tlw",
                                  "Job.hid",
                                  "my.job.tlw",
                                  "my.job",
                                  "my.tlw",
                                  "Untitled.tlw",
                                  "Untitled.hid",
                                  longStem + "aaaaaaaaa.tlw",
                                  longStem + "bbbbbbbbb.tlw"};
    QSet<QString> workingCopies;
    for (const QString& name : projects) {
        const QString working = WorkingCopyName(at(name));
        SCOPED_TRACE(name.toStdString() + " -> " + working.toStdString());
        EXPECT_TRUE(working.startsWith(folder));
        EXPECT_TRUE(IsWorkingCopyName(working));
        // A working copy and its journal fit a file name.
        EXPECT_LE(QFile::encodeName(working.mid(folder.size())).size() + 8, 255);
        EXPECT_FALSE(projects.contains(working.mid(folder.size())));
        workingCopies.insert(working);
    }
    EXPECT_EQ(workingCopies.size(), projects.size());
    EXPECT_EQ(WorkingCopyName(at("Job.TLW")), at("Job.TLW.tmp"));
    EXPECT_EQ(WorkingCopyName(at("Untitled.hid")), at("Untitled.tmp"));
    EXPECT_EQ(EarlierWorkingCopyName(at("Job.TLW")), at("Job.tmp"));
    EXPECT_EQ(EarlierWorkingCopyName(at("my.job.tlw")), at("my.job.tmp"));
}

TEST_F(WorkingCopyNameTest, AWorkingCopyNamedTheEarlierWayIsTakenOnlyWhenItIsThisFilesAlone)
{
    struct Case
    {
        const char* name;
        QStringList projectsBeside; // project files beside it
        QStringList filesBeside;    // other files beside it
        QString found;              // the copy found for `name`, "" for none
        QStringList sharedWith;     // the other project files that may have left it
        bool offered;               // whether opening `name` asks about it
    };
    const Case cases[] = {
        {"Job.tlw", {}, {"Job.tlw.tmp", "Job.tmp"}, "Job.tlw.tmp", {}, true},
        {"Job.tlw", {}, {"Job.tmp", "Job.pdf", "Job.tmp-journal"}, "Job.tmp", {}, true},
        {"Job.tlw", {}, {"Job.TLW.tmp"}, "", {}, false},
        {"Job.tlw", {"Job.TLW"}, {"Job.tmp"}, "Job.tmp", {"Job.TLW"}, false},
        {"Job.tlw", {"Job.TLW", "Job.Tlw"}, {"Job.tmp"}, "Job.tmp", {"Job.TLW", "Job.Tlw"}, false},
        {"Job.TLW", {"Job.tlw"}, {"Job.tmp", "Job.TLW.tmp"}, "Job.TLW.tmp", {}, true},
        {"my.job.tlw", {"my.tlw"}, {"my.job.tmp", "my.tmp"}, "my.job.tmp", {}, true},
        // "my.job.tmp" is "my.job"'s own working copy and was "my.job.tlw"'s
        // by the earlier rule: "my.job" asks about it, naming "my.job.tlw".
        {"my.job.tlw", {"my.job"}, {"my.job.tmp"}, "my.job.tmp", {"my.job"}, false},
        {"my.job", {"my.job.tlw"}, {"my.job.tmp"}, "my.job.tmp", {"my.job.tlw"}, true},
        // A backup is no project file: it had no working copy.
        {"Job.tlw", {"Job.bak", "Job.BAK"}, {"Job.tmp"}, "Job.tmp", {}, true},
        {"Untitled.tlw", {}, {"Untitled.tmp"}, "", {}, false},
        {"Job.tlw", {}, {}, "", {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((QString::fromLatin1(c.name) + QStringLiteral(" beside ") +
                      (c.projectsBeside + c.filesBeside).join(QStringLiteral(", ")))
                         .toStdString());
        QDir(folder).removeRecursively();
        writeProject(QString::fromLatin1(c.name));
        for (const QString& name : c.projectsBeside)
            writeProject(name);
        for (const QString& name : c.filesBeside)
            WriteFile(at(name), "left over");
        const QString project = at(QString::fromLatin1(c.name));
        const LeftOverCopy found = FindLeftOverCopy(project);
        EXPECT_EQ(found.path, c.found.isEmpty() ? QString() : at(c.found));
        EXPECT_EQ(found.sharedWith, c.sharedWith);
        EXPECT_EQ(LeftOverWorkingCopy(project), c.offered ? at(c.found) : QString());
    }
}

TEST_F(WorkingCopyNameTest, AFifoBesideTheProjectFileIsNeverWaitedFor)
{
    writeProject(QStringLiteral("Job.tlw"));
    WriteFile(at(QStringLiteral("Job.tmp")), "left over");
    const UnwrittenFifo fifo(at(QStringLiteral("Job.pipe")));
    EXPECT_EQ(LeftOverWorkingCopy(at(QStringLiteral("Job.tlw"))), at(QStringLiteral("Job.tmp")));
    EXPECT_FALSE(fifo.readerWaited());
}
