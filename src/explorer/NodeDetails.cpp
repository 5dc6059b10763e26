/*
 * Turns the node selected in the explorer into the Item and Value rows of the details list, with a
 * caption, an open-project flag and a failure text. ShowNodeDetails classifies the node, calls the
 * row builder for its kind and then sets the caption and flag. The builders for project files read
 * the tables through StoredFile and StoredRows, and those showing prices or totals also load the
 * file as a job, whose figures come before the stored ones. A value that cannot be had leaves a
 * labelled row with an empty Value, while the first unreadable table a builder meets is named in
 * the failure text.
 */
#include "explorer/NodeDetails.h"

#include "explorer/SiblingFiles.h"
#include "explorer/StoredRows.h"
#include "pricing/PricingFormulas.h"
#include "pricing/ReadJob.h"
#include "project/Project.h"
#include "project/ProjectStore.h"
#include "project/WorkingCopy.h"
#include "values/FileHelpers.h"
#include "values/MessageText.h"
#include "values/Values.h"

#include <QFileInfo>
#include <QLocale>

#include <cmath>
#include <memory>
#include <utility>

namespace {

const QString kMoney = QStringLiteral("$###,###,##0.00");
const QString kCount = QStringLiteral("###,##0");
const QString kNumber = QStringLiteral("###,##0.00");

// Appends rows label first, value afterwards: a value that cannot be made
// leaves its row with an empty Value.
class Rows
{
public:
    // The reference returned lets a caller set path or rowId on the row just added. It holds only
    // until the next add(), since push_back may move the rows elsewhere.
    DetailRow& add(const QString& label, const std::optional<QString>& value = std::nullopt)
    {
        DetailRow row;
        row.item = label;
        row.value = value.value_or(QString());
        m_rows.push_back(row);
        return m_rows.back();
    }
    // Moves the rows out, so it is the last call a builder makes on its Rows.
    std::vector<DetailRow> take() { return std::move(m_rows); }

private:
    std::vector<DetailRow> m_rows;
};

// A text column as its field keeps it, trimmed.
std::optional<QString> trimmedText(const StoredRows& rows, const char* column)
{
    // Keeps "no text" apart from "blank text": the first stays nullopt, the second becomes an
    // empty string. SystemRows relies on being able to test for both.
    const std::optional<QString> text = rows.text(column);
    return text ? std::optional<QString>(text->trimmed()) : std::nullopt;
}

// Notes why the rows' table cannot be read, unless a failure is noted
// already; true when it cannot.
bool noteFailure(QString* failure, const QString& path, const StoredRows& rows)
{
    const QString why = rows.failure();
    // The first failure stays: a later table of the same file does not replace it. A null pointer
    // means the caller wants no message.
    if (failure && failure->isEmpty() && !why.isEmpty())
        *failure = QStringLiteral("%1 cannot be read: %2.").arg(ExtractFileName(path), why);
    // Tells the state of this table alone, so it is also right when no message was wanted or an
    // earlier table's failure is already noted.
    return !why.isEmpty();
}

// Gives nothing when the stored value does not read as a single, which leaves the row's Value
// empty instead of showing a zero.
std::optional<QString> singleText(const QVariant& value, const QString& format)
{
    const std::optional<float> number = StoredValue::single(value);
    return number ? std::optional<QString>(FormatNumber(*number, format)) : std::nullopt;
}

// A percentage as the price windows show it: one short of 100 never reads
// as 100.0.
std::optional<QString> percentText(const QVariant& value)
{
    const std::optional<double> percent = StoredValue::percentage(value);
    return percent ? std::optional<QString>(FormatPercent(*percent)) : std::nullopt;
}

std::optional<QString> moneyText(const QVariant& value)
{
    const std::optional<Money> amount = StoredValue::money(value);
    return amount ? std::optional<QString>(FormatNumber(*amount, kMoney)) : std::nullopt;
}

std::optional<QString> countText(const QVariant& value)
{
    const std::optional<qint16> number = StoredValue::integer(value);
    return number ? std::optional<QString>(FormatNumber(*number, kCount)) : std::nullopt;
}

// The job of a project file as File > Open reads it (pricing/ReadJob.h), so
// that the figures shown are those the program holds for it; nothing when
// the file cannot be read as a project, whose rows then show what can be
// read of its tables.
std::unique_ptr<ProjectDocument> jobAsRead(const QString& path)
{
    // The order matters: the document is initialized, then filled from the file, and only then
    // does ReadJob bring it to what the program holds, using what the load left unread.
    auto job = std::make_unique<ProjectDocument>();
    InitializeProjectDocument(*job);
    LoadProjectResult loaded = LoadProject(*job, path);
    if (!loaded.loaded())
        return nullptr;
    // What ReadJob returns about its changes is dropped, as the details list shows the resulting
    // figures and does not report how they came about.
    ReadJob(*job, std::move(loaded.unread));
    return job;
}

// For amounts of a loaded job, which are always present. The overload above takes a stored value
// and may give nothing.
QString moneyText(Money amount)
{
    return FormatNumber(amount, kMoney);
}

// "Modified:", "Size:" of a file on disk; empty values when it is gone.
void addFileRows(Rows& rows, const QString& path)
{
    const QFileInfo info(path);
    // Asked once for both rows, so date and size are either both shown or both empty.
    const bool exists = FileExists(path);
    rows.add(QStringLiteral("Modified:"),
             exists ? std::optional<QString>(GeneralDateText(info.lastModified())) : std::nullopt);
    rows.add(QStringLiteral("Size:"), exists ? std::optional<QString>(QString::number(info.size()) +
                                                                      QStringLiteral(" bytes"))
                                             : std::nullopt);
}

void addWorkingCopyRow(Rows& rows, const QString& path)
{
    // Shows "Yes" when LeftOverWorkingCopy gives a path for this file; the path itself is not
    // shown.
    rows.add(QStringLiteral("TMP File Exists:"),
             LeftOverWorkingCopy(path).isEmpty() ? QStringLiteral("No") : QStringLiteral("Yes"));
}

// One line of a unit's details: the label shown, the column read, and the kind that picks how the
// value is read and formatted. The texts are held as bare pointers, so they must outlive the
// layout, as string literals do.
struct UnitRow
{
    const char* label;
    const char* field;
    enum Kind
    {
        Text,
        Count,
        Number
    } kind;
};

// Reads from the row the table stands on, so the caller has to move to the system's row with
// findNext first.
void addUnitRows(Rows& rows, StoredRows& table, const std::vector<UnitRow>& layout)
{
    for (const UnitRow& unit : layout) {
        const QVariant value = table.value(unit.field);
        rows.add(QLatin1String(unit.label),
                 unit.kind == UnitRow::Text    ? trimmedText(table, unit.field)
                 : unit.kind == UnitRow::Count ? countText(value)
                                               : singleText(value, kNumber));
    }
}

// The cooling, heating and water heater tables share this layout. They differ in the label of the
// model number and in the size: "Cap" is the capacity of the first two, "StorVol" the storage
// volume of the third.
std::vector<UnitRow> modelRows(const char* modelLabel, const char* sizeLabel, const char* sizeField)
{
    return {{modelLabel, "ModelNum", UnitRow::Text},
            {"Manufacturer:", "Manuf", UnitRow::Text},
            {"Model Type:", "ModelType", UnitRow::Text},
            {"Model Qty:", "ModelQty", UnitRow::Count},
            {"Model Description:", "ModelDesc", UnitRow::Text},
            {sizeLabel, sizeField, UnitRow::Number},
            {"Efficiency:", "EFF", UnitRow::Number}};
}

// The entry lines of Materials or Labor with their total; of a table that
// cannot be read, only the total's label. Only the `kept` lines a job keeps
// are listed, as every reader reads them. A line's price is the one the job
// as read holds for it (`line` is given the line's place in the table,
// counting every row), else the stored one.
template <typename Line>
std::vector<DetailRow> entryRows(const QString& path, const QString& table, std::size_t kept,
                                 Line line, QString* failure)
{
    // Rows and total grow together through the `line` callback, which decides whether a stored row
    // is listed and whether it counts.
    Rows rows;
    Money total = 0.0;
    // May be null, in which case `line` falls back to the stored prices. The table is read
    // separately below in either case, because texts and row ids come from there.
    const std::unique_ptr<ProjectDocument> job = jobAsRead(path);
    const StoredFile file(path);
    StoredRows stored(file, table);
    // k advances for each row read, also for one that `line` skips, so it stays the index of the
    // same line in the job. If the row at k = 1 is an optional accessory, the next row still gets
    // k = 2. Testing k before next() keeps the reader from going past the kept lines.
    for (std::size_t k = 0; k < kept && stored.next(); ++k)
        line(rows, stored, job.get(), k, total);
    // Checked after the loop, because reading can fail partway. The rows gathered so far are then
    // dropped, as a total of some of the lines would look like the total of all.
    if (noteFailure(failure, path, stored)) {
        Rows label;
        label.add(QStringLiteral("Total:"));
        return label.take();
    }
    // The sum is rounded once, here at the end, and not after each line.
    rows.add(QStringLiteral("Total:"), FormatNumber(RoundMoney(total), kMoney));
    return rows.take();
}

// ShowNodeDetails calls this for the four folder kinds, so the default case stands for
// ProgramFolder. The extensions are lower case because FolderRows compares them with lower-case
// names.
QString folderExtension(NodeKind kind)
{
    switch (kind) {
    case NodeKind::OmberlyFolder:
        return QStringLiteral(".omb");
    case NodeKind::BrantelFolder:
        return QStringLiteral(".brn");
    case NodeKind::HalvornFolder:
        return QStringLiteral(".hlv");
    default:
        return QStringLiteral(".tlw");
    }
}

} // namespace

QString KilobyteText(qint64 bytes)
{
    // Whole kilobytes, a half to the even neighbour.
    const double kilobytes = std::nearbyint(double(bytes) / 1024.0);
    // 2560 bytes are 2.5 and give "2KB", 3584 bytes are 3.5 and give "4KB". A file of 512 bytes or
    // fewer shows as "0KB".
    return QString::number(qint64(kilobytes)) + QStringLiteral("KB");
}

QString GeneralDateText(const QDateTime& when)
{
    const QLocale locale = QLocale::system();
    const QString date = locale.toString(when.date(), QLocale::ShortFormat);
    // A time of exactly midnight is left out, so such a moment shows as a bare date.
    if (when.time() == QTime(0, 0))
        return date;
    // The long time format without its time zone.
    QString format = locale.timeFormat(QLocale::LongFormat);
    // In Qt's time formats "t" stands for the time zone. "HH:mm:ss t" becomes "HH:mm:ss " here,
    // and trimming below removes the space left behind.
    format.remove(QLatin1Char('t'));
    return date + QLatin1Char(' ') + when.time().toString(format.trimmed());
}

std::vector<DetailRow> RootRows()
{
    Rows rows;
    rows.add(QStringLiteral("Address:"), QStringLiteral("1200 Harbor Way, Suite 300"));
    rows.add(QStringLiteral("City:"), QStringLiteral("Portland, OR 97201"));
    rows.add(QStringLiteral("Technical Support:"), QStringLiteral("(503) 555-0142"));
    rows.add(QStringLiteral("Fax:"), QStringLiteral("(503) 555-0143"));
    return rows.take();
}

std::vector<DetailRow> FolderRows(const QString& folder, const QString& extension)
{
    Rows rows;
    for (const QString& name : ListFolderFiles(folder)) {
        // Only the name is lowered, so `extension` has to be passed in lower case to match.
        const QString lower = name.toLower();
        // The texts may stand anywhere in the name, not just at its end: with ".tlw" as the
        // extension, "Job.tlw.old" is listed too.
        if (!lower.contains(QStringLiteral(".bak")) && !lower.contains(QStringLiteral(".tmp")) &&
            !lower.contains(extension))
            continue;
        // Plain joining, so `folder` must end with its separator.
        const QString path = folder + name;
        const QFileInfo info(path);
        DetailRow& row = rows.add(name, KilobyteText(info.size()));
        row.path = path;
    }
    return rows.take();
}

std::vector<DetailRow> ProjectFileRows(const QString& path, const QString& openProjectFile,
                                       QString* failure)
{
    Rows rows;
    // The path is set twice on purpose: as the Value shown, and as the row's own path for
    // commands.
    rows.add(QStringLiteral("Filename:"), path).path = path;
    {
        // The block closes the stored file before the rows about the file on disk are made.
        const StoredFile file(path);
        StoredRows general(file, QStringLiteral("GPDProjectFormat"));
        // Moves to the first row, which the values below are read from. The result is not tested;
        // noteFailure asks the reader itself whether the table could be read.
        general.next();
        noteFailure(failure, path, general);
        rows.add(QStringLiteral("Title:"), trimmedText(general, "Title"));
        rows.add(QStringLiteral("Designed by:"), trimmedText(general, "DesignedBy"));
        rows.add(QStringLiteral("Date:"), trimmedText(general, "Date"));
        // Unlike the three texts above, the version is shown untrimmed.
        rows.add(QStringLiteral("TALLIX Version No:"), general.text("ProgramVersion"));
        StoredRows quotes(file, QStringLiteral("SystemQuotes"));
        quotes.next();
        // Runs even when the totals come from the job below, so an unreadable SystemQuotes table
        // is still reported.
        noteFailure(failure, path, quotes);
        // Both totals come from the same source: the job when the file loads as a project,
        // otherwise the stored columns, where an unreadable amount leaves its row empty.
        if (const std::unique_ptr<ProjectDocument> job = jobAsRead(path)) {
            rows.add(QStringLiteral("Total Sales Price:"),
                     moneyText(job->SystemQuotes.TotalSalePrice));
            rows.add(QStringLiteral("Total Profit:"), moneyText(job->SystemQuotes.Profit));
        } else {
            rows.add(QStringLiteral("Total Sales Price:"),
                     moneyText(quotes.value("TotalSalePrice")));
            rows.add(QStringLiteral("Total Profit:"), moneyText(quotes.value("Profit")));
        }
    }
    addFileRows(rows, path);
    // The paths are compared as text, so both must be spelled alike to count as the same file.
    const bool open = !openProjectFile.isEmpty() && openProjectFile == path;
    rows.add(QStringLiteral("Status:"), open ? QStringLiteral("Open") : QStringLiteral("Not Open"));
    addWorkingCopyRow(rows, path);
    return rows.take();
}

std::vector<DetailRow> SystemsRows(const QString& path, QString* failure)
{
    Rows rows;
    const StoredFile file(path);
    StoredRows quotes(file, QStringLiteral("SystemQuotes"));
    quotes.next();
    noteFailure(failure, path, quotes);
    using Q = SystemQuotesRec;
    // Each entry sets exactly one of the two member pointers. The one that is not null picks both
    // the job's figure and the way the stored column is read, so a new total needs a column and a
    // member of the same sort.
    const struct
    {
        const char* label;
        const char* field;
        Money Q::*amount; // else a percentage
        double Q::*percentage;
    } totals[] = {
        {"Total Cost of All Models:", "ModelDealerCost", &Q::ModelDealerCost, nullptr},
        {"Total Override of All Models:", "ModelDealerOverride", &Q::ModelDealerOverride, nullptr},
        {"Total Gross Margin of All Models:", "ModelGrossMargin", nullptr, &Q::ModelGrossMargin},
        {"Total Price Markup of All Models:", "ModelPriceMarkup", nullptr, &Q::ModelPriceMarkup},
        {"Total List Discount of All Models:", "ModelListDiscount", nullptr, &Q::ModelListDiscount},
        {"Total Sales Price of All Models:", "ModelSalePrice", &Q::ModelSalePrice, nullptr},
    };
    const std::unique_ptr<ProjectDocument> job = jobAsRead(path);
    for (const auto& total : totals) {
        const QVariant stored = quotes.value(total.field);
        // The job is either there for all the totals or for none, so job figures and stored
        // figures are never mixed in one list.
        if (job)
            rows.add(QLatin1String(total.label),
                     total.amount ? moneyText(job->SystemQuotes.*total.amount)
                                  : FormatPercent(job->SystemQuotes.*total.percentage));
        else
            rows.add(QLatin1String(total.label),
                     total.amount ? moneyText(stored) : percentText(stored));
    }
    return rows.take();
}

std::vector<DetailRow> SystemRows(const QString& path, int systemNumber, QString* failure)
{
    Rows rows;
    const StoredFile file(path);
    StoredRows cooling(file, QStringLiteral("CLGModelData"));
    // Each of the three tables is searched for the system on its own, so one that fails does not
    // keep the others from being shown.
    cooling.findNext("SystemNumber", systemNumber);
    noteFailure(failure, path, cooling);
    addUnitRows(rows, cooling, modelRows("Cooling Model No:", "Capacity:", "Cap"));
    StoredRows heating(file, QStringLiteral("HTGModelData"));
    heating.findNext("SystemNumber", systemNumber);
    noteFailure(failure, path, heating);
    addUnitRows(rows, heating, modelRows("Heating Model No:", "Capacity:", "Cap"));
    StoredRows water(file, QStringLiteral("WHModelData"));
    water.findNext("SystemNumber", systemNumber);
    noteFailure(failure, path, water);
    // A model number of blanks means no water heater; one that cannot be
    // read at all shows the rows with what can be read.
    const std::optional<QString> model = trimmedText(water, "ModelNum");
    // hasRow() separates two cases that both lack a model number. A row whose model number is
    // blank or gives no text means no water heater and adds nothing; with no row to read, the
    // labels are still listed.
    const bool noWaterHeater = water.hasRow() && (!model || model->isEmpty());
    if (!noWaterHeater)
        addUnitRows(rows, water, modelRows("Water Heater Model No:", "Storage Volume:", "StorVol"));
    return rows.take();
}

std::vector<DetailRow> MaterialRows(const QString& path, QString* failure)
{
    return entryRows(
        path, QStringLiteral("Materials"), SavedMaterialLineCount,
        [](Rows& rows, StoredRows& stored, const ProjectDocument* job, std::size_t k,
           Money& total) {
            // Optional accessories are neither listed nor counted.
            if (StoredValue::integer(stored.value("Accessory")) == 1)
                return;
            // An unreadable quantity leaves its place empty: quantity 3 of "Pipe" reads "3 -
            // Pipe", without a quantity it reads " - Pipe". MaterialRowDescription takes the
            // description back out after the first "- ", so the separator has to change in both
            // places.
            const std::optional<qint16> quantity = StoredValue::integer(stored.value("ItemQty"));
            const QString item = (quantity ? QString::number(*quantity) : QString()) +
                                 QStringLiteral(" - ") +
                                 trimmedText(stored, "Description").value_or(QString());
            const std::optional<Money> price =
                job ? job->Materials[k].SalePrice : StoredValue::money(stored.value("SalePrice"));
            DetailRow& row = rows.add(
                item, price ? std::optional<QString>(FormatNumber(*price, kMoney)) : std::nullopt);
            row.rowId = stored.rowId();
            // A line without a readable price is still listed, with an empty Value, and adds
            // nothing to the total.
            if (price)
                total = total + *price;
        },
        failure);
}

std::vector<DetailRow> LaborRows(const QString& path, QString* failure)
{
    return entryRows(
        path, QStringLiteral("Labor"), SavedLaborRowCount,
        [](Rows& rows, StoredRows& stored, const ProjectDocument* job, std::size_t k,
           Money& total) {
            // Every row is a line of the job, one of no hours too: it keeps
            // what was typed on it and prices nothing.
            const std::optional<Money> price =
                job ? job->Labor[k].LaborPrice : StoredValue::money(stored.value("LaborPrice"));
            // A labour row without a readable description is listed with an empty Item, so the
            // list still has a row for it.
            DetailRow& row = rows.add(trimmedText(stored, "LaborDescription").value_or(QString()),
                                      price ? std::optional<QString>(FormatNumber(*price, kMoney))
                                            : std::nullopt);
            row.rowId = stored.rowId();
            if (price)
                total = total + *price;
        },
        failure);
}

std::vector<DetailRow> FootnoteRows(const QString& path, QString* failure)
{
    Rows rows;
    const StoredFile file(path);
    StoredRows stored(file, QStringLiteral("Footnotes"));
    // There is no limit on the lines here, unlike materials and labour. A footnote shows its name
    // as the Item and has no Value.
    while (stored.next())
        rows.add(trimmedText(stored, "Name").value_or(QString())).rowId = stored.rowId();
    // On failure nothing is listed, not even a label, since footnotes have no total row.
    if (noteFailure(failure, path, stored))
        return {};
    return rows.take();
}

std::vector<DetailRow> SiblingFileRows(SiblingProgram program, const QString& path)
{
    Rows rows;
    rows.add(QStringLiteral("Filename:"), path).path = path;
    // Stays empty when the file is gone; the labels below are then listed with empty values.
    std::optional<SiblingSummary> summary;
    if (FileExists(path))
        summary = ReadSiblingSummary(program, path);
    // The commercial program's database texts are shown as stored; the
    // record files' fixed-width texts without their padding.
    const bool asStored = program == SiblingProgram::Commercial;
    // Takes a pointer to the summary's member, so the missing-file case and the trimming rule are
    // decided in one place for all four texts.
    const auto shown = [&](QString SiblingSummary::*field) -> std::optional<QString> {
        if (!summary)
            return std::nullopt;
        const QString& text = (*summary).*field;
        return asStored ? text : text.trimmed();
    };
    rows.add(program == SiblingProgram::EnergyAnalysis ? QStringLiteral("Plan:")
             : program == SiblingProgram::Residential  ? QStringLiteral("Project Title:")
                                                       : QStringLiteral("Title:"),
             shown(&SiblingSummary::title));
    rows.add(QStringLiteral("Designed by:"), shown(&SiblingSummary::designer));
    rows.add(QStringLiteral("Date:"), shown(&SiblingSummary::date));
    rows.add(QStringLiteral("Project Comment:"), shown(&SiblingSummary::comment));
    addFileRows(rows, path);
    addWorkingCopyRow(rows, path);
    return rows.take();
}

NodeDetails ShowNodeDetails(const std::optional<SelectedNode>& selected,
                            const DetailsContext& context)
{
    NodeDetails details;
    // The defaults stand: no rows, no failure, and ExplorerCaption as the caption.
    if (!selected)
        return details;
    // The kind comes from the node's text and its parent's text, not from its path. For a System
    // node it also carries the system number used below.
    details.node = ClassifyNode(selected->text, selected->parentText);
    const QString& path = selected->path;
    // There is no default case, so a kind added to NodeKind shows no rows until it gets its own
    // case here.
    switch (details.node.kind) {
    case NodeKind::None:
        break;
    case NodeKind::Root:
        details.rows = RootRows();
        break;
    case NodeKind::ProgramFolder:
    case NodeKind::OmberlyFolder:
    case NodeKind::BrantelFolder:
    case NodeKind::HalvornFolder:
        details.rows = FolderRows(path, folderExtension(details.node.kind));
        break;
    case NodeKind::Systems:
        details.rows = SystemsRows(path, &details.failure);
        break;
    case NodeKind::System:
        details.rows = SystemRows(path, details.node.systemNumber, &details.failure);
        break;
    case NodeKind::Materials:
        details.rows = MaterialRows(path, &details.failure);
        break;
    case NodeKind::Labor:
        details.rows = LaborRows(path, &details.failure);
        break;
    case NodeKind::Footnotes:
        details.rows = FootnoteRows(path, &details.failure);
        break;
    case NodeKind::ProjectFile:
        details.rows = ProjectFileRows(path, context.openProjectFile, &details.failure);
        break;
    case NodeKind::OmberlyFile:
    case NodeKind::HalvornFile:
    case NodeKind::BrantelFile:
        details.rows = SiblingFileRows(SiblingOf(details.node.kind), path);
        break;
    }
    // Comes after the builders on purpose: when the file's name itself cannot be read, that
    // message replaces whatever table failure they noted.
    if (HasUnreadableFileName(path))
        details.failure = UnreadableFileNameText(path);
    // A file node's own text names the file. The nodes below a project, such as Materials, have a
    // text that names a section, so their caption takes the file name from the path. Other kinds
    // keep ExplorerCaption.
    switch (details.node.kind) {
    case NodeKind::ProjectFile:
    case NodeKind::OmberlyFile:
    case NodeKind::HalvornFile:
    case NodeKind::BrantelFile:
        details.caption = QStringLiteral("Exploring - ") + TitleName(selected->text);
        break;
    case NodeKind::Systems:
    case NodeKind::System:
    case NodeKind::Materials:
    case NodeKind::Labor:
    case NodeKind::Footnotes:
        details.caption = QStringLiteral("Exploring - ") + TitleName(QFileInfo(path).fileName());
        break;
    default:
        break;
    }
    // Nodes below a project match as well when their path is that of the open project file. Files
    // of the sibling programs are left out whatever their path.
    details.openProject = !context.openProjectFile.isEmpty() && path == context.openProjectFile &&
                          !IsSiblingFile(details.node.kind);
    return details;
}
