#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// The program's readers of files that come from outside (project files,
// model and material databases, spreadsheet workbooks, settings files,
// footnote text, the tip file, pictures, other programs' record files and
// settings files), each fed arbitrary bytes as its file. The fuzz targets
// and the test that replays the kept inputs both go through here. A reader must never crash, hang
// or hit undefined behaviour, whatever the bytes.

// The names of the readers; each has a fuzz target "fuzz_<name>" and a folder
// of kept inputs regressions/<name>/.
QStringList FuzzReaderNames();

// Runs the named reader on the bytes. Returns false for an unknown name.
// Needs a QGuiApplication.
bool RunFuzzReader(const QString& reader, const QByteArray& bytes);
