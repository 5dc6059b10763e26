/*
 * Turns a document model into a .docx package, which is a ZIP archive of XML parts, and writes it
 * to a file. Headers and footers are written first, because the body refers to them by
 * relationship id; the body follows, and then the lists that tie the parts together. A separate
 * story writer produces each of these parts and gathers the picture relationships it needs, while
 * one counter shared by them keeps drawing ids unique. Lengths stay in points until the moment an
 * attribute is written. Building the parts reports no errors; these come from making the archive
 * or writing the file.
 */
#include "docx/DocxWriter.h"

#include "docx/DocxDocument.h"
#include "docx/ZipWriter.h"
#include "values/FileReplace.h"

#include <QXmlStreamWriter>

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

namespace Docx {

namespace {

// The namespace names are identifiers that readers compare letter by letter; nothing is fetched
// from them. StoryWriter::startPart binds them to the usual prefixes.
const QString W = QStringLiteral("http://schemas.openxmlformats.org/wordprocessingml/2006/main");
const QString R =
    QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships");
const QString WP =
    QStringLiteral("http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing");
const QString A = QStringLiteral("http://schemas.openxmlformats.org/drawingml/2006/main");
const QString PIC = QStringLiteral("http://schemas.openxmlformats.org/drawingml/2006/picture");
// A relationship's type is this text with a word such as "styles", "header" or "image" added.
const QString RelationshipType =
    QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships/");

// Drawings are measured in English Metric Units, 914400 to the inch, and 914400 / 72 = 12700.
constexpr int EmuPerPoint = 12700;

QString Twips(double points)
{
    return QString::number(PointsToTwips(points));
}

// Gives six upper-case hex digits, each colour padded to two: red 0, green 128, blue 255 becomes
// "0080FF". The alpha part of the value is ignored.
QString ColorValue(const std::optional<QRgb>& color)
{
    if (!color)
        return QStringLiteral("auto");
    return QStringLiteral("%1%2%3")
        .arg(qRed(*color), 2, 16, QLatin1Char('0'))
        .arg(qGreen(*color), 2, 16, QLatin1Char('0'))
        .arg(qBlue(*color), 2, 16, QLatin1Char('0'))
        .toUpper();
}

// Names the pattern for a percentage: 25 gives "pct25", 0 gives "clear" (background alone) and 100
// gives "solid" (foreground alone).
QString ShadingPattern(int percent)
{
    static const int known[] = {5,  10, 12, 15, 20, 25, 30, 35, 37, 40, 45, 50,
                                55, 60, 62, 65, 70, 75, 80, 85, 87, 90, 95};
    if (percent <= 0)
        return QStringLiteral("clear");
    if (percent >= 100)
        return QStringLiteral("solid");
    // The format has names for just these steps. Another value, such as 33, falls back to the
    // plain background, since an unknown name would make the XML invalid.
    if (std::find(std::begin(known), std::end(known), percent) == std::end(known))
        return QStringLiteral("clear");
    return QStringLiteral("pct%1").arg(percent);
}

// The format calls justified text "both", for both margins. Left shares the final return, which
// also serves a value outside the enumeration.
QString AlignmentValue(Alignment alignment)
{
    switch (alignment) {
    case Alignment::Center:
        return QStringLiteral("center");
    case Alignment::Right:
        return QStringLiteral("right");
    case Alignment::Justify:
        return QStringLiteral("both");
    case Alignment::Left:
        break;
    }
    return QStringLiteral("left");
}

QString TabValue(TabAlignment alignment)
{
    switch (alignment) {
    case TabAlignment::Center:
        return QStringLiteral("center");
    case TabAlignment::Right:
        return QStringLiteral("right");
    case TabAlignment::Left:
        break;
    }
    return QStringLiteral("left");
}

// One relationship of a part to another part or to a picture.
struct Relationship
{
    // Has to be unique within one part's list; two parts may both use "rId1".
    QString id;
    QString type;
    // A path relative to the folder of the part that owns the list: "media/image1.png" for a part
    // under word/.
    QString target;
};

QByteArray RelationshipsXml(const std::vector<Relationship>& relationships)
{
    QByteArray bytes;
    QXmlStreamWriter xml(&bytes);
    xml.writeStartDocument(QStringLiteral("1.0"), true);
    // Set before the root element is opened, so that the declaration lands on the root and the
    // unprefixed names below belong to this namespace.
    xml.writeDefaultNamespace(
        QStringLiteral("http://schemas.openxmlformats.org/package/2006/relationships"));
    xml.writeStartElement(QStringLiteral("Relationships"));
    for (const Relationship& relationship : relationships) {
        xml.writeStartElement(QStringLiteral("Relationship"));
        xml.writeAttribute(QStringLiteral("Id"), relationship.id);
        xml.writeAttribute(QStringLiteral("Type"), relationship.type);
        xml.writeAttribute(QStringLiteral("Target"), relationship.target);
        xml.writeEndElement();
    }
    xml.writeEndElement();
    xml.writeEndDocument();
    return bytes;
}

// Writes the XML of one story (the body, a header or a footer). Pictures get a
// relationship of the part that shows them; drawing ids run on through the
// whole document.
class StoryWriter
{
public:
    // The counter belongs to the caller and is held by reference, so ids go on from where the
    // previous story stopped.
    StoryWriter(const Document& document, int& drawingId)
        : m_document(document), m_drawingId(drawingId)
    {
        m_xml.reset(new QXmlStreamWriter(&m_bytes));
    }

    QXmlStreamWriter& xml() { return *m_xml; }
    // Holds the complete XML once endPart has run.
    QByteArray& bytes() { return m_bytes; }
    // The picture relationships this part needs, ids from firstId on.
    std::vector<Relationship> pictureRelationships() const { return m_pictures; }
    // Must be called before the first picture is written. The body needs it because its
    // relationship list already holds styles, settings, headers and footers.
    void setFirstRelationshipId(int id) { m_nextRelationship = id; }

    // Opens the part. The namespaces are declared before the root element so that they are
    // attached to it; otherwise the stream writer would make up prefixes of its own where a
    // namespace first occurs.
    void startPart(const QString& root)
    {
        QXmlStreamWriter& x = *m_xml;
        x.writeStartDocument(QStringLiteral("1.0"), true);
        x.writeNamespace(W, QStringLiteral("w"));
        x.writeNamespace(R, QStringLiteral("r"));
        x.writeNamespace(WP, QStringLiteral("wp"));
        x.writeNamespace(A, QStringLiteral("a"));
        x.writeNamespace(PIC, QStringLiteral("pic"));
        x.writeStartElement(W, root);
    }

    // Closes the root. Elements opened in between must have been closed by then.
    void endPart()
    {
        m_xml->writeEndElement();
        m_xml->writeEndDocument();
    }

    void writeParagraph(const Paragraph& paragraph)
    {
        QXmlStreamWriter& x = *m_xml;
        x.writeStartElement(W, QStringLiteral("p"));
        // The schema wants the properties ahead of the runs.
        writeParagraphProperties(paragraph);
        for (const Run& run : paragraph.runs())
            writeRun(run);
        x.writeEndElement();
    }

    // An empty paragraph in the given character format.
    void writeEmptyParagraph(const CharFormat& mark) { writeParagraph(Paragraph({}, mark)); }

    // Writes properties, column grid and rows in the order the schema prescribes. BodyXml passes
    // in tables with at least one row and one column.
    void writeTable(const Table& table)
    {
        QXmlStreamWriter& x = *m_xml;
        x.writeStartElement(W, QStringLiteral("tbl"));
        x.writeStartElement(W, QStringLiteral("tblPr"));
        // The table is as wide as its columns together: 100 and 50 points give 150 points, or 3000
        // twips.
        double total = 0.0;
        for (const double width : table.columnWidths())
            total += width;
        writeWidth(QStringLiteral("tblW"), total);
        x.writeStartElement(W, QStringLiteral("tblBorders"));
        writeBorder(QStringLiteral("top"), table.borders.top);
        writeBorder(QStringLiteral("left"), table.borders.left);
        writeBorder(QStringLiteral("bottom"), table.borders.bottom);
        writeBorder(QStringLiteral("right"), table.borders.right);
        writeBorder(QStringLiteral("insideH"), table.borders.insideHorizontal);
        writeBorder(QStringLiteral("insideV"), table.borders.insideVertical);
        x.writeEndElement();
        // With a fixed layout the word processor keeps the given column widths instead of fitting
        // them to the contents.
        x.writeEmptyElement(W, QStringLiteral("tblLayout"));
        x.writeAttribute(W, QStringLiteral("type"), QStringLiteral("fixed"));
        x.writeStartElement(W, QStringLiteral("tblCellMar"));
        writeWidth(QStringLiteral("left"), table.cellMarginLeft);
        writeWidth(QStringLiteral("right"), table.cellMarginRight);
        x.writeEndElement();
        x.writeEndElement(); // tblPr

        // The grid repeats the widths that the cells carry. Table::addRow makes the cells from the
        // same list, so the two agree.
        x.writeStartElement(W, QStringLiteral("tblGrid"));
        for (const double width : table.columnWidths()) {
            x.writeEmptyElement(W, QStringLiteral("gridCol"));
            x.writeAttribute(W, QStringLiteral("w"), Twips(width));
        }
        x.writeEndElement();

        for (const Row& row : table.rows()) {
            x.writeStartElement(W, QStringLiteral("tr"));
            for (const Cell& cell : row.cells())
                writeCell(table, cell);
            x.writeEndElement();
        }
        x.writeEndElement(); // tbl
    }

private:
    void writeWidth(const QString& name, double points)
    {
        // The stream writer leaves an empty element open for attributes until the next element or
        // text, so its attributes must follow directly.
        m_xml->writeEmptyElement(W, name);
        m_xml->writeAttribute(W, QStringLiteral("w"), Twips(points));
        // "dxa" is the format's name for twips, twentieths of a point.
        m_xml->writeAttribute(W, QStringLiteral("type"), QStringLiteral("dxa"));
    }

    void writeBorder(const QString& name, const Border& border)
    {
        QXmlStreamWriter& x = *m_xml;
        x.writeEmptyElement(W, name);
        // An absent edge is stated as "nil" and needs no width, spacing or colour.
        if (border.style == BorderStyle::None) {
            x.writeAttribute(W, QStringLiteral("val"), QStringLiteral("nil"));
            return;
        }
        // Line widths are eighths of a point, 2 to 96 in the file format.
        const long eighths = std::clamp(std::lround(border.width * 8.0), 2L, 96L);
        // Spacing is given in whole points, and the format allows 0 to 31. Line widths use another
        // unit: 0.5 points is written as 4.
        const long spacing = std::clamp(std::lround(border.spacing), 0L, 31L);
        x.writeAttribute(W, QStringLiteral("val"), QStringLiteral("single"));
        x.writeAttribute(W, QStringLiteral("sz"), QString::number(eighths));
        x.writeAttribute(W, QStringLiteral("space"), QString::number(spacing));
        x.writeAttribute(W, QStringLiteral("color"), ColorValue(border.color));
    }

    // Maps the pattern to val, its foreground to color and the background to fill. A default
    // Shading comes out as "pct25", "auto" and "FFFFFF".
    void writeShading(const Shading& shading)
    {
        QXmlStreamWriter& x = *m_xml;
        x.writeEmptyElement(W, QStringLiteral("shd"));
        x.writeAttribute(W, QStringLiteral("val"), ShadingPattern(shading.percent));
        x.writeAttribute(W, QStringLiteral("color"), ColorValue(shading.foreground));
        x.writeAttribute(W, QStringLiteral("fill"), ColorValue(shading.background));
    }

    // The order width, borders, shading is the one the schema sets for cell properties.
    void writeCell(const Table& table, const Cell& cell)
    {
        QXmlStreamWriter& x = *m_xml;
        x.writeStartElement(W, QStringLiteral("tc"));
        x.writeStartElement(W, QStringLiteral("tcPr"));
        writeWidth(QStringLiteral("tcW"), cell.width());
        // Without edges of its own the cell gets no border element, and the table's borders apply
        // to it.
        if (cell.topEdge() || cell.bottomEdge()) {
            x.writeStartElement(W, QStringLiteral("tcBorders"));
            if (cell.topEdge())
                writeBorder(QStringLiteral("top"), *cell.topEdge());
            if (cell.bottomEdge())
                writeBorder(QStringLiteral("bottom"), *cell.bottomEdge());
            x.writeEndElement();
        }
        // The shading belongs to the table in the model but is written into the properties of each
        // cell.
        if (table.shading)
            writeShading(*table.shading);
        x.writeEndElement(); // tcPr
        // A cell must end with a paragraph.
        if (cell.paragraphs().empty())
            writeEmptyParagraph(table.cellTextFormat());
        for (const Paragraph& paragraph : cell.paragraphs())
            writeParagraph(paragraph);
        x.writeEndElement();
    }

    // The elements follow the schema's sequence: borders, shading, tabs, direction, alignment, and
    // the mark's format last. Word may refuse a file whose properties are out of order, so a new
    // property has to go in at its proper place.
    void writeParagraphProperties(const Paragraph& paragraph)
    {
        QXmlStreamWriter& x = *m_xml;
        const ParagraphFormat& format = paragraph.format();
        x.writeStartElement(W, QStringLiteral("pPr"));
        if (format.borders) {
            x.writeStartElement(W, QStringLiteral("pBdr"));
            writeBorder(QStringLiteral("top"), format.borders->top);
            writeBorder(QStringLiteral("left"), format.borders->left);
            writeBorder(QStringLiteral("bottom"), format.borders->bottom);
            writeBorder(QStringLiteral("right"), format.borders->right);
            writeBorder(QStringLiteral("between"), format.borders->between);
            x.writeEndElement();
        }
        if (format.shading)
            writeShading(*format.shading);
        if (!format.tabStops.empty()) {
            x.writeStartElement(W, QStringLiteral("tabs"));
            // Sorts a copy by position, since the model is const here and callers may add stops in
            // any order. The sort is stable, so stops at the same position keep the order they
            // were given in.
            std::vector<TabStop> stops = format.tabStops;
            std::stable_sort(stops.begin(), stops.end(), [](const TabStop& a, const TabStop& b) {
                return a.position < b.position;
            });
            for (const TabStop& stop : stops) {
                x.writeEmptyElement(W, QStringLiteral("tab"));
                x.writeAttribute(W, QStringLiteral("val"), TabValue(stop.alignment));
                x.writeAttribute(W, QStringLiteral("pos"), Twips(stop.position));
            }
            x.writeEndElement();
        }
        if (format.rightToLeft)
            x.writeEmptyElement(W, QStringLiteral("bidi"));
        x.writeEmptyElement(W, QStringLiteral("jc"));
        x.writeAttribute(W, QStringLiteral("val"), AlignmentValue(format.alignment));
        // Run properties inside paragraph properties format the paragraph mark. In an empty
        // paragraph this is what sets the line height.
        writeRunProperties(paragraph.markFormat());
        x.writeEndElement();
    }

    // Used for runs and for paragraph marks alike. The sequence font, bold, italic, colour, size,
    // direction is fixed by the schema.
    void writeRunProperties(const CharFormat& format)
    {
        QXmlStreamWriter& x = *m_xml;
        x.writeStartElement(W, QStringLiteral("rPr"));
        // If no usable name is left, the font element is omitted and the Arial of the document
        // defaults applies.
        const QString font = XmlSafeText(format.font);
        if (!font.isEmpty()) {
            x.writeEmptyElement(W, QStringLiteral("rFonts"));
            // The format picks a font by script: ASCII, other Latin, East Asian and complex
            // script. Naming the same font four times keeps the word processor from falling back
            // to another one for some of the characters.
            x.writeAttribute(W, QStringLiteral("ascii"), font);
            x.writeAttribute(W, QStringLiteral("hAnsi"), font);
            x.writeAttribute(W, QStringLiteral("eastAsia"), font);
            x.writeAttribute(W, QStringLiteral("cs"), font);
        }
        // Right-to-left text is drawn in the complex-script style (bCs, iCs).
        const auto writeFlag = [&x, &format](const QString& name, bool on) {
            // Off is written as "0" and not left out, so the setting does not depend on a style.
            const QString value = on ? QStringLiteral("1") : QStringLiteral("0");
            x.writeEmptyElement(W, name);
            x.writeAttribute(W, QStringLiteral("val"), value);
            // The second element has the same name with "Cs" added, so "b" is followed by "bCs",
            // as the schema orders them.
            if (format.rightToLeft) {
                x.writeEmptyElement(W, name + QStringLiteral("Cs"));
                x.writeAttribute(W, QStringLiteral("val"), value);
            }
        };
        writeFlag(QStringLiteral("b"), format.bold);
        writeFlag(QStringLiteral("i"), format.italic);
        x.writeEmptyElement(W, QStringLiteral("color"));
        x.writeAttribute(W, QStringLiteral("val"), ColorValue(format.color));
        // Sizes are half points, 1 to 1638 points in the file format.
        const QString halfPoints =
            QString::number(std::clamp(std::lround(format.size * 2.0), 2L, 3276L));
        // 10.5 points are written as 21. The size goes out twice because complex-script text reads
        // szCs and other text reads sz.
        x.writeEmptyElement(W, QStringLiteral("sz"));
        x.writeAttribute(W, QStringLiteral("val"), halfPoints);
        x.writeEmptyElement(W, QStringLiteral("szCs"));
        x.writeAttribute(W, QStringLiteral("val"), halfPoints);
        if (format.rightToLeft)
            x.writeEmptyElement(W, QStringLiteral("rtl"));
        x.writeEndElement();
    }

    void writeText(const QString& text)
    {
        QXmlStreamWriter& x = *m_xml;
        x.writeStartElement(W, QStringLiteral("t"));
        // Without this attribute, blanks at the start and end of the text may be dropped, and
        // words in neighbouring runs would close up.
        x.writeAttribute(QStringLiteral("xml:space"), QStringLiteral("preserve"));
        // The stream writer escapes characters such as < and &, but most control characters have
        // no valid form in XML 1.0 and must be removed beforehand.
        x.writeCharacters(XmlSafeText(text));
        x.writeEndElement();
    }

    // Writes one run element with its format and content. A field is a run too, wrapped in an
    // element that carries the field instruction.
    void writeRun(const Run& run)
    {
        QXmlStreamWriter& x = *m_xml;
        // The wrapper opens before the run and closes after it. The same test guards the closing
        // line at the end; if the two differed, the elements would no longer nest.
        if (run.kind == Run::Kind::Field) {
            x.writeStartElement(W, QStringLiteral("fldSimple"));
            x.writeAttribute(W, QStringLiteral("instr"),
                             run.field == FieldKind::Page ? QStringLiteral(" PAGE ")
                                                          : QStringLiteral(" DATE "));
        }
        x.writeStartElement(W, QStringLiteral("r"));
        writeRunProperties(run.format);
        switch (run.kind) {
        case Run::Kind::Text:
        case Run::Kind::Field:
            // For a field this is the stored result, shown until the word processor works out the
            // current one.
            writeText(run.text);
            break;
        case Run::Kind::Tab:
            x.writeEmptyElement(W, QStringLiteral("tab"));
            break;
        case Run::Kind::LineBreak:
            x.writeEmptyElement(W, QStringLiteral("br"));
            break;
        case Run::Kind::PageBreak:
            // A page break is the line-break element with a type.
            x.writeEmptyElement(W, QStringLiteral("br"));
            x.writeAttribute(W, QStringLiteral("type"), QStringLiteral("page"));
            break;
        case Run::Kind::Picture:
            writePicture(run);
            break;
        }
        x.writeEndElement(); // r
        if (run.kind == Run::Kind::Field)
            x.writeEndElement(); // fldSimple
    }

    // Writes an inline drawing for one picture run and records the relationship it needs. The
    // nesting of the elements is laid down by the DrawingML schema, and the drawing shows the
    // picture at the run's size whatever its pixel size is.
    void writePicture(const Run& run)
    {
        // A bad index writes nothing and uses up neither a relationship id nor a drawing id. The
        // surrounding run is then left with its format alone.
        if (run.picture < 0 || run.picture >= static_cast<int>(m_document.pictures().size()))
            return;
        const QString relationship = QStringLiteral("rId%1").arg(m_nextRelationship++);
        // Files are numbered from 1, so picture 0 is media/image1.png; PackageParts must use the
        // same names. A picture shown twice gets two relationships to the one file.
        m_pictures.push_back({relationship, RelationshipType + QStringLiteral("image"),
                              QStringLiteral("media/image%1.png").arg(run.picture + 1)});
        // Incremented before use, so the first drawing in the document has id 1.
        const int id = ++m_drawingId;
        // A size of 72 points becomes 914400 units. The lower bound of 1 keeps a zero or negative
        // size from reaching the file.
        const QString cx = QString::number(std::max(1L, std::lround(run.width * EmuPerPoint)));
        const QString cy = QString::number(std::max(1L, std::lround(run.height * EmuPerPoint)));
        const QString name = QStringLiteral("Picture %1").arg(id);

        QXmlStreamWriter& x = *m_xml;
        x.writeStartElement(W, QStringLiteral("drawing"));
        // An inline drawing sits in the line of text like a large character. The four zero
        // distances add no blank around it.
        x.writeStartElement(WP, QStringLiteral("inline"));
        for (const char* distance : {"distT", "distB", "distL", "distR"})
            x.writeAttribute(QLatin1String(distance), QStringLiteral("0"));
        x.writeEmptyElement(WP, QStringLiteral("extent"));
        x.writeAttribute(QStringLiteral("cx"), cx);
        x.writeAttribute(QStringLiteral("cy"), cy);
        x.writeEmptyElement(WP, QStringLiteral("docPr"));
        x.writeAttribute(QStringLiteral("id"), QString::number(id));
        x.writeAttribute(QStringLiteral("name"), name);
        x.writeStartElement(A, QStringLiteral("graphic"));
        x.writeStartElement(A, QStringLiteral("graphicData"));
        // Tells the reader what kind of graphic follows; for pictures the value is the same as the
        // picture namespace.
        x.writeAttribute(QStringLiteral("uri"), PIC);
        x.writeStartElement(PIC, QStringLiteral("pic"));
        x.writeStartElement(PIC, QStringLiteral("nvPicPr"));
        x.writeEmptyElement(PIC, QStringLiteral("cNvPr"));
        x.writeAttribute(QStringLiteral("id"), QString::number(id));
        x.writeAttribute(QStringLiteral("name"), name);
        // Required by the schema even though it has nothing to say here.
        x.writeEmptyElement(PIC, QStringLiteral("cNvPicPr"));
        x.writeEndElement(); // nvPicPr
        x.writeStartElement(PIC, QStringLiteral("blipFill"));
        x.writeEmptyElement(A, QStringLiteral("blip"));
        // Refers to the image by relationship id, which is looked up in the relationship list of
        // the part being written. That is why the ids are gathered per story.
        x.writeAttribute(R, QStringLiteral("embed"), relationship);
        // Stretches the image over the whole frame, so the run's width and height decide how it
        // looks.
        x.writeStartElement(A, QStringLiteral("stretch"));
        x.writeEmptyElement(A, QStringLiteral("fillRect"));
        x.writeEndElement(); // stretch
        x.writeEndElement(); // blipFill
        x.writeStartElement(PIC, QStringLiteral("spPr"));
        x.writeStartElement(A, QStringLiteral("xfrm"));
        x.writeEmptyElement(A, QStringLiteral("off"));
        x.writeAttribute(QStringLiteral("x"), QStringLiteral("0"));
        x.writeAttribute(QStringLiteral("y"), QStringLiteral("0"));
        // The size is stated a second time: the extent above reserves the room in the text, and
        // this one gives the size of the shape itself.
        x.writeEmptyElement(A, QStringLiteral("ext"));
        x.writeAttribute(QStringLiteral("cx"), cx);
        x.writeAttribute(QStringLiteral("cy"), cy);
        x.writeEndElement(); // xfrm
        x.writeStartElement(A, QStringLiteral("prstGeom"));
        x.writeAttribute(QStringLiteral("prst"), QStringLiteral("rect"));
        x.writeEmptyElement(A, QStringLiteral("avLst"));
        x.writeEndElement(); // prstGeom
        x.writeEndElement(); // spPr
        x.writeEndElement(); // pic
        x.writeEndElement(); // graphicData
        x.writeEndElement(); // graphic
        x.writeEndElement(); // inline
        x.writeEndElement(); // drawing
    }

    // Held by reference, so the document has to outlive the writer.
    const Document& m_document;
    int& m_drawingId;
    QByteArray m_bytes;
    // Writes into the byte array above. Members are destroyed in reverse order, so the stream goes
    // before the array it points to.
    std::unique_ptr<QXmlStreamWriter> m_xml;
    std::vector<Relationship> m_pictures;
    // Right as it stands for a header or footer, whose list holds nothing but pictures.
    int m_nextRelationship = 1;
};

// The body: blocks in order, an empty paragraph between two tables (which the
// word processor would otherwise join into one) and after a closing table,
// then the section's page set-up.
QByteArray BodyXml(const Document& document, StoryWriter& story,
                   const std::vector<std::pair<QString, QString>>& headerFooterReferences)
{
    QXmlStreamWriter& x = story.xml();
    story.startPart(QStringLiteral("document"));
    x.writeStartElement(W, QStringLiteral("body"));
    bool lastWasTable = false;
    // Gives a separating paragraph the text format of the table before it, and so a height that
    // suits it.
    CharFormat lastTableFormat;
    for (const Block& block : document.body()) {
        if (const auto* paragraph = std::get_if<Paragraph>(&block)) {
            story.writeParagraph(*paragraph);
            lastWasTable = false;
            continue;
        }
        const Table& table = std::get<Table>(block);
        // A table without rows or columns is passed over without touching lastWasTable. Two filled
        // tables with an empty one between them are therefore still kept apart by one paragraph.
        if (table.rows().empty() || table.columnWidths().empty())
            continue;
        // Two tables in a row come out as table, empty paragraph, table. A paragraph of the
        // document between them has cleared the flag, and nothing is added.
        if (lastWasTable)
            story.writeEmptyParagraph(lastTableFormat);
        story.writeTable(table);
        lastWasTable = true;
        lastTableFormat = table.cellTextFormat();
    }
    if (lastWasTable)
        story.writeEmptyParagraph(lastTableFormat);

    const PageSetup& page = document.page;
    // The section properties have to be the last child of the body.
    x.writeStartElement(W, QStringLiteral("sectPr"));
    // The first string joins element name and type with a colon: "footerReference:first" becomes a
    // footerReference element of type "first". The references must stand ahead of the page size.
    for (const auto& [type, id] : headerFooterReferences) {
        x.writeEmptyElement(W, type.section(QLatin1Char(':'), 0, 0));
        x.writeAttribute(W, QStringLiteral("type"), type.section(QLatin1Char(':'), 1, 1));
        x.writeAttribute(R, QStringLiteral("id"), id);
    }
    // A letter page of 612 by 792 points is written as 12240 by 15840 twips.
    x.writeEmptyElement(W, QStringLiteral("pgSz"));
    x.writeAttribute(W, QStringLiteral("w"), Twips(page.width));
    x.writeAttribute(W, QStringLiteral("h"), Twips(page.height));
    x.writeEmptyElement(W, QStringLiteral("pgMar"));
    x.writeAttribute(W, QStringLiteral("top"), Twips(page.topMargin));
    x.writeAttribute(W, QStringLiteral("right"), Twips(page.rightMargin));
    x.writeAttribute(W, QStringLiteral("bottom"), Twips(page.bottomMargin));
    x.writeAttribute(W, QStringLiteral("left"), Twips(page.leftMargin));
    x.writeAttribute(W, QStringLiteral("header"), Twips(page.headerDistance));
    x.writeAttribute(W, QStringLiteral("footer"), Twips(page.footerDistance));
    x.writeAttribute(W, QStringLiteral("gutter"), Twips(page.gutter));
    // Makes the word processor use the references of type "first" on page 1; without it they have
    // no effect.
    if (page.differentFirstPage)
        x.writeEmptyElement(W, QStringLiteral("titlePg"));
    x.writeEndElement(); // sectPr
    x.writeEndElement(); // body
    story.endPart();
    return story.bytes();
}

QByteArray HeaderFooterXml(const std::deque<Paragraph>& paragraphs, bool header, StoryWriter& story)
{
    story.startPart(header ? QStringLiteral("hdr") : QStringLiteral("ftr"));
    // A header or footer must hold at least one paragraph. This is how a first page with a footer
    // but no header text gets its blank header.
    if (paragraphs.empty())
        story.writeEmptyParagraph(CharFormat());
    for (const Paragraph& paragraph : paragraphs)
        story.writeParagraph(paragraph);
    story.endPart();
    return story.bytes();
}

// The document defaults match a default CharFormat: Arial at 24 half points, which is 12 points.
// Paragraphs have no space after them and single line spacing (240). The table style's side
// margins of 108 twips equal Table::DefaultCellMargin, 5.4 points. A change in one place needs the
// same change in the other.
QByteArray StylesXml()
{
    return QByteArrayLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
        "<w:styles xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\">"
        "<w:docDefaults><w:rPrDefault><w:rPr>"
        "<w:rFonts w:ascii=\"Arial\" w:hAnsi=\"Arial\" w:eastAsia=\"Arial\" w:cs=\"Arial\"/>"
        "<w:sz w:val=\"24\"/><w:szCs w:val=\"24\"/><w:lang w:val=\"en-US\"/>"
        "</w:rPr></w:rPrDefault>"
        "<w:pPrDefault><w:pPr><w:spacing w:after=\"0\" w:line=\"240\" w:lineRule=\"auto\"/>"
        "</w:pPr></w:pPrDefault></w:docDefaults>"
        "<w:style w:type=\"paragraph\" w:default=\"1\" w:styleId=\"Normal\">"
        "<w:name w:val=\"Normal\"/><w:qFormat/></w:style>"
        "<w:style w:type=\"character\" w:default=\"1\" w:styleId=\"DefaultParagraphFont\">"
        "<w:name w:val=\"Default Paragraph Font\"/><w:uiPriority w:val=\"1\"/><w:semiHidden/>"
        "</w:style>"
        "<w:style w:type=\"table\" w:default=\"1\" w:styleId=\"TableNormal\">"
        "<w:name w:val=\"Normal Table\"/><w:uiPriority w:val=\"99\"/><w:semiHidden/>"
        "<w:tblPr><w:tblInd w:w=\"0\" w:type=\"dxa\"/><w:tblCellMar>"
        "<w:top w:w=\"0\" w:type=\"dxa\"/><w:left w:w=\"108\" w:type=\"dxa\"/>"
        "<w:bottom w:w=\"0\" w:type=\"dxa\"/><w:right w:w=\"108\" w:type=\"dxa\"/>"
        "</w:tblCellMar></w:tblPr></w:style>"
        "</w:styles>");
}

// The default tab stop of 720 twips is half an inch. Compatibility mode 15 makes Word lay the
// document out by its newer rules and not open it in compatibility mode.
QByteArray SettingsXml()
{
    return QByteArrayLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
        "<w:settings xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\">"
        "<w:defaultTabStop w:val=\"720\"/>"
        "<w:characterSpacingControl w:val=\"doNotCompress\"/>"
        "<w:compat><w:compatSetting w:name=\"compatibilityMode\" "
        "w:uri=\"http://schemas.microsoft.com/office/word\" w:val=\"15\"/></w:compat>"
        "</w:settings>");
}

// Lists the content type of the parts in the package, by file extension or by part name. The two
// lists hold bare file names such as "header1.xml".
QByteArray ContentTypesXml(const QStringList& headers, const QStringList& footers)
{
    QByteArray bytes;
    QXmlStreamWriter xml(&bytes);
    xml.writeStartDocument(QStringLiteral("1.0"), true);
    xml.writeDefaultNamespace(
        QStringLiteral("http://schemas.openxmlformats.org/package/2006/content-types"));
    xml.writeStartElement(QStringLiteral("Types"));
    const auto writeDefault = [&xml](const QString& extension, const QString& type) {
        xml.writeEmptyElement(QStringLiteral("Default"));
        xml.writeAttribute(QStringLiteral("Extension"), extension);
        xml.writeAttribute(QStringLiteral("ContentType"), type);
    };
    // Part names start with a slash here, while the archive entries for the same parts have none.
    const auto writeOverride = [&xml](const QString& part, const QString& type) {
        xml.writeEmptyElement(QStringLiteral("Override"));
        xml.writeAttribute(QStringLiteral("PartName"), part);
        xml.writeAttribute(QStringLiteral("ContentType"), type);
    };
    const QString wordml =
        QStringLiteral("application/vnd.openxmlformats-officedocument.wordprocessingml.");
    writeDefault(QStringLiteral("rels"),
                 QStringLiteral("application/vnd.openxmlformats-package.relationships+xml"));
    // The general XML type does not say what a part is for, so the document, styles, settings,
    // headers and footers are named one by one below.
    writeDefault(QStringLiteral("xml"), QStringLiteral("application/xml"));
    // Covers the pictures, as Document::addPicture encodes them as PNG.
    writeDefault(QStringLiteral("png"), QStringLiteral("image/png"));
    writeOverride(QStringLiteral("/word/document.xml"),
                  wordml + QStringLiteral("document.main+xml"));
    writeOverride(QStringLiteral("/word/styles.xml"), wordml + QStringLiteral("styles+xml"));
    writeOverride(QStringLiteral("/word/settings.xml"), wordml + QStringLiteral("settings+xml"));
    for (const QString& header : headers)
        writeOverride(QStringLiteral("/word/") + header, wordml + QStringLiteral("header+xml"));
    for (const QString& footer : footers)
        writeOverride(QStringLiteral("/word/") + footer, wordml + QStringLiteral("footer+xml"));
    xml.writeEndElement();
    xml.writeEndDocument();
    return bytes;
}

// One file of the package.
using Part = ZipEntry;

// Builds the list of files in the package. The steps depend on one another: headers and footers
// give ids to the body, the body yields picture relationships, and the body's relationship list
// can be written when those are in it.
std::vector<Part> PackageParts(const Document& document)
{
    std::vector<Part> parts;
    // Shared by the story writers below, which keeps drawing ids unique across headers, footers
    // and body.
    int drawingId = 0;

    // Headers and footers come first so the body's relationships can name them.
    struct Story
    {
        QString file;
        // Element name and reference type, which BodyXml takes apart at the colon.
        QString reference; // "headerReference:default" …
        // Points into the document, which owns the paragraphs.
        const std::deque<Paragraph>* paragraphs;
        bool header;
    };
    std::vector<Story> stories;
    // First-page paragraphs count just when page 1 is set apart; otherwise they are left out of
    // the file.
    const bool hasHeader = !document.header().empty() || (document.page.differentFirstPage &&
                                                          !document.firstPageHeader().empty());
    const bool hasFooter = !document.footer().empty() || (document.page.differentFirstPage &&
                                                          !document.firstPageFooter().empty());
    if (hasHeader) {
        stories.push_back({QStringLiteral("header1.xml"), QStringLiteral("headerReference:default"),
                           &document.header(), true});
        if (document.page.differentFirstPage)
            stories.push_back({QStringLiteral("header2.xml"),
                               QStringLiteral("headerReference:first"), &document.firstPageHeader(),
                               true});
    }
    // With a separate first page both footers are written as soon as one of them has text. If that
    // is the first page's, footer1.xml holds one empty paragraph and footer2.xml the text.
    if (hasFooter) {
        stories.push_back({QStringLiteral("footer1.xml"), QStringLiteral("footerReference:default"),
                           &document.footer(), false});
        if (document.page.differentFirstPage)
            stories.push_back({QStringLiteral("footer2.xml"),
                               QStringLiteral("footerReference:first"), &document.firstPageFooter(),
                               false});
    }

    // Ids are handed out by position, the list's size plus one, so a new fixed entry can be added
    // here without renumbering the rest.
    std::vector<Relationship> bodyRelationships = {
        {QStringLiteral("rId1"), RelationshipType + QStringLiteral("styles"),
         QStringLiteral("styles.xml")},
        {QStringLiteral("rId2"), RelationshipType + QStringLiteral("settings"),
         QStringLiteral("settings.xml")},
    };
    std::vector<std::pair<QString, QString>> references;
    QStringList headers;
    QStringList footers;
    for (const Story& story : stories) {
        // A fresh writer for each story starts its picture ids at rId1 again, which is fine
        // because the story gets its own relationship file.
        StoryWriter writer(document, drawingId);
        parts.push_back({QStringLiteral("word/") + story.file,
                         HeaderFooterXml(*story.paragraphs, story.header, writer)});
        const std::vector<Relationship> pictures = writer.pictureRelationships();
        // The name is fixed by the packaging rules: relationships of word/header1.xml are looked
        // for in word/_rels/header1.xml.rels. A story without pictures needs no such file.
        if (!pictures.empty())
            parts.push_back({QStringLiteral("word/_rels/") + story.file + QStringLiteral(".rels"),
                             RelationshipsXml(pictures)});
        // The first header or footer gets rId3, after styles and settings.
        const QString id = QStringLiteral("rId%1").arg(bodyRelationships.size() + 1);
        bodyRelationships.push_back({id,
                                     RelationshipType + (story.header ? QStringLiteral("header")
                                                                      : QStringLiteral("footer")),
                                     story.file});
        references.emplace_back(story.reference, id);
        (story.header ? headers : footers).append(story.file);
    }

    StoryWriter body(document, drawingId);
    // Pictures in the body share the list with the entries above. With one header and one footer,
    // rId3 and rId4 are taken and the first picture gets rId5.
    body.setFirstRelationshipId(static_cast<int>(bodyRelationships.size()) + 1);
    parts.push_back({QStringLiteral("word/document.xml"), BodyXml(document, body, references)});
    // Filled while BodyXml ran, so this has to come after it.
    for (const Relationship& picture : body.pictureRelationships())
        bodyRelationships.push_back(picture);

    // Put at the front although it is made late, because it needs the names of the headers and
    // footers gathered above.
    parts.insert(parts.begin(),
                 {QStringLiteral("[Content_Types].xml"), ContentTypesXml(headers, footers)});
    // The entry point of the package: a reader starts from this file and finds the main document
    // through it.
    parts.insert(parts.begin() + 1,
                 {QStringLiteral("_rels/.rels"),
                  RelationshipsXml(
                      {{QStringLiteral("rId1"), RelationshipType + QStringLiteral("officeDocument"),
                        QStringLiteral("word/document.xml")}})});
    // Written after the picture relationships were added; any earlier and the body's pictures
    // would point to ids that are not in the list.
    parts.push_back(
        {QStringLiteral("word/_rels/document.xml.rels"), RelationshipsXml(bodyRelationships)});
    parts.push_back({QStringLiteral("word/styles.xml"), StylesXml()});
    parts.push_back({QStringLiteral("word/settings.xml"), SettingsXml()});
    // Numbers the files as writePicture does, index plus one. Pictures that no run shows are
    // stored as well.
    for (std::size_t i = 0; i < document.pictures().size(); ++i)
        parts.push_back({QStringLiteral("word/media/image%1.png").arg(i + 1),
                         document.pictures()[i].png, false});
    return parts;
}

} // namespace

// Rounds to the nearest twip: 5.4 points give 108, and 367.19998 points give 7344, so small errors
// from single precision vanish.
int PointsToTwips(double points)
{
    return static_cast<int>(std::lround(points * 20.0));
}

// Drops characters that XML 1.0 cannot hold, even in escaped form, and keeps the others in order.
// One such character would make the whole part unreadable.
QString XmlSafeText(const QString& text)
{
    QString safe;
    safe.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar ch = text.at(i);
        const char16_t code = ch.unicode();
        // Characters beyond U+FFFF, such as emoji, take two UTF-16 units and are kept as a pair.
        // Half a pair is no character and is dropped.
        if (ch.isHighSurrogate()) {
            if (i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
                safe.append(ch);
                safe.append(text.at(i + 1));
                // Skips the second half, which would otherwise be taken for a stray one and left
                // out of the count of handled units.
                ++i;
            }
            continue;
        }
        if (ch.isLowSurrogate())
            continue;
        // Tab, line feed and carriage return are the three characters below U+0020 that XML 1.0
        // allows.
        if (code < 0x20 && code != 0x09 && code != 0x0A && code != 0x0D)
            continue;
        if (code == 0xFFFE || code == 0xFFFF)
            continue;
        safe.append(ch);
    }
    return safe;
}

std::optional<QByteArray> DocxBytes(const Document& document, QString* error)
{
    // The pictures are stored as they are (PNG is compressed already); the
    // XML parts are deflated.
    return ZipArchive(PackageParts(document), error);
}

// The package is built in memory first. If that fails, the function returns before the file at
// path is touched, and error is whatever the archive step reported.
bool WriteDocxFile(const Document& document, const QString& path, QString* error)
{
    const std::optional<QByteArray> bytes = DocxBytes(document, error);
    if (!bytes)
        return false;
    return WriteFileReplacing(path, *bytes, error);
}

} // namespace Docx
