/*
 * Cleans names, paths and comments for display, so that text from a file or the user cannot upset
 * the message, title or tooltip around it. OneLineName does the cleaning one UTF-16 unit at a
 * time, and the quoted, title and several-line forms build on it. Tooltips go another way: the
 * text first gets places to wrap, then is escaped as rich text.
 */
#include "values/MessageText.h"

#include "values/FileHelpers.h"

#include <QTextBoundaryFinder>

#include <vector>

namespace {

bool breaksLine(QChar c)
{
    // Tabs and line feeds are control characters here; an ordinary blank falls in another category
    // and stays as it is.
    const QChar::Category category = c.category();
    return category == QChar::Other_Control || category == QChar::Separator_Line ||
           category == QChar::Separator_Paragraph;
}

} // namespace

bool SetsDirection(QChar c)
{
    const char16_t u = c.unicode();
    return u == 0x061C || u == 0x200E || u == 0x200F || (u >= 0x202A && u <= 0x202E) ||
           (u >= 0x2066 && u <= 0x2069);
}

QString QuotedName(const QString& name)
{
    return QLatin1Char('"') + OneLineName(name) + QLatin1Char('"');
}

QString OneLineName(const QString& name)
{
    QString shown;
    shown.reserve(name.size());
    for (const QChar c : name) {
        // Left out rather than blanked, so no gap shows where the mark stood.
        if (SetsDirection(c))
            continue;
        shown += breaksLine(c) ? QChar(QLatin1Char(' ')) : c;
    }
    return shown;
}

QString LinesAsTyped(const QString& text)
{
    // "\r\n" goes first: replaced one character at a time it would give two line ends. The split
    // comes before OneLineName, which would turn each "\n" into a blank.
    QString normal = text;
    normal.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    for (const QChar end : {QChar(QLatin1Char('\r')), QChar(0x2028), QChar(0x2029)})
        normal.replace(end, QLatin1Char('\n'));
    QStringList lines = normal.split(QLatin1Char('\n'));
    for (QString& line : lines)
        line = OneLineName(line);
    return lines.join(QLatin1Char('\n'));
}

QString TitleName(const QString& name)
{
    return OneLineName(name).replace(QStringLiteral("[*]"), QStringLiteral("[*][*]"));
}

QString UnreadableFileNameText(const QString& path)
{
    // An unreadable part that differs from the whole path is taken as a folder on the way to the
    // file; otherwise the file itself is named.
    const QString folder = UnreadablePathPart(path);
    if (!folder.isEmpty() && folder != path)
        return QStringLiteral("The name of the folder ") + QuotedName(folder) +
               QStringLiteral(" is not valid UTF-8 text, so TALLIX cannot open the file ") +
               QuotedName(path) +
               QStringLiteral(" in it by its name.  Rename the folder, and open the file again.");
    return QStringLiteral("The name of the file ") + QuotedName(path) +
           QStringLiteral(" is not valid UTF-8 text, so TALLIX cannot open the file by its name.  "
                          "Rename the file, and open it again.");
}

QString WrappableText(const QString& text, int longest)
{
    if (text.size() <= longest)
        return text;
    // Where the text may wrap already, by the rules of line breaking.
    std::vector<bool> wraps(static_cast<std::size_t>(text.size()) + 1, false);
    QTextBoundaryFinder lines(QTextBoundaryFinder::Line, text);
    for (qsizetype at = lines.toNextBoundary(); at > 0; at = lines.toNextBoundary())
        wraps[static_cast<std::size_t>(at)] = true;

    static const QChar kZeroWidthSpace(0x200B);
    QString out;
    out.reserve(text.size() + text.size() / longest + 1);
    // Steps by whole visible characters, so no place falls inside a character made of several
    // units. 70 letters without a break get places after 30 and 60.
    QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, text);
    qsizetype from = 0;
    int run = 0;
    for (qsizetype at = characters.toNextBoundary(); at > 0; at = characters.toNextBoundary()) {
        out += QStringView(text).sliced(from, at - from);
        from = at;
        if (wraps[static_cast<std::size_t>(at)]) {
            run = 0;
        } else if (++run >= longest) {
            out += kZeroWidthSpace;
            run = 0;
        }
    }
    return out;
}

// The places go in before the escaping, so the count runs over shown characters and cannot split
// an entity such as "&lt;".
QString PlainToolTip(const QString& text)
{
    if (text.isEmpty())
        return text;
    // A tooltip that does not read as rich text would be taken as markup
    // whenever the text itself looks like it; escaped inside a paragraph it
    // is always rich text, whose characters show as they are. A run without
    // a place to break gets places, so it wraps within the screen.
    return QStringLiteral("<p style=\"white-space:pre-wrap\">") +
           WrappableText(text).toHtmlEscaped() + QStringLiteral("</p>");
}

QString ListedLines(const QStringList& lines)
{
    return lines.join(QLatin1Char('\n'));
}
