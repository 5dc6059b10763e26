#pragma once

#include "db/Schema.h"

#include <QString>

#include <functional>
#include <memory>
#include <vector>

// The material database format (the price database "tallix.mdb", "blank.mdb"
// and every material database the user keeps): six tables, one index ("Key"
// on Materials.Description), no keys. "Material Lists" carries a Category
// column, which the material-list save writes.

// Materials, Categories, CheckLists, FootNotes, Material Lists, Labor Lists,
// each with its fields in order.
const std::vector<TableDef>& MaterialDatabaseTables();
// The width of a column of a material database table declared as a text of
// fixed width; 0 for any other column.
int MaterialTextWidth(const QString& table, const QString& column);

// Creates an empty material database at path (which must not exist), built
// under a temporary name and renamed when complete. False and the error text
// on failure; nothing is left behind then.
bool CreateMaterialDatabase(const QString& path, QString* error = nullptr);

// A new, empty price database built in a temporary file beside its target,
// to be filled there and then moved into place. The temporary file is
// removed unless the database was committed.
class NewPriceDatabase
{
public:
    ~NewPriceDatabase();
    NewPriceDatabase(const NewPriceDatabase&) = delete;
    NewPriceDatabase& operator=(const NewPriceDatabase&) = delete;

    // nullptr and the error text when the temporary file cannot be made.
    static std::unique_ptr<NewPriceDatabase> create(const QString& target,
                                                    QString* error = nullptr);

    // The temporary file, to be filled before commit.
    const QString& path() const { return m_path; }
    const QString& target() const { return m_target; }

    // Copies an existing target to a time-stamped backup beside it
    // ("OldTallix-yyyyMMdd-hhmmss.mdb", with its material and labour lists and
    // footnote library) and only then moves the new database over it. False
    // and the error text when either step fails: the target is then as it
    // was. The backup's path is set when one was made.
    bool commit(QString* backupPath = nullptr, QString* error = nullptr);

private:
    NewPriceDatabase(QString target, QString path);

    QString m_target;
    QString m_path;
    bool m_committed = false;
};

enum class MakeDBOutcome
{
    Created,
    Declined, // a database was there and the user kept it
    Failed
};

struct MakeDBResult
{
    MakeDBOutcome outcome = MakeDBOutcome::Failed;
    QString path;       // the new database
    QString backupPath; // the time-stamped copy of the one it replaced, if any
    QString error;
};

// Creates the empty price database gvProgramDirectory + fileName (the
// conversion passes "tallix.mdb"). When a file is there, confirmReplace is
// asked with its path first; its "no" leaves everything as it was. The old
// database is replaced only through NewPriceDatabase::commit, so it is never
// deleted and always kept as a backup.
MakeDBResult MakeDB(const QString& fileName,
                    const std::function<bool(const QString& path)>& confirmReplace);
