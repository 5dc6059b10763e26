#pragma once

// Every commit of every database of the program, in a transaction or on its
// own (a typed cell, a REINDEX, a VACUUM, a column added), is made durable in
// one place: SQLite reaches its files through a layer of ours that routes its
// removals through the program's file system calls (FileSystem.h) and brings
// the folder to the disk after each file SQLite removes; its syncs are its
// own. A commit ends by removing its journal; once the folder is synced after
// that, a power cut can no longer bring the journal back and undo a commit
// the program already reported as done. A folder that cannot be synced is
// treated as SyncFolderAfterChange treats it: the commit stands. Database::open
// and Database::create put the layer in place before the first connection; it
// stays for the process.
void UseDurableDatabaseFiles();
