#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace Docx {

class Document;

// The document as the bytes of a .docx file (Office Open XML). No value, and
// the reason in error, when the archive could not be built.
std::optional<QByteArray> DocxBytes(const Document& document, QString* error = nullptr);

// Writes the .docx file. The file is replaced as a whole: it appears complete
// or, when writing fails, an earlier file of that name stays as it was and
// no partial file is left. Returns false and sets error on failure.
bool WriteDocxFile(const Document& document, const QString& path, QString* error = nullptr);

// The text without the characters that XML 1.0 cannot hold (control
// characters other than tab, line feed and carriage return, unpaired
// surrogates, U+FFFE and U+FFFF).
QString XmlSafeText(const QString& text);

// Points to twips (1/20 point), rounded to the nearest whole twip.
int PointsToTwips(double points);

} // namespace Docx
