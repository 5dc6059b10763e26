#pragma once

#include "QStringPrinter.h"
#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <ostream>
#include <vector>

// Reads a written .docx back for tests: the package's entries, each XML part
// as a small element tree, the body's tables and paragraphs; checks parts
// with xmllint and converts a file to PDF with LibreOffice.

// One XML element, named as the file writes it ("w:p", "w:tbl").
struct XmlElement
{
    QString name;
    QMap<QString, QString> attributes;
    std::vector<XmlElement> children;
    QString text; // character data directly inside the element

    QString attribute(const QString& qualifiedName) const
    {
        return attributes.value(qualifiedName);
    }
    // The first child of that name, or nullptr.
    const XmlElement* child(const QString& childName) const;
    std::vector<const XmlElement*> childrenNamed(const QString& childName) const;
    // Every element of that name below this one, in document order.
    std::vector<const XmlElement*> descendants(const QString& descendantName) const;
};

// No value when the bytes are not well-formed XML.
std::optional<XmlElement> ParseXml(const QByteArray& bytes, QString* error = nullptr);

// A ZIP archive in memory opened with libzip, read-only, its consistency
// checked; null and the error text when libzip refuses it. The caller closes
// it with zip_discard.
struct zip;
struct zip* OpenZipArchive(const QByteArray& bytes, QString* error);

// The text of a paragraph (w:p) as a reader sees it: w:t texts, "\t" for
// w:tab, "\n" for w:br without a type, "\f" for a page break.
QString ParagraphText(const XmlElement& paragraph);

// A table of the body, read back: column widths from its grid (twips) and the
// text of each cell, its paragraphs joined by "\n".
struct DocxTableCells
{
    std::vector<int> gridTwips;
    std::vector<std::vector<QString>> cells;
    const XmlElement* element = nullptr;

    // The cells' texts with trailing blanks removed, for comparisons.
    std::vector<std::vector<QString>> trimmedCells() const;
};

// What the body holds, in order: a table or a paragraph.
struct BodyBlock
{
    bool isTable = false;
    QString paragraphText;
    DocxTableCells table;
};

class DocxPackage
{
public:
    static std::optional<DocxPackage> fromBytes(const QByteArray& bytes, QString* error = nullptr);
    static std::optional<DocxPackage> fromFile(const QString& path, QString* error = nullptr);

    QStringList entries() const { return m_names; }
    bool has(const QString& name) const { return m_names.contains(name); }
    QByteArray part(const QString& name) const;
    // The part parsed; an element named "" when it is missing or malformed.
    const XmlElement& xml(const QString& name) const;

    // The body of word/document.xml: its blocks in order, the section
    // properties (w:sectPr) aside.
    std::vector<BodyBlock> body() const;
    std::vector<DocxTableCells> tables() const;
    const XmlElement* sectionProperties() const;
    // The part a relationship of word/document.xml points to ("word/header1.xml"),
    // by the reference type of the section ("headerReference", "default").
    QString referencedPart(const QString& reference, const QString& type) const;
    // The joined text of every paragraph of a header or footer part.
    QStringList partParagraphs(const QString& name) const;

private:
    QStringList m_names;
    QMap<QString, QByteArray> m_parts;
    mutable QMap<QString, std::shared_ptr<XmlElement>> m_parsed;
};

// The messages of `xmllint --noout` for the bytes; empty when it accepts them.
QString XmllintMessages(const QByteArray& xml);

// A PDF made by LibreOffice from a .docx, read back with the poppler tools.
struct RenderedPdf
{
    int pageCount = 0;
    QString pageSize;  // as pdfinfo prints it: "612 x 792 pts (letter)"
    QStringList pages; // the text of each page (pdftotext -layout)
    QString pdfPath;   // the PDF written
};

// Converts the file with LibreOffice in headless mode, with a profile and home
// folder of its own inside workDir. No value, and the reason in error, when
// the conversion or the reading fails.
std::optional<RenderedPdf> RenderWithLibreOffice(const QString& docxPath, const QString& workDir,
                                                 QString* error);
