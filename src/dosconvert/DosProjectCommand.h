#pragma once

#include <QString>

class QWidget;

struct DosProjectConversionResult
{
    // A project file and its working copy hold the converted project, which
    // is the open project in memory.
    bool opened = false;
    // Saved under the name the user chose; false when it was kept as the
    // untitled project of the projects folder (a cancelled or failed save).
    bool named = false;
    QString projectFileName;
    QString workingFileName;
};

// Converts a project file of the earlier DOS edition into the open project:
// reads it (a file that cannot be read is reported and changes nothing),
// fills the in-memory project, which the caller has reset, builds its
// footnote lists from the DOS footnote file "Tallix.bpt" (looked for in the
// folder of the per-user setting, else asked for; a cancel converts the
// project without footnotes), derives the units' list prices and every price
// total from the converted units, material lines and labour lines as the
// program's own windows do, and asks for the new project file's name. The
// conversion into the project is one take: every open window then shows the
// converted project, and the user is told of its "Profit (%)" when it could
// not price the converted figures. A unit or line holding an amount beyond
// the largest amount is brought in at $0.00 and the user told so; a project
// whose lines, rows, tax or totals would still pass the largest amount is
// not converted: the user is told which figure, nothing is saved and the
// in-memory project is left as it was. The project is written into that
// file (".tlw" added when missing, or put in the place of the DOS ending
// ".tlx") and its working copy, after the user agreed to replace a file of
// that name; a name whose project file or working copy would be the DOS file
// is refused and asked again, so the DOS file is never replaced. When the
// user cancels or the save fails the project goes to the untitled project of
// the projects folder instead and stays marked as changed. Every failure is
// reported to the user here.
DosProjectConversionResult ConvertDosProject(const QString& dosFile, QWidget* parent = nullptr);
