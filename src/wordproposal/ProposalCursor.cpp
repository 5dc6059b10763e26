/*
 * Turns typing steps into paragraphs, runs and tables appended to the document. The cursor keeps a
 * pointer to the paragraph being filled; null means that the next thing typed opens a new one.
 * Both typing functions share one path, which sends each piece between line breaks to typeLine and
 * each break to typeParagraph. A last call to finish writes out a paragraph still pending.
 */
#include "wordproposal/ProposalCursor.h"

#include "report/TextDirections.h"

Docx::Paragraph& ProposalCursor::current()
{
    // Alignment is read only here, when the paragraph is made.
    if (!m_current) {
        Docx::ParagraphFormat format;
        format.alignment = m_alignment;
        m_current = &m_document.addParagraph(format, m_format);
    }
    return *m_current;
}

void ProposalCursor::typeText(const QString& text)
{
    typeLines(text, false);
}

void ProposalCursor::typeTextInItsDirection(const QString& text)
{
    typeLines(text, true);
}

void ProposalCursor::typeLines(const QString& text, bool inItsDirection)
{
    qsizetype start = 0;
    // Runs one step past the last character, so that the text after the last break is typed too.
    // "a\r\nb" types "a", ends the paragraph, skips the "\n" and types "b".
    for (qsizetype i = 0; i <= text.size(); ++i) {
        const bool end = i == text.size();
        if (!end && text.at(i) != QLatin1Char('\n') && text.at(i) != QLatin1Char('\r'))
            continue;
        if (i > start)
            typeLine(text.mid(start, i - start), inItsDirection);
        if (end)
            break;
        if (text.at(i) == QLatin1Char('\r') && i + 1 < text.size() &&
            text.at(i + 1) == QLatin1Char('\n'))
            ++i;
        typeParagraph();
        start = i + 1;
    }
}

void ProposalCursor::typeLine(const QString& line, bool inItsDirection)
{
    Docx::Paragraph& paragraph = current();
    if (!inItsDirection) {
        paragraph.addText(line, m_format);
        return;
    }
    // The paragraph's first text sets its direction.
    if (paragraph.plainText().isEmpty())
        paragraph.setRightToLeft(line.isRightToLeft());
    for (const DirectionRun& run : TextDirectionRuns(line)) {
        Docx::CharFormat format = m_format;
        format.rightToLeft = run.rightToLeft;
        paragraph.addText(line.mid(run.start, run.end - run.start), format);
    }
}

void ProposalCursor::typeParagraph()
{
    // Makes the paragraph if none is open, so two calls in a row leave an empty one.
    current();
    m_current = nullptr;
}

void ProposalCursor::insertPageBreak()
{
    current().addPageBreak();
}

void ProposalCursor::insertPicture(int picture, double width, double height)
{
    current().addPicture(picture, width, height);
}

Docx::Table& ProposalCursor::addTable(std::vector<double> columnWidths)
{
    // A paragraph that holds something stays above the table.
    m_current = nullptr;
    return m_document.addTable(std::move(columnWidths), m_format);
}

void ProposalCursor::finish()
{
    current();
    m_current = nullptr;
}
