#include "foreign/DatabaseDump.h"

#include "QStringPrinter.h"
#include "TestEnvironment.h"
#include "values/ReaderProcess.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QProcess>

#include <sys/resource.h>

#include <gtest/gtest.h>

#include <functional>

namespace {

// A source of fixed rows, as the Jet reader hands them to the dump.
class FixedSource : public DatabaseSource
{
public:
    QStringList tables() override { return {QStringLiteral("GPD"), QStringLiteral("Broken")}; }
    std::optional<std::vector<SourceRow>> rows(const QString& table, int,
                                               QString* error) override
    {
        if (table == QStringLiteral("Broken")) {
            *error = QStringLiteral("The table \"Broken\" cannot be read.");
            return std::nullopt;
        }
        auto names = std::make_shared<QStringList>(
            QStringList{"Title", "Count", "Price", "Date", "Done", "Note"});
        return std::vector<SourceRow>{
            SourceRow(names, {QString("Office"), qint64(-7), 1234.5678,
                              QDateTime(QDate(2003, 1, 2), QTime(13, 4, 5), Qt::UTC), true,
                              QVariant()}),
            SourceRow(names, {QString(""), qint64(0), 0.0, QVariant(), false, QString("x")})};
    }
};

// A source of many rows at little cost: every row of a table holds the same
// values. It notes the cells of the rows each table was asked for (-1: all).
class RepeatedSource : public DatabaseSource
{
public:
    struct Table
    {
        QString name;
        QStringList columns;
        qsizetype rowCount;
        QVariantList values;
    };
    explicit RepeatedSource(std::vector<Table> tables) : m_tables(std::move(tables)) {}

    QStringList tables() override
    {
        QStringList names;
        for (const Table& table : m_tables)
            names.append(table.name);
        return names;
    }
    std::optional<std::vector<SourceRow>> rows(const QString& name, int maxRows, QString*) override
    {
        for (const Table& table : m_tables) {
            if (table.name != name)
                continue;
            askedCells.push_back(maxRows < 0 ? -1 : qint64(maxRows) * table.columns.size());
            const qsizetype count =
                maxRows < 0 ? table.rowCount : std::min<qsizetype>(table.rowCount, maxRows);
            return std::vector<SourceRow>(
                std::size_t(count),
                SourceRow(std::make_shared<QStringList>(table.columns), table.values));
        }
        return std::nullopt;
    }

    std::vector<qint64> askedCells;

private:
    std::vector<Table> m_tables;
};

QStringList columnsNamed(const char* prefix, int count)
{
    QStringList names;
    for (int c = 0; c < count; ++c)
        names.append(QStringLiteral("%1%2").arg(QLatin1String(prefix)).arg(c));
    return names;
}

QByteArray dumpOf(DatabaseSource* source, const QString& openError = QString())
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(WriteDatabaseDump(source, openError, buffer));
    return buffer.data();
}

// A dump written value by value, as no reader of ours would write it.
QByteArray rawDump(const std::function<void(QDataStream&)>& write)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_6_4);
    out << quint32(0x544A4431) << true; // the format's mark; the file was opened
    write(out);
    return bytes;
}

TEST(DatabaseDump, EveryKindOfValueComesBackAsTheReaderSawIt)
{
    FixedSource fixed;
    QString error;
    const auto source = ReadDatabaseDump(dumpOf(&fixed), &error);
    ASSERT_TRUE(source) << error.toStdString();
    EXPECT_EQ(source->tables(), (QStringList{"GPD", "Broken"}));
    const auto rows = source->rows(QStringLiteral("gpd"), -1, &error);
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->size(), 2U);
    const SourceRow& first = rows->front();
    EXPECT_EQ(first.field("title").text(), "Office");
    EXPECT_EQ(first.field("Count").value, QVariant(qint64(-7)));
    EXPECT_EQ(first.field("Price").number(), 1234.5678);
    EXPECT_EQ(first.field("Date").value.toDateTime(),
              QDateTime(QDate(2003, 1, 2), QTime(13, 4, 5), Qt::UTC));
    EXPECT_TRUE(first.field("Done").isTrue());
    EXPECT_TRUE(first.field("Note").isNull());
    EXPECT_TRUE(first.field("Missing").isMissing());
    // An empty text is not Null.
    EXPECT_FALSE((*rows)[1].field("Title").isNull());
    EXPECT_TRUE((*rows)[1].field("Date").isNull());
    EXPECT_EQ(source->rows(QStringLiteral("GPD"), 1)->size(), 1U);

    EXPECT_FALSE(source->rows(QStringLiteral("Broken"), -1, &error));
    EXPECT_EQ(error, "The table \"Broken\" cannot be read.");
    EXPECT_FALSE(source->rows(QStringLiteral("None"), -1, &error));
    EXPECT_EQ(error, "The table \"None\" is missing.");

    EXPECT_FALSE(ReadDatabaseDump(dumpOf(nullptr, "It is not a Jet database."), &error));
    EXPECT_EQ(error, "It is not a Jet database.");
}

// Whatever a reading process that went wrong sends back, nothing of it is
// taken, and no count in it makes this side allocate or loop beyond its size.
// A whole table list beyond what a dump may hold is told as too large.
TEST(DatabaseDump, AnythingButOneWholeDumpIsRefused)
{
    FixedSource fixed;
    const QByteArray whole = dumpOf(&fixed);
    // The first row's count of rows: after the magic, the opened flag, the
    // table count, the table name, its ok flag and the column names.
    const qsizetype rowCount = whole.indexOf(QByteArray("\x00\x00\x00\x02", 4), 40);
    ASSERT_GT(rowCount, 0);
    QByteArray manyRows = whole;
    manyRows.replace(rowCount, 4, QByteArray("\x7f\xff\xff\xff", 4));
    QByteArray badTag = whole;
    badTag[rowCount + 4] = char(9);
    const QString broken =
        QStringLiteral("Its reader sent back something that is not a whole table list.");
    const struct
    {
        const char* name;
        QByteArray bytes;
        QString error;
    } cases[] = {
        {"nothing", QByteArray(), broken},
        {"cut short", whole.left(whole.size() - 3), broken},
        {"more after the end", whole + QByteArray(1, '\0'), broken},
        {"another format", QByteArray("TJD2") + whole.mid(4), broken},
        {"more rows than bytes", manyRows, broken},
        {"a value of no known kind", badTag, broken},
        {"more tables than bytes", whole.left(5) + QByteArray("\xff\xff\xff\xff", 4), broken},
        {"more tables than a dump holds", rawDump([](QDataStream& out) {
             out << quint32(kJetDumpMostTables + 1);
             for (quint32 t = 0; t <= kJetDumpMostTables; ++t)
                 out << QStringLiteral("T%1").arg(t) << true << quint32(0) << quint32(0);
         }),
         "Its reader sent back a table list that is too large: more than 4,096 tables."},
        // One column of Nulls, its name and its rows one cell past the limit.
        {"more cells than a dump holds", rawDump([](QDataStream& out) {
                                             out << quint32(1) << QStringLiteral("Rooms") << true
                                                 << quint32(1) << QStringLiteral("Area")
                                                 << quint32(kJetDumpMostCells);
                                         }) + QByteArray(qsizetype(kJetDumpMostCells), '\0'),
         "Its reader sent back a table list that is too large: more than 2,000,000 cells."},
    };
    for (const auto& c : cases) {
        QString error;
        EXPECT_EQ(ReadDatabaseDump(c.bytes, &error), nullptr) << c.name;
        EXPECT_EQ(error, c.error) << c.name;
    }
}

// The cells a dump may hold count over all its tables: a table that would
// take it past them is told as unreadable and the tables after it are still
// read, and the reader is never asked for more rows than the dump can take.
TEST(DatabaseDump, ATableThatTakesTheDumpPastItsCellsIsRefusedAndTheRestIsKept)
{
    // Exactly the cells a dump holds: 1,000 column names and 1,999 rows.
    const RepeatedSource::Table rooms{"Rooms", columnsNamed("C", 1000),
                                      qsizetype(kJetDumpMostCells / 1000 - 1), QVariantList(1000)};
    ASSERT_EQ(1000 * (1 + rooms.rowCount), qsizetype(kJetDumpMostCells));
    RepeatedSource alone({rooms});
    QString error;
    const auto whole = ReadDatabaseDump(dumpOf(&alone), &error);
    ASSERT_TRUE(whole) << error.toStdString();
    EXPECT_EQ(whole->rows(QStringLiteral("Rooms"), -1)->size(), std::size_t(rooms.rowCount));

    RepeatedSource source({{"GPD", columnsNamed("G", 10), 1, QVariantList(10, QString("x"))},
                           rooms,
                           {"Version", {"Major", "Minor", "Revision"}, 1, {4, 2, 17}}});
    const auto read = ReadDatabaseDump(dumpOf(&source), &error);
    ASSERT_TRUE(read) << error.toStdString();
    EXPECT_EQ(read->tables(), (QStringList{"GPD", "Rooms", "Version"}));
    EXPECT_EQ(read->rows(QStringLiteral("GPD"), -1)->size(), 1U);
    EXPECT_FALSE(read->rows(QStringLiteral("Rooms"), -1, &error));
    EXPECT_EQ(error, "The table \"Rooms\" is too large to be read.");
    const auto version = read->rows(QStringLiteral("Version"), -1);
    ASSERT_TRUE(version && version->size() == 1U);
    EXPECT_EQ(version->front().field("Revision").value, QVariant(qint64(17)));
    for (const RepeatedSource* asked : {&alone, &source}) {
        for (const qint64 cells : asked->askedCells) {
            EXPECT_GE(cells, 0);
            EXPECT_LE(cells, qint64(kJetDumpMostCells));
        }
    }
}

// What a reply costs the program, measured in a process that stands in for
// it: a reply at a dump's limits, in cells and in bytes, is read within the
// bound the program is given, and one a byte past them is refused within it.
TEST(JetSource, AReplyAtTheLimitsIsReadWithinItsMemoryBound)
{
    TempDataRoot root;
    // The three tables the import reads and a long note (6, 30, 6 and 2
    // cells), and Nulls to fill the cells a dump holds: a wide table and a
    // narrow one.
    const quint64 rest = kJetDumpMostCells - 44;
    const qsizetype wideRows = qsizetype(rest / 200 - 2);
    const qsizetype narrowRows = qsizetype(rest - 200 * (wideRows + 1) - 1);
    RepeatedSource source(
        {{"GPD",
          {"ProjectTitle", "ClientName", "CompanyName"},
          1,
          {QString("Office"), QString("Dunmore Estates"), QString("Keel Mechanical")}},
         {"System", {"CoolingLoad", "EquipmentModelCooling"}, 14, {36000.0, QString("RT-1")}},
         {"Version", {"Major", "Minor", "Revision"}, 1, {4, 2, 17}},
         {"Rooms", columnsNamed("C", 200), wideRows, QVariantList(200)},
         {"Spaces", {"Area"}, narrowRows, QVariantList(1)},
         {"Notes", {"Note"}, 1, {QString("")}}});
    // The note fills the reply to the largest size: it is the reply's last
    // value, its length in bytes before its UTF-16 characters.
    QByteArray atTheLimits = dumpOf(&source);
    const qsizetype noteLength = (kJetDumpLargestBytes - atTheLimits.size()) / 2;
    atTheLimits.chop(4);
    QDataStream note(&atTheLimits, QIODevice::Append);
    note << QString(noteLength, u'n');
    ASSERT_GE(atTheLimits.size(), kJetDumpLargestBytes - 1);
    ASSERT_LE(atTheLimits.size(), kJetDumpLargestBytes);
    const struct
    {
        const char* name;
        QByteArray reply;
        QString outcome;
    } cases[] = {
        {"at the limits", atTheLimits, "Office, 14 systems, version 4"},
        {"a byte past them",
         atTheLimits + QByteArray(kJetDumpLargestBytes + 1 - atTheLimits.size(), '\0'),
         "could not be read.  Its reader wrote more than the file can hold."},
    };
    for (const auto& c : cases) {
        const QString path = root.file("Office.brn");
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(c.reply);
        file.close();
        QProcess host;
        host.start(QCoreApplication::applicationDirPath() + "/tallix-jet-reply-host", {path});
        ASSERT_TRUE(host.waitForFinished(120000)) << c.name;
        const QList<QByteArray> lines = host.readAllStandardOutput().split('\n');
        ASSERT_GE(lines.size(), 2) << c.name;
        const qint64 grew = lines[0].toLongLong();
        EXPECT_GT(grew, 0) << c.name;
        EXPECT_LE(grew, kJetDumpReadingBytes) << c.name;
        EXPECT_TRUE(QString::fromUtf8(lines[1]).endsWith(c.outcome))
            << c.name << ": " << lines[1].toStdString();
    }
}

// The kept input on which libmdb allocates without end when it reads the
// table list: read through the reader's process, it is refused by name with
// the reason, and the reader stayed within its memory limit. The memory limit
// ends the reader within a second of its CPU time; on a busy machine that can
// take longer than the reader's wall-time deadline, which would refuse the
// file for its time instead. So the deadline here is far beyond what the
// memory limit needs: the reader's CPU limit still ends a run that hits
// neither.
TEST(JetSource, AFileThatExhaustsTheReaderIsRefusedByName)
{
    TempDataRoot root;
    const QString path = root.file("Office.brn");
    ASSERT_TRUE(QFile::copy(QStringLiteral(TALLIX_TEST_SOURCE_DIR
                                           "/../../fuzz/regressions/jet/"
                                           "catalog-properties-without-end.brn"),
                            path));
    QString error;
    bool readerFailed = false;
    EXPECT_EQ(OpenJetSourceThrough(ReaderProgramPath(kJetReaderProgram), path, &error,
                                   &readerFailed, std::chrono::minutes(5)),
              nullptr);
    EXPECT_TRUE(readerFailed);
    EXPECT_EQ(error, QStringLiteral("The file \"%1\" could not be read.  It may be damaged or too "
                                    "large: reading it stopped before the end.")
                         .arg(path));
    rusage children{};
    ASSERT_EQ(getrusage(RUSAGE_CHILDREN, &children), 0);
    EXPECT_GT(children.ru_maxrss, 0);
    EXPECT_LE(qint64(children.ru_maxrss) * 1024, kJetReaderMemoryBytes);
}

} // namespace
