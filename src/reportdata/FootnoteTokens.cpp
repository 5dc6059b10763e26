#include "reportdata/FootnoteTokens.h"

#include "reportdata/ReportFormats.h"
#include "richtext/RtfReader.h"
#include "values/MessageText.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>

namespace {

QTextCursor findToken(const QTextDocument& document, const QString& token, int from)
{
    return document.find(token, from, QTextDocument::FindCaseSensitively);
}

// Whether the document holds a right-to-left letter (Hebrew, Arabic ...).
bool holdsRightToLeft(const QTextDocument& document)
{
    const QString text = document.toRawText();
    return std::any_of(text.begin(), text.end(), [](QChar c) {
        return c.direction() == QChar::DirR || c.direction() == QChar::DirAL;
    });
}

// Puts the price in place of each placeholder. Beside right-to-left words a
// price would be laid out turned around ("28,117.10$"): in a note that holds
// any, it is isolated left to right (LRI ... PDI), so it prints as formatted.
void replacePrices(QTextDocument& document, const QString& formatted)
{
    const QString price =
        holdsRightToLeft(document) ? QChar(0x2066) + formatted + QChar(0x2069) : formatted;
    int from = 0;
    for (QTextCursor found = findToken(document, FinalPriceToken, from); !found.isNull();
         found = findToken(document, FinalPriceToken, from)) {
        // The price takes the formatting of the placeholder's first character.
        QTextCursor first(&document);
        first.setPosition(found.selectionStart() + 1);
        found.insertText(price, first.charFormat());
        from = found.position();
    }
}

// Takes out every direction mark, embedding, override and isolate the note
// holds, so it prints in the order typed; the prices are put in after.
void removeDirectionControls(QTextDocument& document)
{
    // From the end, so the positions still to be looked at do not move.
    for (int position = document.characterCount() - 1; position >= 0; --position) {
        if (!SetsDirection(document.characterAt(position)))
            continue;
        QTextCursor control(&document);
        control.setPosition(position);
        control.setPosition(position + 1, QTextCursor::KeepAnchor);
        control.removeSelectedText();
    }
}

void cutAtStop(QTextDocument& document)
{
    QTextCursor found = findToken(document, EndFootnoteToken, 0);
    if (found.isNull())
        return;
    found.setPosition(found.selectionStart());
    found.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    found.removeSelectedText();
}

// Keeps the characters from `begin` to `end` of the document.
void keepRange(QTextDocument& document, int begin, int end)
{
    QTextCursor cursor(&document);
    cursor.setPosition(end);
    cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
    if (begin > 0) {
        // The piece keeps the paragraph format of the paragraph it starts in.
        const QTextBlockFormat blockFormat = document.findBlock(begin).blockFormat();
        const QTextCharFormat charFormat = document.findBlock(begin).charFormat();
        cursor.setPosition(0);
        cursor.setPosition(begin, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
        cursor.setBlockFormat(blockFormat);
        cursor.setBlockCharFormat(charFormat);
    }
}

} // namespace

std::vector<std::unique_ptr<QTextDocument>> ExpandFootnote(const QString& rtf, Money totalSalePrice)
{
    QTextDocument document;
    RtfToDocument(rtf, &document);
    removeDirectionControls(document);
    replacePrices(document, FormatFinalPrice(totalSalePrice));
    cutAtStop(document);

    // Where each piece begins and ends, between the page-break placeholders.
    std::vector<std::pair<int, int>> ranges;
    int begin = 0;
    for (QTextCursor found = findToken(document, PageBreakToken, 0); !found.isNull();
         found = findToken(document, PageBreakToken, found.selectionEnd())) {
        ranges.emplace_back(begin, found.selectionStart());
        begin = found.selectionEnd();
    }
    QTextCursor end(&document);
    end.movePosition(QTextCursor::End);
    ranges.emplace_back(begin, end.position());

    std::vector<std::unique_ptr<QTextDocument>> pieces;
    for (const auto& [from, to] : ranges) {
        std::unique_ptr<QTextDocument> piece(document.clone());
        keepRange(*piece, from, to);
        pieces.push_back(std::move(piece));
    }
    return pieces;
}

QStringList ExpandFootnoteText(const QString& rtf, Money totalSalePrice)
{
    QStringList texts;
    for (const auto& piece : ExpandFootnote(rtf, totalSalePrice))
        texts.append(piece->toPlainText());
    return texts;
}
