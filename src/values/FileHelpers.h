#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <limits>
#include <optional>

// Small helpers for folder paths, file names, file tests and texts. Paths use
// "/" as their only separator; a folder path with a trailing separator ends in
// exactly one "/". Positions count characters from 1.

// The path with "/" appended unless it already ends in "/"; an empty path
// gives "/".
QString AddBackslash(const QString& path);

// The text before the last "/": the folder of a file path, the folder itself
// for a folder path with a trailing "/". "/" and a text without "/" give an
// empty text.
QString ParentPath(const QString& path);

// Position of the last occurrence of the first character of `character`; 0
// when it does not occur or `character` is empty.
qint16 LastCharPosition(const QString& text, const QString& character);

// Number of characters before the first occurrence of the first character of
// `character`; 0 when it does not occur or `character` is empty.
qint16 CharsBeforeFirst(const QString& text, const QString& character);

// The text after the last "/" (the whole text without one); empty when the
// path ends in "/".
QString ExtractFileName(const QString& path);

// The file name up to its first "."; empty when the name begins with ".".
QString ExtractBaseName(const QString& path);

// True when an ordinary, not hidden file of that name exists; false for an
// empty path, a path ending in "/", a folder and on any error.
bool FileExists(const QString& path);

// The names of a folder's files whose bytes are not valid UTF-8 text, as far
// as they can be shown: what is not text shows as U+FFFD. Qt takes every
// file name as UTF-8 text, so it neither lists such a file nor opens it by
// any name; the program can only name it. No names for a folder that cannot
// be read.
QStringList UnreadableFileNames(const QString& folder);

// The part of the path, up to and with the first name on it (a folder's or
// the file's) that names nothing because its name is not valid UTF-8 text: an
// entry of the folder before it with such a name reads, as far as it can be
// shown, as that name. Empty when the path exists or has no such name.
QString UnreadablePathPart(const QString& path);

// True when the path names no file because the file's name, or the name of
// a folder it is in, is not valid UTF-8 text (UnreadablePathPart).
bool HasUnreadableFileName(const QString& path);

// True when the path, with or without one trailing "/", names an existing
// folder; like the directory listing it stands for, also when it names an
// existing file without a trailing "/". False on any error.
bool DirExists(const QString& path);

// True when both paths name the same file: the same path once made absolute,
// or the same existing file once links and "." and ".." are resolved. False
// when either is empty.
bool SameFile(const QString& a, const QString& b);

// Deletes the file when FileExists says it exists. Returns false only when the
// file exists and could not be deleted.
bool KillIfExists(const QString& path);

// An empty text gives one blank (the argument stays empty); a text whose first
// character is the character 0 (a fixed-width field never filled) gives one
// blank and is itself set to one blank; any other text comes back unchanged.
QString BlankIfEmpty(QString& text);

// The text with every "&" doubled, so a caption shows it literally.
QString DoubleAmpersands(const QString& text);

// The most bytes a file name (one part of a path) may have.
inline constexpr int LongestFileNameBytes = 255;

// A name the program derives from `name` for a file of its own beside it
// (a working copy, a file being built), `moreBytes` to be added to it: `name`
// itself when the whole, with room left for an SQLite companion's suffix
// ("-journal"), fits a file name; otherwise the part of `name` that fits,
// followed by "~" and a hash of the whole name, so that two long names that
// differ only past the cut never share a file.
QString FittingFileName(const QString& name, int moreBytes);

// The content of a regular file, at most maxBytes of it; no value when the
// path names no regular file or it cannot be read. A FIFO, a device or a
// folder of that name is never waited for, so it cannot hold the program up.
std::optional<QByteArray> ReadRegularFile(const QString& path,
                                          qint64 maxBytes = std::numeric_limits<qint64>::max());
