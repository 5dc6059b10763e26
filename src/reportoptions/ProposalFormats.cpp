/*
 * Stores named sets of report options, each with its footnotes, in a database of two tables joined
 * by the format name. One field table ties each column to a dialog control and a kind, and it
 * drives creating the file, adding absent columns, saving and loading. The store keeps no
 * connection: each operation opens the file through openStore, which also checks the layout, and
 * leaves the reason for a failure in m_error and m_missing. Saving and removing change both tables
 * inside one transaction, so a format and its footnotes stay together.
 */
#include "reportoptions/ProposalFormats.h"

#include "db/Database.h"
#include "settings/Globals.h"
#include "values/FileHelpers.h"

#include <QSqlError>

namespace {

const QString kFormatsTable = QStringLiteral("ProposalFormats");
const QString kFootnotesTable = QStringLiteral("Formats-Footnotes");

using Field = ProposalFormatField;

// Gives the column type both for a new file and for a column added later, so the two ways lead to
// the same layout. Flag and Number leave the switch and get the SMALLINT below; with no default
// case, a compiler can warn about a kind that was forgotten.
QString declaredType(Field::Kind kind)
{
    switch (kind) {
    case Field::Name:
    case Field::Text:
        return QStringLiteral("TEXT(255)");
    case Field::Single:
        return QStringLiteral("REAL");
    case Field::Color:
        return QStringLiteral("INTEGER");
    case Field::Flag:
    case Field::Number:
        break;
    }
    return QStringLiteral("SMALLINT");
}

// The brackets are needed for "Formats-Footnotes", whose hyphen would otherwise be read as a minus
// sign. Table and column names cannot be bound as parameters, so they are put into the statement
// text this way.
QString quoted(const QString& name)
{
    return QLatin1Char('[') + name + QLatin1Char(']');
}

// The option texts behind the number and file fields, by control name.
QString& numberText(ReportOptions& o, const QString& control)
{
    // Any control but "txtStartingPageNo" ends up at the line spacing, so a further Number field
    // needs its own case here. The reference is used both to read the text and to overwrite it.
    return control == QLatin1String("txtStartingPageNo") ? o.StartingPageNoText : o.LineSpacingText;
}
QString& fileText(ReportOptions& o, const QString& control)
{
    // As with the number texts, the second choice takes whatever is not the logo, so a further
    // Text field needs its own case.
    return control == QLatin1String("txtTitlePageLogo") ? o.TitlePageLogo : o.BannerFile;
}

// The value a field stores from the dialog's state.
QVariant fieldValue(const Field& field, ReportOptionsState& state)
{
    // The control name leads to the member that holds the value. CheckBoxFlag and SampleColor
    // return pointers that are followed directly, so they must know each control the field table
    // lists under their kinds.
    const QString control = QLatin1String(field.control);
    ReportOptions& o = state.options;
    switch (field.kind) {
    case Field::Name:
        // The format's name is not part of the dialog state, so this gives an invalid variant;
        // save puts the name in itself.
        break;
    case Field::Flag:
        return *CheckBoxFlag(state, control);
    case Field::Single:
        // The column of this kind is REAL, so the flag is stored as a floating number: 1 becomes
        // 1.0.
        return double(*CheckBoxFlag(state, control));
    case Field::Color:
        return *SampleColor(state, control);
    case Field::Number:
        // A column holds a number where the dialog holds text: "2.5" is stored as 2, while a blank
        // text or "40000", which is beyond 16 bits, is stored as 0.
        return WholeNumberSetting(numberText(o, control)).value_or(0);
    case Field::Text:
        return fileText(o, control);
    }
    return QVariant();
}

// The reverse of fieldValue: it takes a column's value and writes it through the same control
// lookup into the state. A kind added to one of the two needs its case in the other.
void setField(const Field& field, const QVariant& value, ReportOptionsState& state)
{
    const QString control = QLatin1String(field.control);
    ReportOptions& o = state.options;
    switch (field.kind) {
    case Field::Name:
        break;
    case Field::Flag:
        // A format stored before its Company ID field was filled shows the row.
        if (value.isNull() && control == QLatin1String("chkCompanyID"))
            *CheckBoxFlag(state, control) = 1;
        else
            *CheckBoxFlag(state, control) = DbValue::integer(value);
        break;
    case Field::Single:
        // Stored as a Single; a value outside the flag's range reads as 0.
        *CheckBoxFlag(state, control) = DbValue::integer(value);
        break;
    case Field::Color:
        *SampleColor(state, control) = DbValue::longInt(value);
        break;
    case Field::Number:
        // The text is made anew from the stored number, so a box that was blank when saved comes
        // back as "0".
        numberText(o, control) = QString::number(DbValue::integer(value));
        break;
    case Field::Text:
        fileText(o, control) = DbValue::text(value);
        break;
    }
}

} // namespace

QString ProposalFormatsPath()
{
    // Joined without a separator, so gvProgramDirectory has to end in one.
    return gvProgramDirectory + QStringLiteral("Proposals.mdb");
}

const std::vector<ProposalFormatField>& ProposalFormatFields()
{
    // Each entry gives the column, the dialog control and the kind, which decides the column type
    // and the conversion. The order sets the columns of a new file, but saved rows are written and
    // read by column name, so files with another order still work. A new entry reaches existing
    // files at their next save. Renaming a column here would make save add a new one and leave the
    // old values behind.
    static const std::vector<ProposalFormatField> fields = {
        {"FormatName", "", Field::Name},
        {"ClientFaxNumber", "chkClientFax", Field::Flag},
        {"ClientComment", "chkClientComment", Field::Flag},
        {"CompanyRepresentative", "chkCompRep", Field::Flag},
        {"CompanyID", "chkCompanyID", Field::Flag},
        {"CompanyFaxNumber", "chkCompFax", Field::Flag},
        {"CompanyComment", "chkCompComment", Field::Flag},
        {"CompressWarranty", "chkCompressWarranty", Field::Flag},
        {"CoilWarranty", "chkCoilWarranty", Field::Flag},
        {"HeatExchWarranty", "chkHeatExchWarr", Field::Flag},
        {"MicroProcWarranty", "chkMicroprocWarr", Field::Flag},
        {"PartsWarranty", "chkPartsWarranty", Field::Flag},
        {"LaborWarranty", "chkLaborWarranty", Field::Flag},
        {"Capacity", "chkCapacity", Field::Flag},
        {"Efficiency", "chkEfficiency", Field::Flag},
        {"CondRemoval", "chkCondRemoval", Field::Flag},
        {"SelectedOpCost", "chkSelectedOpCost", Field::Flag},
        {"ProposedOpCost", "chkProposedOpCost", Field::Flag},
        {"OpCostSavings", "chkOpCostSavings", Field::Flag},
        {"Height", "chkHeight", Field::Flag},
        {"Length", "chkLength", Field::Flag},
        {"Width", "chkWidth", Field::Flag},
        {"Weight", "chkWeight", Field::Flag},
        {"ListPrice", "chkListPrice", Field::Flag},
        {"TotalPrice", "chkTotalPrice", Field::Flag},
        {"SoundLevel", "chkSoundLevel", Field::Flag},
        {"CompStartKit", "chkCompStartKit", Field::Flag},
        {"CrankcaseHeater", "chkCrankcaseHeat", Field::Flag},
        {"PressureSwitch", "chkPressureSwitch", Field::Flag},
        {"CondSupport", "chkCondSupport", Field::Flag},
        {"Electrical", "chkElectrical", Field::Flag},
        {"RefrigTubing", "chkRefrigTubing", Field::Flag},
        {"AirHandler", "chkAirHandler", Field::Flag},
        {"AvailCooling", "chkAvailCooling", Field::Flag},
        {"Configuration", "chkConfiguration", Field::Flag},
        {"HeatExchType", "chkHeatExchType", Field::Flag},
        {"IgnitionType", "chkIgnitionType", Field::Flag},
        {"ExhaustVent", "chkExhaustVent", Field::Flag},
        {"CFMRate", "chkCFMRate", Field::Single},
        {"MainHeaderTextColor", "lblMainHeaderText", Field::Color},
        {"MainHeaderBackColor", "lblMainHeader", Field::Color},
        {"SecondaryHeaderTextColor", "lblSecondaryHeaderText", Field::Color},
        {"SecondaryHeaderBackColor", "lblSecondaryHeader", Field::Color},
        {"BodyTextColor", "lblBodyText", Field::Color},
        {"BodyBackColor", "lblBody", Field::Color},
        {"ColorGraphs", "chkColorGraphs", Field::Flag},
        {"PrintPageNumbers", "chkPageNumbers", Field::Flag},
        {"PrintDate", "chkDate", Field::Flag},
        {"PrintGraphs", "chkGraphs", Field::Flag},
        {"StartingPageNo", "txtStartingPageNo", Field::Number},
        {"LineSpacing", "txtLineSpacing", Field::Number},
        {"PrintLogoOnTitleReport", "chkPrintLogo", Field::Flag},
        {"LogoFilename", "txtTitlePageLogo", Field::Text},
        {"UseCustomPageBanner", "chkUseCustomBanner", Field::Flag},
        {"BannerFilename", "txtBannerFile", Field::Text},
        {"PrintTitleReport", "chkPrintTitleReport", Field::Flag},
        {"PrintSalesReport", "chkPrintSalesReport", Field::Flag},
        {"PrintOptionalAccessoriesReport", "chkPrintOptionalAccessoriesRpt", Field::Flag},
        {"PrintDetailedCostReport", "chkPrintDetailedCostReport", Field::Flag},
        {"ShowDealersCost", "chkShowDealersCost", Field::Flag},
        {"PrintInstallersReport", "chkPrintInstallersReport", Field::Flag},
    };
    return fields;
}

ProposalFormatStore::ProposalFormatStore(QString path) : m_path(std::move(path)) {}

bool ProposalFormatStore::exists() const
{
    // Tests only that the file is there; whether it opens and has the right tables shows when an
    // operation uses it.
    return FileExists(m_path);
}

namespace {

// What keeps the file from being the program's layout, or an empty text. A
// format row may lack fields added since it was written (a save adds them);
// every other column is read, so none may be missing.
QString layoutProblem(Database& db)
{
    const std::pair<QString, QStringList> required[] = {
        {kFormatsTable, {QStringLiteral("FormatName")}},
        {kFootnotesTable,
         {QStringLiteral("FormatName"), QStringLiteral("FootNoteName"),
          QStringLiteral("Description")}},
    };
    // The table is checked before its columns, so the message names the first thing that is
    // absent. Column names are compared without regard to case, as SQL does for these names.
    for (const auto& [table, columns] : required) {
        if (!db.hasTable(table))
            return QStringLiteral("it has no table %1.").arg(table);
        const QStringList present = db.columns(table);
        for (const QString& column : columns) {
            if (!present.contains(column, Qt::CaseInsensitive))
                return QStringLiteral("the table %1 has no column %2.").arg(table, column);
        }
    }
    return QString();
}

// Opens the file for one operation and returns null with the reason in error. Both outputs are set
// anew at the start, so nothing remains from an earlier call. The connection belongs to the caller
// and ends with the returned pointer.
std::unique_ptr<Database> openStore(const QString& path, Database::Mode mode, QString& error,
                                    bool& missing)
{
    error.clear();
    missing = !FileExists(path);
    // Only an absent file sets missing; one that cannot be opened or has another layout leaves it
    // false, so the caller can treat the two cases differently.
    if (missing) {
        error = QStringLiteral("The proposal formats database \"%1\" cannot be found.").arg(path);
        return nullptr;
    }
    auto db = Database::open(path, mode, &error);
    if (!db)
        return nullptr;
    // Checked for reading and writing alike, so a save never adds columns or rows to a database
    // that belongs to something else.
    if (const QString problem = layoutProblem(*db); !problem.isEmpty()) {
        error = QStringLiteral("\"%1\" is not a proposal formats database: %2").arg(path, problem);
        return nullptr;
    }
    return db;
}

// A database written before a field was added to the format rows gets it.
bool addMissingFields(Database& db, QString& error)
{
    const QStringList present = db.columns(kFormatsTable);
    for (const ProposalFormatField& field : ProposalFormatFields()) {
        const QString name = QLatin1String(field.field);
        if (present.contains(name, Qt::CaseInsensitive))
            continue;
        // Rows already in the table hold null in the added column until they are saved again; for
        // Company ID, setField turns that null into 1.
        if (!db.exec(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3")
                         .arg(quoted(kFormatsTable), quoted(name), declaredType(field.kind)),
                     {}, &error))
            return false;
    }
    return true;
}

} // namespace

// No value means the file could not be read, with the reason in m_error; an empty list means it
// holds no formats. A name stored in two rows is listed twice.
std::optional<QStringList> ProposalFormatStore::names()
{
    auto db = openStore(m_path, Database::Mode::ReadOnly, m_error, m_missing);
    if (!db)
        return std::nullopt;
    QSqlQuery q = db->query(
        QStringLiteral("SELECT [FormatName] FROM %1 ORDER BY rowid").arg(quoted(kFormatsTable)));
    if (!q.isActive()) {
        m_error = q.lastError().text();
        return std::nullopt;
    }
    QStringList result;
    while (q.next())
        result << DbValue::text(q.value(0));
    return result;
}

std::optional<bool> ProposalFormatStore::contains(const QString& name)
{
    auto db = openStore(m_path, Database::Mode::ReadOnly, m_error, m_missing);
    if (!db)
        return std::nullopt;
    // The name is trimmed as save trims it, so " Standard " finds the row saved as "Standard".
    QSqlQuery q = db->query(
        QStringLiteral("SELECT count(*) FROM %1 WHERE [FormatName] = ?").arg(quoted(kFormatsTable)),
        {name.trimmed()});
    // A count gives one row even when nothing matches, so the lack of a row is a failure and not a
    // "no".
    if (!q.isActive() || !q.next()) {
        m_error = q.lastError().text();
        return std::nullopt;
    }
    return q.value(0).toInt() > 0;
}

// Replaces the format of this name or adds it, then rewrites its footnotes. The transaction covers
// the added columns as well, and each return before the commit leaves the whole change
// uncommitted.
bool ProposalFormatStore::save(const QString& formatName, const ReportOptionsState& state,
                               const std::vector<FootnoteRec>& footnotes, int footnoteCount)
{
    const QString name = formatName.trimmed();
    auto db = openStore(m_path, Database::Mode::ReadWrite, m_error, m_missing);
    if (!db)
        return false;
    Transaction transaction(*db);
    if (!transaction.isActive()) {
        m_error = db->connection().lastError().text();
        return false;
    }
    // Has to come before the row is written, because the UPDATE and the INSERT name every field of
    // the table and would fail on an absent column.
    if (!addMissingFields(*db, m_error))
        return false;

    // fieldValue needs a state it could change, since its lookups also serve setField; the copy
    // keeps the caller's state const.
    ReportOptionsState values = state;
    QStringList columns;
    QVariantList row;
    for (const ProposalFormatField& field : ProposalFormatFields()) {
        columns << quoted(QLatin1String(field.field));
        // Columns and values grow in step, because the values are bound by position: the third
        // column gets the third value.
        row << (field.kind == Field::Name ? QVariant(name) : fieldValue(field, values));
    }

    // Should several rows bear the name, the lowest rowid is taken, the same row load reads, so
    // what is saved here is what comes back.
    QSqlQuery first = db->query(QStringLiteral("SELECT rowid FROM %1 WHERE [FormatName] = ? "
                                               "ORDER BY rowid LIMIT 1")
                                    .arg(quoted(kFormatsTable)),
                                {name});
    if (!first.isActive()) {
        m_error = first.lastError().text();
        return false;
    }
    // Updating in place keeps the rowid, and with it the format's place in the list from names.
    if (first.next()) {
        QStringList sets;
        for (const QString& column : columns)
            sets << column + QStringLiteral(" = ?");
        QVariantList values = row;
        // The rowid goes last because its question mark stands after those of all the columns.
        values << first.value(0);
        if (!db->exec(QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ?")
                          .arg(quoted(kFormatsTable), sets.join(QStringLiteral(", "))),
                      values, &m_error))
            return false;
    } else {
        // One mark for each column, so three columns would give "?,?,?".
        const QString marks =
            QStringList(columns.size(), QStringLiteral("?")).join(QLatin1Char(','));
        if (!db->exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                          .arg(quoted(kFormatsTable), columns.join(QLatin1Char(',')), marks),
                      row, &m_error))
            return false;
    }

    // The old footnotes go first and the list is inserted afresh, so notes dropped from it do not
    // linger and the rowid order follows the list.
    if (!db->exec(
            QStringLiteral("DELETE FROM %1 WHERE [FormatName] = ?").arg(quoted(kFootnotesTable)),
            {name}, &m_error))
        return false;
    // The count may differ from the vector's size, so both limit the loop: a count of 3 in a
    // vector of 50 writes three notes, a count of 60 writes fifty.
    for (int i = 0; i < footnoteCount && i < int(footnotes.size()); ++i) {
        const FootnoteRec& footnote = footnotes[size_t(i)];
        if (!db->exec(QStringLiteral("INSERT INTO %1 ([FormatName], [FootNoteName], [Description]) "
                                     "VALUES (?, ?, ?)")
                          .arg(quoted(kFootnotesTable)),
                      {name, footnote.Name.text(), footnote.Description}, &m_error))
            return false;
    }
    return transaction.commit(&m_error);
}

// Fills the state from the format's row and returns its footnotes. The name is compared as given,
// without the trimming that save does, so it should be passed as names lists it.
std::optional<ProposalFormatStore::Loaded> ProposalFormatStore::load(const QString& name,
                                                                     ReportOptionsState& state)
{
    auto db = openStore(m_path, Database::Mode::ReadOnly, m_error, m_missing);
    if (!db)
        return std::nullopt;
    Loaded loaded;
    // All columns are asked for instead of the field list, because naming one that an older file
    // lacks would fail the query, and a read-only opening cannot add it.
    QSqlQuery q =
        db->query(QStringLiteral("SELECT * FROM %1 WHERE [FormatName] = ? ORDER BY rowid LIMIT 1")
                      .arg(quoted(kFormatsTable)),
                  {name});
    if (!q.isActive()) {
        m_error = q.lastError().text();
        return std::nullopt;
    }
    // When no row has the name, found is not set and the state stays as it was; the footnotes are
    // looked up either way.
    if (q.next()) {
        loaded.found = true;
        // The fields are set on a copy that starts from the caller's state, so whatever the format
        // does not cover keeps its present value.
        ReportOptionsState read = state;
        for (const ProposalFormatField& field : ProposalFormatFields()) {
            if (field.kind != Field::Name)
                setField(field, DbValue::field(q, QLatin1String(field.field)), read);
        }
        state = read;
    }
    QSqlQuery f = db->query(QStringLiteral("SELECT [FootNoteName], [Description] FROM %1 "
                                           "WHERE [FormatName] = ? ORDER BY rowid")
                                .arg(quoted(kFootnotesTable)),
                            {name});
    if (!f.isActive()) {
        m_error = f.lastError().text();
        return std::nullopt;
    }
    while (f.next())
        loaded.footnotes.push_back({DbValue::text(f.value(0)), DbValue::text(f.value(1))});
    return loaded;
}

// Deletes every row of that name from both tables, also where save would have updated only the
// first. A name that matches nothing is no error, as a DELETE without a match succeeds.
bool ProposalFormatStore::remove(const QString& formatName)
{
    const QString name = formatName.trimmed();
    auto db = openStore(m_path, Database::Mode::ReadWrite, m_error, m_missing);
    if (!db)
        return false;
    Transaction transaction(*db);
    for (const QString& table : {kFormatsTable, kFootnotesTable}) {
        if (!db->exec(QStringLiteral("DELETE FROM %1 WHERE [FormatName] = ?").arg(quoted(table)),
                      {name}, &m_error))
            return false;
    }
    return transaction.commit(&m_error);
}

bool MakeFormatDB(const QString& path, QString* error)
{
    // The reason is collected locally because the caller may pass no error pointer.
    QString why;
    auto db = Database::create(path, &why);
    if (!db) {
        if (error)
            *error = why;
        return false;
    }
    QStringList columns;
    for (const ProposalFormatField& field : ProposalFormatFields())
        columns << quoted(QLatin1String(field.field)) + QLatin1Char(' ') + declaredType(field.kind);
    // The second table is tried only after the first was made, so why holds the reason of the step
    // that failed.
    const bool made =
        db->exec(QStringLiteral("CREATE TABLE %1 (%2)")
                     .arg(quoted(kFormatsTable), columns.join(QStringLiteral(", "))),
                 {}, &why) &&
        db->exec(QStringLiteral("CREATE TABLE %1 ([FormatName] TEXT(255), [FootNoteName] "
                                "TEXT(255), [Description] LONGTEXT)")
                     .arg(quoted(kFootnotesTable)),
                 {}, &why);
    if (!made && error)
        *error = why;
    return made;
}

// Adds the format's footnotes whose names the list does not have yet and returns how many were
// added. An entry already present keeps its own text, even when the format's text differs.
int MergeFormatFootnotes(FootnoteList list, const std::vector<FormatFootnote>& footnotes)
{
    int added = 0;
    for (const FormatFootnote& footnote : footnotes) {
        // Names are compared without outer blanks but added as stored: with "Terms" in the list, "
        // Terms " is skipped and "Notes" is appended.
        const QString wanted = footnote.name.trimmed();
        bool present = false;
        for (int i = 0; i < list.count && size_t(i) < list.entries.size(); ++i) {
            if (list.entries[size_t(i)].Name.trimmed() == wanted) {
                present = true;
                break;
            }
        }
        // An append that fails is not counted, so the result can be lower than the number of new
        // names.
        if (!present && AppendFootnote(list, footnote.name, footnote.description))
            ++added;
    }
    return added;
}
