/*
 * Builds the tables of help entries behind the equipment windows: for each help button, the box it
 * belongs to, the kind of dialog and the texts shown in it. Small helpers turn literals into
 * entries of one kind, row helpers add groups of entries that repeat for each equipment type, and
 * one builder per window puts the finished list together in order. The public functions at the end
 * each run their builder on the first call and then keep handing out the same constant list. The
 * builders read string constants defined at namespace scope, so the first call must come after
 * those have been initialized, not from another file's static initializer.
 */
#include "details/EquipmentHelp.h"

#include "pricing/PriceHelpTexts.h"

namespace {
using Kind = EquipmentHelpEntry::Kind;

// Makes an entry that asks for one typed value. The options stay empty because nothing is
// suggested for this kind. The literals go through fromLatin1, so a character outside Latin-1 in a
// button, caption or prompt would come out garbled; helpText is already a QString and has no such
// limit.
EquipmentHelpEntry value(const char* button, const char* target, const char* toolTip,
                         const char* caption, const QString& helpText, const char* prompt)
{
    // The braces fill the struct by position, so this order must follow the field order of
    // EquipmentHelpEntry. Tool tip and caption are both QString, so swapping them would still
    // compile and simply show the wrong text. The same holds for the two helpers below.
    return {QString::fromLatin1(button),
            QString::fromLatin1(target),
            Kind::Value,
            QString::fromLatin1(toolTip),
            QString::fromLatin1(caption),
            helpText,
            QString::fromLatin1(prompt),
            {}};
}

// Makes an entry with suggested answers. It takes no prompt and leaves that field empty. The
// options keep the order the caller gives, and that order matters: the header gives the first one
// a role of its own when the box is empty.
EquipmentHelpEntry choice(const char* button, const char* target, const char* toolTip,
                          const char* caption, const QString& helpText, const QStringList& options)
{
    return {QString::fromLatin1(button),
            QString::fromLatin1(target),
            Kind::Choice,
            QString::fromLatin1(toolTip),
            QString::fromLatin1(caption),
            helpText,
            QString(),
            options};
}

// Makes a notes entry. The caption is fixed here, so the windows can differ only in the tool tip:
// "Cooling Model Notes Help" and "Heating Model Notes Help" both open under "Notes Help". Prompt
// and options stay empty.
EquipmentHelpEntry notes(const char* button, const char* target, const char* toolTip,
                         const QString& helpText)
{
    return {QString::fromLatin1(button),
            QString::fromLatin1(target),
            Kind::Notes,
            QString::fromLatin1(toolTip),
            QStringLiteral("Notes Help"),
            helpText,
            QString(),
            {}};
}

// Texts the windows share.
const QString kHeight = QStringLiteral(
    "This input refers to the model's height.  This information is useful for the installer to "
    "verify that there is sufficient space to install the unit.  Dimensions of the model are "
    "entered in inches.");
// Like the height, width and weight texts, this one is used for the cooling, heating and
// water-heater entries alike. Keep the wording neutral, since an edit shows up in three places
// across two windows.
const QString kLength = QStringLiteral(
    "This input refers to the model's length.  This information is useful for the installer to "
    "verify that there is sufficient space to install the unit.  Dimensions of the model are "
    "entered in inches.");
const QString kWidth = QStringLiteral(
    "This input refers to the model's width.  This information is useful for the installer to "
    "verify that there is sufficient space to install the unit.  Dimensions of the model are "
    "entered in inches.");
// Unlike the three size texts, which ask for inches, this one asks for pounds.
const QString kWeight = QStringLiteral(
    "This input refers to the model's weight.  This information is useful for the installer to "
    "verify that the model is not too heavy for its mounting pad, or to remind the installer "
    "that additional bracing may be required.  Dimensions of the model are entered in pounds.");
// The sample phrases tell the user that the box takes free text, not just a number of years. The
// options in kYears are therefore suggestions, not the full set of valid answers.
const QString kParts = QStringLiteral(
    "Enter the parts warranty for the model.  For example, enter '5 years.'  You could also "
    "enter 'Lifetime,' 'Included,' 'Extra $100,' or any other appropriate phrase.");
const QString kLabor = QStringLiteral(
    "Enter the labor warranty for the model.  For example, enter '5 years.'  You could also "
    "enter 'Lifetime,' 'Included,' 'Extra $100,' or any other appropriate phrase.");
const QString kNotes = QStringLiteral(
    "This field is used to add general notes specific for this model.  Any special information "
    "could be listed here.  For example, it could be used to identify a special feature of the "
    "model.  For a three model single price proposal, you could identify: 'Downstairs Heat/Cool "
    "unit', 'Upstairs Heat/Cool Unit', and 'Basement Backup Furnace'.  For a three model "
    "alternative proposal, you could identify:  'Good Efficiency', 'Better Efficiency', and "
    "'Best Efficiency'.");
// The two examples in this text, pump and PVC pipe, are also the two options in kCondensateWays.
// Change them together so that the text and the suggestions agree.
const QString kCondensate = QStringLiteral(
    "Enter the method of condensate removal for the model.  For example, use condensate 'pump' "
    "or 'PVC pipe.'  Other remarks could also be used as needed.  Simply type in the other "
    "remarks you deem necessary.");
// The sign rule described here is existing cost minus proposed cost. With an existing cost of 900
// and a proposed cost of 1100 the savings are -200; the other way round they are 200. Nothing in
// the entry computes this, the text only explains the field.
const QString kSavings = QStringLiteral(
    "This field shows the difference between the existing operating cost and the proposed "
    "operating cost of the system.  The units for this input are dollars.  If the existing cost "
    "is lower than the proposed cost, the savings are listed as negative dollars.");

// The program name replaces %1 directly before the possessive 's, so pass the bare name. Passing
// "X" gives "from X's output reports".
QString existingCostText(const char* program)
{
    return QStringLiteral("This field is used to enter the existing annual operating cost of the "
                          "system.  You can get this information from %1's output reports.  The "
                          "units for this input are dollars.")
        .arg(QString::fromLatin1(program));
}

// Same pattern as existingCostText, with "proposed" as the only change in wording. A correction to
// one sentence usually belongs in the other too.
QString proposedCostText(const char* program)
{
    return QStringLiteral("This field is used to enter the proposed annual operating cost of the "
                          "system.  You can get this information from %1's output reports.  The "
                          "units for this input are dollars.")
        .arg(QString::fromLatin1(program));
}

// The existing cost, proposed cost and savings of a unit ("CLG", "HTG",
// "WH"); the program named in the texts and the savings button's tool tip
// differ between the windows.
void addOperatingCostRows(std::vector<EquipmentHelpEntry>& list, const char* unit,
                          const char* program, const char* savingsToolTip)
{
    // Builds one row and appends it. It captures the list and the unit by reference, which works
    // because it is only called before the function returns. Do not store it for later use.
    const auto add = [&](const char* what, const char* toolTip, const char* caption,
                         const QString& helpText, const char* prompt) {
        // The names are left empty at first because value() takes plain literals, while these
        // names are put together at run time. Both are filled in before the entry is appended.
        EquipmentHelpEntry e = value("", "", toolTip, caption, helpText, prompt);
        // Button and box share this stem and differ only in the prefix. For unit "CLG" and
        // "OpCostforSystem" the result is btnCLGOpCostforSystem and txtCLGOpCostforSystem.
        const QString name = QString::fromLatin1(unit) + QString::fromLatin1(what);
        e.button = QStringLiteral("btn") + name;
        e.target = QStringLiteral("txt") + name;
        list.push_back(e);
    };
    // The stems are plain strings that the compiler cannot check, and the lower-case "for" is part
    // of the name. A changed letter here gives a different button and box name without any build
    // error.
    add("OpCostforSystem", "Existing Operating Cost Help", "Existing Operating Cost Help",
        existingCostText(program), "Existing Operating Cost:");
    add("ProposedOpCost", "Proposed Operating Cost Help", "Proposed Operating Cost Help",
        proposedCostText(program), "Proposed Operating Cost:");
    // Only this row takes its tool tip from the caller. Its caption is the same for every unit.
    add("OpCostSavings", savingsToolTip, "Operating Cost Savings Help", kSavings,
        "Operating Cost Savings:");
}

// Used for the coil, compressor and parts warranties, so an added term appears in five entries
// over two windows.
const QStringList kYears = {QStringLiteral("1 Year"), QStringLiteral("5 Years")};
// Kept apart from kYears because labor offers a shorter term. The order is deliberate data, not
// sorted by length: "1 Year" stands first and so is the one the header's rule for an empty box
// picks.
const QStringList kLaborYears = {QStringLiteral("1 Year"), QStringLiteral("90 Days")};
// These three words are the same answers that the kit text in buildMisc explains one by one. A new
// option needs a matching explanation there.
const QStringList kIncluded = {QStringLiteral("Included"), QStringLiteral("Available"),
                               QStringLiteral("None")};
const QStringList kCondensateWays = {QStringLiteral("Pump"), QStringLiteral("PVC Pipe")};
// Shared by the heating and the water-heater fuel entries, so a fuel added or removed here changes
// both windows.
const QStringList kFuels = {QStringLiteral("Natural Gas"), QStringLiteral("Propane"),
                            QStringLiteral("Natural Gas or Propane"), QStringLiteral("Fuel Oil"),
                            QStringLiteral("Electric")};

// The price table's rows share their captions, prompts and texts.
void addPriceRow(std::vector<EquipmentHelpEntry>& list, const char* unit, const char* saleBox)
{
    // Joins unit and suffix, so "WH" and "GrossMargin" give "WHGrossMargin". The two-argument
    // arg() replaces both markers in one pass, so a percent sign in the first part would not be
    // taken for a marker.
    const auto name = [unit](const char* what) {
        return QStringLiteral("%1%2").arg(QString::fromLatin1(unit), QString::fromLatin1(what));
    };
    // Takes the target separately instead of deriving it from the suffix as the button name is
    // derived, because the sale price box does not follow the common pattern for every unit.
    const auto entry = [&](const char* what, const QString& target, const char* toolTip,
                           const char* caption, const QString& helpText, const char* prompt) {
        EquipmentHelpEntry e = value("", "", toolTip, caption, helpText, prompt);
        e.button = QStringLiteral("btn") + name(what);
        e.target = target;
        list.push_back(e);
    };
    // Each call adds five rows in this order: dealer override, gross margin, markup, list discount
    // and sale price. In the first four, button and box share one stem.
    entry("DealerOverride", QStringLiteral("txt") + name("DealerOverride"), "Dealer Override Help",
          "Dealer Override Help", PriceHelpText::DealerOverride(), "Please Enter Dealer Override:");
    entry("GrossMargin", QStringLiteral("txt") + name("GrossMargin"), "Gross Margin Help",
          "Gross Margin Help", PriceHelpText::GrossMargin(), "Please Enter Gross Margin:");
    // The cooling tool tip ends in a space and the others do not, hence the choice by unit. The
    // unit is wrapped in a QString so that the text is compared; == on two char pointers would
    // compare addresses.
    entry("PriceMarkup", QStringLiteral("txt") + name("PriceMarkup"),
          QString::fromLatin1(unit) == QLatin1String("CLG") ? "Price Markup Help "
                                                            : "Price Markup Help",
          "Price Markup Help", PriceHelpText::PriceMarkup(), "Please Enter Price Markup:");
    entry("ListDiscount", QStringLiteral("txt") + name("ListDiscount"), "List Discount Help",
          "List Discount Help", PriceHelpText::ListDiscount(), "Please Enter List Discount:");
    // The caller passes the whole box name because the spelling varies. For "HTG" the button is
    // btnHTGSalePrice but the box is txtHTGSalesPrice, with an extra s; for "CLG" both use
    // SalePrice. Deriving the target with name() would miss the heating and water-heater boxes.
    entry("SalePrice", QString::fromLatin1(saleBox), "Sale Price Help", "Model Sale Price Help",
          PriceHelpText::SalePrice(), "Please Enter Sale Price:");
}

// Returns 28 entries: the system number, three cooling model entries, three cooling costs, three
// heating model entries, three heating costs and five price rows for each of three units. The
// sequence comes purely from the order of the calls below, so moving a call moves its rows.
std::vector<EquipmentHelpEntry> buildDetailed()
{
    // No helper exists for help-only entries, so this one starts as a value entry with an empty
    // prompt and has its kind changed afterwards. It still names a target box, although the dialog
    // is meant to show only the text.
    EquipmentHelpEntry system = value(
        "btnsysnum", "txtCLGDB", "System Number Help", "System Number Help",
        QStringLiteral(
            "This field displays the system that you are currently viewing and editing.  TALLIX "
            "allows up to three systems per project.  Each system can consist of one heating and "
            "one cooling model.  TALLIX can be used to compare theses systems or they could be "
            "used in a larger project together."),
        "");
    // This has to come before the list is built, because the list takes a copy of the entry. A
    // change made to system later would not reach it.
    system.kind = Kind::HelpOnly;
    std::vector<EquipmentHelpEntry> list = {
        system,
        value("btnCLGModelQty", "txtCLGModelQty", "Cooling Model Quantity Help",
              "Cooling Model Quantity Help", PriceHelpText::CoolingQuantity(),
              "Please Enter CLG Model Qty:"),
        value("btnCLGModelDesc", "txtCLGModelDesc", "Model Description Help",
              "Model Description Help", PriceHelpText::ModelDescription(),
              "Please Enter the Model Description:"),
        value("btnAirHandler", "txtAirHandler", "Air Handler Help", "Air Handler Help",
              QStringLiteral("This input is used to identify the air handler for a particular "
                             "model.  This is only used for air conditioners and heat pumps."),
              "Please enter the Air Handler value:"),
    };
    // The cooling savings tool tip has no "Help" at the end, while the heating and water-heater
    // calls pass one that does. This difference is why the tool tip is a parameter.
    addOperatingCostRows(list, "CLG", "OMBERLY", "Operating Cost Savings");
    // The heating entries are inserted here and not in the first braces so that they come after
    // the cooling cost rows, which are appended by a call.
    list.insert(
        list.end(),
        {
            value("btnHTGModelQty", "txtHTGModelQty", "Heating Model Quantity",
                  "Heating Model Quantity Help", PriceHelpText::HeatingQuantity(),
                  "Please Enter HTG Model Qty:"),
            value("btnHTGModelDesc", "txtHTGModelDesc", "Model Description Help",
                  "Model Description Help", PriceHelpText::ModelDescription(),
                  "Please Enter the Model Description:"),
            value(
                "btnElecBackup", "txtElecBackup", "Electricity Backup Capacity Help",
                "Elec. Backup Capacity Help",
                QStringLiteral(
                    "This field is used to enter the electric backup capacity of the system.  If "
                    "you have a system that uses electric resistance heating for backup capacity "
                    "(or even as the main heat source), enter the capacity here.  The capacity is "
                    "rated in kilowatts."),
                "Elec. Backup Capacity (KW):"),
        });
    addOperatingCostRows(list, "HTG", "OMBERLY", "Operating Cost Savings Help");
    // Price rows for all three units belong to this list, including the water heater's. Look here,
    // not in buildWaterHeater, for a button such as btnWHGrossMargin. The last argument is the
    // exact sale price box name for the unit.
    addPriceRow(list, "CLG", "txtCLGSalePrice");
    addPriceRow(list, "HTG", "txtHTGSalesPrice");
    addPriceRow(list, "WH", "txtWHSalesPrice");
    return list;
}

// Returns 17 cooling entries followed by 15 heating ones. Within each group they run
// alphabetically by button name, ignoring case, which makes a missing or doubled entry easy to
// spot; put new ones in their place. One button, BtnCLGHT, starts with a capital B. QString
// compares case-sensitively by default, so changing that letter makes it a different name.
std::vector<EquipmentHelpEntry> buildMisc()
{
    // The argument must bring its own article or owner, as in "the coil" or "the model's
    // compressor", because it lands directly after "warranty for". Parts and labor do not use
    // this; they have their own shared texts.
    const auto warranty = [](const char* what) {
        return QStringLiteral("Enter the warranty for %1 here.  For example, enter '5 years.'  "
                              "You could also enter 'Lifetime,' 'Included,' 'Extra $100,' or "
                              "any other appropriate phrase.")
            .arg(QString::fromLatin1(what));
    };
    // Here the sentence already supplies the article "a", so the argument is a bare noun that
    // begins with a consonant sound, such as "compressor start kit". An argument with its own
    // article would read "If a the ...".
    const auto kit = [](const char* what) {
        return QStringLiteral("If a %1 is included with the equipment, enter 'Included.'  If it "
                              "is a field-installed accessory, enter 'Available,' otherwise, "
                              "enter 'None.'  You may also enter any other response that fits "
                              "your current needs.")
            .arg(QString::fromLatin1(what));
    };
    return {
        choice("btnCLGCoil", "txtCLGCoil", "Coil Warranty Help", "Coil Warranty Help",
               warranty("the coil"), kYears),
        choice("btnCLGComp", "txtCLGComp", "Comp Warranty Help", "Compressor Warranty Help",
               warranty("the model's compressor"), kYears),
        choice("btnCLGCompressorStartKit", "txtCLGCompressorStartKit", "Compressor Start Kit Help",
               "Cooling Compressor Start Kit Help", kit("compressor start kit"), kIncluded),
        choice("btnCLGCondensateRemoval", "txtCLGCondensateRemoval", "Condensate Removal Help",
               "Condensate Removal Help", kCondensate, kCondensateWays),
        choice("btnCLGCrankcaseHeater", "txtCLGCrankcaseHeater", "Crankcase Heater Help",
               "Crankcase Heater Help", kit("Crankcase Heater"), kIncluded),
        choice("btnCLGElectrical", "txtCLGElectrical", "Electrical Help", "Electrical Help",
               QStringLiteral("Enter electrical information pertaining to the model.  This "
                              "could include nominal voltage and current ratings, number of "
                              "phases, and frequency.  The most common types are listed below:"),
               {QStringLiteral("480V, 3PH, 60HZ"), QStringLiteral("240V, 30A, 50HZ"),
                QStringLiteral("120V, 1PH, 12A")}),
        choice("btnCLGHILOPressure", "txtCLGHILOPressure", "HI/LO Pressure SWT Help",
               "Hi/Lo Pressure SWT Help",
               QStringLiteral("If the HVAC equipment has a switch to protect against high "
                              "pressure or low pressure, enter its presence here.  Some possible "
                              "entries are listed below.  If you would like to type your own "
                              "entries, simply type the values you desire."),
               {QStringLiteral("Both Included"), QStringLiteral("Hi Included"),
                QStringLiteral("Low Included"), QStringLiteral("None")}),
        value("BtnCLGHT", "txtCLGHT", "Cooling Model Height Help", "Height Help", kHeight,
              "Please Enter the Height:"),
        choice("btnCLGLabor", "txtCLGLabor", "Labor Warranty Help", "Labor Warranty Help", kLabor,
               kLaborYears),
        value("btnCLGLen", "txtCLGLen", "Cooling Model Length Help", "Length Help", kLength,
              "Please Enter the Length:"),
        notes("btnCLGNotes", "txtCLGNotes", "Cooling Model Notes Help", kNotes),
        choice("btnCLGParts", "txtCLGParts", "Parts Warranty Help", "Parts Warranty Help", kParts,
               kYears),
        value("btnCLGRefrigTubing", "txtCLGRefrigTubing",
              "Refrigeration Tubing Maximum Length Help", "Refrig. Tubing Maximum Length Help",
              QStringLiteral("Enter the maximum length of refrigerant tubing permitted for the "
                             "unit.  Dimensions should be entered in feet."),
              "Please Enter the Refrig. Tubing Max Length:"),
        value("btnCLGSoundLevel", "txtCLGSoundLevel", "Sound Level Help", "Sound Level Help",
              QStringLiteral("This field identifies the sound level rating of noise that the "
                             "model generates while operating.  Better models produce a lower "
                             "sound level (i.e. less noise).  The sound level for a model is "
                             "listed in decibels (dB)."),
              "Please Enter the Sound Level:"),
        choice("btnCLGSupportForCondenser", "txtCLGSupportForCondenser",
               "Support for Condenser Help", "Support for Condenser Help",
               QStringLiteral("Enter the required support for an outdoor unit.  For example, you "
                              "could enter 'Concrete Pad' or 'None Required.'  If a heat pump "
                              "will be located outdoors, you may enter the height of support "
                              "stand required to prevent snow and ice buildup underneath the "
                              "unit."),
               {QStringLiteral("Concrete Pad"), QStringLiteral("10 Inch Pad"),
                QStringLiteral("None Required")}),
        value("btnCLGWID", "txtCLGWID", "Cooling Model Width Help", "Width Help", kWidth,
              "Please Enter the Width:"),
        value("btnCLGWT", "txtCLGWT", "Cooling Model Weight Help", "Weight Help", kWeight,
              "Please Enter the Weight:"),
        value("btnHTGCFMRate", "txtHTGCFMRate", "CFM Rate Help", "CFM Rate Help",
              QStringLiteral(
                  "If the furnace/boiler has a CFM rate specified, enter that CFM rate here."),
              "Please Enter the CFM Rate:"),
        choice("btnHTGCondensateRemoval", "txtHTGCondensateRemoval", "Condensate Removal Help",
               "Condensate Removal Help", kCondensate, kCondensateWays),
        choice("btnHTGConfiguration", "txtHTGConfiguration", "Configuration Help",
               "Configuration Help",
               QStringLiteral("The physical configuration of the model is described here.  Some "
                              "examples of valid configurations are listed below.  You may also "
                              "enter any other response you deem appropriate."),
               {QStringLiteral("Horizontal"), QStringLiteral("Lowboy"), QStringLiteral("Upflow"),
                QStringLiteral("DownFlow")}),
        choice("btnHTGExhaustVentType", "txtHTGExhaustVentType", "Exhaust Vent Type Help",
               "Exhaust Vent Type Help",
               QStringLiteral("Enter the exhaust vent type.  Some of the possible valid entries "
                              "for exhaust vent include 'Steel' and 'PVC Pipe'.  Other materials "
                              "could also be entered and it could even list whether the pipe "
                              "was insulated or double layered."),
               {QStringLiteral("Steel"), QStringLiteral("PVC Pipe")}),
        choice("btnHTGFuelType", "txtHTGFuelType", "Fuel Type Help", "Fuel Type",
               QStringLiteral("Enter the type of fuel the furnace/boiler uses.  Four valid fuel "
                              "types are usually listed:"),
               kFuels),
        choice("btnHTGHeatExchangerType", "txtHTGHeatExchangerType", "Heat Exchanger Type Help",
               "Heat Exchanger Type Help",
               QStringLiteral("Enter the type of heat exchanger.  Among the valid types of heat "
                              "exchangers are the ones shown below:"),
               {QStringLiteral("Steel"), QStringLiteral("Cast Iron"), QStringLiteral("Ceramic"),
                QStringLiteral("Porcelainized")}),
        value("btnHTGHT", "txtHTGHT", "Heating Model Height Help", "Height Help", kHeight,
              "Please Enter the Height:"),
        choice("btnHTGIgnitionSystemType", "txtHTGIgnitionSystemType", "Ignition System Type Help",
               "Ignition System Type Help",
               QStringLiteral("Enter the furnace/boiler ignition type.  Most systems will either "
                              "use 'electronic ignition' or 'standing pilot'."),
               {QStringLiteral("Electronic Ignition"), QStringLiteral("Standing Pilot")}),
        choice("btnHTGLabor", "txtHTGLabor", "Warranty on Labor Help", "Labor Warranty Help",
               kLabor, kLaborYears),
        value("btnHTGLen", "txtHTGLen", "Heating Model Length Help", "Length Help", kLength,
              "Please Enter the Length:"),
        notes("btnHTGNotes", "txtHTGNotes", "Heating Model Notes Help", kNotes),
        choice("btnHTGParts", "txtHTGParts", "Warranty on Parts Help", "Parts Warranty Help",
               kParts, kYears),
        choice("btnHTGWarranty", "txtHTGWarranty", "Warranty on Heat Exchanger Help",
               "Heat Exchanger Warranty Help",
               QStringLiteral("Enter the warranty for the model's heat exchanger here.  For "
                              "example, enter 'Lifetime' or '20 Year'.  You could enter "
                              "'Lifetime', 'Included', 'Extra $100', or any other appropriate "
                              "phrase."),
               {QStringLiteral("Lifetime"), QStringLiteral("20 Year")}),
        value("btnHTGWID", "txtHTGWID", "Heating Model Width Help", "Width Help", kWidth,
              "Please Enter the Width:"),
        value("btnHTGWT", "txtHTGWT", "Heating Model Weight Help", "Weight Help", kWeight,
              "Please Enter the Weight:"),
    };
}

// Returns 15 entries: eleven from the braces, three cost rows and the notes. The cost and price
// names, such as btnCost and txtPrice, carry no WH prefix, unlike the rest of this list, so they
// cannot be built from the unit the way the row helpers do it.
std::vector<EquipmentHelpEntry> buildWaterHeater()
{
    // Left non-const because the cost rows and the notes entry are appended below.
    std::vector<EquipmentHelpEntry> list = {
        value("btnCost", "txtCost", "Model Cost Help", "Model Cost Help",
              QStringLiteral("This input is used to describe how much a unit costs a dealer to "
                             "buy."),
              "Please Enter the Model Cost:"),
        value("btnPrice", "txtPrice", "Model Price Help", "Model Price Help",
              QStringLiteral(
                  "This input is used to describe the list price or sales price of a unit."),
              "Please Enter Sale Price:"),
        value("btnWHModelQty", "txtWHModelQty", "Water Heater Model Quantity Help",
              "Water Heater Model Quantity Help",
              QStringLiteral(
                  "This input is used to identify the quantity of water heaters that are "
                  "considered for this system.  For most quotes, a single water heater will be "
                  "used for a given system.  In this case, enter '1' for the quantity.  "
                  "Occasionally, you may need to quote a proposal for a number of duplicate "
                  "units.  This may occur if, say, ten identical units are used for a small "
                  "strip mall.  In this case, enter the number of models to duplicate for this "
                  "system."),
              "Please Enter a Quantity:"),
        value("btnWHModelDesc", "txtWHModelDesc", "Model Description Help",
              "Model Description Help", PriceHelpText::ModelDescription(),
              "Please Enter the Model Description:"),
        choice("btnWHFuelType", "txtWHFuelType", "Fuel Type Help", "Fuel Type",
               QStringLiteral("Enter the type of fuel the furnace/boiler/water heater uses.  "
                              "Five valid fuel types are usually listed:"),
               kFuels),
        value("btnWHHT", "txtWHHT", "Height Help", "Height Help", kHeight,
              "Please Enter the Height:"),
        value("btnWHLen", "txtWHLen", "Length Help", "Length Help", kLength,
              "Please Enter the Length:"),
        value("btnWHWID", "txtWHWID", "Width Help", "Width Help", kWidth,
              "Please Enter the Width:"),
        value("btnWHWT", "txtWHWT", "Weight Help", "Weight Help", kWeight,
              "Please Enter the Weight:"),
        choice("btnWHParts", "txtWHParts", "Parts Warranty Help", "Parts Warranty Help", kParts,
               kYears),
        choice("btnWHLabor", "txtWHLabor", "Labor Warranty Help", "Labor Warranty Help", kLabor,
               kLaborYears),
    };
    // The program name is spelled in mixed case here and in capitals in the detailed window. It
    // goes into the help text exactly as passed, so the two windows show it differently.
    addOperatingCostRows(list, "WH", "Omberly", "Operating Cost Savings Help");
    // Added after the cost rows so that the notes entry closes the list. Placed inside the braces
    // above, it would come before them.
    list.push_back(notes("btnWHNotes", "txtWHNotes", "Notes Help", kNotes));
    return list;
}
} // namespace

// The list is a function-local static, built once on the first call; since C++11 the language
// makes concurrent first calls wait for that one construction. The reference stays valid until
// static objects are destroyed at program exit, so callers may keep it or pointers to its entries.
// Because the list is const, nothing resizes it and moves those entries.
const std::vector<EquipmentHelpEntry>& DetailedModelDataHelp()
{
    static const std::vector<EquipmentHelpEntry> list = buildDetailed();
    return list;
}

// Has its own static, so asking for this list does not build the other two.
const std::vector<EquipmentHelpEntry>& MiscModelDataHelp()
{
    static const std::vector<EquipmentHelpEntry> list = buildMisc();
    return list;
}

// Covers the water-heater window's own fields. The water heater's price rows are found through
// DetailedModelDataHelp instead.
const std::vector<EquipmentHelpEntry>& WaterHeaterHelp()
{
    static const std::vector<EquipmentHelpEntry> list = buildWaterHeater();
    return list;
}
