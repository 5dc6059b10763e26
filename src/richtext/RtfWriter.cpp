/*
 * Writes a QTextDocument as RTF that the reader in RtfReader.cpp can take back. The blocks are
 * gone through twice: first to number the fonts, then to write each paragraph and its runs into
 * the body, where only changes of character format are put out. Colours are numbered as the runs
 * use them, so the header with the font and colour tables is built last and set in front of the
 * body. Text goes through one escaping routine, which shares with the control-word output a flag
 * for when a separating space is due.
 */
#include "richtext/RtfWriter.h"

#include "richtext/RtfReader.h"

#include <QColor>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextList>

#include <cmath>
#include <vector>

namespace {

// The hanging indent RTF readers expect before a bullet's text.
constexpr int kBulletHang = 200;

// The character settings last written to the body. \pard does not reset them, so they carry over
// from one paragraph to the next. The -1 values match no real number and make the first run write
// its font, size and colour.
struct RunState
{
    bool bold = false;
    bool italic = false;
    bool underline = false;
    int color = -1;
    int font = -1;
    int halfPoints = -1;
};

// Serves for one run(): the body and the tables only grow.
class Writer
{
public:
    explicit Writer(const QTextDocument& document) : m_document(document) {}

    QString run();

private:
    int fontIndex(const QString& family);
    int colorIndex(const QTextCharFormat& format);
    QString familyOf(const QTextCharFormat& format) const;
    int halfPointsOf(const QTextCharFormat& format) const;

    void word(const QString& text);
    void text(const QString& text);
    void writeBlock(const QTextBlock& block);
    void writeRun(const QString& text, const QTextCharFormat& format);

    const QTextDocument& m_document;
    QString m_body;
    bool m_delimit = false; // the last output was a control word
    QStringList m_fonts;
    std::vector<QColor> m_colors;
    RunState m_state;
    bool m_usesBullets = false;
    int m_symbolFont = 0;
};

QString Writer::familyOf(const QTextCharFormat& format) const
{
    const QStringList families = format.fontFamilies().toStringList();
    if (!families.isEmpty() && !families.first().isEmpty())
        return families.first();
    return m_document.defaultFont().family();
}

// RTF counts sizes in half points: 10.5 pt gives 21. A default font set in pixels reports no point
// size, and 12 pt stands in.
int Writer::halfPointsOf(const QTextCharFormat& format) const
{
    double points = format.fontPointSize();
    if (points <= 0)
        points = m_document.defaultFont().pointSizeF();
    if (points <= 0)
        points = 12;
    return static_cast<int>(std::lround(points * 2));
}

// run() enters the families before the body is written, so writeRun() only looks numbers up. A
// family added later would take the symbol font's number.
int Writer::fontIndex(const QString& family)
{
    const qsizetype index = m_fonts.indexOf(family);
    if (index >= 0)
        return static_cast<int>(index);
    m_fonts.append(family);
    return static_cast<int>(m_fonts.size() - 1);
}

// Numbers start at 1, because entry 0 of the table is the automatic colour, used when no brush is
// set. The first colour met is written as \cf1.
int Writer::colorIndex(const QTextCharFormat& format)
{
    const QBrush brush = format.foreground();
    if (brush.style() == Qt::NoBrush)
        return 0;
    const QColor color = brush.color().toRgb();
    for (size_t i = 0; i < m_colors.size(); ++i) {
        if (m_colors[i] == color)
            return static_cast<int>(i + 1);
    }
    m_colors.push_back(color);
    return static_cast<int>(m_colors.size());
}

void Writer::word(const QString& control)
{
    m_body += control;
    m_delimit = true;
}

void Writer::text(const QString& content)
{
    for (const QChar ch : content) {
        const char16_t code = ch.unicode();
        if (code == '\\' || code == '{' || code == '}') {
            if (m_delimit)
                m_body += QLatin1Char(' ');
            m_body += QLatin1Char('\\');
            m_body += ch;
            m_delimit = false;
        } else if (code == '\t') {
            word(QStringLiteral("\\tab"));
        } else if (code == QChar::LineSeparator || code == '\n' || code == '\r') {
            word(QStringLiteral("\\line"));
        } else if (code == 0x00A0) {
            m_body += QStringLiteral("\\~");
            m_delimit = false;
        } else if (code < 0x20) {
            continue;
        } else if (code < 0x80) {
            if (m_delimit)
                m_body += QLatin1Char(' ');
            m_body += ch;
            m_delimit = false;
        } else if (const int byte = UnicodeToCp1252(ch); byte >= 0) {
            // Two hex digits in the code page the header names: é gives \'e9.
            m_body += QStringLiteral("\\'%1").arg(byte, 2, 16, QLatin1Char('0'));
            m_delimit = false;
        } else {
            // Readers that know no Unicode show the "?" instead.
            m_body += QStringLiteral("\\u%1?").arg(static_cast<qint16>(code));
            m_delimit = false;
        }
    }
}

void Writer::writeRun(const QString& content, const QTextCharFormat& format)
{
    RunState next;
    // \b is only on or off, so weights from DemiBold up count as bold.
    next.bold = format.fontWeight() >= QFont::DemiBold;
    next.italic = format.fontItalic();
    next.underline = format.fontUnderline();
    next.color = colorIndex(format);
    next.font = fontIndex(familyOf(format));
    next.halfPoints = halfPointsOf(format);

    if (next.font != m_state.font)
        word(QStringLiteral("\\f%1").arg(next.font));
    if (next.halfPoints != m_state.halfPoints)
        word(QStringLiteral("\\fs%1").arg(next.halfPoints));
    if (next.color != m_state.color)
        word(QStringLiteral("\\cf%1").arg(next.color));
    if (next.bold != m_state.bold)
        word(next.bold ? QStringLiteral("\\b") : QStringLiteral("\\b0"));
    if (next.italic != m_state.italic)
        word(next.italic ? QStringLiteral("\\i") : QStringLiteral("\\i0"));
    if (next.underline != m_state.underline)
        word(next.underline ? QStringLiteral("\\ul") : QStringLiteral("\\ulnone"));
    // Runs are not put in groups, so these words stay in force and the next run is compared with
    // them.
    m_state = next;
    text(content);
}

void Writer::writeBlock(const QTextBlock& block)
{
    const QTextBlockFormat format = block.blockFormat();
    const bool bullet = block.textList() != nullptr;
    const int left = static_cast<int>(std::lround(format.leftMargin() * RtfTwipsPerPixel));
    const int right = static_cast<int>(std::lround(format.rightMargin() * RtfTwipsPerPixel));
    const int first = static_cast<int>(std::lround(format.textIndent() * RtfTwipsPerPixel));

    // \pard sets the paragraph back to its defaults, so zero indents and left alignment need no
    // word.
    word(QStringLiteral("\\pard"));
    if (bullet) {
        m_usesBullets = true;
        // The bullet as rich-text readers expect it, drawn in the symbol font.
        m_body += QStringLiteral("{\\pntext\\f%1\\'B7\\tab}{\\*\\pn\\pnlvlblt\\pnf%1"
                                 "\\pnindent0{\\pntxtb\\'B7}}")
                      .arg(m_symbolFont);
        m_delimit = false;
        m_state.font = -1; // the group's font does not leak, but be explicit
        // The bullet hangs no further than the left margin: a margin of 720 twips gives \fi-200,
        // one of 100 gives \fi-100. The reader drops this indent again for bullets.
        word(QStringLiteral("\\fi-%1").arg(std::min(left, kBulletHang)));
    } else if (first != 0) {
        word(QStringLiteral("\\fi%1").arg(first));
    }
    if (left != 0)
        word(QStringLiteral("\\li%1").arg(left));
    if (right != 0)
        word(QStringLiteral("\\ri%1").arg(right));
    switch (format.alignment() & Qt::AlignHorizontal_Mask) {
    case Qt::AlignHCenter:
        word(QStringLiteral("\\qc"));
        break;
    case Qt::AlignRight:
        word(QStringLiteral("\\qr"));
        break;
    case Qt::AlignJustify:
        word(QStringLiteral("\\qj"));
        break;
    default:
        break;
    }

    bool wroteText = false;
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        if (!fragment.isValid())
            continue;
        QString content = fragment.text();
        content.remove(QChar::ObjectReplacementCharacter); // images are not kept
        if (content.isEmpty())
            continue;
        writeRun(content, fragment.charFormat());
        wroteText = true;
    }
    if (!wroteText) {
        // An empty paragraph keeps the size of its paragraph mark.
        writeRun(QString(), block.charFormat());
    }
    // Written after the last paragraph too; the reader makes no new block until content follows.
    word(QStringLiteral("\\par"));
    m_body += QStringLiteral("\r\n");
    // The line end already ends the word, so no space is due.
    m_delimit = false;
}

QString Writer::run()
{
    // The font table is complete before the text, so the symbol font of the
    // bullets gets the number after the text fonts.
    fontIndex(m_document.defaultFont().family());
    // Takes in the same formats writeBlock() passes on, those of the paragraph marks included, so
    // that no family is new in the second pass.
    for (QTextBlock block = m_document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it)
            fontIndex(familyOf(it.fragment().charFormat()));
        fontIndex(familyOf(block.charFormat()));
    }
    // The number is reserved in any case; the font's entry is written only when a bullet turned
    // up.
    m_symbolFont = static_cast<int>(m_fonts.size());
    for (QTextBlock block = m_document.begin(); block.isValid(); block = block.next())
        writeBlock(block);

    QString header = QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1{\\fonttbl");
    const auto fontName = [](QString name) {
        // A ";" inside the name would end the entry early, so it becomes a space; braces and
        // backslashes are taken out.
        name.replace(QLatin1Char(';'), QLatin1Char(' '));
        name.remove(QLatin1Char('{'));
        name.remove(QLatin1Char('}'));
        name.remove(QLatin1Char('\\'));
        // The name is text of the font table, escaped as the body's text is.
        QTextDocument scratch;
        // A writer of its own, so that the name does not land in the body of this one.
        Writer escaper(scratch);
        escaper.text(name);
        return escaper.m_body;
    };
    for (qsizetype i = 0; i < m_fonts.size(); ++i)
        header += QStringLiteral("{\\f%1\\fnil\\fcharset0 %2;}").arg(i).arg(fontName(m_fonts[i]));
    if (m_usesBullets)
        header += QStringLiteral("{\\f%1\\fnil\\fcharset2 Symbol;}").arg(m_symbolFont);
    header += QLatin1Char('}');
    if (!m_colors.empty()) {
        // The empty first entry is the automatic colour, which gives the first of m_colors the
        // number 1.
        header += QStringLiteral("{\\colortbl ;");
        for (const QColor& color : m_colors) {
            header += QStringLiteral("\\red%1\\green%2\\blue%3;")
                          .arg(color.red())
                          .arg(color.green())
                          .arg(color.blue());
        }
        header += QLatin1Char('}');
    }
    header += QStringLiteral("\r\n");
    return header + m_body + QStringLiteral("}\r\n");
}

} // namespace

QString DocumentToRtf(const QTextDocument& document)
{
    Writer writer(document);
    return writer.run();
}

// Goes through a document, so each line becomes a paragraph with its own \par, in the default
// font.
QString PlainTextToRtf(const QString& text)
{
    QTextDocument document;
    QString normalised = text;
    // Pairs are replaced first, so that \r\n counts as one line end.
    normalised.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    normalised.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    document.setPlainText(normalised);
    return DocumentToRtf(document);
}
