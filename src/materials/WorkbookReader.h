#pragma once

#include <QString>

// Spreadsheet workbooks are read by a small program of our own, installed
// beside the program, one process per workbook: the library that reads them
// can crash or ask for gigabytes on a damaged or hostile file, and that must
// not take the open project with it. ReadMaterialsWorkbook (SpreadsheetImport.h)
// starts it with the workbook's path as its one argument and takes the rows
// back from its standard output.

// The reading program's file name.
inline constexpr char kWorkbookReaderProgram[] = "tallix-workbook-reader";

// Limits the reading process sets on itself before it opens the workbook.
// A sheet of the format's full size takes a few hundred megabytes.
inline constexpr long long kWorkbookReaderMemoryBytes = 1LL << 30;
inline constexpr int kWorkbookReaderCpuSeconds = 30;

// The reading program's path: beside the running executable.
QString WorkbookReaderPath();

// The reading program's main: reads the workbook named by its one argument
// and writes the result to standard output. Returns the exit code.
int RunWorkbookReader(int argc, char** argv);
