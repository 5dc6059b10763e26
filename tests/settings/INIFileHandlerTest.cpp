#include "settings/INIFileHandler.h"

#include "settings/Globals.h"
#include "values/FileReplace.h"
#include "values/FileSystem.h"
#include "TestEnvironment.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

#include <chrono>
#include <functional>
#include <utility>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace {

QByteArray readFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

class INIFileHandlerTest : public TallixTest
{
protected:
    INIFileHandler handlerWith(const QByteArray& content)
    {
        WriteFile(path, content);
        return INIFileHandler(path);
    }

    QString path = dataRoot.file(QStringLiteral("Test.ini"));
};

} // namespace

TEST_F(INIFileHandlerTest, BooleanReadings)
{
    struct Case
    {
        const char* value;
        bool expected;
    };
    const Case cases[] = {
        {"TRUE", true}, {"  true  ", true}, {"1 'True", true}, {"-1", true},
        {"7", true},    {"0.5", true},      {"False", false},  {"0 'False", false},
        {"no", false},  {"", false},        {"&H0", false},    {"&HFF", true},
    };
    for (const Case& c : cases) {
        INIFileHandler ini = handlerWith(QByteArray("[Options]\nFlag=") + c.value + "\n");
        EXPECT_EQ(ini.MyGetAppProfileBoolean(QStringLiteral("Options"), QStringLiteral("Flag"),
                                             !c.expected),
                  c.expected)
            << c.value;
    }
    INIFileHandler ini = handlerWith("[Options]\n");
    EXPECT_TRUE(
        ini.MyGetAppProfileBoolean(QStringLiteral("Options"), QStringLiteral("Missing"), true));
    EXPECT_FALSE(
        ini.MyGetAppProfileBoolean(QStringLiteral("Options"), QStringLiteral("Missing"), false));
}

TEST_F(INIFileHandlerTest, IntegerReadingsRoundHalfToEvenAndFallBackOutOfRange)
{
    struct Case
    {
        const char* value;
        qint16 expected;
    };
    const Case cases[] = {
        {"2.5", 2},     {"3.5", 4},     {"-2.5", -2},  {"12 ;comment", 12}, {"16abc", 16},
        {"abc", 0},     {"", 0},        {"1 2", 12},   {"&H10", 16},        {"&O17", 15},
        {"&HFFFF", -1}, {"1.5E1", 15},  {"2D1", 20},   {"32767", 32767},    {"-32768", -32768},
        {"32768", 99},  {"-40000", 99}, {"1e400", 99}, {"32767.5", 99},
    };
    for (const Case& c : cases) {
        INIFileHandler ini = handlerWith(QByteArray("[Options]\nNumber=") + c.value + "\n");
        EXPECT_EQ(
            ini.MyGetAppProfileInteger(QStringLiteral("Options"), QStringLiteral("Number"), 99),
            c.expected)
            << c.value;
    }
    INIFileHandler ini = handlerWith("[Options]\nNumber=70000\nEmpty=\n");
    EXPECT_EQ(ini.MyGetAppProfileInteger(QStringLiteral("Options"), QStringLiteral("Missing"), 16),
              16);
    EXPECT_EQ(ini.MyGetAppProfileInteger(QStringLiteral("Options"), QStringLiteral("Empty"), 16),
              0);
    EXPECT_EQ(ini.MyGetAppProfileLong(QStringLiteral("Options"), QStringLiteral("Number"), 5),
              70000);
    EXPECT_EQ(ini.MyGetAppProfileLong(QStringLiteral("Options"), QStringLiteral("Missing"), -7),
              -7);
    EXPECT_FLOAT_EQ(
        ini.MyGetAppProfileSingle(QStringLiteral("Options"), QStringLiteral("Number"), 1.0f),
        70000.0f);
    EXPECT_FLOAT_EQ(
        ini.MyGetAppProfileSingle(QStringLiteral("Options"), QStringLiteral("Empty"), 1.0f), 0.0f);
}

TEST_F(INIFileHandlerTest, ColourValuesReadAsLongs)
{
    INIFileHandler ini = handlerWith("[Colors]\nlblHelpCaptionBackground=12648447\n"
                                     "TextColor=-2147483643\nFrame=2147483648\n");
    EXPECT_EQ(ini.MyGetAppProfileLong(QStringLiteral("colors"),
                                      QStringLiteral("LBLHELPCAPTIONBACKGROUND"), 0),
              12648447);
    EXPECT_EQ(ini.MyGetAppProfileLong(QStringLiteral("Colors"), QStringLiteral("TextColor"), 0),
              -2147483643);
    EXPECT_EQ(ini.MyGetAppProfileLong(QStringLiteral("Colors"), QStringLiteral("Frame"), 5), 5);
}

TEST_F(INIFileHandlerTest, StringsMatchNamesWithoutCaseAndTakeTheFirstDuplicate)
{
    INIFileHandler ini = handlerWith("; leading comment\n"
                                     "Stray=before any section\n"
                                     "[Options]\n"
                                     ";Name=commented out\n"
                                     "  Name  =  first value  \n"
                                     "NAME=second\n"
                                     "Quoted=\"  kept blanks  \"\n"
                                     "[options]\n"
                                     "Other=in the duplicate section\n");
    const QString options = QStringLiteral("OPTIONS");
    EXPECT_EQ(ini.MyGetAppProfileString(options, QStringLiteral("name"), QStringLiteral("d")),
              QStringLiteral("first value"));
    EXPECT_EQ(ini.MyGetAppProfileString(options, QStringLiteral("Quoted"), QString()),
              QStringLiteral("  kept blanks  "));
    EXPECT_EQ(ini.MyGetAppProfileString(options, QStringLiteral("Other"), QStringLiteral("d")),
              QStringLiteral("d"));
    EXPECT_EQ(ini.MyGetAppProfileString(QString(), QStringLiteral("Stray"), QStringLiteral("d")),
              QStringLiteral("d"));
    EXPECT_EQ(INIFileHandler(dataRoot.file(QStringLiteral("none.ini")))
                  .MyGetAppProfileString(options, QStringLiteral("Name"), QStringLiteral("d")),
              QStringLiteral("d"));
}

TEST_F(INIFileHandlerTest, StringsAreCutAt255Characters)
{
    const QByteArray longValue(300, 'x');
    INIFileHandler ini = handlerWith("[S]\nLong=" + longValue + "\n");
    EXPECT_EQ(ini.MyGetAppProfileString(QStringLiteral("S"), QStringLiteral("Long"), QString()),
              QString(255, QLatin1Char('x')));
}

TEST_F(INIFileHandlerTest, WriteKeepsOtherLinesCommentsAndKeyOrder)
{
    INIFileHandler ini = handlerWith("; settings\r\n"
                                     "[options]\r\n"
                                     "A=1\r\n"
                                     "; about B\r\n"
                                     "b=2\r\n"
                                     "C=3\r\n"
                                     "odd line without equals\r\n"
                                     "\r\n"
                                     "[Other]\r\n"
                                     "A=x\r\n");
    ASSERT_TRUE(ini.MyWriteAppProfileString(QStringLiteral("Options"), QStringLiteral("B"),
                                            QStringLiteral("twenty")));
    ASSERT_TRUE(ini.MyWriteAppProfileString(QStringLiteral("OPTIONS"), QStringLiteral("D"),
                                            QStringLiteral("4")));
    ASSERT_TRUE(
        ini.MyWriteAppProfileBoolean(QStringLiteral("Other"), QStringLiteral("Flag"), false));
    EXPECT_EQ(readFile(path), QByteArray("; settings\r\n"
                                         "[options]\r\n"
                                         "A=1\r\n"
                                         "; about B\r\n"
                                         "b=twenty\r\n"
                                         "C=3\r\n"
                                         "odd line without equals\r\n"
                                         "D=4\r\n"
                                         "\r\n"
                                         "[Other]\r\n"
                                         "A=x\r\n"
                                         "Flag=0 'False\r\n"));

    ASSERT_TRUE(ini.MyDeleteAppProfileItem(QStringLiteral("OPTIONS"), QStringLiteral("a")));
    ASSERT_TRUE(ini.MyDeleteAppProfileItem(QStringLiteral("Options"), QStringLiteral("Missing")));
    EXPECT_EQ(ini.MyGetAppProfileString(QStringLiteral("Options"), QStringLiteral("A"),
                                        QStringLiteral("gone")),
              QStringLiteral("gone"));
    EXPECT_EQ(ini.MyGetAppProfileString(QStringLiteral("Other"), QStringLiteral("A"), QString()),
              QStringLiteral("x"));
}

TEST_F(INIFileHandlerTest, WriteCreatesAMissingFileAndSection)
{
    const QString fresh = dataRoot.file(QStringLiteral("sub/New.ini"));
    INIFileHandler ini(fresh);
    ASSERT_TRUE(ini.MyWriteAppProfileString(QStringLiteral("Colors"), QStringLiteral("Frame"),
                                            QStringLiteral("0")));
    ASSERT_TRUE(
        ini.MyWriteAppProfileBoolean(QStringLiteral("Options"), QStringLiteral("Tips"), true));
    EXPECT_EQ(readFile(fresh), QByteArray("[Colors]\nFrame=0\n\n[Options]\nTips=1 'True\n"));
    EXPECT_TRUE(
        ini.MyGetAppProfileBoolean(QStringLiteral("Options"), QStringLiteral("Tips"), false));

    // Deleting from a missing file creates nothing.
    const QString none = dataRoot.file(QStringLiteral("None.ini"));
    EXPECT_TRUE(
        INIFileHandler(none).MyDeleteAppProfileItem(QStringLiteral("S"), QStringLiteral("K")));
    EXPECT_FALSE(QFileInfo::exists(none));
}

TEST_F(INIFileHandlerTest, ValuesStayOnOneLineAndBadNamesAreRefused)
{
    INIFileHandler ini = handlerWith("[S]\nK=old\n");
    ASSERT_TRUE(ini.MyWriteAppProfileString(QStringLiteral("S"), QStringLiteral("K"),
                                            QStringLiteral("a\r\n[Evil]\nInjected=1\rz")));
    EXPECT_EQ(readFile(path), QByteArray("[S]\nK=a [Evil] Injected=1 z\n"));
    EXPECT_EQ(ini.MyGetAppProfileString(QStringLiteral("Evil"), QStringLiteral("Injected"),
                                        QStringLiteral("no")),
              QStringLiteral("no"));

    const QString badNames[] = {QStringLiteral("a=b"),
                                QStringLiteral("[x"),
                                QStringLiteral("x]"),
                                QStringLiteral("a\nb"),
                                QString(),
                                QStringLiteral("  ")};
    for (const QString& name : badNames) {
        EXPECT_FALSE(ini.MyWriteAppProfileString(name, QStringLiteral("K"), QStringLiteral("v")))
            << name.toStdString();
        EXPECT_FALSE(ini.MyWriteAppProfileString(QStringLiteral("S"), name, QStringLiteral("v")))
            << name.toStdString();
    }
    EXPECT_EQ(readFile(path), QByteArray("[S]\nK=a [Evil] Injected=1 z\n"));
}

TEST_F(INIFileHandlerTest, WriteToAnUnwritablePlaceReportsFailure)
{
    WriteFile(dataRoot.file(QStringLiteral("plain")), "file, not a folder");
    INIFileHandler ini(dataRoot.file(QStringLiteral("plain/Test.ini")));
    EXPECT_FALSE(
        ini.MyWriteAppProfileString(QStringLiteral("S"), QStringLiteral("K"), QStringLiteral("v")));
    EXPECT_FALSE(INIFileHandler().MyWriteAppProfileString(QStringLiteral("S"), QStringLiteral("K"),
                                                          QStringLiteral("v")));
}

TEST_F(INIFileHandlerTest, LatinOneFilesKeepTheirEncoding)
{
    INIFileHandler ini = handlerWith("[S]\nName=Caf\xe9\n");
    EXPECT_EQ(ini.MyGetAppProfileString(QStringLiteral("S"), QStringLiteral("Name"), QString()),
              QStringLiteral("Caf\u00e9"));
    ASSERT_TRUE(ini.MyWriteAppProfileString(QStringLiteral("S"), QStringLiteral("Other"),
                                            QStringLiteral("x")));
    EXPECT_EQ(readFile(path), QByteArray("[S]\nName=Caf\xe9\nOther=x\n"));
}

TEST_F(INIFileHandlerTest, SharedHandlerServesTheProgramSettingsFile)
{
    ASSERT_TRUE(gvIniFileHandler().MyWriteAppProfileString(
        QStringLiteral("Options"), QStringLiteral("K"), QStringLiteral("v")));
    EXPECT_EQ(gvIniFileHandler().appProfileFileName(), gvIniFileName);
    EXPECT_TRUE(QFileInfo::exists(gvProgramDirectory + QStringLiteral("Tallix.ini")));
}

TEST_F(INIFileHandlerTest, SeveralKeysAreWrittenTogetherOrNotAtAll)
{
    INIFileHandler ini = handlerWith("[Options]\nA=1\n");
    EXPECT_FALSE(ini.MyWriteAppProfileStrings(QStringLiteral("Options"),
                                              {{QStringLiteral("B"), QStringLiteral("2")},
                                               {QStringLiteral("C=D"), QStringLiteral("3")}}));
    EXPECT_EQ(readFile(path), QByteArray("[Options]\nA=1\n"));
    EXPECT_TRUE(ini.MyWriteAppProfileStrings(
        QStringLiteral("Options"),
        {{QStringLiteral("B"), QStringLiteral("2")}, {QStringLiteral("a"), QStringLiteral("")}}));
    EXPECT_EQ(readFile(path), QByteArray("[Options]\nA=\nB=2\n"));
    // A key present with an empty value is told apart from a missing one.
    EXPECT_EQ(ini.MyGetAppProfileValue(QStringLiteral("Options"), QStringLiteral("A")),
              std::optional<QString>(QString()));
    EXPECT_FALSE(ini.MyGetAppProfileValue(QStringLiteral("Options"), QStringLiteral("Z")));
}

// A file read once is kept; a change made on disk afterwards, even one that
// keeps the file's size and modification time, is seen at the next read.
TEST_F(INIFileHandlerTest, AChangeOnDiskAfterAReadIsSeen)
{
    const QDateTime old = QDateTime::currentDateTimeUtc().addSecs(-3600);
    const auto setModified = [this](const QDateTime& time) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(time, QFileDevice::FileModificationTime));
    };
    struct Case
    {
        const char* change;
        std::function<void()> apply;
        const char* expected;
    };
    const Case cases[] = {
        {"rewritten in place, time kept",
         [&] {
             WriteFile(path, "[S]\nKey=bb\n");
             setModified(old);
         },
         "bb"},
        {"replaced by another file, time kept",
         [&] {
             const QString other = path + QStringLiteral(".new");
             WriteFile(other, "[S]\nKey=cc\n");
             QFile::remove(path);
             ASSERT_TRUE(QFile::rename(other, path));
             setModified(old);
         },
         "cc"},
        {"removed", [&] { QFile::remove(path); }, "none"},
    };
    for (const Case& c : cases) {
        WriteFile(path, "[S]\nKey=aa\n");
        setModified(old);
        const INIFileHandler ini(path);
        ASSERT_EQ(ini.MyGetAppProfileString(QStringLiteral("S"), QStringLiteral("Key"),
                                            QStringLiteral("none")),
                  QStringLiteral("aa"))
            << c.change;
        c.apply();
        EXPECT_EQ(ini.MyGetAppProfileString(QStringLiteral("S"), QStringLiteral("Key"),
                                            QStringLiteral("none")),
                  QLatin1String(c.expected))
            << c.change;
    }
}

// What one handler writes, every handler of the same file reads at once.
TEST_F(INIFileHandlerTest, AWriteIsReadThroughAnyHandlerOfTheFile)
{
    INIFileHandler writer = handlerWith("[S]\nKey=old\n");
    const INIFileHandler reader(path);
    ASSERT_EQ(reader.MyGetAppProfileString(QStringLiteral("S"), QStringLiteral("Key"), QString()),
              QStringLiteral("old"));
    ASSERT_TRUE(writer.MyWriteAppProfileString(QStringLiteral("s"), QStringLiteral("KEY"),
                                               QStringLiteral("new")));
    EXPECT_EQ(reader.MyGetAppProfileString(QStringLiteral("S"), QStringLiteral("Key"), QString()),
              QStringLiteral("new"));
    ASSERT_TRUE(writer.MyDeleteAppProfileItem(QStringLiteral("S"), QStringLiteral("Key")));
    EXPECT_FALSE(reader.MyGetAppProfileValue(QStringLiteral("S"), QStringLiteral("Key")));
    EXPECT_EQ(readFile(path), QByteArray("[S]\n"));
}

// Keys written through a replacement batch are read once the batch has
// replaced the file, and the file's earlier keys until then or when it never
// does.
TEST_F(INIFileHandlerTest, KeysWrittenInABatchAreReadOnceItCommits)
{
    for (const bool commit : {true, false}) {
        INIFileHandler ini = handlerWith("[S]\nKey=old\n");
        {
            ReplacementBatch batch;
            ASSERT_TRUE(ini.MyWriteAppProfileStrings(
                QStringLiteral("S"), {{QStringLiteral("Key"), QStringLiteral("new")}}, &batch));
            EXPECT_EQ(ini.MyGetAppProfileString(QStringLiteral("S"), QStringLiteral("Key"), {}),
                      QStringLiteral("old"));
            if (commit)
                ASSERT_TRUE(batch.commit());
        }
        EXPECT_EQ(ini.MyGetAppProfileString(QStringLiteral("S"), QStringLiteral("Key"), {}),
                  commit ? QStringLiteral("new") : QStringLiteral("old"))
            << commit;
        EXPECT_EQ(readFile(path),
                  commit ? QByteArray("[S]\nKey=new\n") : QByteArray("[S]\nKey=old\n"));
    }
}

namespace {

// A file system whose files' modification and change times are those the
// real one gives, passed through `clock` (a coarser or lagging clock, say).
class ClockFiles : public FileSystem
{
public:
    explicit ClockFiles(std::function<void(timespec&)> clock) : m_clock(std::move(clock)) {}

    int status(const QString& path, struct stat& info) override
    {
        const int failed = FileSystem::status(path, info);
        m_clock(info.st_mtim);
        m_clock(info.st_ctim);
        return failed;
    }

private:
    std::function<void(timespec&)> m_clock;
};

// A clock that ticks every two seconds, as FAT's does: times are cut to the
// even second.
void twoSecondClock(timespec& time)
{
    time.tv_sec -= time.tv_sec % 2;
    time.tv_nsec = 0;
}

// Waits until the wall clock lies between `from` and `to` into a tick of
// `tick`, so that the file changes that follow fall within one tick.
void waitIntoATick(std::chrono::milliseconds tick, std::chrono::milliseconds from,
                   std::chrono::milliseconds to)
{
    using namespace std::chrono;
    for (;;) {
        const auto into =
            duration_cast<milliseconds>(system_clock::now().time_since_epoch()) % tick;
        if (into >= from && into < to)
            return;
        std::this_thread::sleep_for(milliseconds(10));
    }
}

} // namespace

// On a file system whose clock ticks in seconds, a file changed in place
// keeps its size and times within one tick: what another program writes
// there right after the file was read, or right after this program wrote
// it, is still seen at the next read.
TEST_F(INIFileHandlerTest, ASameSizeChangeWithinOneTickOfACoarseClockIsSeen)
{
    ClockFiles coarse(twoSecondClock);
    ScopedFileSystem inUse(coarse);
    // A little into a two-second tick, with enough of it left for a few changes.
    waitIntoATick(std::chrono::milliseconds(2000), std::chrono::milliseconds(300),
                  std::chrono::milliseconds(1200));
    const auto key = [](const INIFileHandler& ini) {
        return ini.MyGetAppProfileString(QStringLiteral("S"), QStringLiteral("Key"), {});
    };
    INIFileHandler ini = handlerWith("[S]\nKey=aa\n");
    ASSERT_EQ(key(ini), QStringLiteral("aa"));
    WriteFile(path, "[S]\nKey=bb\n");
    EXPECT_EQ(key(ini), QStringLiteral("bb"));

    ASSERT_TRUE(ini.MyWriteAppProfileString(QStringLiteral("S"), QStringLiteral("Key"),
                                            QStringLiteral("cc")));
    ASSERT_EQ(key(ini), QStringLiteral("cc"));
    WriteFile(path, "[S]\nKey=dd\n");
    EXPECT_EQ(key(ini), QStringLiteral("dd"));
}

namespace {

// A file server's clock that ticks in whole seconds and runs three seconds
// behind this machine's: times are cut to the second and put back by three.
void laggingServerClock(timespec& time)
{
    time.tv_sec -= 3;
    time.tv_nsec = 0;
}

// Times with a fraction of a second that stand still.
void stillFineClock(timespec& time)
{
    time = timespec{1'000'000'000, 500'000'000};
}

} // namespace

// On a file server whose clock lags this machine's, a change time in whole
// seconds looks long past at once; a same-size change made in place within
// its second, after a read or after this program's own write, is still seen
// at the next read. Where the times have a fraction of a second, a file whose
// stamp stays is answered from memory, without being read again.
TEST_F(INIFileHandlerTest, AChangeIsSeenWhateverTheFileServersClockSays)
{
    const auto key = [](const INIFileHandler& ini) {
        return ini.MyGetAppProfileString(QStringLiteral("S"), QStringLiteral("Key"), {});
    };
    {
        ClockFiles lagging(laggingServerClock);
        ScopedFileSystem inUse(lagging);
        // Early in a second, with most of it left.
        waitIntoATick(std::chrono::milliseconds(1000), std::chrono::milliseconds(20),
                      std::chrono::milliseconds(300));
        INIFileHandler ini = handlerWith("[S]\nKey=aa\n");
        ASSERT_EQ(key(ini), QStringLiteral("aa"));
        WriteFile(path, "[S]\nKey=bb\n");
        EXPECT_EQ(key(ini), QStringLiteral("bb"));

        ASSERT_TRUE(ini.MyWriteAppProfileString(QStringLiteral("S"), QStringLiteral("Key"),
                                                QStringLiteral("cc")));
        ASSERT_EQ(key(ini), QStringLiteral("cc"));
        WriteFile(path, "[S]\nKey=dd\n");
        EXPECT_EQ(key(ini), QStringLiteral("dd"));
    }
    ClockFiles still(stillFineClock);
    ScopedFileSystem inUse(still);
    INIFileHandler ini = handlerWith("[S]\nKey=ee\n");
    ASSERT_EQ(key(ini), QStringLiteral("ee"));
    WriteFile(path, "[S]\nKey=ff\n");
    EXPECT_EQ(key(ini), QStringLiteral("ee"));
}

// Two writes to one file in one batch: the second starts from the first, and
// both are in the file once the batch commits.
TEST_F(INIFileHandlerTest, TwoWritesToOneFileInOneBatchBothLand)
{
    INIFileHandler first = handlerWith("[S]\nKey=old\n");
    INIFileHandler second(path);
    {
        ReplacementBatch batch;
        ASSERT_TRUE(first.MyWriteAppProfileStrings(
            QStringLiteral("S"), {{QStringLiteral("Key"), QStringLiteral("new")}}, &batch));
        ASSERT_TRUE(second.MyWriteAppProfileStrings(
            QStringLiteral("T"), {{QStringLiteral("Other"), QStringLiteral("more")}}, &batch));
        ASSERT_TRUE(batch.commit());
    }
    EXPECT_EQ(readFile(path), QByteArray("[S]\nKey=new\n\n[T]\nOther=more\n"));
    EXPECT_EQ(first.MyGetAppProfileString(QStringLiteral("S"), QStringLiteral("Key"), {}),
              QStringLiteral("new"));
    EXPECT_EQ(first.MyGetAppProfileString(QStringLiteral("T"), QStringLiteral("Other"), {}),
              QStringLiteral("more"));
}

// A settings file that is a FIFO (or any other kind of file than a regular
// one) reads as empty, at once, and nothing is taken from it: neither from
// one nobody writes to nor from one whose writer has written a setting and
// keeps it open, whose own reader still finds the setting there.
TEST_F(INIFileHandlerTest, ASettingsFileThatIsNoRegularFileReadsEmptyWithoutWaiting)
{
    const auto key = [](const QString& file) {
        return INIFileHandler(file).MyGetAppProfileString(
            QStringLiteral("S"), QStringLiteral("Key"), QStringLiteral("none"));
    };
    {
        const UnwrittenFifo fifo(path);
        EXPECT_EQ(key(path), QStringLiteral("none"));
        EXPECT_FALSE(fifo.readerWaited());
    }
    const QString written = dataRoot.file(QStringLiteral("Written.ini"));
    const QByteArray native = QFile::encodeName(written);
    ASSERT_EQ(::mkfifo(native.constData(), 0644), 0);
    // Held open at both ends, the FIFO keeps what was written into it.
    const int writer = ::open(native.constData(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(writer, 0);
    const QByteArray setting("[S]\nKey=fifo\n");
    ASSERT_EQ(::write(writer, setting.constData(), std::size_t(setting.size())),
              ssize_t(setting.size()));
    EXPECT_EQ(key(written), QStringLiteral("none"));
    char left[64] = {};
    const ssize_t kept = ::read(writer, left, sizeof left);
    EXPECT_EQ(kept > 0 ? QByteArray(left, qsizetype(kept)) : QByteArray(), setting);
    ::close(writer);
}
