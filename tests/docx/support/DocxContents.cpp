/*
 * Unpacks a .docx held in memory into a map from entry name to bytes, then answers questions about
 * it from small element trees. A part is parsed the first time it is asked for and the tree is
 * kept in the package, and the body blocks, tables, section properties and header references are
 * all read from those trees. The element pointers handed out therefore point into the package's
 * trees and last only as long as those do. Separately, external programs are run to check XML and
 * to turn a .docx into a PDF whose page count, page size and text are read back.
 */
#include "DocxContents.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QUrl>
#include <QXmlStreamReader>

#include <functional>

#include <zip.h>

// Looks at direct children only and compares the whole name, prefix included. The pointer refers
// into the children vector, so changing that vector or destroying this element invalidates it.
const XmlElement* XmlElement::child(const QString& childName) const
{
    for (const XmlElement& element : children)
        if (element.name == childName)
            return &element;
    return nullptr;
}

std::vector<const XmlElement*> XmlElement::childrenNamed(const QString& childName) const
{
    std::vector<const XmlElement*> found;
    for (const XmlElement& element : children)
        if (element.name == childName)
            found.push_back(&element);
    return found;
}

std::vector<const XmlElement*> XmlElement::descendants(const QString& descendantName) const
{
    std::vector<const XmlElement*> found;
    for (const XmlElement& element : children) {
        // A match is searched as well, so a table nested in a cell of another table is listed
        // right after the outer one.
        if (element.name == descendantName)
            found.push_back(&element);
        const std::vector<const XmlElement*> below = element.descendants(descendantName);
        found.insert(found.end(), below.begin(), below.end());
    }
    return found;
}

std::optional<XmlElement> ParseXml(const QByteArray& bytes, QString* error)
{
    // The reader processes namespaces, so a part that uses a prefix such as "w:" without declaring
    // it is an error, and xmlns declarations do not turn up among the attributes.
    QXmlStreamReader reader(bytes);
    XmlElement root;
    // The path from the root to the element being read. The pointers stay good although the
    // children vectors grow: a push_back can only move the siblings in the innermost element's
    // vector, and those are closed and no longer on the path.
    std::vector<XmlElement*> open;
    bool haveRoot = false;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement()) {
            XmlElement* element = nullptr;
            if (open.empty()) {
                root.name = reader.qualifiedName().toString();
                element = &root;
                haveRoot = true;
            } else {
                open.back()->children.push_back(XmlElement());
                element = &open.back()->children.back();
                element->name = reader.qualifiedName().toString();
            }
            for (const QXmlStreamAttribute& attribute : reader.attributes())
                element->attributes.insert(attribute.qualifiedName().toString(),
                                           attribute.value().toString());
            open.push_back(element);
        } else if (reader.isEndElement()) {
            open.pop_back();
        } else if (reader.isCharacters() && !open.empty()) {
            // Text arrives in pieces around child elements and is joined: <a>x<b/>y</a> gives a
            // the text "xy", and where b stood in it is lost. Whitespace between elements is kept
            // too.
            open.back()->text += reader.text().toString();
        }
    }
    // An error ends the loop early with a partly built tree, which is dropped here rather than
    // returned.
    if (reader.hasError() || !haveRoot) {
        if (error)
            *error = reader.errorString();
        return std::nullopt;
    }
    return root;
}

// Walks the children in document order and goes down only into runs and simple fields. Text inside
// other wrappers, such as w:hyperlink, is left out. The w:tab elements that define tab stops
// inside w:pPr are not counted as tab characters, because w:pPr is not entered.
QString ParagraphText(const XmlElement& paragraph)
{
    QString text;
    // Runs stand directly in the paragraph or inside a simple field.
    const std::function<void(const XmlElement&)> visit = [&](const XmlElement& element) {
        for (const XmlElement& child : element.children) {
            if (child.name == QLatin1String("w:t"))
                text += child.text;
            else if (child.name == QLatin1String("w:tab"))
                text += QLatin1Char('\t');
            else if (child.name == QLatin1String("w:br"))
                text += child.attribute(QStringLiteral("w:type")) == QLatin1String("page")
                            ? QLatin1Char('\f')
                            : QLatin1Char('\n');
            else if (child.name == QLatin1String("w:r") ||
                     child.name == QLatin1String("w:fldSimple"))
                visit(child);
        }
    };
    visit(paragraph);
    return text;
}

std::vector<std::vector<QString>> DocxTableCells::trimmedCells() const
{
    // Works on a copy, so cells keeps the text as read.
    std::vector<std::vector<QString>> trimmed = cells;
    for (auto& row : trimmed)
        for (QString& cell : row) {
            qsizetype end = cell.size();
            // isSpace also accepts line breaks, so trailing empty paragraphs go as well: "12 \n"
            // becomes "12". A cell of blanks alone stops at 0 and becomes empty.
            while (end > 0 && cell.at(end - 1).isSpace())
                --end;
            cell.truncate(end);
        }
    return trimmed;
}

namespace {

// Takes only direct rows, cells and paragraphs, so a table nested in a cell adds nothing to that
// cell's text. A cell spanning several grid columns is one entry, so a row can be shorter than
// gridTwips.
DocxTableCells ReadTable(const XmlElement& table)
{
    DocxTableCells inspected;
    // Points into the caller's tree without owning it; the tree must outlive the result.
    inspected.element = &table;
    if (const XmlElement* grid = table.child(QStringLiteral("w:tblGrid")))
        for (const XmlElement* column : grid->childrenNamed(QStringLiteral("w:gridCol")))
            inspected.gridTwips.push_back(column->attribute(QStringLiteral("w:w")).toInt());
    for (const XmlElement* row : table.childrenNamed(QStringLiteral("w:tr"))) {
        std::vector<QString> cells;
        for (const XmlElement* cell : row->childrenNamed(QStringLiteral("w:tc"))) {
            QStringList paragraphs;
            for (const XmlElement* paragraph : cell->childrenNamed(QStringLiteral("w:p")))
                paragraphs << ParagraphText(*paragraph);
            cells.push_back(paragraphs.join(QLatin1Char('\n')));
        }
        inspected.cells.push_back(std::move(cells));
    }
    return inspected;
}

std::optional<QByteArray> ReadEntry(zip_t* archive, zip_uint64_t index, qsizetype size)
{
    zip_file_t* file = zip_fopen_index(archive, index, 0);
    if (!file)
        return std::nullopt;
    // The size comes from the archive's directory; a read that delivers fewer bytes, or -1 on an
    // error, fails the comparison below. An empty entry reads 0 bytes and succeeds with an empty
    // array.
    QByteArray data(size, '\0');
    const zip_int64_t read = zip_fread(file, data.data(), static_cast<zip_uint64_t>(size));
    zip_fclose(file);
    if (read != size)
        return std::nullopt;
    return data;
}

} // namespace

zip_t* OpenZipArchive(const QByteArray& bytes, QString* error)
{
    zip_error_t zipError;
    zip_error_init(&zipError);
    // The 0 tells libzip not to free the buffer. It is not copied either, so bytes must stay alive
    // and unchanged until the archive is closed.
    zip_source_t* source = zip_source_buffer_create(
        bytes.constData(), static_cast<zip_uint64_t>(bytes.size()), 0, &zipError);
    zip_t* archive =
        source ? zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &zipError) : nullptr;
    // An opened archive owns the source, but after a failed open the source still belongs to this
    // function and must be freed here. The error text is copied before zip_error_fini releases it.
    if (!archive) {
        if (error)
            *error = QString::fromLocal8Bit(zip_error_strerror(&zipError));
        if (source)
            zip_source_free(source);
    }
    zip_error_fini(&zipError);
    return archive;
}

std::optional<DocxPackage> DocxPackage::fromBytes(const QByteArray& bytes, QString* error)
{
    zip_t* archive = OpenZipArchive(bytes, error);
    if (!archive)
        return std::nullopt;
    DocxPackage package;
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t stat;
        zip_stat_init(&stat);
        // An entry libzip cannot describe is passed over, while one it describes but cannot read
        // fails the whole package. Should a name occur twice, m_names lists both and m_parts keeps
        // the later bytes.
        if (zip_stat_index(archive, static_cast<zip_uint64_t>(i), 0, &stat) != 0)
            continue;
        const QString name = QString::fromUtf8(stat.name);
        const std::optional<QByteArray> data =
            ReadEntry(archive, static_cast<zip_uint64_t>(i), static_cast<qsizetype>(stat.size));
        if (!data) {
            if (error)
                *error = QStringLiteral("entry %1 could not be read").arg(name);
            zip_discard(archive);
            return std::nullopt;
        }
        package.m_names << name;
        package.m_parts.insert(name, *data);
    }
    zip_discard(archive);
    return package;
}

std::optional<DocxPackage> DocxPackage::fromFile(const QString& path, QString* error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = file.errorString();
        return std::nullopt;
    }
    return fromBytes(file.readAll(), error);
}

// Gives an empty array for an unknown name as for an empty part; has() tells the two apart.
QByteArray DocxPackage::part(const QString& name) const
{
    return m_parts.value(name);
}

const XmlElement& DocxPackage::xml(const QString& name) const
{
    // Fills the cache from a const method, so threads sharing a package would need a lock. Missing
    // and malformed parts are cached as an empty element and not tried again. Since the map holds
    // shared pointers, a returned reference survives later insertions, and copies of the package
    // share the trees already parsed.
    auto found = m_parsed.find(name);
    if (found == m_parsed.end()) {
        auto element = std::make_shared<XmlElement>();
        if (m_parts.contains(name))
            if (std::optional<XmlElement> parsed = ParseXml(m_parts.value(name)))
                *element = std::move(*parsed);
        found = m_parsed.insert(name, element);
    }
    return **found;
}

std::vector<BodyBlock> DocxPackage::body() const
{
    std::vector<BodyBlock> blocks;
    const XmlElement* body =
        xml(QStringLiteral("word/document.xml")).child(QStringLiteral("w:body"));
    if (!body)
        return blocks;
    for (const XmlElement& element : body->children) {
        BodyBlock block;
        if (element.name == QLatin1String("w:tbl")) {
            block.isTable = true;
            block.table = ReadTable(element);
        } else if (element.name == QLatin1String("w:p")) {
            block.paragraphText = ParagraphText(element);
        } else {
            // Anything but a table or paragraph yields no block, so a block's index can differ
            // from the element's index in the body.
            continue;
        }
        blocks.push_back(std::move(block));
    }
    return blocks;
}

std::vector<DocxTableCells> DocxPackage::tables() const
{
    std::vector<DocxTableCells> tables;
    for (const BodyBlock& block : body())
        if (block.isTable)
            tables.push_back(block.table);
    return tables;
}

// Finds the section properties that stand directly in the body, which are those of the last
// section. Earlier sections keep theirs inside a paragraph's w:pPr and are not seen here.
const XmlElement* DocxPackage::sectionProperties() const
{
    const XmlElement* body =
        xml(QStringLiteral("word/document.xml")).child(QStringLiteral("w:body"));
    return body ? body->child(QStringLiteral("w:sectPr")) : nullptr;
}

// Goes from the section's reference to a relationship id and from there to a target:
// w:headerReference of type "default" with r:id "rId7" leads to the Relationship with Id "rId7",
// and its Target "header1.xml" gives "word/header1.xml".
QString DocxPackage::referencedPart(const QString& reference, const QString& type) const
{
    const XmlElement* section = sectionProperties();
    if (!section)
        return QString();
    QString id;
    for (const XmlElement* element : section->childrenNamed(QStringLiteral("w:") + reference))
        if (element->attribute(QStringLiteral("w:type")) == type)
            id = element->attribute(QStringLiteral("r:id"));
    // Without this stop, an empty id would match a Relationship that lacks an Id, since a missing
    // attribute also reads as empty.
    if (id.isEmpty())
        return QString();
    const XmlElement& relationships = xml(QStringLiteral("word/_rels/document.xml.rels"));
    for (const XmlElement* relationship :
         relationships.childrenNamed(QStringLiteral("Relationship")))
        if (relationship->attribute(QStringLiteral("Id")) == id)
            return QStringLiteral("word/") + relationship->attribute(QStringLiteral("Target"));
    return QString();
}

// Takes the paragraphs directly under the part's root; those inside a table of the header or
// footer are not included.
QStringList DocxPackage::partParagraphs(const QString& name) const
{
    QStringList paragraphs;
    for (const XmlElement* paragraph : xml(name).childrenNamed(QStringLiteral("w:p")))
        paragraphs << ParagraphText(*paragraph);
    return paragraphs;
}

QString XmllintMessages(const QByteArray& xml)
{
    QProcess process;
    process.start(QStringLiteral("xmllint"), {QStringLiteral("--noout"), QStringLiteral("-")});
    if (!process.waitForStarted(10000))
        return QStringLiteral("xmllint could not be started");
    process.write(xml);
    // xmllint reads standard input up to its end, so without closing the channel it would wait for
    // more until the timeout.
    process.closeWriteChannel();
    if (!process.waitForFinished(30000))
        return QStringLiteral("xmllint did not finish");
    const QString messages = QString::fromLocal8Bit(process.readAllStandardError()).trimmed();
    // A failure that printed nothing still gets a text, because callers read an empty result as
    // acceptance. Warnings from a successful run are returned too.
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return messages.isEmpty() ? QStringLiteral("xmllint failed") : messages;
    return messages;
}

namespace {

// Runs a program to its end and reports whether it exited normally with code 0. The error pointer
// must not be null, while output may be; a timeout of -1 waits without limit.
bool RunTool(const QString& program, const QStringList& arguments, int timeoutMs,
             const QProcessEnvironment& environment, QByteArray* output, QString* error)
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    if (!process.waitForStarted(30000)) {
        *error = program + QStringLiteral(" could not be started");
        return false;
    }
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        // Waits for the killed process to go before the QProcess is destroyed.
        process.waitForFinished(5000);
        *error = program + QStringLiteral(" did not finish in time");
        return false;
    }
    if (output)
        *output = process.readAllStandardOutput();
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        *error = program + QStringLiteral(" failed: ") +
                 QString::fromLocal8Bit(process.readAllStandardError());
        return false;
    }
    return true;
}

} // namespace

std::optional<RenderedPdf> RenderWithLibreOffice(const QString& docxPath, const QString& workDir,
                                                 QString* error)
{
    // RunTool writes its reason unconditionally, whereas this function's error may be null, so the
    // reason is collected here first.
    QString reason;
    const QDir work(workDir);
    const QString home = work.filePath(QStringLiteral("lo-home"));
    const QString profile = work.filePath(QStringLiteral("lo-profile"));
    const QString outDir = work.filePath(QStringLiteral("lo-out"));
    for (const QString& folder : {home, profile, outDir})
        QDir().mkpath(folder);

    // The children get the test's environment with their own home folder. The Qt platform chosen
    // for the test is not passed on, and "svp" selects LibreOffice's backend that needs no
    // display.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), home);
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    environment.insert(QStringLiteral("SAL_USE_VCLPLUGIN"), QStringLiteral("svp"));
    // The profile must be given as a URL. Having its own keeps the conversion from being handed to
    // a LibreOffice already running on the user's profile.
    const QStringList arguments = {
        QStringLiteral("--headless"),
        QStringLiteral("--norestore"),
        QStringLiteral("--nologo"),
        QStringLiteral("--nolockcheck"),
        QStringLiteral("-env:UserInstallation=") + QUrl::fromLocalFile(profile).toString(),
        QStringLiteral("--convert-to"),
        QStringLiteral("pdf"),
        QStringLiteral("--outdir"),
        outDir,
        docxPath,
    };
    // The first start of a fresh profile is slow, and slower still on a busy
    // machine: the conversion has no limit of its own, only the test's.
    if (!RunTool(QStringLiteral("soffice"), arguments, -1, environment, nullptr, &reason)) {
        if (error)
            *error = reason;
        return std::nullopt;
    }
    // Only the last suffix is replaced, as soffice does: "a.b.docx" becomes "a.b.pdf".
    const QString pdf =
        QDir(outDir).filePath(QFileInfo(docxPath).completeBaseName() + QStringLiteral(".pdf"));
    if (!QFileInfo::exists(pdf)) {
        if (error)
            *error = QStringLiteral("LibreOffice wrote no PDF");
        return std::nullopt;
    }

    RenderedPdf rendered;
    rendered.pdfPath = pdf;
    QByteArray info;
    if (!RunTool(QStringLiteral("pdfinfo"), {pdf}, 60000, environment, &info, &reason)) {
        if (error)
            *error = reason;
        return std::nullopt;
    }
    const QString infoText = QString::fromLocal8Bit(info);
    // The multiline option lets ^ match at each line of the output, so "Pages:   3" is found
    // wherever it stands and gives 3. Without a match the count stays 0 and the size empty.
    const QRegularExpressionMatch pages =
        QRegularExpression(QStringLiteral("^Pages:\\s+(\\d+)"), QRegularExpression::MultilineOption)
            .match(infoText);
    const QRegularExpressionMatch size = QRegularExpression(QStringLiteral("^Page size:\\s+(.+)$"),
                                                            QRegularExpression::MultilineOption)
                                             .match(infoText);
    rendered.pageCount = pages.hasMatch() ? pages.captured(1).toInt() : 0;
    rendered.pageSize = size.hasMatch() ? size.captured(1).trimmed() : QString();

    QByteArray text;
    if (!RunTool(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")},
                 60000, environment, &text, &reason)) {
        if (error)
            *error = reason;
        return std::nullopt;
    }
    // For two pages "one\ftwo\f" splits into "one", "two" and "", and the surplus last piece is
    // dropped. Comparing with pageCount keeps a truly blank last page: "one\f\f" gives three
    // pieces, of which one is removed.
    rendered.pages = QString::fromUtf8(text).split(QLatin1Char('\f'));
    // pdftotext ends the last page with a form feed too.
    if (rendered.pages.size() > rendered.pageCount && rendered.pages.last().trimmed().isEmpty())
        rendered.pages.removeLast();
    return rendered;
}
