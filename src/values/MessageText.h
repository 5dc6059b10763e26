#pragma once

#include <QString>
#include <QStringList>

// Whether the character sets the direction of the text around it: a
// direction mark, embedding, override or isolate.
bool SetsDirection(QChar c);

// A name or description as a message shows it: in double quotes and on one
// line, each control character (a line break, a tab) and line or paragraph
// separator shown as a blank and each direction mark, embedding, override or
// isolate left out, so that a name from a file or typed by the user can
// neither break the message's lines nor turn the text after it around.
QString QuotedName(const QString& name);

// A name as a list or a tree shows it: as QuotedName shows it, without the
// quotes.
QString OneLineName(const QString& name);

// A text of several lines (a comment) as a document prints it: its lines
// kept, each ended by "\n" (a line or paragraph separator or a carriage
// return ends a line too) and shown as OneLineName shows a name, so no line
// is turned around and no tab or other control character prints raw.
QString LinesAsTyped(const QString& text);

// A name as a window's title shows it: on one line and never turned around,
// as OneLineName shows it, and each "[*]" in it written as "[*][*]", which a
// title shows as "[*]" rather than taking it for the place of the mark of
// unsaved changes.
QString TitleName(const QString& name);

// Why a file whose name, or the name of a folder it is in, is not valid
// UTF-8 text (HasUnreadableFileName) cannot be opened, naming that file or
// folder as far as it can be shown.
QString UnreadableFileNameText(const QString& path);

// The text with a place to wrap after every `longest` characters of a run
// that offers none (a long file name without blanks), so that a box wraps it
// rather than cutting it at its end. The places are zero-width spaces, which
// show as nothing.
QString WrappableText(const QString& text, int longest = 30);

// A tooltip that shows text (a name or a description read from a file)
// literally: the text is escaped and handed over as rich text, so a text that
// reads as markup ("<img ...>", "<b>") shows its characters, and a long one
// wraps, a run without blanks too (WrappableText). An empty text gives no
// tooltip.
QString PlainToolTip(const QString& text);

// A list of lines for a message box, one a line, every one of them: a box
// whose text is longer than the screen holds shows it in a pane that scrolls
// (MsgBox).
QString ListedLines(const QStringList& lines);
