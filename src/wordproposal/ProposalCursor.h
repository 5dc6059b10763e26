#pragma once

#include "docx/DocxDocument.h"

#include <QString>

#include <optional>
#include <vector>

// Typing into a document the way a word processor's insertion point does,
// over the append-only document model: text goes into the current paragraph
// in the current format, a paragraph mark ends it, and a table added at an
// empty paragraph takes that paragraph's place. The proposal's sections are
// written as such steps, in order.
class ProposalCursor
{
public:
    explicit ProposalCursor(Docx::Document& document) : m_document(document) {}

    void setFormat(const Docx::CharFormat& format) { m_format = format; }
    const Docx::CharFormat& format() const { return m_format; }
    // The alignment of the current paragraph and of those that follow it.
    void setAlignment(Docx::Alignment alignment) { m_alignment = alignment; }

    // Types text at the insertion point. A line break ("\n", "\r\n" or "\r")
    // ends the paragraph, as a typed paragraph mark does; tabs stay tabs.
    void typeText(const QString& text);
    // Types text as typeText does, each paragraph laid out in the direction
    // its text begins with (its first letter of a strong direction): one that
    // begins right to left is a right-to-left paragraph. The stretches of the
    // text that are right to left, as a paragraph of that direction lays
    // them out, are right-to-left runs.
    void typeTextInItsDirection(const QString& text);
    // Ends the current paragraph (empty or not); typing goes on in a new one.
    void typeParagraph();
    // A manual page break at the insertion point.
    void insertPageBreak();
    // A picture of the document at the insertion point, at the given size.
    void insertPicture(int picture, double width, double height);

    // A table at the insertion point: an empty current paragraph becomes the
    // table, a paragraph with content is ended first. Typing goes on below
    // the table.
    Docx::Table& addTable(std::vector<double> columnWidths);

    // Ends the document: the current paragraph is written out.
    void finish();

private:
    Docx::Paragraph& current();
    void typeLines(const QString& text, bool inItsDirection);
    void typeLine(const QString& line, bool inItsDirection);

    Docx::Document& m_document;
    Docx::CharFormat m_format;
    Docx::Alignment m_alignment = Docx::Alignment::Left;
    // The paragraph typing goes into, once something has been typed there.
    Docx::Paragraph* m_current = nullptr;
};
