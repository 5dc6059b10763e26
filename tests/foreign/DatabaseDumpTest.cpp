#include "foreign/DatabaseDump.h"

#include "QStringPrinter.h"
#include "TestEnvironment.h"

#include <QBuffer>
#include <QDateTime>
#include <QFile>

#include <gtest/gtest.h>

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

QByteArray dumpOf(DatabaseSource* source, const QString& openError = QString())
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(WriteDatabaseDump(source, openError, buffer));
    return buffer.data();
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
    const struct
    {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"nothing", QByteArray()},
        {"cut short", whole.left(whole.size() - 3)},
        {"more after the end", whole + QByteArray(1, '\0')},
        {"another format", QByteArray("TJD2") + whole.mid(4)},
        {"more rows than bytes", manyRows},
        {"a value of no known kind", badTag},
        {"more tables than bytes", whole.left(5) + QByteArray("\xff\xff\xff\xff", 4)},
    };
    for (const auto& c : cases) {
        QString error;
        EXPECT_EQ(ReadDatabaseDump(c.bytes, &error), nullptr) << c.name;
        EXPECT_FALSE(error.isEmpty()) << c.name;
    }
}

// The kept input on which libmdb allocates without end when it reads the
// table list: read through the reader's process, it is refused by name with
// the reason, within the limits.
TEST(JetSource, AFileThatExhaustsTheReaderIsRefusedByName)
{
    TempDataRoot root;
    const QString path = root.file("Office.brn");
    ASSERT_TRUE(QFile::copy(QStringLiteral(TALLIX_TEST_SOURCE_DIR
                                           "/../../fuzz/regressions/jet/"
                                           "catalog-properties-without-end.brn"),
                            path));
    QString error;
    EXPECT_EQ(OpenDatabaseSource(path, &error), nullptr);
    EXPECT_EQ(error, QStringLiteral("The file \"%1\" could not be read.  It may be damaged or too "
                                    "large: reading it stopped before the end.")
                         .arg(path));
}

} // namespace
