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

// Reads a picture file as it is named, its format taken from its content;
// a picture that would need more than allocationLimitMB megabytes is refused.
// A null image when the file is missing, no picture or too large.
QImage ReadPictureByContent(const QString& file, int allocationLimitMB);
