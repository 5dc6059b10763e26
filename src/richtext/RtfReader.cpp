/*
 * Turns RTF source into the paragraphs, character formats and bullet lists of a QTextDocument, and
 * picks the encoding of imported files. One pass over the characters sends braces, control words
 * and plain text to separate handlers, which share the state of the current group and a stack of
 * the enclosing ones. Text gathers in a run that is inserted with the format in force, so the run
 * has to be flushed before that format changes. Paragraph settings are applied when the paragraph
 * ends, and the next block is made only once something follows. Fonts and colours must be read
 * before the text that uses them.
 */
#include "richtext/RtfReader.h"

#include "richtext/CodePages.h"

#include <QColor>
#include <QStringDecoder>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>

#include <map>
#include <vector>

namespace {

// Destinations whose content is not footnote text.
const char* const kSkippedDestinations[] = {"annotation",   "atnauthor",
                                            "atnid",        "author",
                                            "bkmkend",      "bkmkstart",
                                            "buptim",       "colorschememapping",
                                            "comment",      "company",
                                            "creatim",      "datastore",
                                            "doccomm",      "docvar",
                                            "filetbl",      "fldinst",
                                            "footer",       "footerf",
                                            "footerl",      "footerr",
                                            "footnote",     "generator",
                                            "header",       "headerf",
                                            "headerl",      "headerr",
                                            "info",         "keywords",
                                            "latentstyles", "listoverridetable",
                                            "listtable",    "mmathPr",
                                            "nonshppict",   "object",
                                            "operator",     "pgdsctbl",
                                            "pict",         "printim",
                                            "private",      "revtbl",
                                            "revtim",       "rsidtbl",
                                            "shp",          "shpinst",
                                            "stylesheet",   "subject",
                                            "tc",           "template",
                                            "themedata",    "title",
                                            "txe",          "userprops",
                                            "xe",           "xmlnstbl"};

// Asked only about the first word of a group, after the destinations read here have been ruled
// out. A destination written with \* is skipped without this list, so the list matters for those
// written without it. fldinst is listed but fldrslt is not, which drops a field's instruction and
// keeps its visible result.
bool isSkippedDestination(const QString& word)
{
    for (const char* name : kSkippedDestinations) {
        if (word == QLatin1String(name))
            return true;
    }
    return false;
}

// What becomes of the text of a group. The value is part of the group state, so a nested group
// starts with its parent's and the closing brace brings the former one back.
enum class Destination
{
    Text,       // document text
    Skip,       // ignored, with everything nested in it
    FontTable,  // \fonttbl
    ColorTable, // \colortbl
    BulletText, // \pntext, \listtext: the drawn bullet, marks the paragraph
    Numbering,  // \pn: ignored but for the bullet level word
};

// Character settings of a group. Colour 0 means automatic, font -1 means none chosen yet, so that
// \deff applies, and 24 half points are 12 pt. The word \plain resets the formatting but leaves
// unicodeSkip and destination alone.
struct CharState
{
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool hidden = false;
    int color = 0;
    int font = -1;
    int halfPoints = 24;
    int unicodeSkip = 1;
    Destination destination = Destination::Text;
};

// Paragraph settings, indents in twips. They stay in force from one \par to the next until other
// words, \pard or a closing brace replace them. A listId above 0 makes the paragraph a bullet.
struct ParaState
{
    int alignment = 0; // 0 left, 1 centre, 2 right, 3 justified
    int leftIndent = 0;
    int firstIndent = 0;
    int rightIndent = 0;
    int listId = 0;
};

struct GroupState
{
    CharState chars;
    ParaState para;
};

// Reads one text once: position, tables and stack are not reset. It keeps a reference to the
// string, which has to outlive it, and starts writing at the beginning of the document.
class Reader
{
public:
    Reader(const QString& rtf, QTextDocument* document)
        : m_in(rtf), m_document(document), m_cursor(document)
    {
    }

    void run();

private:
    void parseControl();
    void handleWord(const QString& word, bool hasParam, int param);
    void handleSymbol(QChar symbol);
    void openGroup();
    void closeGroup();
    void appendText(QChar ch);
    void appendCodePageByte(int byte);
    void flush();
    void endParagraph();
    void applyParagraph(const ParaState& para, bool bullet);
    QTextCharFormat charFormat() const;

    CharState& chars() { return m_state.chars; }
    ParaState& para() { return m_state.para; }

    const QString& m_in;
    qsizetype m_pos = 0;
    QTextDocument* m_document;
    QTextCursor m_cursor;

    // The settings in force; m_stack holds those of the enclosing groups, innermost last.
    GroupState m_state;
    std::vector<GroupState> m_stack;
    int m_overflowDepth = 0; // braces beyond the depth limit
    bool m_starred = false;  // "\*" seen: the next word opens an ignorable destination
    // True just after an opening brace, where a word can name a destination; \* keeps it true for
    // the word behind it.
    bool m_groupStart = false;
    int m_pendingSkip = 0; // fallback characters still to drop after \uN

    // Text read but not yet inserted, all of it in the current character format. It is empty while
    // m_pendingBreak is set, since the first character after a \par makes the new block.
    QString m_run;
    bool m_pendingBreak = false; // a \par whose new paragraph has no content yet
    bool m_bulletMark = false;   // the paragraph carried a bullet text or level

    // Names by \f number; the first definition of a number is kept.
    std::map<int, QString> m_fonts;
    // The code page of each font: its \cpg, else that of its \fcharset.
    struct FontCodePage
    {
        // In both fields 0 means that this source gave no page.
        int fromCharset = 0;
        int explicitPage = 0;
    };
    std::map<int, FontCodePage> m_fontCodePages;
    int m_documentCodePage = 1252; // \ansicpg
    int codePageOfFont(int font) const;
    int m_defaultFont = 0;
    // The \f number of the entry being read, -1 before the first; m_fontName collects its name.
    int m_fontDefinition = -1;
    QString m_fontName;
    std::vector<QColor> m_colors;
    // Parts of the colour being read; -1 marks a part not given.
    int m_red = -1, m_green = -1, m_blue = -1;
};

void Reader::run()
{
    while (m_pos < m_in.size()) {
        const QChar ch = m_in.at(m_pos);
        if (ch == QLatin1Char('{')) {
            ++m_pos;
            openGroup();
        } else if (ch == QLatin1Char('}')) {
            ++m_pos;
            closeGroup();
        } else if (ch == QLatin1Char('\\')) {
            parseControl();
        } else {
            ++m_pos;
            m_groupStart = false;
            // Line breaks in the source are no text and do not use up a fallback character.
            if (ch == QLatin1Char('\r') || ch == QLatin1Char('\n'))
                continue;
            if (m_pendingSkip > 0) {
                --m_pendingSkip;
                continue;
            }
            // Characters are taken as they stand here; the font's code page applies only to bytes
            // written as \'xx.
            if (ch == QLatin1Char('\t'))
                appendText(ch);
            else if (ch.unicode() >= 0x20)
                appendText(ch);
        }
    }
    flush();
    // A last paragraph without its \par still needs its format. After a closing \par the cursor is
    // still in the finished paragraph, and applying the settings again would overwrite its format
    // with those of the text's end.
    if (!m_pendingBreak)
        applyParagraph(para(), m_bulletMark || para().listId > 0);
}

// The state is copied, not reset, so a nested group inherits formatting and destination.
void Reader::openGroup()
{
    flush();
    m_pendingSkip = 0;
    // A brace too deep is only counted, so that its partner is not taken for the end of a group on
    // the stack. Settings changed inside it last until the innermost stacked group closes.
    if (static_cast<int>(m_stack.size()) >= RtfMaxGroupDepth) {
        ++m_overflowDepth;
        return;
    }
    m_stack.push_back(m_state);
    m_groupStart = true;
}

void Reader::closeGroup()
{
    // Has to come before the state is restored: the gathered text belongs to the inner group's
    // format.
    flush();
    m_pendingSkip = 0;
    m_starred = false;
    m_groupStart = false;
    // The counted braces are the innermost ones, so they are closed before any group on the stack.
    if (m_overflowDepth > 0) {
        --m_overflowDepth;
        return;
    }
    if (m_stack.empty())
        return; // an unbalanced closing brace
    if (chars().destination == Destination::FontTable && m_fontDefinition >= 0 &&
        !m_fontName.trimmed().isEmpty() && !m_fonts.count(m_fontDefinition)) {
        // A font entry whose name lacks the closing ";".
        m_fonts[m_fontDefinition] = m_fontName.trimmed();
    }
    // Read before the restore overwrites it. m_bulletMark is not part of the group state and so
    // outlives the group.
    const bool leavingBullet = chars().destination == Destination::BulletText;
    m_state = m_stack.back();
    m_stack.pop_back();
    if (leavingBullet)
        m_bulletMark = true;
}

// Reads what follows a backslash. A character that is no ASCII letter is a control symbol; letters
// form a word with an optional signed number, so \fi-200 is the word fi with the parameter -200.
void Reader::parseControl()
{
    ++m_pos; // the backslash
    if (m_pos >= m_in.size())
        return;
    const QChar first = m_in.at(m_pos);
    if (!(first.isLetter() && first.unicode() < 0x80)) {
        ++m_pos;
        handleSymbol(first);
        return;
    }
    const qsizetype start = m_pos;
    while (m_pos < m_in.size() && m_in.at(m_pos).unicode() < 0x80 && m_in.at(m_pos).isLetter())
        ++m_pos;
    // No word we know is longer; a longer one is unknown and ignored.
    const QString word = m_in.mid(start, std::min<qsizetype>(m_pos - start, 32));
    bool hasParam = false;
    bool negative = false;
    long long param = 0;
    // A hyphen is a sign only before a digit; otherwise it is left for the text.
    if (m_pos < m_in.size() && m_in.at(m_pos) == QLatin1Char('-') && m_pos + 1 < m_in.size() &&
        m_in.at(m_pos + 1).isDigit()) {
        negative = true;
        ++m_pos;
    }
    int digits = 0;
    while (m_pos < m_in.size() && m_in.at(m_pos).unicode() < 0x80 && m_in.at(m_pos).isDigit()) {
        // Ten digits at most are added up, which a long long holds; further ones are read past.
        // The value is then cut to 2147483647, whose negative also fits an int.
        if (digits < 10)
            param = param * 10 + m_in.at(m_pos).digitValue();
        ++digits;
        ++m_pos;
        hasParam = true;
    }
    // Only one space is the delimiter: in "\b  x" the second one is text.
    if (m_pos < m_in.size() && m_in.at(m_pos) == QLatin1Char(' '))
        ++m_pos; // the delimiter belongs to the word
    param = std::min<long long>(param, 2147483647LL);
    handleWord(word, hasParam, static_cast<int>(negative ? -param : param));
}

void Reader::handleSymbol(QChar symbol)
{
    const bool groupStart = m_groupStart;
    m_groupStart = false;
    switch (symbol.unicode()) {
    case '*':
        if (groupStart)
            m_starred = true;
        // The word after \* still has to count as the first of its group, as in {\*\pn.
        m_groupStart = groupStart;
        return;
    case '\'': {
        int value = -1;
        // Two hex digits make the byte: \'e9 gives 233. If they do not convert, only the \' is
        // dropped and what follows is read in the normal way.
        if (m_pos + 2 <= m_in.size()) {
            bool ok = false;
            value = m_in.mid(m_pos, 2).toInt(&ok, 16);
            if (ok)
                m_pos += 2;
            else
                value = -1;
        }
        if (value < 0)
            return;
        // An escaped byte counts as one fallback character.
        if (m_pendingSkip > 0) {
            --m_pendingSkip;
            return;
        }
        appendCodePageByte(value);
        return;
    }
    case '\\':
    case '{':
    case '}':
        m_pendingSkip = 0;
        appendText(symbol);
        return;
    case '~':
        appendText(QChar(0x00A0));
        return;
    case '_':
        appendText(QChar(0x2011));
        return;
    case '-': // optional hyphen
        return;
    case '\r':
    case '\n':
        // A backslash at the end of a source line stands for \par. With \r\n the \n left over is
        // ignored by run().
        endParagraph();
        return;
    case '\t':
        appendText(QLatin1Char('\t'));
        return;
    default:
        return;
    }
}

void Reader::handleWord(const QString& word, bool hasParam, int param)
{
    const bool groupStart = m_groupStart;
    const bool starred = m_starred;
    m_groupStart = false;
    m_starred = false;
    const Destination destination = chars().destination;

    // Comes before the destination checks: a picture is skipped, but braces in its raw data must
    // not be taken for groups even so.
    if (word == QLatin1String("bin")) {
        // Binary data: its bytes follow the word unescaped and are no text.
        flush();
        // A missing or negative length means no data. The length is applied to characters of the
        // string, which fits as long as one byte of the file became one character.
        const qsizetype count = hasParam && param > 0 ? param : 0;
        m_pos = std::min(m_in.size(), m_pos + count);
        return;
    }
    // No word in these groups can change the formatting, and groups nested in them inherit the
    // destination.
    if (destination == Destination::Skip || destination == Destination::BulletText)
        return;
    if (destination == Destination::Numbering) {
        if (word == QLatin1String("pnlvlblt"))
            m_bulletMark = true;
        return;
    }

    if (word != QLatin1String("u") && m_pendingSkip > 0)
        m_pendingSkip = 0;

    // A word names a destination only at the start of a group. The destinations read here are
    // tested before the star, so that {\*\pn is read and not skipped.
    if (groupStart) {
        if (word == QLatin1String("fonttbl")) {
            chars().destination = Destination::FontTable;
            return;
        }
        if (word == QLatin1String("colortbl")) {
            chars().destination = Destination::ColorTable;
            return;
        }
        if (word == QLatin1String("pntext") || word == QLatin1String("listtext")) {
            flush();
            chars().destination = Destination::BulletText;
            return;
        }
        if (word == QLatin1String("pn")) {
            chars().destination = Destination::Numbering;
            return;
        }
        if (starred || isSkippedDestination(word)) {
            flush();
            chars().destination = Destination::Skip;
            return;
        }
    }

    if (word == QLatin1String("u")) {
        // In the text and in font names alike.
        if (hasParam) {
            m_pendingSkip = 0;
            const int code = param < 0 ? param + 65536 : param;
            if (code > 0 && code < 65536)
                appendText(QChar(static_cast<char16_t>(code)));
            m_pendingSkip = chars().unicodeSkip;
        }
        return;
    }
    if (word == QLatin1String("uc")) {
        // Kept with the group's state, so the closing brace brings back the outer count.
        chars().unicodeSkip = std::clamp(hasParam ? param : 1, 0, 8);
        return;
    }
    // The return below keeps words of the font table, \f above all, from changing the character
    // settings of text.
    if (destination == Destination::FontTable) {
        if (word == QLatin1String("f") && hasParam) {
            m_fontDefinition = param;
            m_fontName.clear();
        } else if (word == QLatin1String("fcharset") && hasParam && m_fontDefinition >= 0) {
            m_fontCodePages[m_fontDefinition].fromCharset = CodePageOfCharset(param);
        } else if (word == QLatin1String("cpg") && hasParam && m_fontDefinition >= 0 &&
                   IsKnownCodePage(param)) {
            m_fontCodePages[m_fontDefinition].explicitPage = param;
        }
        return;
    }
    if (word == QLatin1String("ansicpg") && hasParam && IsKnownCodePage(param)) {
        m_documentCodePage = param;
        return;
    }
    if (destination == Destination::ColorTable) {
        if (word == QLatin1String("red"))
            m_red = std::clamp(param, 0, 255);
        else if (word == QLatin1String("green"))
            m_green = std::clamp(param, 0, 255);
        else if (word == QLatin1String("blue"))
            m_blue = std::clamp(param, 0, 255);
        return;
    }

    // A toggle without a number switches on; \b0 switches off.
    const bool on = !hasParam || param != 0;
    // The branches that change a character setting flush first, since the text already gathered
    // belongs to the old one.
    CharState& c = chars();
    if (word == QLatin1String("par") || word == QLatin1String("sect") ||
        word == QLatin1String("page") || word == QLatin1String("row")) {
        endParagraph();
    } else if (word == QLatin1String("line")) {
        appendText(QChar::LineSeparator);
    } else if (word == QLatin1String("tab") || word == QLatin1String("cell")) {
        appendText(QLatin1Char('\t'));
    } else if (word == QLatin1String("b")) {
        flush();
        c.bold = on;
    } else if (word == QLatin1String("i")) {
        flush();
        c.italic = on;
    } else if (word == QLatin1String("ul") || word == QLatin1String("uld") ||
               word == QLatin1String("uldb") || word == QLatin1String("ulw") ||
               word == QLatin1String("ulth") || word == QLatin1String("uldash") ||
               word == QLatin1String("ulwave")) {
        flush();
        c.underline = on;
    } else if (word == QLatin1String("ulnone")) {
        flush();
        c.underline = false;
    } else if (word == QLatin1String("v")) {
        flush();
        c.hidden = on;
    } else if (word == QLatin1String("cf")) {
        flush();
        c.color = hasParam ? param : 0;
    } else if (word == QLatin1String("f")) {
        flush();
        c.font = hasParam ? param : m_defaultFont;
    } else if (word == QLatin1String("fs")) {
        flush();
        // Sizes are half points, cut to 3276, which is 1638 pt. A missing, zero or negative size
        // becomes 12 pt.
        c.halfPoints = hasParam && param > 0 ? std::min(param, 3276) : 24;
    } else if (word == QLatin1String("plain")) {
        flush();
        c.bold = c.italic = c.underline = c.hidden = false;
        c.color = 0;
        c.font = m_defaultFont;
        c.halfPoints = 24;
    } else if (word == QLatin1String("deff")) {
        // The current group takes the new default only if no font has been chosen in it or
        // inherited by it.
        m_defaultFont = param;
        if (c.font < 0)
            c.font = param;
    } else if (word == QLatin1String("pard")) {
        // Drops the bullet mark as well, so a bullet group counts only when it follows the
        // paragraph's \pard.
        para() = ParaState();
        m_bulletMark = false;
    } else if (word == QLatin1String("ql")) {
        para().alignment = 0;
    } else if (word == QLatin1String("qc")) {
        para().alignment = 1;
    } else if (word == QLatin1String("qr")) {
        para().alignment = 2;
    } else if (word == QLatin1String("qj")) {
        para().alignment = 3;
    } else if (word == QLatin1String("li")) {
        para().leftIndent = param;
    } else if (word == QLatin1String("fi")) {
        para().firstIndent = param;
    } else if (word == QLatin1String("ri")) {
        para().rightIndent = param;
    } else if (word == QLatin1String("ls")) {
        para().listId = param;
    } else if (word == QLatin1String("emdash")) {
        appendText(QChar(0x2014));
    } else if (word == QLatin1String("endash")) {
        appendText(QChar(0x2013));
    } else if (word == QLatin1String("emspace")) {
        appendText(QChar(0x2003));
    } else if (word == QLatin1String("enspace")) {
        appendText(QChar(0x2002));
    } else if (word == QLatin1String("bullet")) {
        appendText(QChar(0x2022));
    } else if (word == QLatin1String("lquote")) {
        appendText(QChar(0x2018));
    } else if (word == QLatin1String("rquote")) {
        appendText(QChar(0x2019));
    } else if (word == QLatin1String("ldblquote")) {
        appendText(QChar(0x201C));
    } else if (word == QLatin1String("rdblquote")) {
        appendText(QChar(0x201D));
    }
}

// The font's own \cpg wins over its \fcharset, and both win over \ansicpg. A font that is not in
// the table gets the document's page.
int Reader::codePageOfFont(int font) const
{
    const auto it = m_fontCodePages.find(font);
    if (it != m_fontCodePages.end()) {
        if (it->second.explicitPage != 0)
            return it->second.explicitPage;
        if (it->second.fromCharset != 0)
            return it->second.fromCharset;
    }
    return m_documentCodePage;
}

void Reader::appendCodePageByte(int byte)
{
    // A byte is a character of the code page of the font it is written in
    // (in the font table, of the font being defined).
    const int font = chars().destination == Destination::FontTable ? m_fontDefinition
                     : chars().font >= 0                           ? chars().font
                                                                   : m_defaultFont;
    appendText(CodePageToUnicode(codePageOfFont(font), static_cast<unsigned char>(byte)));
}

void Reader::appendText(QChar ch)
{
    switch (chars().destination) {
    case Destination::Text:
        if (chars().hidden)
            return;
        // The block that a \par announced is made here, at the first character of the new
        // paragraph.
        if (m_pendingBreak) {
            flush();
            m_cursor.insertBlock();
            m_pendingBreak = false;
        }
        m_run.append(ch);
        return;
    case Destination::FontTable:
        // The ";" ends the name. An empty name is stored too, and charFormat() then sets no
        // family.
        if (ch == QLatin1Char(';')) {
            if (m_fontDefinition >= 0 && !m_fonts.count(m_fontDefinition))
                m_fonts[m_fontDefinition] = m_fontName.trimmed();
            m_fontName.clear();
        } else {
            m_fontName.append(ch);
        }
        return;
    case Destination::ColorTable:
        // Each ";" ends an entry, and parts not given count as 0. So in "{\colortbl ;\red255;}"
        // entry 0 is automatic and entry 1 is 255, 0, 0.
        if (ch == QLatin1Char(';')) {
            if (m_red < 0 && m_green < 0 && m_blue < 0)
                m_colors.emplace_back(); // the automatic colour
            else
                m_colors.emplace_back(std::max(m_red, 0), std::max(m_green, 0),
                                      std::max(m_blue, 0));
            m_red = m_green = m_blue = -1;
        }
        return;
    default:
        return;
    }
}

QTextCharFormat Reader::charFormat() const
{
    const CharState& c = m_state.chars;
    QTextCharFormat format;
    format.setFontWeight(c.bold ? QFont::Bold : QFont::Normal);
    format.setFontItalic(c.italic);
    format.setFontUnderline(c.underline);
    format.setFontPointSize(c.halfPoints / 2.0);
    // A number missing from the table falls back to the \deff font; if that is missing too, no
    // family is set.
    auto font = m_fonts.find(c.font >= 0 ? c.font : m_defaultFont);
    if (font == m_fonts.end())
        font = m_fonts.find(m_defaultFont);
    if (font != m_fonts.end() && !font->second.isEmpty())
        format.setFontFamilies(QStringList{font->second});
    // \cf0, a number past the table and an automatic entry leave the foreground unset, so the text
    // takes the default colour.
    if (c.color > 0 && c.color < static_cast<int>(m_colors.size()) &&
        m_colors[static_cast<size_t>(c.color)].isValid())
        format.setForeground(m_colors[static_cast<size_t>(c.color)]);
    return format;
}

// Inserts the gathered text in one piece, in the format in force at this moment. Call it before
// changing anything charFormat() reads.
void Reader::flush()
{
    if (m_run.isEmpty())
        return;
    m_cursor.insertText(m_run, charFormat());
    m_run.clear();
}

void Reader::endParagraph()
{
    // A backslash before a line end gets here from a font table or a skipped group too, but only
    // document text has paragraphs.
    if (chars().destination != Destination::Text)
        return;
    flush();
    // A break still pending here means that this paragraph had no content: "a\par\par b" gives a,
    // an empty paragraph and b.
    if (m_pendingBreak) {
        m_cursor.insertBlock();
        m_pendingBreak = false;
    }
    applyParagraph(para(), m_bulletMark || para().listId > 0);
    // The new block is held back, so the \par at the end of a text adds no empty paragraph.
    m_pendingBreak = true;
    m_bulletMark = false;
}

void Reader::applyParagraph(const ParaState& p, bool bullet)
{
    QTextBlockFormat format;
    switch (p.alignment) {
    case 1:
        format.setAlignment(Qt::AlignHCenter);
        break;
    case 2:
        format.setAlignment(Qt::AlignRight);
        break;
    case 3:
        format.setAlignment(Qt::AlignJustify);
        break;
    default:
        format.setAlignment(Qt::AlignLeft);
        break;
    }
    // Twips become pixels: a \li of 720 gives 48. Negative margins count as 0, while a negative
    // first-line indent is kept and hangs.
    format.setLeftMargin(std::max(p.leftIndent, 0) / RtfTwipsPerPixel);
    format.setRightMargin(std::max(p.rightIndent, 0) / RtfTwipsPerPixel);
    // A bullet paragraph's first-line indent only makes room for the bullet.
    format.setTextIndent(bullet ? 0.0 : p.firstIndent / RtfTwipsPerPixel);

    QTextBlock block = m_cursor.block();
    // insertBlock() hands on the format of the block before, list membership included, so a plain
    // paragraph after a bullet has to be taken out of the list.
    if (QTextList* list = block.textList())
        list->remove(block);
    if (bullet) {
        // Consecutive bullet paragraphs form one list.
        const QTextBlock previous = block.previous();
        if (previous.isValid() && previous.textList() &&
            previous.textList()->format().style() == QTextListFormat::ListDisc) {
            // The object index ties a block to its list, so sharing it joins this paragraph to the
            // list of the one before.
            format.setObjectIndex(previous.textList()->objectIndex());
            m_cursor.setBlockFormat(format);
            return;
        }
    }
    // Has to come before createList(), which adds the list to the block's format; setting the
    // format afterwards would drop it again.
    m_cursor.setBlockFormat(format);
    if (bullet) {
        QTextListFormat listFormat;
        listFormat.setStyle(QTextListFormat::ListDisc);
        // The list adds no indent of its own; the left margin alone places the text.
        listFormat.setIndent(0);
        m_cursor.createList(listFormat);
    }
}

} // namespace

bool LooksLikeRtf(const QString& text)
{
    qsizetype i = 0;
    while (i < text.size() && text.at(i).isSpace())
        ++i;
    return text.mid(i, 5) == QLatin1String("{\\rtf");
}

void RtfToDocument(const QString& rtf, QTextDocument* document)
{
    document->clear();
    if (!LooksLikeRtf(rtf)) {
        QString text = rtf;
        // The pair goes first; the other way round, \r\n would become two line ends.
        text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
        document->setPlainText(text);
        return;
    }
    // One edit block around the whole read: the document lays out once at
    // its end instead of after every inserted run, which made a paragraph of
    // many formatted runs take time quadratic in their number.
    QTextCursor editBlock(document);
    // The reader inserts through its own cursor, but an edit block holds for the whole document.
    editBlock.beginEditBlock();
    Reader reader(rtf, document);
    reader.run();
    editBlock.endEditBlock();
}

// Runs the full reader, so hidden text and skipped destinations are missing here too. A \line
// comes out as "\n", just as a paragraph end does.
QString RtfToPlainText(const QString& rtf)
{
    QTextDocument document;
    RtfToDocument(rtf, &document);
    QString text = document.toPlainText();
    text.replace(QChar::LineSeparator, QLatin1Char('\n'));
    return text;
}

QString DecodeImportedText(const QByteArray& bytes)
{
    if (bytes.trimmed().startsWith("{\\rtf"))
        return DecodeCp1252(bytes);
    // Stateless makes a sequence cut off at the end an error instead of a wait for more bytes. So
    // "café" saved in code page 1252, ending in the lone byte E9, is not taken for UTF-8.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text;
    return DecodeCp1252(bytes);
}
