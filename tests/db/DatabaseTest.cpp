/*
 * Runs the database layer on real SQLite files below dataRoot: opening, values, transactions,
 * damage checks and the wording of errors. Several tests write in an inner scope, whose end closes
 * the connection, and then read the file through a new one, so that they see what was stored and
 * not what a connection remembers. The tests of commits put a recording file system in place that
 * logs syncs and fails chosen ones.
 */
#include "db/Database.h"
#include "db/Statement.h"

#include "QStringPrinter.h"
#include "RecordingFileSystem.h"
#include "TestEnvironment.h"
#include "values/FileSystem.h"

#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include <gtest/gtest.h>

#include <cerrno>

// Gives the tests a small known table and a count taken from outside. Both helpers open a
// connection of their own and let it go on return, so neither shares state with the connection
// under test.
class DatabaseTest : public TallixTest
{
protected:
    // A database of one table T with one text column, and the rows it holds.
    QString createTable()
    {
        const QString path = dataRoot.file(QStringLiteral("Job.db"));
        auto db = Database::create(path);
        // ASSERT_NE cannot stand in a function that returns a value, so the check is an EXPECT and
        // the pointer is tested again before use.
        EXPECT_NE(db, nullptr);
        if (db)
            EXPECT_TRUE(db->exec(QStringLiteral("CREATE TABLE T (Name TEXT(10))")));
        return path;
    }
    // A query that gives no row returns -1, which no count can equal, so a failure is not taken
    // for an empty table.
    static int rows(const QString& path)
    {
        auto db = Database::open(path, Database::Mode::ReadOnly);
        QSqlQuery q = db->query(QStringLiteral("SELECT count(*) FROM T"));
        return q.next() ? q.value(0).toInt() : -1;
    }
};

// SQLite can make a missing file on opening. Both modes must therefore refuse with a reason, and
// the path must still be free afterwards.
TEST_F(DatabaseTest, OpenNeverCreatesAFile)
{
    const QString path = dataRoot.file(QStringLiteral("missing.db"));
    for (Database::Mode mode : {Database::Mode::ReadOnly, Database::Mode::ReadWrite}) {
        QString error;
        EXPECT_EQ(Database::open(path, mode, &error), nullptr);
        EXPECT_FALSE(error.isEmpty());
        EXPECT_FALSE(QFileInfo::exists(path));
    }
}

TEST_F(DatabaseTest, CreateWriteAndReadBack)
{
    const QString path = dataRoot.file(QStringLiteral("a.db"));
    {
        // The scope closes the writing connection before the file is opened read-only below.
        QString error;
        auto db = Database::create(path, &error);
        ASSERT_NE(db, nullptr) << error.toStdString();
        ASSERT_TRUE(db->exec(
            QStringLiteral("CREATE TABLE [My Table] (Name TEXT(10), Flag SMALLINT, Price REAL)"),
            {}, &error))
            << error.toStdString();
        // The text holds a quote and a statement of its own; bound as a parameter, it must come
        // back unchanged. 1.25 is exact in binary, so the single read back can be compared for
        // equality.
        ASSERT_TRUE(db->exec(
            QStringLiteral("INSERT INTO [My Table] VALUES (?, ?, ?)"),
            {QStringLiteral("x'); DROP TABLE t; --"), DbValue::fromBool(true), 1.25}, &error));
        ASSERT_TRUE(db->exec(QStringLiteral("INSERT INTO [My Table] VALUES (NULL, NULL, NULL)")));
        EXPECT_EQ(Database::create(path), nullptr); // never over an existing file
    }
    auto db = Database::open(path, Database::Mode::ReadOnly);
    ASSERT_NE(db, nullptr);
    // Names are found in any case, here and for the fields "NAME" and "flag" below, while columns
    // and tables give them as the CREATE statement spelled them.
    EXPECT_TRUE(db->hasTable(QStringLiteral("my table")));
    EXPECT_FALSE(db->hasTable(QStringLiteral("other")));
    EXPECT_EQ(
        db->columns(QStringLiteral("My Table")),
        QStringList({QStringLiteral("Name"), QStringLiteral("Flag"), QStringLiteral("Price")}));
    EXPECT_EQ(db->tables(), QStringList{QStringLiteral("My Table")});

    QSqlQuery q = db->query(QStringLiteral("SELECT * FROM [My Table] ORDER BY rowid"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(DbValue::text(DbValue::field(q, QStringLiteral("NAME"))),
              QStringLiteral("x'); DROP TABLE t; --"));
    EXPECT_TRUE(DbValue::boolean(DbValue::field(q, QStringLiteral("flag"))));
    EXPECT_EQ(DbValue::single(DbValue::field(q, QStringLiteral("Price"))), 1.25F);
    // The row of nulls reads as empty text, false and 0. A field that does not exist is told apart
    // by an invalid value.
    ASSERT_TRUE(q.next());
    EXPECT_EQ(DbValue::text(DbValue::field(q, QStringLiteral("Name"))), QString());
    EXPECT_FALSE(DbValue::boolean(DbValue::field(q, QStringLiteral("Flag"))));
    EXPECT_EQ(DbValue::single(DbValue::field(q, QStringLiteral("Price"))), 0.0F);
    EXPECT_FALSE(DbValue::field(q, QStringLiteral("NoSuchField")).isValid());

    // A read-only connection refuses writes.
    EXPECT_FALSE(db->exec(QStringLiteral("INSERT INTO [My Table] VALUES ('a', 0, 0)")));
}

TEST_F(DatabaseTest, TransactionRollsBackUnlessCommitted)
{
    const QString path = dataRoot.file(QStringLiteral("t.db"));
    auto db = Database::create(path);
    ASSERT_NE(db, nullptr);
    ASSERT_TRUE(db->exec(QStringLiteral("CREATE TABLE t (v INTEGER)")));
    {
        // No commit follows, so leaving the scope must roll the insert back.
        Transaction tx(*db);
        ASSERT_TRUE(tx.isActive());
        ASSERT_TRUE(db->exec(QStringLiteral("INSERT INTO t VALUES (1)")));
    }
    {
        Transaction tx(*db);
        ASSERT_TRUE(db->exec(QStringLiteral("INSERT INTO t VALUES (2)")));
        EXPECT_TRUE(tx.commit());
    }
    // One row holding 2 shows both outcomes: the 1 went with its transaction and the 2 stayed.
    QSqlQuery q = db->query(QStringLiteral("SELECT v FROM t"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 2);
    EXPECT_FALSE(q.next());
}

TEST_F(DatabaseTest, FilesThatAreNotDatabasesAreRefused)
{
    const QString path = dataRoot.file(QStringLiteral("text.db"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Forty lines of 50 bytes make 2000 bytes, well past the 100-byte header of an SQLite file, so
    // the file is not refused merely for being too short.
    file.write(QByteArray("This is a plain text file, not a database at all.\n").repeated(40));
    file.close();
    QString error;
    EXPECT_EQ(Database::open(path, Database::Mode::ReadOnly, &error), nullptr);
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(Database::open(path, Database::Mode::ReadWrite, &error), nullptr);
}

// What SQLite's check says, as the user reads it: the pages damaged, counted
// past five, and the indexes that do not match their tables, each named once.
TEST_F(DatabaseTest, DamageIsToldInWords)
{
    // Pages are gathered from all lines, sorted and named once: the second case meets 3, 12, 7 and
    // 3 again and gives "3, 7 and 12". Only the page a message is about counts, not the tree
    // number 2, the invalid number 99 or the page 4 referred to in the fifth case. Seven pages
    // give five and "2 more". A message that names neither page nor index gives the bare "it is
    // damaged".
    const struct
    {
        // One entry can itself hold several lines, a heading and then messages, parted by "\n".
        QStringList lines;
        QString words;
    } cases[] = {
        {{"*** in database main ***\nPage 13: btreeInitPage() returns error code 11"},
         "it is damaged at page 13"},
        {{"*** in database main ***\nPage 3: btreeInitPage() returns error code 11\nPage 12 is "
          "never used",
          "Tree 2 page 7 cell 0: invalid page number 99", "Page 3 is never used"},
         "it is damaged at pages 3, 7 and 12"},
        {{"Page 1 is never used", "Page 2 is never used", "Page 3 is never used",
          "Page 4 is never used", "Page 5 is never used", "Page 6 is never used",
          "Page 7 is never used"},
         "it is damaged at pages 1, 2, 3, 4, 5 and 2 more"},
        {{"row 1 missing from index Materials.Key", "row 2 missing from index Materials.Key",
          "wrong # of entries in index Materials.Key"},
         "its index \"Materials.Key\" does not match its table"},
        {{"non-unique entry in index A", "row 4 missing from index B",
          "On tree page 9 cell 2: 2nd reference to page 4"},
         "it is damaged at page 9; its indexes \"A\" and \"B\" do not match their tables"},
        {{"database disk image is malformed"}, "it is damaged"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DamageInWords(c.lines), c.words) << c.lines.join('|').toStdString();
}

// A failed statement is told by SQLite's result code, in words, never with
// the engine's text: a write through a connection that may only read, and
// codes as the driver reports them.
TEST_F(DatabaseTest, AFailedStatementIsToldInWords)
{
    const QString path = createTable();
    auto db = Database::open(path, Database::Mode::ReadOnly);
    ASSERT_NE(db, nullptr);
    // query runs the statement at once, so a refused write shows as an inactive query that carries
    // the error.
    QSqlQuery write = db->query(QStringLiteral("INSERT INTO T (Name) VALUES ('x')"));
    ASSERT_FALSE(write.isActive());
    EXPECT_EQ(SqlErrorInWords(write.lastError(), path), "the file cannot be written");

    // Both texts are the same for each case, so only the code can decide the words.
    const auto coded = [](const char* code) {
        return QSqlError(QStringLiteral("engine text"), QStringLiteral("Unable to fetch row"),
                         QSqlError::StatementError, QString::fromLatin1(code));
    };
    // An extended code keeps its primary code in the low byte: 266 is 256 + 10 and reads as 10
    // does. A code without words of its own is given by number, as 1 is, and an empty code leaves
    // the number out.
    const struct
    {
        const char* code;
        QString words;
    } cases[] = {
        {"5", "another program is using it"},
        {"13", "the disk is full"},
        {"10", "the disk could not be read or written"},
        {"266", "the disk could not be read or written"}, // an extended I/O code
        {"11", "it is damaged"},
        {"1", "the database engine failed on it (error 1)"},
        {"", "the database engine failed on it"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SqlErrorInWords(coded(c.code), path), c.words) << c.code;
}

// The damage check converts the texts of number columns, and once read each
// whole, however long: it reads none longer than the connection reads
// (LimitValueSize), and still finds what is wrong in the rest of the file,
// whichever table the check meets first.
TEST_F(DatabaseTest, TheDamageCheckReadsNoValueLongerThanTheConnectionReads)
{
    // The text stored below has 101 characters, one more than this, so it is over the limit by the
    // least amount.
    constexpr int limit = 100;
    for (const bool longValueFirst : {true, false}) {
        SCOPED_TRACE(longValueFirst ? "the long value's table first" : "the long value's last");
        // The flag becomes 1 or 0, which gives each round its own file; create refuses one that
        // exists.
        const QString path = dataRoot.file(QStringLiteral("long%1.db").arg(longValueFirst));
        {
            auto db = Database::create(path);
            ASSERT_NE(db, nullptr);
            // Called before or after Names is made, since the order of creation sets the order of
            // the tables in the schema.
            const auto prices = [&db] {
                ASSERT_TRUE(db->exec(QStringLiteral("CREATE TABLE Prices (Cost REAL)")));
                ASSERT_TRUE(db->exec(QStringLiteral("INSERT INTO Prices VALUES (?)"),
                                     {QString(limit + 1, QLatin1Char('x'))}));
            };
            if (longValueFirst)
                prices();
            ASSERT_TRUE(db->exec(QStringLiteral("CREATE TABLE Names (Name TEXT)")));
            // The null is allowed as yet; the rule against it is written into the schema further
            // down.
            ASSERT_TRUE(db->exec(QStringLiteral("INSERT INTO Names VALUES (NULL)")));
            if (!longValueFirst)
                prices();
        }
        // Opens a new connection for each check, so the schema is read as the file holds it then.
        // The limit belongs to the connection and must be set before the check runs.
        const auto damage = [&path](Database::Check depth) {
            auto db = Database::open(path, Database::Mode::ReadOnly);
            EXPECT_NE(db, nullptr);
            // The lambda returns a value, so it cannot use ASSERT. The text returned here matches
            // no expected result.
            if (!db)
                return QStringList{QStringLiteral("<unopened>")};
            LimitValueSize(db->handle(), limit);
            return db->damage(depth);
        };
        // An overlong text is no damage in itself, so both depths must find nothing yet.
        for (const Database::Check depth : {Database::Check::Quick, Database::Check::Full})
            EXPECT_EQ(damage(depth), QStringList());

        // A rule the file breaks: a name that must be there is not.
        {
            auto db = Database::open(path, Database::Mode::ReadWrite);
            ASSERT_NE(db, nullptr);
            // With writable_schema on, the stored CREATE statement can be changed as plain text,
            // without the rows being tested against it. The null already in Names then breaks the
            // new NOT NULL.
            ASSERT_TRUE(db->exec(QStringLiteral("PRAGMA writable_schema = ON")));
            ASSERT_TRUE(db->exec(QStringLiteral("UPDATE sqlite_master SET sql = 'CREATE TABLE "
                                                "Names (Name TEXT NOT NULL)' WHERE name = "
                                                "'Names'")));
            ASSERT_TRUE(db->exec(QStringLiteral("PRAGMA writable_schema = OFF")));
        }
        // The finding is about Names, so the long value in Prices has not stopped the check,
        // whichever table came first.
        for (const Database::Check depth : {Database::Check::Quick, Database::Check::Full})
            EXPECT_EQ(damage(depth), QStringList{QStringLiteral("NULL value in Names.Name")});
    }
}

TEST_F(DatabaseTest, ConnectionsAreIndependentAndReleased)
{
    const QString path = dataRoot.file(QStringLiteral("c.db"));
    // The connection made here is a temporary that ends with the statement, so it is gone before
    // the names are counted.
    ASSERT_NE(Database::create(path), nullptr);
    const int before = QSqlDatabase::connectionNames().size();
    {
        auto a = Database::open(path, Database::Mode::ReadOnly);
        auto b = Database::open(path, Database::Mode::ReadWrite);
        ASSERT_NE(a, nullptr);
        ASSERT_NE(b, nullptr);
        // Qt keeps connections in one list by name, and adding a name already there replaces the
        // earlier connection.
        EXPECT_NE(a->connection().connectionName(), b->connection().connectionName());
    }
    // An equal count shows that both names were taken off the list when their owners went.
    EXPECT_EQ(QSqlDatabase::connectionNames().size(), before);
}

TEST_F(DatabaseTest, StoredNumbersOutsideTheFieldRangeReadAsZero)
{
    const QString path = dataRoot.file(QStringLiteral("range.db"));
    auto db = Database::create(path);
    ASSERT_NE(db, nullptr);
    // A DOUBLE column stores whole numbers as floating point, so 40000 and the 64-bit limits come
    // back as doubles. Text that is no number stays text.
    ASSERT_TRUE(db->exec(QStringLiteral("CREATE TABLE T (Value DOUBLE)")));
    struct Case
    {
        QVariant stored;
        float single;
        qint16 integer;
        qint32 longInt;
    };
    // Halves round to the even neighbour: 12.5 gives 12, 13.5 gives 14. Each type has its own
    // range: 40000 is past the 32767 of a qint16 but fits a qint32, 1e30 fits only the float, and
    // -1e300 fits none of the three. Text that is no number and null read as 0.
    const Case cases[] = {
        {12.5, 12.5F, 12, 12},
        {13.5, 13.5F, 14, 14},
        {-7, -7.0F, -7, -7},
        {40000, 40000.0F, 0, 40000},
        {1e30, 1e30F, 0, 0},
        {-1e300, 0.0F, 0, 0},
        {QVariant(std::numeric_limits<qint64>::min()), -9.223372e18F, 0, 0},
        {QVariant(std::numeric_limits<qint64>::max()), 9.223372e18F, 0, 0},
        {QStringLiteral("many"), 0.0F, 0, 0},
        {QVariant(), 0.0F, 0, 0},
    };
    for (const Case& c : cases) {
        // Leaves the new value as the only row, so the query needs no condition.
        ASSERT_TRUE(db->exec(QStringLiteral("DELETE FROM T")));
        ASSERT_TRUE(db->exec(QStringLiteral("INSERT INTO T VALUES (?)"), {c.stored}));
        QSqlQuery q = db->query(QStringLiteral("SELECT Value FROM T"));
        ASSERT_TRUE(q.next());
        const QVariant value = q.value(0);
        SCOPED_TRACE(value.toString().toStdString());
        EXPECT_FLOAT_EQ(DbValue::single(value), c.single);
        EXPECT_EQ(DbValue::integer(value), c.integer);
        EXPECT_EQ(DbValue::longInt(value), c.longInt);
    }
}

TEST_F(DatabaseTest, StatementsReadAndWriteEveryKindOfValueAsQtsDriverDoes)
{
    const QString path = dataRoot.file(QStringLiteral("s.db"));
    auto db = Database::create(path);
    ASSERT_NE(db, nullptr);
    // A column without a declared type keeps every kind of value as it is.
    ASSERT_TRUE(db->exec(QStringLiteral("CREATE TABLE t (v)")));
    {
        Statement insert(*db, QStringLiteral("INSERT INTO t VALUES (?)"));
        ASSERT_TRUE(insert.isValid()) << insert.error().toStdString();
        // One prepared statement serves six inserts: parameter 1 is bound anew each time, so
        // execute must leave the statement ready to run again.
        insert.bindInteger(1, -42);
        EXPECT_TRUE(insert.execute());
        insert.bindDouble(1, 0.1);
        EXPECT_TRUE(insert.execute());
        // A number between blanks, text with a quote and letters beyond ASCII, and an empty text,
        // which must stay distinct from the null bound after it.
        for (const QString& text :
             {QStringLiteral(" 12.5 "), QStringLiteral("x'\u00e9\u20ac"), QStringLiteral("")}) {
            insert.bindText(1, text);
            EXPECT_TRUE(insert.execute());
        }
        insert.bindNull(1);
        EXPECT_TRUE(insert.execute());
    }
    // Literals add two kinds that are not bound above: a blob, and an infinity, since 1e300 *
    // 1e300 is past the range of a double.
    ASSERT_TRUE(db->exec(QStringLiteral("INSERT INTO t VALUES (x'C3A93132'), (1e300 * 1e300)")));

    QSqlQuery qt = db->query(QStringLiteral("SELECT v FROM t ORDER BY rowid"));
    // Reads the same rows in the same order as Qt's query, which serves as the measure for each
    // value.
    Statement ours(*db, QStringLiteral("SELECT v FROM t ORDER BY rowid"));
    int rows = 0;
    while (qt.next()) {
        ASSERT_TRUE(ours.next());
        SCOPED_TRACE(qt.value(0).toString().toStdString());
        EXPECT_EQ(ours.isNull(0), qt.value(0).isNull());
        EXPECT_EQ(ours.text(0), qt.value(0).toString());
        bool qtOk = false;
        bool ourOk = false;
        const double qtNumber = qt.value(0).toDouble(&qtOk);
        const double ourNumber = ours.number(0, &ourOk);
        EXPECT_EQ(ourOk, qtOk);
        // Where Qt finds no number, it is enough that both say so; the results are not compared.
        if (qtOk)
            EXPECT_EQ(ourNumber, qtNumber);
        ++rows;
    }
    // Six bound values and two literals. Without this count, a loop that never ran would pass.
    EXPECT_EQ(rows, 8);
    // Both readers must end at the same row, and the end must not count as an error.
    EXPECT_FALSE(ours.next());
    EXPECT_TRUE(ours.error().isEmpty());

    // What goes wrong is said.
    Statement wrong(*db, QStringLiteral("SELECT v FROM nowhere"));
    EXPECT_FALSE(wrong.isValid());
    EXPECT_TRUE(wrong.error().contains(QStringLiteral("nowhere"))) << wrong.error().toStdString();
    ASSERT_TRUE(db->exec(QStringLiteral("CREATE TABLE u (v NOT NULL)")));
    // This statement prepares well, unlike the one above; the rule is broken only when it runs, so
    // the error comes from execute.
    Statement refused(*db, QStringLiteral("INSERT INTO u VALUES (?)"));
    refused.bindNull(1);
    EXPECT_FALSE(refused.execute());
    EXPECT_TRUE(refused.error().contains(QStringLiteral("NOT NULL")));
}

// A commit is on the disk before it returns: SQLite's own syncs of its
// journal and of the file reach the disk (the log holds only syncs the
// system made), then the journal goes and the folder is synced. A sync the
// system fails fails the commit, and the file stays as it was.
TEST_F(DatabaseTest, ACommitReachesTheDiskThroughSQLitesOwnSyncsBeforeItReturns)
{
    const QString path = createTable();
    const struct
    {
        // "Job.db" does not match the journal, whose name ends in "-journal", so the last case
        // lets the journal sync and fails the sync of the database file.
        const char* failingSync; // of the file whose name ends so
        bool committed;
    } cases[] = {{nullptr, true}, {"Job.db-journal", false}, {"Job.db", false}};
    // The table is kept from case to case: the first commit makes this 1, and it must stay 1
    // through the two that fail.
    int expected = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.failingSync ? c.failingSync : "no failure");
        RecordingFileSystem files;
        if (c.failingSync)
            files.failOn(QStringLiteral("sync"), QLatin1String(c.failingSync), EIO);
        {
            auto db = Database::open(path, Database::Mode::ReadWrite);
            ASSERT_NE(db, nullptr);
            // Set up after the open, so nothing done by opening is logged or made to fail. It is
            // declared before the transaction and so outlasts it: a rollback at the end of the
            // scope still goes through it.
            ScopedFileSystem inUse(files);
            Transaction transaction(*db);
            ASSERT_TRUE(db->exec(QStringLiteral("INSERT INTO T VALUES ('a')")));
            EXPECT_EQ(transaction.commit(), c.committed);
        }
        if (c.committed) {
            ++expected;
            EXPECT_TRUE(files.log().contains(QStringLiteral("sync Job.db-journal")))
                << files.log().join('\n').toStdString();
            EXPECT_GT(files.durableCommitEnd(path), 0U) << files.log().join('\n').toStdString();
        }
        // Counted through a new connection, so a failed commit must have left no row in the file
        // itself.
        EXPECT_EQ(rows(path), expected);
    }
}

// The folder's sync after a commit decides nothing about the commit: its
// journal is gone, so the file holds the change. A folder that cannot be
// opened or a file system without folder syncs counts as synced; any other
// failure is noted against the database, as a change the disk has not
// confirmed. The connection goes on reading what the file holds.
TEST_F(DatabaseTest, AFolderThatCannotBeSyncedAfterACommitLeavesTheCommitStanding)
{
    const QString path = createTable();
    int expected = 0;
    // EINVAL is what a file system without folder syncs reports and EACCES a folder that may not
    // be opened; both count as synced. EIO is a real failure and must be noted.
    for (const int errorNumber : {EINVAL, EACCES, EIO}) {
        SCOPED_TRACE(errorNumber);
        RecordingFileSystem files;
        files.failOn(QStringLiteral("sync folder"), QString(), errorNumber);
        // Takes away what was noted earlier, so that the list read below holds this round's
        // changes only.
        TakeUnconfirmedChanges();
        {
            auto db = Database::open(path, Database::Mode::ReadWrite);
            ASSERT_NE(db, nullptr);
            ScopedFileSystem inUse(files);
            QString error;
            // Outside a transaction SQLite commits each statement by itself, so success here is
            // the success of the commit. The count therefore grows in every round, whatever the
            // folder's sync returns.
            EXPECT_TRUE(db->exec(QStringLiteral("INSERT INTO T VALUES ('a')"), {}, &error))
                << error.toStdString();
            ++expected;
            // Asked on the same connection, which must go on working after the failed sync; rows
            // then asks a new one.
            QSqlQuery q = db->query(QStringLiteral("SELECT count(*) FROM T"));
            ASSERT_TRUE(q.next()) << q.lastError().text().toStdString();
            EXPECT_EQ(q.value(0).toInt(), expected);
        }
        EXPECT_EQ(rows(path), expected);
        const std::vector<UnconfirmedChange> noted = TakeUnconfirmedChanges();
        if (errorNumber == EIO) {
            // Stops the test if nothing was noted, since front needs an element.
            ASSERT_EQ(noted.size(), 1U);
            // Canonical paths are compared because one file can be reached by paths spelled
            // differently.
            EXPECT_EQ(QFileInfo(noted.front().path).canonicalFilePath(),
                      QFileInfo(path).canonicalFilePath());
            EXPECT_EQ(noted.front().errorNumber, EIO);
        } else {
            EXPECT_TRUE(noted.empty());
        }
    }
}
