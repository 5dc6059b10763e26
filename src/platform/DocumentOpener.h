#pragma once

#include <QString>

#include <functional>

// Opening a file with the program the desktop associates with its kind, and
// knowing beforehand whether any program will open it: the desktop's opener
// starts in the background and reports no failure to the program.

// The program the desktop opens the file with (its desktop entry, such as
// "libreoffice-writer.desktop"); an empty text when no program is associated
// with the file's kind or the desktop cannot be asked.
QString AssociatedProgram(const QString& file);

// Opens the file with its associated program. False, and nothing opens, when
// no program is associated or the opener could not be started.
bool OpenWithAssociatedProgram(const QString& file);

// Tests stand in for the desktop's answer; an empty function restores it.
using AssociationLookup = std::function<QString(const QString& file)>;
void SetAssociationLookup(AssociationLookup lookup);
