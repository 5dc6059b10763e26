#include "pricing/PriceLimits.h"

#include "pricing/PricingFormulas.h"

QString RefusedLineAmount(double quantity, Money unitAmount)
{
    if (AmountInRange(quantity * unitAmount))
        return QString();
    return QStringLiteral("A line can be at most %1.").arg(LargestAmountText());
}

QString RefusedTotal(Money total)
{
    if (AmountInRange(total))
        return QString();
    return QStringLiteral("A total can be at most %1.").arg(LargestAmountText());
}

QString RefusedLineQuantity(double quantity, std::initializer_list<Money> unitAmounts)
{
    if (QString refusal = RefusedQuantity(quantity); !refusal.isEmpty())
        return refusal;
    for (const Money amount : unitAmounts) {
        if (QString refusal = RefusedLineAmount(quantity, amount); !refusal.isEmpty())
            return refusal;
    }
    return QString();
}

bool ShowRefusal(const QString& refusal, const QString& kept, QWidget* parent)
{
    return ShowRefusal(refusal.isEmpty() ? refusal : refusal + kept, parent);
}
