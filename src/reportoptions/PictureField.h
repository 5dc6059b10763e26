#pragma once

#include <QString>

class QLabel;
class QWidget;

// The picture fields of the report options and banner windows: a file name
// chosen through Browse and a box that shows the picture.

// The picture file the user chooses in an Open dialog started in the program
// folder; empty when cancelled or when the name chosen is no file.
QString BrowsePictureFile(QWidget* parent);

// Shows the picture named (blanks around the name ignored) scaled into the
// box. A name that names no file leaves the box as it was; a file that is no
// readable picture is said in a message unless quiet, and also leaves it.
void ShowPictureFile(QLabel* box, const QString& name, bool quiet, QWidget* parent);
