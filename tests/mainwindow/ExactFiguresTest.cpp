// Every figure of a job priced by typing equals the arithmetic a customer
// does by hand: random jobs of one to five systems with costs up to
// $10,000,000, priced through the detail window, the summary, the material
// and the labour windows in any order, with margins to 99.9 %, discounts to
// 100 % and mark-ups from -100 %, are worked out here again with whole cents
// and exact fractions; each money result is rounded half away from zero to
// the cent. The windows, the saved file, the PDF and the .docx all show it.

#include "QStringPrinter.h"

#include "MainWindowSession.h"
#include "ProposalOutputs.h"

#include "mainwindow/frmMDI.h"
#include "platform/MessageService.h"
#include "pricing/JobPrices.h"
#include "pricing/EquipmentTotals.h"
#include "pricing/PricingFormulas.h"
#include "pricing/PricingRecords.h"
#include "pricesummary/SummaryViews.h"
#include "project/Project.h"
#include "project/ProjectSchema.h"
#include "project/ProjectStore.h"
#include "reportdata/PricedSystems.h"
#include "settings/Globals.h"
#include "ui/FormBase.h"
#include "values/Values.h"

#include <QCheckBox>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <optional>
#include <random>
#include <vector>

namespace {

using Cents = long long;

// numerator / denominator (denominator above 0), rounded half away from zero.
Cents rounded(__int128 numerator, __int128 denominator)
{
    // The sign is taken off first, because integer division truncates toward zero and a half cent
    // has to move away from zero on both sides.
    const __int128 magnitude = numerator < 0 ? -numerator : numerator;
    // Adding half the denominator before dividing turns truncation into rounding, and doubling
    // both sides keeps that half a whole number. For 5 over 10 this gives (10 + 10) / 20 = 1, for
    // 4 over 10 it gives 18 / 20 = 0, and -5 over 10 comes back as -1.
    const auto quotient = static_cast<Cents>((2 * magnitude + denominator) / (2 * denominator));
    return numerator < 0 ? -quotient : quotient;
}

// A percentage as typed, in thousandths of a percent (8.875 % is 8875).
constexpr Cents kHundredPercent = 100000;

// The sale prices of a job's units stay within $25,000,000 and a material or
// labour line within $1,000,000, so that the total, with tax and a profit of
// up to 60 %, stays within the largest amount the program takes. A price of
// less than a cent for a line with a cost is refused with a message; such
// draws are not typed.
constexpr Cents kUnitsBudget = 2500000000;
constexpr Cents kLineBudget = 100000000;
// A discount of 100 % and a mark-up of -100 % both work out to a price of 0, so the lower limit of
// one cent keeps those draws from being typed. The budget itself is still allowed.
bool pricedWithin(Cents price, Cents budget)
{
    return price >= 1 && price <= budget;
}

// A margin is a share of the price, so the cost is divided by what the margin leaves. A cost of
// 150000 cents at 25000 (25 %) gives 150000 * 100000 / 75000 = 200000 cents. The margin must stay
// below kHundredPercent or the divisor is no longer positive; the draws end at 99900.
Cents priceFromMargin(Cents cost, Cents margin)
{
    return rounded(__int128(cost) * kHundredPercent, kHundredPercent - margin);
}

// A mark-up is a share of the cost, so it is added to the cost and may exceed 100 %. A cost of
// 10000 cents at 8875 (8.875 %) is exactly 10887.5 cents and rounds to 10888.
Cents priceFromMarkup(Cents cost, Cents markup)
{
    return rounded(__int128(cost) * (kHundredPercent + markup), kHundredPercent);
}

// A discount is taken off the list price, so neither the cost nor an override has a part in it. A
// list price of 20000 cents at 12500 (12.5 %) gives 17500 cents.
Cents priceFromDiscount(Cents list, Cents discount)
{
    return rounded(__int128(list) * (kHundredPercent - discount), kHundredPercent);
}

// Whether the exact price falls on a half cent.
bool marginOnHalfCent(Cents cost, Cents margin)
{
    const __int128 divisor = kHundredPercent - margin;
    // A price lies on a half cent exactly when twice the price is an odd whole number. A cost of
    // 101 cents at 60000 (60 %) gives 20200000 / 40000 = 505, which is odd, so the price is 252.5
    // cents. The divisor is tested before the remainder is taken, so a margin of 100 % cannot
    // divide by zero.
    const __int128 doubled = __int128(cost) * kHundredPercent * 2;
    return divisor > 0 && doubled % divisor == 0 && (doubled / divisor) % 2 != 0;
}

bool markupOnHalfCent(Cents cost, Cents markup)
{
    // The divisor is fixed here, so the remainder alone tells: half of kHundredPercent left over
    // means half a cent. A cost of 101 cents at 50000 (50 %) leaves 50000, for a price of 151.5
    // cents. The mark-up must not go below -100 %, where the remainder would turn negative and
    // match nothing.
    return (__int128(cost) * (kHundredPercent + markup)) % kHundredPercent == kHundredPercent / 2;
}

bool discountOnHalfCent(Cents list, Cents discount)
{
    return (__int128(list) * (kHundredPercent - discount)) % kHundredPercent == kHundredPercent / 2;
}

// "$1,234,567.89", written here from the cents rather than by the program.
QString money(Cents cents)
{
    const bool negative = cents < 0;
    const Cents magnitude = std::llabs(cents);
    QString whole = QString::number(magnitude / 100);
    // Commas go in from the right, so an insertion does not shift the places still to come:
    // 1234567 becomes 1234,567 and then 1,234,567. Stopping at 0 keeps a three-digit amount from
    // starting with a comma.
    for (qsizetype at = whole.size() - 3; at > 0; at -= 3)
        whole.insert(at, QLatin1Char(','));
    return (negative ? QStringLiteral("-$") : QStringLiteral("$")) + whole + QLatin1Char('.') +
           QStringLiteral("%1").arg(magnitude % 100, 2, 10, QLatin1Char('0'));
}

// The cents of a money text the program shows ("$1,234.50").
Cents centsOf(const QString& text)
{
    // The text is taken apart as whole numbers and never passes through a double, so reading a box
    // cannot add a rounding of its own. An empty box reads as 0, which priceMaterials takes as a
    // row without a cost.
    QString plain = text;
    plain.remove(QLatin1Char('$')).remove(QLatin1Char(','));
    const qsizetype point = plain.indexOf(QLatin1Char('.'));
    if (point < 0)
        return plain.toLongLong() * 100;
    // A single decimal is filled up to two digits before it is read, so "1,234.5" gives 123400 +
    // 50 cents and not 123405.
    return plain.left(point).toLongLong() * 100 +
           plain.mid(point + 1).leftJustified(2, '0').toLongLong();
}

// The stored amount is exactly the cents, to the last bit of the double.
::testing::AssertionResult storedAs(double stored, Cents cents)
{
    // The exact comparison is intended. Whole cents of this size are held exactly by a double, and
    // dividing by 100.0 gives the double nearest to the amount. A price that went through a 4-byte
    // real, such as 241850.40625 for $241,850.40, therefore fails.
    if (stored == static_cast<double>(cents) / 100.0)
        return ::testing::AssertionSuccess();
    // Six decimals are printed because a difference below a cent would not show in a money text.
    return ::testing::AssertionFailure()
           << "stored " << QString::number(stored, 'f', 6).toStdString() << ", expected "
           << money(cents).toStdString();
}

// Ties a unit of the records to its boxes in the detail window. The prefix builds the names of the
// override and percentage boxes, while the sale box is spelled out because its name differs:
// "SalePrice" for cooling, "SalesPrice" for the other two.
struct UnitRow
{
    Rec::Unit unit;
    const char* prefix;
    const char* costBox;
    const char* saleBox;
};

// Unit::row points into this table, so it has to outlive the units of a job.
const UnitRow kUnitRows[] = {
    {Rec::Unit::Cooling, "CLG", "txtCLGDealerCost", "txtCLGSalePrice"},
    {Rec::Unit::Heating, "HTG", "txtHTGModelCost", "txtHTGSalesPrice"},
    {Rec::Unit::WaterHeater, "WH", "txtWHModelCost", "txtWHSalesPrice"},
};

// A unit as the hand reckoning keeps it (quantity 1, so a line is a unit).
struct Unit
{
    // Counted from 0 and compared with CurrentSystem; the traces and model numbers show it plus
    // one.
    int system = 0;
    const UnitRow* row = nullptr;
    Cents cost = 0;
    Cents override = 0; // 0: the dealer cost
    Cents list = 0;
    Cents sale = 0;
    // Margins and mark-ups are reckoned on this amount, not on the dealer cost. 0 can stand for
    // "no override" because priceUnits never draws one below half the cost, and a cost is at least
    // 5000 cents.
    Cents basis() const { return override != 0 ? override : cost; }
};

// The amounts are for the whole line, quantity included, so a typed percentage is rounded once per
// line and not once per piece. The row number is also the ending of the names of the line's boxes.
struct MaterialLine
{
    int row = 0;
    Cents cost = 0; // quantity x unit cost
    Cents list = 0; // quantity x list cost
    Cents sale = 0;
};

// The row is both the ending of the box names and the index of the line in the saved document's
// Labor.
struct LabourLine
{
    int row = 0;
    Cents cost = 0;
    Cents price = 0;
};

// Keeps a hand-reckoned copy of the job beside the program's own. openJob fills both, and the
// price functions then type a value and change the copy by the same step, so the copy is right
// only if each accepted draw is typed and each refused draw leaves both alone.
class ExactFigures : public MainWindowWalk
{
protected:
    MessageScript script;
    // The fixed seed repeats the same draws on every run with the same standard library, so a
    // failing job can be run again. Adding or removing a draw anywhere changes all the jobs after
    // it.
    std::mt19937 random{20261215};

    // Gives 0 to count - 1. The count must be at least 1, since the distribution needs a range
    // that is not upside down.
    int pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(random); }
    Cents between(Cents low, Cents high)
    {
        return std::uniform_int_distribution<Cents>(low, high)(random);
    }
    // An amount from low to high cents, as likely of any size (as many
    // amounts of dollars as of millions).
    Cents amount(Cents low, Cents high)
    {
        // Drawing the logarithm evenly is what spreads the sizes. The low end must be above 0,
        // because 0 has no logarithm.
        const double size = std::uniform_real_distribution<double>(
            std::log(static_cast<double>(low)), std::log(static_cast<double>(high)))(random);
        // Going through the logarithm and back can land a little outside the range, so the result
        // is held to its ends.
        return std::clamp(static_cast<Cents>(std::llround(std::exp(size))), low, high);
    }
    Cents unitsSale() const
    {
        Cents sum = 0;
        for (const Unit& u : units)
            sum += u.sale;
        return sum;
    }
    // A percentage from low to high (thousandths) with at most `places`
    // decimals, and its text as typed.
    std::pair<Cents, QString> percentage(Cents low, Cents high, int places)
    {
        // The draw is made in whole steps, so the value has no digit that the typed text would
        // drop. With no decimals the upper end 99900 becomes 99900 / 1000 = 99, so a margin is at
        // most 99 % and stays below 100 %.
        const Cents step = percentStep(places);
        return typed(between(low / step, high / step) * step, places);
    }
    // The same, but one draw in three is a percentage whose price falls
    // exactly on a half cent, where binary arithmetic loses the cent: from
    // 84 % to 100 % (or -84 % to -100 %) when there is one there.
    std::pair<Cents, QString> percentage(Cents low, Cents high, int places,
                                         const std::function<bool(Cents)>& halfCent)
    {
        if (pick(3) != 0)
            return percentage(low, high, places);
        const Cents step = percentStep(places);
        std::vector<Cents> ties;
        std::vector<Cents> extremeTies;
        // Tries every percentage that can be typed with this many decimals. From -100 % to 300 %
        // with three decimals that is 400001 values, each decided by whole-number arithmetic.
        for (Cents k = low / step; k <= high / step; ++k) {
            if (!halfCent(k * step))
                continue;
            ties.push_back(k * step);
            if (std::llabs(k * step) >= 84000 && std::llabs(k * step) <= kHundredPercent)
                extremeTies.push_back(k * step);
        }
        // Half cents near 100 % are preferred, then those anywhere in the range. A cost with none
        // at all falls back to the plain draw below, which also keeps pick from being called with
        // 0.
        const std::vector<Cents>& from = extremeTies.empty() ? ties : extremeTies;
        if (from.empty())
            return percentage(low, high, places);
        return typed(from[static_cast<std::size_t>(pick(int(from.size())))], places);
    }
    static Cents percentStep(int places)
    {
        // The smallest change that can be typed, in thousandths of a percent: 1 for three
        // decimals, 10 for two, 100 for one and 1000 for none.
        return places >= 3 ? 1 : places == 2 ? 10 : places == 1 ? 100 : 1000;
    }
    // A percentage in thousandths as typed with `places` decimals.
    static std::pair<Cents, QString> typed(Cents value, int places)
    {
        // The sign is written apart from the number, because -500 / 1000 is 0 and -0.5 % would
        // otherwise lose its minus.
        const QString sign = value < 0 ? QStringLiteral("-") : QString();
        const Cents magnitude = std::llabs(value);
        QString text = sign + QString::number(magnitude / 1000);
        // The decimals are filled to three digits and then cut, so 50 with two places becomes
        // "050" and then "0.05". The value must be a multiple of percentStep(places), so that only
        // zeros are cut and the text equals the value returned.
        if (places > 0)
            text +=
                QLatin1Char('.') +
                QStringLiteral("%1").arg(magnitude % 1000, 3, 10, QLatin1Char('0')).left(places);
        return {value, text};
    }
    static QString plain(Cents cents)
    {
        return QStringLiteral("%1.%2").arg(cents / 100).arg(cents % 100, 2, 10, QLatin1Char('0'));
    }
    // A percentage that moves the current one by a tenth or less prices
    // nothing; such a draw is not typed.
    static bool tooClose(Cents typed, double current)
    {
        // The typed value is in thousandths of a percent and the current one in percent, hence the
        // division. A quarter of a point leaves room beyond the tenth.
        return std::abs(static_cast<double>(typed) / 1000.0 - current) < 0.25;
    }

    std::vector<Unit> units;
    std::vector<MaterialLine> materials;
    std::vector<LabourLine> labour;
    // Drawn once for each job and also written to the project, so that the hand reckoning and the
    // program tax the same amounts.
    bool taxLabour = false;
    Cents taxRate = 0; // thousandths of a percent
    std::optional<Cents> profit;

    // A job of one to five systems, each with a cooling unit and some with a
    // heating unit and a water heater, at costs up to $10,000,000 in whole
    // cents; the main window opens it.
    void openJob(int round)
    {
        // The same fixture object serves every round, so lines left from the job before would be
        // added to this one's totals.
        units.clear();
        materials.clear();
        labour.clear();
        profit.reset();
        gvProject = ProjectDocument{};
        InitializeProjectDocument(gvProject);
        GPDProjectFormat.Title = QStringLiteral("Exact figures");
        GPDProjectFormat.DefaultDB = gvCommonDirectory + "Frostel.mdb";
        taxLabour = pick(2) == 0;
        GPDProjectFormat.TaxLabor = taxLabour;
        const int systems = 1 + pick(5);
        for (int s = 0; s < systems; ++s) {
            for (const UnitRow& row : kUnitRows) {
                // Each system has its cooling unit, so the list of units is never empty when
                // priceUnits picks from it.
                if (row.unit != Rec::Unit::Cooling && pick(2) == 0)
                    continue;
                Unit u;
                u.system = s;
                u.row = &row;
                // Half the units' budget at most before pricing.
                const Cents room = (kUnitsBudget / 2 - unitsSale()) * 2 / 3;
                // A sale price starts at no more than one and a half times the cost, so a cost of
                // two thirds of what is left cannot overrun it. The first unit may cost 1250000000
                // * 2 / 3 = 833333333 cents and sell for at most 1249999999. The clamp keeps the
                // upper end from falling below the lower one.
                u.cost = amount(5000, std::clamp<Cents>(room, 5000, 1000000000));
                u.list = u.cost + between(u.cost / 20, u.cost);
                u.sale = u.cost + between(0, u.cost / 2);
                // The members are pointers into the record, so the assignments below change the
                // job itself.
                const Rec::UnitPrices p = Rec::prices(row.unit, s);
                *p.dealerCost = static_cast<double>(u.cost) / 100.0;
                *p.dealerOverride = 0;
                *p.salePrice = static_cast<double>(u.sale) / 100.0;
                *p.ldPrice = static_cast<double>(u.list) / 100.0;
                // The percentages of the prices, as the windows keep them.
                *p.grossMargin = CalcGrossMargin(*p.dealerCost, *p.salePrice).value;
                *p.priceMarkup = CalcPriceMarkup(*p.dealerCost, *p.salePrice).value;
                *p.listDiscount = CalcListDiscount(*p.ldPrice, *p.salePrice).value;
                // The hand reckoning adds up unit prices without a quantity, which is right only
                // while the quantity is 1.
                Rec::quantity(row.unit, s) = 1;
                const QString model =
                    QStringLiteral("%1-%2").arg(QLatin1String(row.prefix)).arg(s + 1);
                if (row.unit == Rec::Unit::Cooling) {
                    Rec::clg(s).ModelNum = model;
                    Rec::clg(s).ModelType = QStringLiteral("Air Conditioner");
                } else if (row.unit == Rec::Unit::Heating) {
                    Rec::htg(s).ModelNum = model;
                    Rec::htg(s).ModelType = QStringLiteral("Furnace");
                } else {
                    Rec::wh(s).ModelNum = model;
                    Rec::wh(s).ModelType = QStringLiteral("Water Heater");
                }
                units.push_back(u);
            }
        }
        // The prices above were written straight to the records and not typed into a window, so
        // the totals are worked out here, before the job is saved.
        RecomputeEquipmentTotals();
        WorkOutJobPrices();
        const QString path = gvProjectsDirectory + QStringLiteral("Exact%1.tlw").arg(round);
        SaveToNewFileAndOpen(*mdi, path);
    }

    FormBase* open(const char* tool, const char* window)
    {
        mdi->ActiveBar_Click(tool);
        settle();
        FormBase* form = loadedWindow(window);
        // A fatal assertion cannot be used in a function that returns a value, so the failure is
        // noted here and the callers stop on a null window.
        EXPECT_NE(form, nullptr) << window;
        return form;
    }

    // Material lines on the first rows of the material window: a quantity,
    // then margins, mark-ups, list discounts and prices in any order.
    void priceMaterials(FormBase* window, int steps)
    {
        for (int r = 0; r < 4; ++r) {
            const QString row = QString::number(r);
            const Cents unitCost = centsOf(LineBox(window, "txtUnitCost_" + row)->text());
            if (unitCost <= 0)
                continue;
            const int quantity = 1 + pick(9);
            TypeInto(window, "txtItemQty_" + row, QString::number(quantity));
            // The cost is worked out here, but the list amount is read from the sale price box,
            // which shows it once the quantity is typed. The row must not have been priced before
            // that reading.
            MaterialLine line{r, unitCost * quantity,
                              centsOf(LineBox(window, "txtSalePrice_" + row)->text()), 0};
            line.sale = line.list;
            EXPECT_EQ(LineBox(window, "txtQtyCost_" + row)->text().toStdString(),
                      money(line.cost).toStdString());
            // A list discount is a share of the list amount, so a line without one cannot be used.
            // Setting its quantity back to 0 takes it out of the job, as it is also left out of
            // the hand totals.
            if (line.list > 0)
                materials.push_back(line);
            else
                TypeInto(window, "txtItemQty_" + row, QStringLiteral("0"));
        }
        // With no lines, pick below would be asked to choose from none.
        if (materials.empty())
            return;
        for (int step = 0; step < steps; ++step) {
            MaterialLine& line = materials[static_cast<std::size_t>(pick(int(materials.size())))];
            const QString row = QString::number(line.row);
            // These doubles serve only to judge whether a draw is too close to the current
            // percentage. The expected price comes from the whole cents alone.
            const double cost = static_cast<double>(line.cost);
            const double sale = static_cast<double>(line.sale);
            QString box;
            QString typed;
            Cents price = line.sale;
            switch (pick(4)) {
            case 0: {
                const auto [margin, text] = percentage(-20000, 99900, pick(4), [&](Cents m) {
                    return marginOnHalfCent(line.cost, m);
                });
                // The continue ends this step of the loop, not only the switch, so nothing is
                // typed and the step is used up. The sale amount cannot be 0 here: it starts as a
                // list amount above 0 and is replaced only by a price of at least one cent.
                if (tooClose(margin, (sale - cost) / sale * 100.0))
                    continue;
                box = "txtGrossMargin_" + row;
                typed = text;
                price = priceFromMargin(line.cost, margin);
                break;
            }
            case 1: {
                const auto [markup, text] = percentage(-100000, 300000, pick(4), [&](Cents m) {
                    return markupOnHalfCent(line.cost, m);
                });
                if (tooClose(markup, (sale - cost) / cost * 100.0))
                    continue;
                box = "txtPriceMarkup_" + row;
                typed = text;
                price = priceFromMarkup(line.cost, markup);
                break;
            }
            case 2: {
                const auto [discount, text] = percentage(
                    0, 100000, pick(4), [&](Cents d) { return discountOnHalfCent(line.list, d); });
                const double list = static_cast<double>(line.list);
                if (tooClose(discount, (list - sale) / list * 100.0))
                    continue;
                box = "txtListDiscount_" + row;
                typed = text;
                price = priceFromDiscount(line.list, discount);
                break;
            }
            default:
                // A price typed directly lies from one cent above the cost to twice the cost.
                price = line.cost + between(1, line.cost);
                box = "txtSalePrice_" + row;
                typed = plain(price);
                break;
            }
            if (!pricedWithin(price, kLineBudget))
                continue;
            SCOPED_TRACE((box + " = " + typed).toStdString());
            TypeInto(window, box, typed);
            line.sale = price;
            // Checked after each step, so a wrong cent is reported with the box and value that
            // caused it and not first in a total.
            EXPECT_EQ(LineBox(window, "txtSalePrice_" + row)->text().toStdString(),
                      money(line.sale).toStdString());
        }
    }

    // Labour lines: hours with a tenth, a rate in cents, then margins (two
    // decimals), mark-ups (one) and prices in any order.
    void priceLabour(FormBase* window, int steps)
    {
        const int lines = 1 + pick(3);
        for (int r = 0; r < lines; ++r) {
            const QString row = QString::number(r);
            const Cents tenths = between(5, 2000);
            const Cents rate = between(2000, 15000);
            // The hours are kept in tenths. Tenths times ten make hundredths for plain, and the
            // last digit, a zero, is cut off: 15 becomes "1.50" and then "1.5".
            TypeInto(window, "txtQtyHrs_" + row, plain(tenths * 10).chopped(1));
            TypeInto(window, "txtLaborPerHour_" + row, plain(rate));
            // Tenths of an hour times cents per hour is ten times the cost, so the division by 10
            // can leave a half cent: 15 tenths at 2333 cents is 3499.5 and rounds to 3500.
            LabourLine line{r, rounded(__int128(tenths) * rate, 10), 0};
            // A line that no later step prices is expected to count in the totals at its cost.
            line.price = line.cost;
            EXPECT_EQ(LineBox(window, "txtLaborCost_" + row)->text().toStdString(),
                      money(line.cost).toStdString());
            labour.push_back(line);
        }
        for (int step = 0; step < steps; ++step) {
            LabourLine& line = labour[static_cast<std::size_t>(pick(int(labour.size())))];
            const QString row = QString::number(line.row);
            QString box;
            QString typed;
            Cents price = line.price;
            switch (pick(3)) {
            case 0: {
                const auto [margin, text] = percentage(-20000, 99900, pick(3), [&](Cents m) {
                    return marginOnHalfCent(line.cost, m);
                });
                price = priceFromMargin(line.cost, margin);
                box = "txtGrossMargin_" + row;
                typed = text;
                break;
            }
            case 1: {
                const auto [markup, text] = percentage(-100000, 300000, pick(2), [&](Cents m) {
                    return markupOnHalfCent(line.cost, m);
                });
                price = priceFromMarkup(line.cost, markup);
                box = "txtPriceMarkup_" + row;
                typed = text;
                break;
            }
            default:
                price = line.cost + between(1, line.cost);
                box = "txtLaborPrice_" + row;
                typed = plain(price);
                break;
            }
            // A percentage that moves the price by less than a dime leaves
            // it; such a draw is not typed.
            if (std::llabs(price - line.price) < 25 || !pricedWithin(price, kLineBudget))
                continue;
            SCOPED_TRACE((box + " = " + typed).toStdString());
            TypeInto(window, box, typed);
            line.price = price;
            EXPECT_EQ(LineBox(window, "txtLaborPrice_" + row)->text().toStdString(),
                      money(line.price).toStdString());
        }
    }

    // The units through the detail window, and the tax rate through the
    // summary, in any order.
    void priceUnits(FormBase* summary, FormBase* detail, int steps)
    {
        for (int step = 0; step < steps; ++step) {
            if (pick(6) == 0) {
                const auto [rate, text] = percentage(0, 12000, pick(4));
                SCOPED_TRACE(("tax rate " + text).toStdString());
                // The tax rate is typed into the summary while the detail window is open, so both
                // windows must stay open during this function. Nothing is checked yet; the rate
                // counts when the tax is worked out at the end.
                TypeInto(summary, "txtTaxPercentage", text);
                taxRate = rate;
                continue;
            }
            Unit& u = units[static_cast<std::size_t>(pick(int(units.size())))];
            // Steps to the unit's system one click at a time. Five systems need at most four
            // clicks, so the limit of ten only stops the loop when the buttons do not move, and
            // the assertion below then reports it.
            for (int click = 0; click < 10 && CurrentSystem != u.system; ++click)
                ClickAndSettle(detail,
                               CurrentSystem < u.system ? "btnNextSystem" : "btnPreviousSystem");
            ASSERT_EQ(CurrentSystem, u.system);
            const QString prefix = QString::fromLatin1(u.row->prefix);
            const double basis = static_cast<double>(u.basis());
            const double sale = static_cast<double>(u.sale);
            QString box;
            QString typed;
            Cents price = u.sale;
            Cents override = u.override;
            switch (pick(5)) {
            case 0:
                // Only the override changes and the price stays as it was, so the checks below
                // expect the sale price to survive a new override. Later margins and mark-ups of
                // this unit are then reckoned on the override.
                override = u.cost / 2 + between(0, u.cost);
                box = "txt" + prefix + "DealerOverride";
                typed = plain(override);
                break;
            case 1: {
                const auto [margin, text] = percentage(-20000, 99900, pick(4), [&](Cents m) {
                    return marginOnHalfCent(u.basis(), m);
                });
                if (tooClose(margin, (sale - basis) / sale * 100.0))
                    continue;
                box = "txt" + prefix + "GrossMargin";
                typed = text;
                price = priceFromMargin(u.basis(), margin);
                break;
            }
            case 2: {
                const auto [markup, text] = percentage(-100000, 300000, pick(4), [&](Cents m) {
                    return markupOnHalfCent(u.basis(), m);
                });
                if (tooClose(markup, (sale - basis) / basis * 100.0))
                    continue;
                box = "txt" + prefix + "PriceMarkup";
                typed = text;
                price = priceFromMarkup(u.basis(), markup);
                break;
            }
            case 3: {
                const auto [discount, text] = percentage(
                    0, 100000, pick(4), [&](Cents d) { return discountOnHalfCent(u.list, d); });
                const double list = static_cast<double>(u.list);
                if (tooClose(discount, (list - sale) / list * 100.0))
                    continue;
                box = "txt" + prefix + "ListDiscount";
                typed = text;
                price = priceFromDiscount(u.list, discount);
                break;
            }
            default:
                price = u.basis() + between(1, u.basis());
                box = QString::fromLatin1(u.row->saleBox);
                typed = plain(price);
                break;
            }
            if (!pricedWithin(price, kUnitsBudget - unitsSale() + u.sale))
                continue;
            SCOPED_TRACE(QStringLiteral("system %1 %2 = %3")
                             .arg(u.system + 1)
                             .arg(box, typed)
                             .toStdString());
            TypeInto(detail, box, typed);
            u.sale = price;
            u.override = override;
            EXPECT_EQ(LineBox(detail, u.row->saleBox)->text().toStdString(),
                      money(u.sale).toStdString());
            // Without an override this box is expected to show the dealer cost, which is what
            // basis() returns.
            EXPECT_EQ(LineBox(detail, "txt" + prefix + "DealerOverride")->text().toStdString(),
                      money(u.basis()).toStdString());
        }
    }
};

// The figures of the job, worked out by hand from what was typed.
struct HandFigures
{
    Cents model = 0, modelCost = 0, modelOverride = 0, taxMat = 0, taxMatCost = 0, labour = 0,
          labourCost = 0, tax = 0, subtotal = 0, total = 0;
};

TEST_F(ExactFigures, EveryFigureIsTheArithmeticOfWhatWasTyped)
{
    // The generator runs on from round to round, so the four jobs differ.
    for (int round = 0; round < 4; ++round) {
        SCOPED_TRACE(round);
        openJob(round);
        // A fatal assertion in a helper leaves only that helper, so the test has to look for it
        // and stop itself.
        if (HasFatalFailure())
            return;
        // priceUnits may never draw a tax rate, so the reckoning starts from the rate the opened
        // job already has.
        taxRate = static_cast<Cents>(std::llround(SystemQuotes.TaxPercentage * 1000.0));

        FormBase* materialWindow = open("ToolMaterialCosts", "frmMatCosts");
        ASSERT_NE(materialWindow, nullptr);
        priceMaterials(materialWindow, 12);
        ClickAndSettle(materialWindow, "btnClose");
        FormBase* labourWindow = open("ToolLaborCosts", "frmLaborCosts");
        ASSERT_NE(labourWindow, nullptr);
        priceLabour(labourWindow, 8);
        ClickAndSettle(labourWindow, "btnClose");

        FormBase* summary = open("ToolSystemQuotes", "frmSumModelData");
        ASSERT_NE(summary, nullptr);
        ClickAndSettle(summary, "btnDetailedModelData");
        FormBase* detail = loadedWindow("frmDetailModelData");
        ASSERT_NE(detail, nullptr);
        priceUnits(summary, detail, 30);
        if (HasFatalFailure())
            return;
        ClickAndSettle(detail, "btnClose");

        HandFigures hand;
        for (const Unit& u : units) {
            hand.model += u.sale;
            // The dealer cost is added up even where an override was typed; the saved
            // ModelDealerCost is compared with this sum.
            hand.modelCost += u.cost;
            hand.modelOverride += u.basis();
        }
        for (const MaterialLine& line : materials) {
            hand.taxMat += line.sale;
            hand.taxMatCost += line.cost;
        }
        for (const LabourLine& line : labour) {
            hand.labour += line.price;
            hand.labourCost += line.cost;
        }
        // Units and materials are always taxed, labour only when the job says so.
        const Cents taxable = hand.model + hand.taxMat + (taxLabour ? hand.labour : 0);
        // The tax is rounded once, on the whole taxable amount. Rounding it for each line and
        // adding up could differ by some cents. At 8875 (8.875 %) an amount of 100000 cents is
        // taxed 8875 cents.
        hand.tax = rounded(__int128(taxable) * taxRate, kHundredPercent);
        hand.subtotal = hand.model + hand.taxMat + hand.labour;
        hand.total = hand.subtotal + hand.tax;
        if (pick(2) == 0) {
            const auto [margin, text] = percentage(-5000, 60000, pick(4));
            TypeInto(summary, "txtTotalGrossMargin", text);
            // The margin for the whole job is taken on the subtotal with the tax, and only the
            // total changes. With 80000 cents and a margin of 20 % the total becomes 100000 cents.
            hand.total = priceFromMargin(hand.subtotal + hand.tax, margin);
        }

        // The amounts are copied into this table, so it has to come after the total has its last
        // value.
        const std::pair<const char*, Cents> boxes[] = {
            {"txtModelSalePrice", hand.model},   {"txtTaxMatSalePrice", hand.taxMat},
            {"txtLaborSalesPrice", hand.labour}, {"txtSubTotalSalePrice", hand.subtotal},
            {"txtTaxSalePrice", hand.tax},       {"txtTotalSalePrice", hand.total}};
        // The summary is captured by reference. After the project is opened again the variable
        // points to the new window, and the same check then reads that one.
        const auto windowShows = [&](const char* when) {
            SCOPED_TRACE(when);
            for (const auto& [box, cents] : boxes)
                EXPECT_EQ(LineBox(summary, box)->text().toStdString(), money(cents).toStdString())
                    << box;
        };
        windowShows("as typed");

        mdi->ActiveBar_Click("ToolSave");
        CloseAndOpen(*mdi, gvProjectFileName);
        ASSERT_TRUE(gvProjectOpen);
        summary = open("ToolSystemQuotes", "frmSumModelData");
        ASSERT_NE(summary, nullptr);
        windowShows("after Save, Close and Open");

        // The file is read into a document of its own, so the checks below see what was written to
        // disk and not what the open job holds in memory.
        ProjectDocument saved;
        InitializeProjectDocument(saved);
        ASSERT_TRUE(LoadProject(saved, gvProjectFileName).loaded());
        const SystemQuotesRec& q = saved.SystemQuotes;
        EXPECT_TRUE(storedAs(q.ModelSalePrice, hand.model));
        EXPECT_TRUE(storedAs(q.ModelDealerCost, hand.modelCost));
        EXPECT_TRUE(storedAs(q.TaxMatSalePrice, hand.taxMat));
        EXPECT_TRUE(storedAs(q.TaxMatDealerCost, hand.taxMatCost));
        EXPECT_TRUE(storedAs(q.LaborSalePrice, hand.labour));
        EXPECT_TRUE(storedAs(q.LaborDealerCost, hand.labourCost));
        EXPECT_TRUE(storedAs(q.TaxSalePrice, hand.tax));
        EXPECT_TRUE(storedAs(q.TotalSalePrice, hand.total));
        for (const Unit& u : units) {
            SCOPED_TRACE(QStringLiteral("%1 of system %2")
                             .arg(u.row->prefix)
                             .arg(u.system + 1)
                             .toStdString());
            // This form takes the model data of the loaded document, where openJob uses the form
            // that takes a system number.
            const Rec::UnitPrices p = Rec::prices(u.row->unit, saved.ModelInfo[u.system]);
            EXPECT_TRUE(storedAs(*p.salePrice, u.sale));
            EXPECT_TRUE(storedAs(*p.dealerCost, u.cost));
            EXPECT_TRUE(
                storedAs(*p.dealerOverride != 0 ? *p.dealerOverride : *p.dealerCost, u.basis()));
        }
        // Material prices are compared as sorted lists, so the check does not depend on where a
        // line stands in the file. Lines with a quantity of 0 are passed over, among them those
        // priceMaterials set back to 0.
        std::vector<Cents> materialPrices;
        for (const MaterialRec& line : saved.Materials)
            if (line.ItemQty > 0)
                materialPrices.push_back(static_cast<Cents>(std::llround(line.SalePrice * 100)));
        std::vector<Cents> expectedMaterials;
        for (const MaterialLine& line : materials)
            expectedMaterials.push_back(line.sale);
        std::sort(materialPrices.begin(), materialPrices.end());
        std::sort(expectedMaterials.begin(), expectedMaterials.end());
        EXPECT_EQ(materialPrices, expectedMaterials);
        for (const LabourLine& line : labour)
            EXPECT_TRUE(
                storedAs(saved.Labor[static_cast<std::size_t>(line.row)].LaborPrice, line.price))
                << "labour line " << line.row;

        // The customer's documents print the same cents.
        const QStringList report = CostReportCells();
        // The report is a list of cells, so an amount has to fill a whole cell to be found. In the
        // PDF and .docx texts below it may stand anywhere.
        for (const Cents cents : {hand.model, hand.tax, hand.total})
            EXPECT_TRUE(report.contains(money(cents))) << money(cents).toStdString();
        for (const MaterialLine& line : materials)
            EXPECT_TRUE(report.contains(money(line.sale))) << money(line.sale).toStdString();
        for (const LabourLine& line : labour)
            EXPECT_TRUE(report.contains(money(line.price))) << money(line.price).toStdString();
        const QString pdf = ProposalPdfText();
        const QString docx =
            ProposalDocxText(gvProjectsDirectory + QStringLiteral("Exact%1.docx").arg(round));
        for (const Unit& u : units) {
            EXPECT_TRUE(pdf.contains(money(u.sale))) << money(u.sale).toStdString();
            EXPECT_TRUE(docx.contains(money(u.sale))) << money(u.sale).toStdString();
        }
        // The script belongs to the fixture and is looked at in each round, so a refused entry or
        // a question during typing, saving, opening or printing fails the test.
        EXPECT_TRUE(script.messages().isEmpty()) << script.messages().join("|").toStdString();
        restart();
    }
}

} // namespace
