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
// allocation limit); a null image when it is missing or unreadable. A valid
// picture too large for the limit is read scaled down to the largest size a
// page shows (7.5 by 10 inches at 300 dots per inch), keeping the size it
// prints at.
QImage LoadPictureFile(const QString& path);

// Reads a picture file as it is named, its format taken from its content;
// a picture that would need more than allocationLimitMB megabytes is refused.
// A null image when the file is missing, no picture or too large.
QImage ReadPictureByContent(const QString& file, int allocationLimitMB);

// Starts loading the picture of that name (as LoadPictureFile) on a thread of
// its own, for a window about to show it; one picture at a time.
void PreloadPictureFile(const QString& path);

// The picture of that name as LoadPictureFile gives it: the one loaded ahead
// when that was this name, waited for if need be; else loaded now.
QImage TakePictureFile(const QString& path);
