#pragma once

#include <QString>

// The model database file a tab opens at load time: name itself, exactly as
// passed, when name (trimmed, with ".mdb" added unless it ends so in any
// case) names an existing file; otherwise the project's default database:
// its full path when it has one, else the file of that name in the common
// folder, with ".mdb" added unless it ends so. The fallback is not tested.
QString CheckToSeeIfDbaseExists(const QString& name, const QString& defaultDB);

// The file to open for a database name: the trimmed name, or the name with
// ".mdb" added when only that exists (names are recorded with or without the
// extension).
QString ResolveModelDatabasePath(const QString& name);

// True when path names an existing file; false for "" and for a path that
// ends in a folder separator. A name without a folder is looked up in the
// process's current folder.
bool ModelFileExists(const QString& path);
