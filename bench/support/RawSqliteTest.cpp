#include "support/RawSqlite.h"

#include "db/DurableFiles.h"

#include "TestEnvironment.h"

#include <QFile>

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <string>

namespace {

std::string pragma(const RawSqlite& connection, const char* sql)
{
    sqlite3_stmt* statement = nullptr;
    std::string value;
    if (sqlite3_prepare_v2(connection.db(), sql, -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW)
        value = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    sqlite3_finalize(statement);
    return value;
}

std::string defaultVfsName(const std::string& path)
{
    sqlite3* db = nullptr;
    sqlite3_vfs* vfs = nullptr;
    std::string name;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
        sqlite3_file_control(db, "main", SQLITE_FCNTL_VFS_POINTER, &vfs) == SQLITE_OK && vfs)
        name = vfs->zName;
    sqlite3_close(db);
    return name;
}

} // namespace

class RawSqliteTest : public TallixTest
{
};

// With the program's durable layer registered as the process's default, a
// connection opened as the benchmarks' raw sides open theirs still goes
// through SQLite's own "unix" layer, and makes the syncs the program promises.
TEST_F(RawSqliteTest, RawSidesUseSqlitesOwnLayerWhileTheDurableLayerIsTheDefault)
{
    UseDurableDatabaseFiles();
    const std::string path = QFile::encodeName(dataRoot.file(QStringLiteral("Raw.db"))).toStdString();
    {
        RawSqlite writer(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
        ASSERT_TRUE(writer.ok());
        EXPECT_EQ(writer.vfsName(), "unix");
        EXPECT_EQ(pragma(writer, "PRAGMA journal_mode"), "delete");
        EXPECT_EQ(pragma(writer, "PRAGMA synchronous"), "3"); // EXTRA
        EXPECT_TRUE(writer.exec("CREATE TABLE T (A); BEGIN; INSERT INTO T VALUES (1); COMMIT"));
    }
    RawSqlite reader(path, SQLITE_OPEN_READONLY);
    ASSERT_TRUE(reader.ok());
    EXPECT_EQ(reader.vfsName(), "unix");
    EXPECT_EQ(pragma(reader, "SELECT count(*) FROM T"), "1");
    // The check means something: a connection opened without a layer's name
    // goes through the program's layer.
    EXPECT_EQ(defaultVfsName(path), "tallix-durable");
}
