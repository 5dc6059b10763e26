/*
 * Binds the boxes of the cooling and heating units to members of their records, and answers
 * questions about a box from its name alone. The table of MiscModelFields and the list in
 * IsMiscNumberBox are kept separately: a NumberField added, renamed or removed in one needs the
 * same change in the other. UnitFigureKept uses neither; it splits the name into a unit prefix and
 * a figure suffix, and also knows water heater boxes, which the other two leave out.
 */
#include "details/MiscModelData.h"

#include "pricing/PricingRecords.h"

#include <QStringList>

#include <utility>

namespace {
// Each entry joins a control name to a member in two steps: clg or htg picks the unit's record
// within Rec, and the second pointer picks the member. The names need not agree, as with txtCLGHT
// for Height or txtCLGWarranty for WarrantyOnMicropoc, so a new entry has to be matched by its
// member and not by its spelling.
std::vector<RecordField> buildMiscFields()
{
    constexpr auto clg = &Rec::clg;
    constexpr auto htg = &Rec::htg;
    const auto asTyped = TextStore::AsTyped;
    const auto trimmed = TextStore::Trimmed;
    return {
        TextField("txtCLGModelNum", clg, &CLGModelRec::ModelNum, asTyped, true),
        TextField("txtCLGModelType", clg, &CLGModelRec::ModelType, asTyped, true),
        NumberField("txtCLGSoundLevel", clg, &CLGModelRec::SoundLevel, DetailNumberFormat),
        TextField("txtCLGCompressorStartKit", clg, &CLGModelRec::CompressorStartKit, asTyped),
        TextField("txtCLGCrankcaseHeater", clg, &CLGModelRec::CrankcaseHeater, asTyped),
        TextField("txtCLGCondensateRemoval", clg, &CLGModelRec::CondensateRemoval, asTyped),
        TextField("txtCLGHILOPressure", clg, &CLGModelRec::HILOPressure, asTyped),
        TextField("txtCLGSupportForCondenser", clg, &CLGModelRec::SupportForCondenser, asTyped),
        TextField("txtCLGElectrical", clg, &CLGModelRec::Electrical, asTyped),
        NumberField("txtCLGRefrigTubing", clg, &CLGModelRec::RefrigTubingMaxLen,
                    DetailNumberFormat),
        NumberField("txtCLGHT", clg, &CLGModelRec::Height, DetailNumberFormat),
        NumberField("txtCLGLen", clg, &CLGModelRec::Length, DetailNumberFormat),
        NumberField("txtCLGWID", clg, &CLGModelRec::Width, DetailNumberFormat),
        NumberField("txtCLGWT", clg, &CLGModelRec::Weight, DetailNumberFormat),
        TextField("txtCLGWarranty", clg, &CLGModelRec::WarrantyOnMicropoc, asTyped, true),
        TextField("txtCLGComp", clg, &CLGModelRec::CompressorWarranty, asTyped),
        TextField("txtCLGParts", clg, &CLGModelRec::Parts, asTyped),
        TextField("txtCLGCoil", clg, &CLGModelRec::Coil, asTyped),
        TextField("txtCLGLabor", clg, &CLGModelRec::Labor, asTyped),
        TextField("txtCLGNotes", clg, &CLGModelRec::Notes, asTyped),
        TextField("txtHTGModelNum", htg, &HTGModelRec::ModelNum, trimmed, true),
        TextField("txtHTGModelType", htg, &HTGModelRec::ModelType, trimmed, true),
        TextField("txtHTGConfiguration", htg, &HTGModelRec::Configuration, trimmed),
        TextField("txtHTGFuelType", htg, &HTGModelRec::FuelType, trimmed),
        TextField("txtHTGHeatExchangerType", htg, &HTGModelRec::HeatExchangerType, trimmed),
        TextField("txtHTGCondensateRemoval", htg, &HTGModelRec::CondensateRemoval, trimmed),
        TextField("txtHTGIgnitionSystemType", htg, &HTGModelRec::IgnitionSystemType, trimmed),
        TextField("txtHTGExhaustVentType", htg, &HTGModelRec::ExhaustVentType, trimmed),
        NumberField("txtHTGCFMRate", htg, &HTGModelRec::CFMRate, DetailNumberFormat),
        NumberField("txtHTGHT", htg, &HTGModelRec::Height, DetailNumberFormat),
        NumberField("txtHTGLen", htg, &HTGModelRec::Length, DetailNumberFormat),
        NumberField("txtHTGWID", htg, &HTGModelRec::Width, DetailNumberFormat),
        NumberField("txtHTGWT", htg, &HTGModelRec::Weight, DetailNumberFormat),
        TextField("txtHTGWarranty", htg, &HTGModelRec::WarrantyOnHeatExchanger, trimmed),
        TextField("txtHTGParts", htg, &HTGModelRec::Parts, trimmed),
        TextField("txtHTGLabor", htg, &HTGModelRec::Labor, trimmed),
        TextField("txtHTGNotes", htg, &HTGModelRec::Notes, trimmed),
    };
}
} // namespace

const std::vector<RecordField>& MiscModelFields()
{
    // Built on the first call and kept until the program ends, so callers may hold on to the
    // reference.
    static const std::vector<RecordField> fields = buildMiscFields();
    return fields;
}

// "txtWHModelQty" starts with "txtWH", which gives "water heater"; the rest, "ModelQty", gives
// "quantity", and the result is "  The water heater keeps its quantity." The two leading blanks
// let the sentence follow directly after the text of a refusal.
QString UnitFigureKept(const QString& box)
{
    static const std::pair<const char*, const char*> units[] = {
        {"txtCLG", "cooling unit"}, {"txtHTG", "heating unit"}, {"txtWH", "water heater"}};
    static const std::pair<const char*, const char*> figures[] = {
        {"SoundLevel", "sound level"},
        {"RefrigTubing", "refrigerant tubing"},
        {"CFMRate", "CFM rate"},
        {"ModelQty", "quantity"},
        {"HT", "height"},
        {"Len", "length"},
        {"WID", "width"},
        {"WT", "weight"}};
    // These starting values serve names the tables don't know: an unknown prefix ends as "  The
    // unit keeps its figure."
    QString unit = QStringLiteral("unit");
    QString figure;
    for (const auto& [prefix, name] : units) {
        // No prefix is the start of another, so at most one matches and the order of the table
        // doesn't matter.
        if (!box.startsWith(QLatin1String(prefix)))
            continue;
        unit = QString::fromLatin1(name);
        // Cuts off the prefix by its own length, 6 characters for "txtCLG" and 5 for "txtWH".
        const QString rest = box.mid(qsizetype(qstrlen(prefix)));
        for (const auto& [suffix, figureName] : figures)
            if (rest == QLatin1String(suffix))
                figure = QString::fromLatin1(figureName);
    }
    // The unit was known but not the figure: "txtCLGCoil" gives "  The cooling unit keeps its
    // figure."
    if (figure.isEmpty())
        return QStringLiteral("  The %1 keeps its figure.").arg(unit);
    return QStringLiteral("  The %1 keeps its %2.").arg(unit, figure);
}

bool IsMiscNumberBox(const QString& box)
{
    // Holds the names of the NumberField entries in buildMiscFields: six of the cooling unit and
    // five of the heating unit. The comparison is exact, so a text box or a water heater box gives
    // false.
    static const QStringList numbers = {
        QStringLiteral("txtCLGSoundLevel"), QStringLiteral("txtCLGRefrigTubing"),
        QStringLiteral("txtCLGHT"),         QStringLiteral("txtCLGLen"),
        QStringLiteral("txtCLGWID"),        QStringLiteral("txtCLGWT"),
        QStringLiteral("txtHTGCFMRate"),    QStringLiteral("txtHTGHT"),
        QStringLiteral("txtHTGLen"),        QStringLiteral("txtHTGWID"),
        QStringLiteral("txtHTGWT")};
    return numbers.contains(box);
}
