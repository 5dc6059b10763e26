#include "pricesummary/LaborTax.h"

#include "pricing/JobTotals.h"
#include "pricing/PriceLimits.h"
#include "pricesummary/SummaryViews.h"
#include "project/Project.h"
#include "platform/MessageService.h"
#include "ui/FormBase.h"

#include <QString>

bool ChooseLaborTax(bool taxed, QWidget* parent)
{
    const auto choose = [taxed](ProjectDocument& job) { job.GPDProjectFormat.TaxLabor = taxed; };
    QString refusal;
    // A choice the user makes, in one take: the box typed and not left is
    // taken first. The windows show the job's choice as the take ends, also
    // while a refusal is read.
    TakeIntoJob([&] {
        TakeTypedBox();
        if (GPDProjectFormat.TaxLabor == taxed)
            return;
        const PriceChangeCheck check = StoreDerivedFigures(gvProject, choose);
        refusal = check.refusal;
        TellOnceShown(check.note);
    });
    // The refusal says what the job keeps.
    ShowRefusal(refusal,
                taxed ? QStringLiteral("  Labor stays untaxed.")
                      : QStringLiteral("  Labor is taxed as before."),
                parent);
    return GPDProjectFormat.TaxLabor == taxed;
}
