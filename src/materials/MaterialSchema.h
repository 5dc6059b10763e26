#pragma once

#include "db/Schema.h"

#include <QString>

#include <vector>

// The material database format (the price database "tallix.mdb", "blank.mdb"
// and every material database the user keeps): six tables, one index ("Key"
// on Materials.Description), no keys. "Material Lists" carries a Category
// column, which the material-list save writes.

// Materials, Categories, CheckLists, FootNotes, Material Lists, Labor Lists,
// each with its fields in order.
const std::vector<TableDef>& MaterialDatabaseTables();

// Creates an empty material database at path (which must not exist), built
// under a temporary name and renamed when complete. False and the error text
// on failure; nothing is left behind then.
bool CreateMaterialDatabase(const QString& path, QString* error = nullptr);
