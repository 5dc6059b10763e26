#pragma once

#include "LongValues.h"
#include "TestEnvironment.h"

#include "db/Database.h"
#include "project/Project.h"

#include <QFile>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>

#include <gtest/gtest.h>

// Every row of every table of a database file as text, in stored order, so
// that two states of a file can be compared.
inline QStringList DumpDatabase(const QString& path)
{
    QStringList lines;
    auto db = Database::open(path, Database::Mode::ReadOnly);
    if (!db)
        return {QStringLiteral("<unreadable>")};
    for (const QString& table : db->tables()) {
        lines << QStringLiteral("table %1 (%2)")
                     .arg(table, db->columns(table).join(QLatin1Char(',')));
        QSqlQuery q = db->query(QStringLiteral("SELECT * FROM [%1] ORDER BY rowid").arg(table));
        while (q.next()) {
            QStringList values;
            for (int i = 0; i < q.record().count(); ++i)
                values << (q.value(i).isNull() ? QStringLiteral("<null>") : q.value(i).toString());
            lines << values.join(QLatin1Char('|'));
        }
    }
    return lines;
}

inline int RowCount(const QString& path, const QString& table)
{
    auto db = Database::open(path, Database::Mode::ReadOnly);
    QSqlQuery q = db->query(QStringLiteral("SELECT count(*) FROM [%1]").arg(table));
    return q.next() ? q.value(0).toInt() : -1;
}

// Overwrites the page that holds a table's rows with garbage, as a disk
// fault leaves it: the file keeps its SQLite header, its size and its other
// tables.
inline void DamageTablePage(const QString& path, const QString& table)
{
    qint64 page = 0;
    qint64 pageSize = 0;
    {
        auto db = Database::open(path, Database::Mode::ReadOnly);
        ASSERT_TRUE(db) << path.toStdString();
        QSqlQuery root =
            db->query(QStringLiteral("SELECT rootpage FROM sqlite_master WHERE name = ?"), {table});
        ASSERT_TRUE(root.next()) << table.toStdString();
        page = root.value(0).toLongLong();
        QSqlQuery size = db->query(QStringLiteral("PRAGMA page_size"));
        ASSERT_TRUE(size.next());
        pageSize = size.value(0).toLongLong();
    }
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.seek((page - 1) * pageSize));
    file.write(QByteArray(static_cast<qsizetype>(pageSize), '\xab'));
}

// Makes the rows of a table unreadable while the file stays sound: the table
// gets a computed column whose value cannot be worked out, so its first row
// fails when it is read, though SQLite's own checks find nothing wrong.
inline void MakeRowsUnreadable(const QString& path, const QString& table)
{
    auto db = Database::open(path, Database::Mode::ReadWrite);
    ASSERT_TRUE(db) << path.toStdString();
    QString error;
    ASSERT_TRUE(db->exec(QStringLiteral("PRAGMA writable_schema = ON"), {}, &error))
        << error.toStdString();
    ASSERT_TRUE(db->exec(QStringLiteral("UPDATE sqlite_master SET sql = substr(sql, 1, "
                                        "length(sql) - 1) || ', [Unreadable] AS "
                                        "(json(''not json'')))' WHERE name = ?"),
                         {table}, &error))
        << error.toStdString();
    ASSERT_TRUE(db->exec(QStringLiteral("PRAGMA writable_schema = OFF"), {}, &error))
        << error.toStdString();
}

// Compares two projects record by record, naming the record that differs.
inline void ExpectSameProject(const ProjectDocument& actual, const ProjectDocument& expected)
{
    EXPECT_TRUE(actual.GPDProjectFormat == expected.GPDProjectFormat) << "GPDProjectFormat";
    EXPECT_TRUE(actual.GPDClientFormat == expected.GPDClientFormat) << "GPDClientFormat";
    EXPECT_TRUE(actual.GPDCompanyFormat == expected.GPDCompanyFormat) << "GPDCompanyFormat";
    EXPECT_TRUE(actual.SystemQuotes == expected.SystemQuotes) << "SystemQuotes";
    for (int i = 0; i < NumberOfSystems; ++i) {
        EXPECT_TRUE(actual.SystemInfo[i] == expected.SystemInfo[i]) << "SystemInfo " << i;
        EXPECT_TRUE(actual.ModelInfo[i] == expected.ModelInfo[i]) << "ModelInfo " << i;
        EXPECT_TRUE(actual.CLGModelData[i] == expected.CLGModelData[i]) << "CLGModelData " << i;
        EXPECT_TRUE(actual.HTGModelData[i] == expected.HTGModelData[i]) << "HTGModelData " << i;
        EXPECT_TRUE(actual.WHModelData[i] == expected.WHModelData[i]) << "WHModelData " << i;
    }
    int materialDifferences = 0;
    for (int i = 0; i < MaterialLineCount; ++i) {
        if (!(actual.Materials[i] == expected.Materials[i]) && ++materialDifferences <= 3)
            ADD_FAILURE() << "Materials " << i;
    }
    for (int i = 0; i < LaborRowCount; ++i)
        EXPECT_TRUE(actual.Labor[i] == expected.Labor[i]) << "Labor " << i;
    EXPECT_EQ(actual.NumOfFootnotes, expected.NumOfFootnotes);
    EXPECT_EQ(actual.NumOfAccRptFootnotes, expected.NumOfAccRptFootnotes);
    EXPECT_TRUE(actual.FootNotes == expected.FootNotes) << "FootNotes";
    EXPECT_TRUE(actual.AccRptFootNotes == expected.AccRptFootNotes) << "AccRptFootNotes";
    EXPECT_TRUE(actual == expected);
}
