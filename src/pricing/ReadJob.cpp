#include "pricing/ReadJob.h"

#include "platform/MessageService.h"
#include "pricing/JobTotals.h"
#include "pricing/PriceLimits.h"
#include "values/MessageText.h"
#include "values/Values.h"

#include <algorithm>

namespace {

// The stored rows and totals of a job, by the names the price summary gives
// them.
struct StoredFigure
{
    const char* name;
    Money SystemQuotesRec::*field;
};
constexpr StoredFigure kStoredFigures[] = {
    {"the total sale price", &SystemQuotesRec::TotalSalePrice},
    {"the dealer cost of the Model row", &SystemQuotesRec::ModelDealerCost},
    {"the dealer override of the Model row", &SystemQuotesRec::ModelDealerOverride},
    {"the sale price of the Model row", &SystemQuotesRec::ModelSalePrice},
    {"the list price of the Model row", &SystemQuotesRec::ModelLDPrice},
    {"the dealer cost of the Taxable Materials row", &SystemQuotesRec::TaxMatDealerCost},
    {"the dealer override of the Taxable Materials row", &SystemQuotesRec::TaxMatDealerOverride},
    {"the sale price of the Taxable Materials row", &SystemQuotesRec::TaxMatSalePrice},
    {"the list price of the Taxable Materials row", &SystemQuotesRec::TaxMatLDPrice},
    {"the dealer cost of the Non-Tax Materials row", &SystemQuotesRec::NonTaxDealerCost},
    {"the dealer override of the Non-Tax Materials row", &SystemQuotesRec::NonTaxDealerOverride},
    {"the sale price of the Non-Tax Materials row", &SystemQuotesRec::NonTaxSalePrice},
    {"the list price of the Non-Tax Materials row", &SystemQuotesRec::NonTaxLDPrice},
    {"the dealer cost of the Labor row", &SystemQuotesRec::LaborDealerCost},
    {"the dealer override of the Labor row", &SystemQuotesRec::LaborDealerOverride},
    {"the sale price of the Labor row", &SystemQuotesRec::LaborSalePrice},
    {"the list price of the Labor row", &SystemQuotesRec::LaborLDPrice},
    {"the tax on the dealer costs", &SystemQuotesRec::TaxDealerCost},
    {"the tax on the dealer overrides", &SystemQuotesRec::TaxDealerOverride},
    {"the tax", &SystemQuotesRec::TaxSalePrice},
    {"the pretax subtotal of the dealer costs", &SystemQuotesRec::TotalDealerCost},
    {"the pretax subtotal of the dealer overrides", &SystemQuotesRec::TotalDealerOverride},
    {"Profit ($)", &SystemQuotesRec::Profit},
    {"the total list price", &SystemQuotesRec::TotalLDPrice},
};

// Whether the totals the job's units and lines make take a figure beyond the
// largest amount that its stored rows and totals do not take as far: rows
// that do not follow the lines. Every later step is checked against the
// stored figures, so such rows would refuse each one, even one that lowers
// the job.
bool rowsBehindLinesBeyond(const ProjectDocument& project)
{
    ProjectDocument derived = project;
    StoreJobTotals(derived);
    return !RefusedFigures(derived, JobFigures(project)).isEmpty();
}

bool anyAmountBeyond(const std::vector<SetAsideAmount>& setAside)
{
    return std::any_of(setAside.begin(), setAside.end(), [](const SetAsideAmount& amount) {
        return amount.passed == SetAsideAmount::Limit::Amount;
    });
}

bool told(const ReadJobMend& mend, Money SystemQuotesRec::*field)
{
    return std::find(mend.told.begin(), mend.told.end(), field) != mend.told.end();
}

} // namespace

ReadJobMend ReadJob(ProjectDocument& job)
{
    ReadJobMend mend;
    mend.held = job.SystemQuotes;
    mend.setAside = SetAsideAmountsBeyondTheLimit(job);
    mend.taxRate = SetAsideTaxRate(job.SystemQuotes);
    // A stored row or total beyond the limit is no figure to keep: it comes
    // in at $0.00 too, so that the total is priced again from the rows with
    // the job's "Profit (%)" rather than kept.
    bool storedBeyond = false;
    for (const StoredFigure& figure : kStoredFigures) {
        Money& stored = job.SystemQuotes.*figure.field;
        if (AmountInRange(stored))
            continue;
        stored = 0.0;
        storedBeyond = true;
        mend.told.push_back(figure.field);
    }
    bool workOut = !mend.setAside.empty() || mend.taxRate || storedBeyond;
    bool rowsBehind = false;
    if (!workOut)
        workOut = rowsBehind = rowsBehindLinesBeyond(job);
    if (workOut) {
        mend.told.push_back(&SystemQuotesRec::TotalSalePrice);
        mend.workedOut = true;
        mend.profitNote = StoreJobTotals(job);
    }
    mend.heldBeyond = storedBeyond || rowsBehind || anyAmountBeyond(mend.setAside) ||
                      !FigureBeyondTheLimit(job).isEmpty();
    mend.changed = !mend.setAside.empty() || !(job.SystemQuotes == mend.held);
    return mend;
}

ReadJobMend ReadJob(ProjectDocument& job, const ReadParts& taken, const ProjectDocument& into)
{
    ReadJobMend mend;
    mend.held = job.SystemQuotes;
    mend.setAside = SetAsideAmountsBeyondTheLimit(job, taken);
    if (taken.taxRate)
        mend.taxRate = SetAsideTaxRate(job.SystemQuotes);
    // The importer works its totals out again; one the file brought beyond
    // the largest amount is no figure to keep. The job's own stay as they
    // were: a job opened as it is beyond the limit keeps its figures until
    // the user lowers them.
    for (const StoredFigure& figure : kStoredFigures) {
        Money& brought = job.SystemQuotes.*figure.field;
        if (!AmountInRange(brought) && brought != into.SystemQuotes.*figure.field)
            brought = 0.0;
    }
    mend.heldBeyond = anyAmountBeyond(mend.setAside);
    mend.changed = !mend.setAside.empty() || !(job.SystemQuotes == mend.held);
    return mend;
}

namespace {

QString heldBy(const ReadFile& file)
{
    const QString name = QuotedName(file.name);
    switch (file.kind) {
    case ReadFile::Kind::Project:
        break;
    case ReadFile::Kind::DosProject:
        return QStringLiteral("The DOS TALLIX project %1").arg(name);
    case ReadFile::Kind::EnergyAnalysisProject:
        return QStringLiteral("The OMBERLY project file %1").arg(name);
    }
    return QStringLiteral("The project %1").arg(name);
}

// The first paragraph: the limits the figures of the file passed.
QString readJobHead(const ReadFile& file, const ReadJobMend& mend)
{
    bool amounts = mend.heldBeyond;
    bool hours = false;
    for (const SetAsideAmount& amount : mend.setAside)
        (amount.passed == SetAsideAmount::Limit::Hours ? hours : amounts) = true;
    QStringList held;
    if (amounts)
        held << QStringLiteral("amounts beyond the largest amount, %1").arg(LargestAmountText());
    if (hours)
        held << QStringLiteral("labor hours beyond the largest number of hours, %1")
                    .arg(FormatNumber(LargestHours, QStringLiteral("#,##0")));
    if (mend.taxRate)
        held << QStringLiteral("a tax rate that is not from 0% to less than 100%");
    if (held.isEmpty())
        return QString();
    const QString last = held.takeLast();
    const QString all =
        held.isEmpty() ? last
                       : QStringLiteral("%1, and %2").arg(held.join(QStringLiteral(", ")), last);
    return QStringLiteral("%1 holds %2.").arg(heldBy(file), all);
}

} // namespace

QString ReadJobMessage(const ReadFile& file, const ProjectDocument& job, const ReadJobMend& mend)
{
    const QString head = readJobHead(file, mend);
    if (head.isEmpty())
        return QString();
    QStringList parts{head};
    if (!mend.setAside.empty())
        parts << QStringLiteral("These units and lines came in at $0.00:\n%1")
                     .arg(SetAsideList(mend.setAside));
    if (mend.taxRate)
        parts << QStringLiteral("The tax rate, %1, came in at 0%.").arg(*mend.taxRate);
    QStringList redone;
    for (const StoredFigure& figure : kStoredFigures) {
        const QString was = AmountInMessage(mend.held.*figure.field);
        const QString now = AmountInMessage(job.SystemQuotes.*figure.field);
        if (told(mend, figure.field) && was != now)
            redone << QStringLiteral("%1: %2 in the file, now %3")
                          .arg(QLatin1String(figure.name), was, now);
    }
    if (!redone.isEmpty())
        parts << QStringLiteral("The rows and totals were worked out again from what was "
                                "taken:\n%1")
                     .arg(ListedLines(redone));
    if (!mend.profitNote.isEmpty())
        parts << mend.profitNote;
    if (const QString beyond = FigureBeyondTheLimit(job); !beyond.isEmpty()) {
        // The list above already names the total the job now comes to.
        const bool totalNamed = told(mend, &SystemQuotesRec::TotalSalePrice) &&
                                AmountInMessage(mend.held.TotalSalePrice) !=
                                    AmountInMessage(job.SystemQuotes.TotalSalePrice);
        if (totalNamed && !AmountInRange(job.SystemQuotes.TotalSalePrice))
            parts << QStringLiteral("Lower or remove units and lines until the total sale price "
                                    "is at most %1.")
                         .arg(LargestAmountText());
        else
            parts << QStringLiteral("%1.  Lower or remove units and lines until it is at most %2.")
                         .arg(beyond, LargestAmountText());
    }
    if (file.keptUntilSaved && mend.changed)
        parts << QStringLiteral("The file keeps what it holds until you save the project.");
    return parts.join(QStringLiteral("\n\n"));
}
