#pragma once

#include <QImage>
#include <QString>

// Pictures named by the program (the logo "tallogo.wmf" and the like). A
// Windows metafile cannot be read here, so a name ending in ".wmf" or ".emf"
// stands for the ".png" or ".svg" file of the same base name.

// The file that holds the picture of that name, or an empty text when there
// is none.
QString ExistingPictureFile(const QString& path);

// Loads the picture of that name (format read from the content, with an
// allocation limit); a null image when it is missing or unreadable.
QImage LoadPictureFile(const QString& path);
