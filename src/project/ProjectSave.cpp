/*
 * Writes a whole project document into an existing SQLite project file, replacing the rows that
 * were there. SaveProject opens the file, starts a transaction, empties the tables and then calls
 * the append functions, which turn record fields into FieldValue lists and hand them to a
 * TableAppender for each table. Columns and values are paired by position alone, so each list of
 * column names must stay in step with the list of values beside it. The first step that fails
 * leaves its reason in the shared error string and stops the rest. StoreSystemQuotes takes a
 * shorter path: it updates just the quote totals in a database that the caller already holds open.
 */
#include "project/ProjectSchema.h"
#include "project/ProjectStore.h"

#include "db/Database.h"
#include "db/Statement.h"

#include <QFileInfo>
#include <QSqlError>

#include <cmath>
#include <span>
#include <vector>

namespace {

// One value of a row as the file stores it: a whole number, a real number or
// a text.
struct FieldValue
{
    // Tells which of the three value members counts. The other two keep neutral values and are not
    // read when the row is bound.
    enum class Kind
    {
        Integer,
        Real,
        Text
    };
    Kind kind = Kind::Integer;
    qint64 integer = 0;
    double real = 0.0;
    QString text;
};

// Money is widened to double without rounding. A NaN or an infinity passes through here and is
// refused later, when TableAppender::append binds the value.
FieldValue single(Money value)
{
    return {FieldValue::Kind::Real, 0, static_cast<double>(value), {}};
}

// A unit's list discount, kept so that the file gives its list price back.
FieldValue listDiscount(Money listPrice, Money salePrice, double discount)
{
    // ModelInfo has no column for a list price, so the price can survive a save only through the
    // discount computed here from the list price, the sale price and the discount in memory.
    return {FieldValue::Kind::Real, 0, StoredListDiscount(listPrice, salePrice, discount), {}};
}

// Takes 16 bits because the records' whole numbers are passed in that width; a caller with a wider
// number, such as a loop index, has to cast it first.
FieldValue integer(qint16 value)
{
    return {FieldValue::Kind::Integer, value, 0.0, {}};
}

// Booleans are stored as -1 and 0.
FieldValue boolean(bool value)
{
    return integer(value ? -1 : 0);
}

// Keeps the difference between a null and an empty QString: append binds a null one as SQL Null
// and an empty one as a text of no characters.
FieldValue plainText(const QString& value)
{
    return {FieldValue::Kind::Text, 0, 0.0, value};
}

template <std::size_t N> FieldValue text(const FixedText<N>& value)
{
    // Fixed-length texts go into the file at their full width.
    return plainText(value.text());
}

// Appends rows to one table through one statement, prepared once and bound
// by position. Text values are checked against the column sizes, which
// SQLite itself does not enforce, and a memo against the footnote text's
// limit, so that the file written is one the program opens again.
class TableAppender
{
public:
    // The columns are moved into m_columns before the statement is built, so the initialiser has
    // to read m_columns and not the emptied parameter. A constructor cannot return a failure, so a
    // statement that could not be prepared is reported by the first append.
    TableAppender(Database& db, const QString& table, QStringList columns)
        : m_table(table), m_columns(std::move(columns)),
          m_statement(db, insertStatement(table, m_columns))
    {
        const TableDef* def = ProjectTable(table);
        for (const QString& column : m_columns) {
            // Each column gets exactly one entry in both vectors, even when the schema does not
            // know the table or the column. Such a column gets size 0 and no memo flag, which
            // means that its texts are not checked.
            const FieldDef* field = def ? def->field(column) : nullptr;
            m_sizes.push_back(field && field->type == FieldType::Text ? field->size : 0);
            m_memos.push_back(field && field->type == FieldType::Memo);
        }
    }

    // Lets callers write a row as a braced list. The span only points into that list, which lives
    // until the call has returned, so nothing may keep the span longer.
    bool append(std::initializer_list<FieldValue> values, QString* error)
    {
        return append(std::span<const FieldValue>(values.begin(), values.size()), error);
    }

    // Binds and inserts one row. The values must match the constructor's columns in number and
    // order, because m_sizes and m_memos are indexed by position with no other check. The error
    // pointer must not be null. A refused value returns before execute, so no part of its row is
    // written, but rows appended earlier stay until the caller's transaction is rolled back.
    bool append(std::span<const FieldValue> values, QString* error)
    {
        if (!m_statement.isValid()) {
            *error = QStringLiteral("table %1: %2").arg(m_table, m_statement.error());
            return false;
        }
        int index = 0;
        for (const FieldValue& value : values) {
            // The vectors count from 0 and SQLite's parameters from 1, so the size is read before
            // the index is raised. For the first value the size comes from entry 0, the binding
            // uses 1, and the messages below find the column name at index - 1, which is 0 again.
            const int size = m_sizes[static_cast<std::size_t>(index)];
            ++index;
            switch (value.kind) {
            case FieldValue::Kind::Integer:
                m_statement.bindInteger(index, value.integer);
                break;
            case FieldValue::Kind::Real:
                // SQLite would store a NaN as Null, which no load accepts: a
                // value that is not a finite number is refused before
                // anything is kept.
                if (!std::isfinite(value.real)) {
                    *error = QStringLiteral("the value of %1 in table %2 is not a number.")
                                 .arg(m_columns[index - 1], m_table);
                    return false;
                }
                m_statement.bindDouble(index, value.real);
                break;
            case FieldValue::Kind::Text:
                // Length is counted in QString's UTF-16 units, and a text that exactly fills the
                // column is accepted: with a size of 40, 40 units pass and 41 are refused. Size 0
                // stands for no limit.
                if (size > 0 && value.text.size() > size) {
                    *error =
                        QStringLiteral("the value of %1 in table %2 is longer than %3 characters.")
                            .arg(m_columns[index - 1], m_table)
                            .arg(size);
                    return false;
                }
                // The limit applies to UTF-8 bytes, and the tests run from cheap to costly. A
                // UTF-16 unit needs at least one byte and at most three, so a text with more units
                // than the limit is surely too long, and one with up to a third of it surely fits.
                // With a limit of 3000, 3001 units are refused at once, 1000 pass without
                // conversion, and only lengths between are converted and measured.
                if (m_memos[static_cast<std::size_t>(index - 1)] &&
                    (value.text.size() > FootnoteTextLimit ||
                     (value.text.size() > FootnoteTextLimit / 3 &&
                      value.text.toUtf8().size() > FootnoteTextLimit))) {
                    *error = QStringLiteral("the value of %1 in table %2 is longer than %3 MB.")
                                 .arg(m_columns[index - 1], m_table)
                                 .arg(FootnoteTextLimit / (1024 * 1024));
                    return false;
                }
                // A null text becomes SQL Null, so a caller that needs an empty text in the file
                // must pass a non-null empty string, as the footnotes do.
                if (value.text.isNull())
                    m_statement.bindNull(index);
                else
                    m_statement.bindText(index, value.text);
                break;
            }
        }
        if (!m_statement.execute()) {
            *error = QStringLiteral("table %1: %2").arg(m_table, m_statement.error());
            return false;
        }
        return true;
    }

private:
    // Static because it runs in the constructor's initialiser list, before the statement member
    // exists. Three columns give the placeholders "?, ?, ?", one for each name. The arg call with
    // three texts replaces them in one pass, so a percent sign inside a name is not taken for
    // another placeholder.
    static QString insertStatement(const QString& table, const QStringList& columns)
    {
        QStringList names;
        for (const QString& column : columns)
            names << QuoteIdentifier(column);
        return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
            .arg(QuoteIdentifier(table), names.join(QStringLiteral(", ")),
                 QStringList(columns.size(), QStringLiteral("?")).join(QStringLiteral(", ")));
    }

    QString m_table;
    QStringList m_columns;
    // Must stay declared after m_columns: members are initialised in declaration order, and the
    // statement's SQL is built from that list.
    Statement m_statement;
    // Greatest length of each text column, in column order; 0 for columns of other types and for
    // unknown ones.
    std::vector<int> m_sizes;
    std::vector<bool> m_memos;
};

QStringList names(std::initializer_list<const char*> list)
{
    QStringList result;
    for (const char* name : list)
        result << QString::fromLatin1(name);
    return result;
}

// Deletes the rows of every table the schema lists, not just those refilled afterwards, and keeps
// the tables themselves. It stops at the first failure with earlier tables already emptied, so it
// must run inside a transaction that can undo this.
bool clearTables(Database& db, QString* error)
{
    for (const TableDef& table : ProjectTables()) {
        Statement clear(db, QStringLiteral("DELETE FROM %1").arg(QuoteIdentifier(table.name)));
        if (!clear.execute()) {
            *error = QStringLiteral("table %1: %2").arg(table.name, clear.error());
            return false;
        }
    }
    return true;
}

// Writes one row each for the project, the client and the company. The import name is trimmed
// before it is cut, so leading blanks do not use up any of its 40 characters. The count stored in
// gvNumOfFootnotes is the same NumOfFootnotes that bounds the FootNotes rows in appendLists.
bool appendGeneralData(Database& db, const ProjectDocument& doc, QString* error)
{
    const GPDProjectRec& p = doc.GPDProjectFormat;
    // The file holds the import file name in 40 characters, without its
    // surrounding blanks.
    const QString importName = p.ImportGPD_FName.trimmed().left(40);
    TableAppender project(
        db, QStringLiteral("GPDProjectFormat"),
        names({"ProgramVersion", "Title", "DesignedBy", "Date", "DefaultDB", "Comment",
               "ProjectPrintComment", "LaborRate", "TaxLabor", "SingleProposalType", "ImportGPD",
               "ImportGPD_FName", "gvNumOfFootnotes"}));
    if (!project.append({text(p.ProgramVersion), text(p.Title), text(p.DesignedBy), text(p.Date),
                         text(p.DefaultDB), text(p.Comment), integer(p.ProjectPrintComment),
                         single(p.LaborRate), boolean(p.TaxLabor), boolean(p.SingleProposalType),
                         integer(p.ImportGPD), plainText(importName), integer(doc.NumOfFootnotes)},
                        error))
        return false;

    const GPDClientRec& c = doc.GPDClientFormat;
    TableAppender client(db, QStringLiteral("GPDClientFormat"),
                         names({"Name", "Address", "CityStateZip", "Phone", "Fax", "Comment",
                                "ClientPrintComment"}));
    if (!client.append({text(c.Name), text(c.Address), text(c.CityStateZip), text(c.Phone),
                        text(c.Fax), text(c.Comment), integer(c.ClientPrintComment)},
                       error))
        return false;

    const GPDCompanyRec& m = doc.GPDCompanyFormat;
    TableAppender company(
        db, QStringLiteral("GPDCompanyFormat"),
        names({"Name", "Representative", "CompanyIDNumber", "Address", "CityStateZip", "Phone",
               "Fax", "Comment", "CompanyPrintComment"}));
    return company.append({text(m.Name), text(m.Representative), text(m.CompanyIDNumber),
                           text(m.Address), text(m.CityStateZip), text(m.Phone), text(m.Fax),
                           text(m.Comment), integer(m.CompanyPrintComment)},
                          error);
}

// Takes the column names from the schema, in schema order, so the insert and the update of the
// quotes share one list. The schema must contain SystemQuotes, since the pointer to its definition
// is used without a test.
QStringList systemQuotesColumns()
{
    QStringList columns;
    for (const FieldDef& field : ProjectTable(QStringLiteral("SystemQuotes"))->fields)
        columns << field.name;
    return columns;
}

// The values of the SystemQuotes row in the order of systemQuotesColumns().
std::vector<FieldValue> systemQuotesRow(const SystemQuotesRec& q)
{
    // This order has to follow the schema's fields one by one. Two values swapped here would land
    // in each other's columns without any error, since all of them are real numbers.
    const Money values[] = {q.ModelDealerCost,      q.TaxMatDealerCost,
                            q.NonTaxDealerCost,     q.LaborDealerCost,
                            q.TaxDealerCost,        q.TotalDealerCost,
                            q.ModelDealerOverride,  q.TaxMatDealerOverride,
                            q.NonTaxDealerOverride, q.LaborDealerOverride,
                            q.TaxDealerOverride,    q.TotalDealerOverride,
                            q.ModelGrossMargin,     q.TaxMatGrossMargin,
                            q.NonTaxGrossMargin,    q.LaborGrossMargin,
                            q.TotalGrossMargin,     q.ModelPriceMarkup,
                            q.TaxMatPriceMarkup,    q.NonTaxPriceMarkup,
                            q.LaborPriceMarkup,     q.TotalPriceMarkup,
                            q.ModelListDiscount,    q.TaxMatListDiscount,
                            q.NonTaxListDiscount,   q.LaborListDiscount,
                            q.TotalListDiscount,    q.ModelSalePrice,
                            q.TaxMatSalePrice,      q.NonTaxSalePrice,
                            q.LaborSalePrice,       q.TaxSalePrice,
                            q.TotalSalePrice,       q.Profit,
                            q.TaxPercentage,        q.ModelLDPrice,
                            q.TaxMatLDPrice,        q.NonTaxLDPrice,
                            q.LaborLDPrice,         q.TotalLDPrice};
    // Guards only the number of values, not their order or the schema's own count. A field added
    // to the SystemQuotes table needs its value at the same place above and a new number here.
    static_assert(std::size(values) == 40);
    std::vector<FieldValue> row;
    for (Money value : values)
        row.push_back(single(value));
    return row;
}

// Inserts the single quotes row. The values come as a vector, so this uses the span form of
// append.
bool appendSystemQuotes(Database& db, const SystemQuotesRec& q, QString* error)
{
    TableAppender quotes(db, QStringLiteral("SystemQuotes"), systemQuotesColumns());
    return quotes.append(systemQuotesRow(q), error);
}

// Fills five tables with one row for each system, whether or not a model has been chosen for it.
// The rows are numbered from 1 while the arrays count from 0, so the entry at index 0 is stored
// with SystemNumber 1.
bool appendSystems(Database& db, const ProjectDocument& doc, QString* error)
{
    TableAppender modelInfo(
        db, QStringLiteral("ModelInfo"),
        names({"SystemNumber", "CLGModelDealerCost", "CLGModelDealerOverride",
               "CLGModelGrossMargin", "CLGModelPriceMarkup", "CLGModelListDiscount", "CLGSalePrice",
               "HTGModelDealerCost", "HTGModelDealerOverride", "HTGModelGrossMargin",
               "HTGModelPriceMarkup", "HTGModelListDiscount", "HTGSalePrice", "WHModelDealerCost",
               "WHModelDealerOverride", "WHModelGrossMargin", "WHModelPriceMarkup",
               "WHModelListDiscount", "WHSalePrice"}));
    for (int i = 0; i < NumberOfSystems; ++i) {
        const ModelInfoRec& m = doc.ModelInfo[static_cast<std::size_t>(i)];
        // The three list discounts go through listDiscount, not single, because each must also
        // carry its list price. Writing the plain discount here would lose that price from the
        // file.
        if (!modelInfo.append({integer(static_cast<qint16>(i + 1)), single(m.CLGModelDealerCost),
                               single(m.CLGModelDealerOverride), single(m.CLGModelGrossMargin),
                               single(m.CLGModelPriceMarkup),
                               listDiscount(m.CLGLDPrice, m.CLGSalePrice, m.CLGModelListDiscount),
                               single(m.CLGSalePrice), single(m.HTGModelDealerCost),
                               single(m.HTGModelDealerOverride), single(m.HTGModelGrossMargin),
                               single(m.HTGModelPriceMarkup),
                               listDiscount(m.HTGLDPrice, m.HTGSalePrice, m.HTGModelListDiscount),
                               single(m.HTGSalePrice), single(m.WHModelDealerCost),
                               single(m.WHModelDealerOverride), single(m.WHModelGrossMargin),
                               single(m.WHModelPriceMarkup),
                               listDiscount(m.WHLDPrice, m.WHSalePrice, m.WHModelListDiscount),
                               single(m.WHSalePrice)},
                              error))
            return false;
    }

    TableAppender systemInfo(
        db, QStringLiteral("SystemInfo"),
        names({"SystemNumber", "CLGOpCostforSystem", "CLGSystemSelected", "CLGProposedOpCost",
               "CLGOpCostSavings", "HTGOpCostforSystem", "HTGSystemSelected", "HTGProposedOpCost",
               "HTGOpCostSavings", "WHOpCostforSystem", "WHSystemSelected", "WHProposedOpCost",
               "WHOpCostSavings"}));
    for (int i = 0; i < NumberOfSystems; ++i) {
        const SystemInfoRec& s = doc.SystemInfo[static_cast<std::size_t>(i)];
        if (!systemInfo.append({integer(static_cast<qint16>(i + 1)), single(s.CLGOpCostforSystem),
                                integer(s.CLGSystemSelected), single(s.CLGProposedOpCost),
                                single(s.CLGOpCostSavings), single(s.HTGOpCostforSystem),
                                integer(s.HTGSystemSelected), single(s.HTGProposedOpCost),
                                single(s.HTGOpCostSavings), single(s.WHOpCostforSystem),
                                integer(s.WHSystemSelected), single(s.WHProposedOpCost),
                                single(s.WHOpCostSavings)},
                               error))
            return false;
    }

    // The column order differs between the model tables: here ModelNum comes before ModelType,
    // while the heating and water heater tables have them the other way round. Both are texts, so
    // a row copied from one table to another could mix them up unnoticed.
    TableAppender cooling(db, QStringLiteral("CLGModelData"),
                          names({"SystemNumber",
                                 "DB",
                                 "Manuf",
                                 "ModelNum",
                                 "ModelType",
                                 "ModelQty",
                                 "ModelDesc",
                                 "Cap",
                                 "EFF",
                                 "HeatingCapacity",
                                 "AirHandler",
                                 "Soundlevel",
                                 "CompressorStartKit",
                                 "CrankcaseHeater",
                                 "CondensateRemoval",
                                 "HILOPressure",
                                 "SupportForCondenser",
                                 "Electrical",
                                 "RefrigTubingMaxLen",
                                 "Height",
                                 "Length",
                                 "Width",
                                 "Weight",
                                 "WarrantyOnMicropoc",
                                 "CompressorWarranty",
                                 "Parts",
                                 "Coil",
                                 "Labor",
                                 "Notes"}));
    for (int i = 0; i < NumberOfSystems; ++i) {
        const CLGModelRec& r = doc.CLGModelData[static_cast<std::size_t>(i)];
        if (!cooling.append({integer(static_cast<qint16>(i + 1)),
                             text(r.DB),
                             text(r.Manuf),
                             text(r.ModelNum),
                             text(r.ModelType),
                             integer(r.ModelQty),
                             text(r.ModelDesc),
                             single(r.Cap),
                             single(r.EFF),
                             single(r.HeatingCapacity),
                             text(r.AirHandler),
                             single(r.SoundLevel),
                             text(r.CompressorStartKit),
                             text(r.CrankcaseHeater),
                             text(r.CondensateRemoval),
                             text(r.HILOPressure),
                             text(r.SupportForCondenser),
                             text(r.Electrical),
                             single(r.RefrigTubingMaxLen),
                             single(r.Height),
                             single(r.Length),
                             single(r.Width),
                             single(r.Weight),
                             text(r.WarrantyOnMicropoc),
                             text(r.CompressorWarranty),
                             text(r.Parts),
                             text(r.Coil),
                             text(r.Labor),
                             text(r.Notes)},
                            error))
            return false;
    }

    TableAppender heating(db, QStringLiteral("HTGModelData"),
                          names({"SystemNumber",
                                 "DB",
                                 "Manuf",
                                 "ModelType",
                                 "ModelNum",
                                 "ModelQty",
                                 "ModelDesc",
                                 "Soundlevel",
                                 "Cap",
                                 "EFF",
                                 "ElecBackup",
                                 "Configuration",
                                 "FuelType",
                                 "HeatExchangerType",
                                 "CondensateRemoval",
                                 "IgnitionSystemType",
                                 "ExhaustVentType",
                                 "CFMRate",
                                 "Height",
                                 "Length",
                                 "Width",
                                 "Weight",
                                 "WarrantyOnHeatExchanger",
                                 "Parts",
                                 "Labor",
                                 "Notes"}));
    for (int i = 0; i < NumberOfSystems; ++i) {
        const HTGModelRec& r = doc.HTGModelData[static_cast<std::size_t>(i)];
        if (!heating.append({integer(static_cast<qint16>(i + 1)),
                             text(r.DB),
                             text(r.Manuf),
                             text(r.ModelType),
                             text(r.ModelNum),
                             integer(r.ModelQty),
                             text(r.ModelDesc),
                             single(r.SoundLevel),
                             single(r.Cap),
                             single(r.EFF),
                             single(r.ElecBackup),
                             text(r.Configuration),
                             text(r.FuelType),
                             text(r.HeatExchangerType),
                             text(r.CondensateRemoval),
                             text(r.IgnitionSystemType),
                             text(r.ExhaustVentType),
                             single(r.CFMRate),
                             single(r.Height),
                             single(r.Length),
                             single(r.Width),
                             single(r.Weight),
                             text(r.WarrantyOnHeatExchanger),
                             text(r.Parts),
                             text(r.Labor),
                             text(r.Notes)},
                            error))
            return false;
    }

    // WHIsHydroAirComponent is written as the whole number the record holds and does not pass
    // through boolean, so it is not turned into -1 or 0 on the way.
    TableAppender water(
        db, QStringLiteral("WHModelData"),
        names({"SystemNumber", "DB", "Manuf", "ModelType", "ModelNum", "ModelQty", "ModelDesc",
               "StorVol", "EFF", "FuelType", "Height", "Length", "Width", "Weight", "Parts",
               "Labor", "Notes", "WHIsHydroAirComponent"}));
    for (int i = 0; i < NumberOfSystems; ++i) {
        const WHModelRec& r = doc.WHModelData[static_cast<std::size_t>(i)];
        if (!water.append({integer(static_cast<qint16>(i + 1)), text(r.DB), text(r.Manuf),
                           text(r.ModelType), text(r.ModelNum), integer(r.ModelQty),
                           text(r.ModelDesc), single(r.StorVol), single(r.EFF), text(r.FuelType),
                           single(r.Height), single(r.Length), single(r.Width), single(r.Weight),
                           text(r.Parts), text(r.Labor), text(r.Notes),
                           integer(r.WHIsHydroAirComponent)},
                          error))
            return false;
    }
    return true;
}

// Writes the lists of variable length. Unlike the system tables, these get rows only for lines in
// use, and a project with empty lists leaves the tables empty.
bool appendLists(Database& db, const ProjectDocument& doc, QString* error)
{
    TableAppender materials(
        db, QStringLiteral("Materials"),
        names({"Accessory", "ItemQty", "Description", "PartNumber", "Tax", "UnitCst", "ListCst",
               "GrossMargin", "PriceMarkup", "ListDiscount", "SalePrice"}));
    for (int i = 0; i < SavedMaterialLineCount; ++i) {
        const MaterialRec& m = doc.Materials[static_cast<std::size_t>(i)];
        // Zero and negative quantities are both skipped. No line number is stored, so gaps close
        // up: if only the first and third lines have a quantity, the file gets two rows and
        // nothing shows that a line lay between them.
        if (m.ItemQty <= 0)
            continue;
        if (!materials.append({integer(m.Accessory), integer(m.ItemQty), text(m.Description),
                               text(m.PartNumber), integer(m.Tax), single(m.UnitCst),
                               single(m.ListCst), single(m.GrossMargin), single(m.PriceMarkup),
                               single(m.ListDiscount), single(m.SalePrice)},
                              error))
            return false;
    }

    TableAppender labor(db, QStringLiteral("Labor"),
                        names({"QtyHrs", "LaborDescription", "LaborPerHour", "LaborCost",
                               "GrossMargin", "PriceMarkup", "LaborPrice"}));
    for (int i = 0; i < SavedLaborRowCount; ++i) {
        // The test below is written as a negated "greater than" so that a NaN counts as no hours,
        // just like 0 or a negative number. A NaN on a line that is kept without hours still
        // reaches append, which refuses it and so fails the save.
        const LaborListItem& l = doc.Labor[static_cast<std::size_t>(i)];
        // A line without hours is written only when it keeps what was typed
        // on it: a row of no hours, which no total or report counts.
        if (!(l.QtyHrs > 0.0) && !l.KeptWithoutHours)
            continue;
        if (!labor.append({single(l.QtyHrs), text(l.LaborDescription), single(l.LaborPerHour),
                           single(l.LaborCost), single(l.GrossMargin), single(l.PriceMarkup),
                           single(l.LaborPrice)},
                          error))
            return false;
    }

    // Both footnote tables have the same two columns, so one lambda serves them. It reports
    // through the error pointer of the enclosing function.
    const auto appendFootnotes = [&db, error](const QString& table,
                                              const std::vector<FootnoteRec>& notes, qint16 count) {
        TableAppender appender(db, table, names({"Name", "Description"}));
        // The count and the vector are separate, so the smaller one decides. A count of 5 with 3
        // notes writes 3 rows, a count of 2 with 3 notes writes the first 2, and a count of zero
        // or less writes none.
        const int n = std::min<int>(count, static_cast<int>(notes.size()));
        for (int i = 0; i < n; ++i) {
            const FootnoteRec& note = notes[static_cast<std::size_t>(i)];
            // A null description is replaced by an empty one, because append would otherwise store
            // it as Null.
            if (!appender.append(
                    {text(note.Name),
                     plainText(note.Description.isNull() ? QStringLiteral("") : note.Description)},
                    error))
                return false;
        }
        return true;
    };
    // The second table is tried only if the first succeeded, so the message of the first failure
    // is not overwritten.
    return appendFootnotes(QStringLiteral("FootNotes"), doc.FootNotes, doc.NumOfFootnotes) &&
           appendFootnotes(QStringLiteral("AccRptFootNotes"), doc.AccRptFootNotes,
                           doc.NumOfAccRptFootnotes);
}

// Wraps a reason in the sentence given to the caller. The name appears as the caller passed it,
// with any surrounding blanks. Both texts are filled in by one arg call, so a "%2" within a file
// name stays as it is.
SaveProjectResult failure(const QString& fileName, const QString& why)
{
    SaveProjectResult result;
    result.error =
        QStringLiteral("The project could not be saved to \"%1\": %2").arg(fileName, why);
    return result;
}

} // namespace

// Replaces the contents of an existing project file with the document, which is only read. On
// failure the result carries a full message with the file name.
SaveProjectResult SaveProject(const ProjectDocument& document, const QString& fileName)
{
    const QString path = fileName.trimmed();
    // A save never creates a file: an empty name, a missing path and a directory are all turned
    // away here, before the database is opened. The trimmed path is the one that gets checked and
    // opened.
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return failure(fileName, QStringLiteral("the file does not exist."));

    QString why;
    // Declared outside the block below so that the connection outlives the transaction that works
    // on it.
    auto db = Database::open(path, Database::Mode::ReadWrite, &why);
    if (!db)
        return failure(fileName, why);
    {
        // Emptying and refilling happen in one transaction, so a failure at
        // any point leaves the file as it was.
        Transaction transaction(*db);
        if (!transaction.isActive())
            return failure(fileName, db->connection().lastError().text());
        // The order matters. Clearing comes first, as it would delete any rows already appended,
        // and the commit comes last, so it is reached only when every step has succeeded. If, say,
        // a labor price is NaN, the chain stops in appendLists, the commit is skipped and the old
        // rows remain. The message in why is that of the step that failed.
        if (!clearTables(*db, &why) || !appendGeneralData(*db, document, &why) ||
            !appendSystemQuotes(*db, document.SystemQuotes, &why) ||
            !appendSystems(*db, document, &why) || !appendLists(*db, document, &why) ||
            !transaction.commit(&why))
            return failure(fileName, why);
    }
    SaveProjectResult result;
    result.ok = true;
    return result;
}

// Overwrites the quote values in an open database and leaves the other tables alone. The UPDATE
// has no WHERE clause and relies on the table holding the single row that a full save writes; with
// no row there, it has nothing to change. Here error may be null, unlike in the append functions.
bool StoreSystemQuotes(Database& db, const SystemQuotesRec& quotes, QString* error)
{
    const QStringList columns = systemQuotesColumns();
    QVariantList row;
    // Reading only the real member is enough because systemQuotesRow builds every value with
    // single.
    for (const FieldValue& value : systemQuotesRow(quotes))
        row << value.real;
    QStringList assignments;
    // Values and columns are matched by index, so both lists need the same length. All values are
    // checked before the statement runs, so one bad number means that none of them is stored.
    for (qsizetype i = 0; i < columns.size(); ++i) {
        // A value that is not a finite number would be stored as Null, which
        // no load accepts.
        if (!std::isfinite(row[i].toDouble())) {
            if (error)
                *error = QStringLiteral("the value of %1 in table SystemQuotes is not a number.")
                             .arg(columns[i]);
            return false;
        }
        assignments << QuoteIdentifier(columns[i]) + QStringLiteral(" = ?");
    }
    // Each column contributes one "name = ?" in list order, and the row supplies its values in
    // that same order.
    return db.exec(
        QStringLiteral("UPDATE [SystemQuotes] SET %1").arg(assignments.join(QStringLiteral(", "))),
        row, error);
}

// Saves the program's shared current project, gvProject, with the same checks and the same result
// as SaveProject.
SaveProjectResult SaveProjectData(const QString& fileName)
{
    return SaveProject(gvProject, fileName);
}
