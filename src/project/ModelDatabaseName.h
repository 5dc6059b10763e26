#pragma once

#include <QString>

// Whether a model database name, as a unit's record or the project's default
// database records it, names a file the program can open: the path itself,
// or a name of a database in the common folder, each with or without
// ".mdb". An import takes a name the source gives only when this holds, so
// that no project records a database that cannot be opened.
bool ModelDatabaseExists(const QString& name);
