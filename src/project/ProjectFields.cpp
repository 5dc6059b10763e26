#include "project/ProjectFields.h"

#include "db/Database.h"
#include "db/Schema.h"
#include "db/Statement.h"
#include "values/Values.h"

#include <cfloat>
#include <cmath>

ProjectTableReader::ProjectTableReader(Database& db, const QString& table)
    : m_db(db), m_table(table)
{
    m_exists = db.hasTable(table);
    if (!m_exists)
        return;
    LimitValueSize(db.handle(), LargestProjectCell);
    // The row id comes first, ahead of the table's own columns.
    m_rows = std::make_unique<Statement>(
        db, QStringLiteral("SELECT rowid, * FROM %1 ORDER BY rowid").arg(QuoteIdentifier(table)));
    if (!m_rows->isValid()) {
        m_failure = QStringLiteral("the table %1 cannot be read: %2").arg(table, m_rows->error());
        m_rows.reset();
        return;
    }
    for (int i = 1; i < m_rows->columnCount(); ++i) {
        m_columnNames << m_rows->columnName(i);
        m_columns.insert(m_columnNames.back().toLower(), i);
    }
}

ProjectTableReader::~ProjectTableReader() = default;

bool ProjectTableReader::next()
{
    m_onRow = false;
    // Once at the end or at a row that cannot be read, the reader stays
    // there: stepping the statement again would start the table over.
    if (!m_rows || m_finished)
        return false;
    if (m_rows->next()) {
        m_onRow = true;
        m_anyRow = true;
        m_lastRowId = m_rows->value(0).toLongLong();
        return true;
    }
    m_finished = true;
    if (!m_rows->error().isEmpty())
        m_failure = failureOfRow();
    return false;
}

QString ProjectTableReader::failureOfRow() const
{
    if (m_rows->valueTooLarge()) {
        // The row that failed is the one after the last row read: the column
        // whose value alone cannot be read there is named.
        const QString longValue =
            m_db.longValue(m_table, m_anyRow ? std::optional<qint64>(m_lastRowId) : std::nullopt);
        if (!longValue.isEmpty())
            return longValue;
    }
    return QStringLiteral("the table %1 cannot be read: %2").arg(m_table, m_rows->error());
}

qint64 ProjectTableReader::rowId() const
{
    return m_onRow ? m_lastRowId : -1;
}

QVariant ProjectTableReader::value(const QString& name) const
{
    const auto it = m_columns.constFind(name.toLower());
    return it == m_columns.constEnd() || !m_onRow ? QVariant() : m_rows->value(*it);
}

int ProjectTableReader::literalColumn(const char* name) const
{
    auto it = m_literalColumns.constFind(name);
    if (it == m_literalColumns.constEnd()) {
        const auto column = m_columns.constFind(QString::fromLatin1(name).toLower());
        it = m_literalColumns.insert(name, column == m_columns.constEnd() ? -1 : *column);
    }
    return *it;
}

QVariant ProjectTableReader::value(const char* name) const
{
    const int column = literalColumn(name);
    return column < 0 || !m_onRow ? QVariant() : m_rows->value(column);
}

std::optional<QString> ProjectTableReader::fieldText(const char* name, qsizetype width) const
{
    return fieldTextAt(literalColumn(name), width);
}

std::optional<QString> ProjectTableReader::fieldText(const QString& name, qsizetype width) const
{
    const auto it = m_columns.constFind(name.toLower());
    return fieldTextAt(it == m_columns.constEnd() ? -1 : *it, width);
}

std::optional<QString> ProjectTableReader::fieldTextAt(int column, qsizetype width) const
{
    if (column < 0 || !m_onRow || m_rows->isNull(column))
        return std::nullopt;
    if (const std::optional<QByteArrayView> bytes = m_rows->textBytes(column))
        return TextFromUtf8(*bytes, width);
    return m_rows->text(column);
}

QString ProjectTableReader::missingColumn(const QStringList& names) const
{
    for (const QString& name : names) {
        if (!hasColumn(name))
            return name;
    }
    return {};
}

namespace {
bool readNumber(const QVariant& value, double& number)
{
    if (value.isNull())
        return false;
    bool ok = false;
    number = value.toDouble(&ok);
    return ok && std::isfinite(number);
}
} // namespace

bool ReadStoredValue(const QVariant& value, float& target)
{
    double number = 0.0;
    if (!readNumber(value, number) || std::fabs(number) > static_cast<double>(FLT_MAX))
        return false;
    target = number;
    return true;
}

bool ReadStoredValue(const QVariant& value, double& target)
{
    // Amounts and percentages are read in full, up to the largest value the
    // file's column holds: an amount beyond the largest amount is the
    // readers' to set aside and name, never a reason to refuse the file.
    // Files of the earlier single-precision program hold 4-byte reals
    // widened to doubles: below $131,072 such an amount rounds to the cent
    // that program showed as it is; from there on a 4-byte real holds no cent
    // exactly, and the amount reads as the decimal that program showed
    // (241850.40625 as $241,850.40).
    double number = 0.0;
    if (!readNumber(value, number))
        return false;
    target = std::fabs(number) >= 131072.0 ? SingleDecimalValue(number) : number;
    return true;
}

bool ReadStoredValue(const QVariant& value, qint16& target)
{
    double number = 0.0;
    if (!readNumber(value, number))
        return false;
    number = std::nearbyint(number); // halves to even, as integer fields round
    if (number < -32768.0 || number > 32767.0)
        return false;
    target = static_cast<qint16>(number);
    return true;
}

bool ReadStoredValue(const QVariant& value, bool& target)
{
    double number = 0.0;
    if (!readNumber(value, number))
        return false;
    target = number != 0.0;
    return true;
}

bool ReadStoredValue(const QVariant& value, QString& target)
{
    if (value.isNull())
        return false;
    target = value.toString();
    return true;
}

QString ReadProjectBlock(Database& db, GPDProjectRec& p)
{
    ProjectTableReader reader(db, QStringLiteral("GPDProjectFormat"));
    const TolerantFieldReader read{reader, reader.exists() && reader.next()};
    read("Title", p.Title);
    read("DesignedBy", p.DesignedBy);
    read("Date", p.Date);
    read("DefaultDB", p.DefaultDB);
    read("Comment", p.Comment);
    read("ProjectPrintComment", p.ProjectPrintComment);
    p.ProjectPrintComment = HeldPrintCommentFlag(p.ProjectPrintComment);
    read("LaborRate", p.LaborRate);
    read("TaxLabor", p.TaxLabor);
    read("SingleProposalType", p.SingleProposalType);
    read("ImportGPD", p.ImportGPD);
    read("ImportGPD_FName", p.ImportGPD_FName);
    return reader.failure();
}

QString ReadClientBlock(Database& db, GPDClientRec& c)
{
    ProjectTableReader reader(db, QStringLiteral("GPDClientFormat"));
    const TolerantFieldReader read{reader, reader.exists() && reader.next()};
    read("Name", c.Name);
    read("Address", c.Address);
    read("CityStateZip", c.CityStateZip);
    read("Phone", c.Phone);
    read("Fax", c.Fax);
    read("Comment", c.Comment);
    read("ClientPrintComment", c.ClientPrintComment);
    c.ClientPrintComment = HeldPrintCommentFlag(c.ClientPrintComment);
    return reader.failure();
}

QString ReadCompanyBlock(Database& db, GPDCompanyRec& m, bool* idColumnMissing)
{
    ProjectTableReader reader(db, QStringLiteral("GPDCompanyFormat"));
    const TolerantFieldReader read{reader, reader.exists() && reader.next()};
    read("Name", m.Name);
    read("Representative", m.Representative);
    read("Address", m.Address);
    read("CityStateZip", m.CityStateZip);
    read("Phone", m.Phone);
    read("Fax", m.Fax);
    read("Comment", m.Comment);
    read("CompanyPrintComment", m.CompanyPrintComment);
    m.CompanyPrintComment = HeldPrintCommentFlag(m.CompanyPrintComment);
    // A column that exists without a value (a repaired file loaded again
    // before it was saved) keeps the field as it is.
    read("CompanyIDNumber", m.CompanyIDNumber);
    if (idColumnMissing)
        *idColumnMissing = reader.exists() && !reader.hasColumn(QStringLiteral("CompanyIDNumber"));
    return reader.failure();
}
