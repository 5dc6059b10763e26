/*
 * Presses the arrow and Enter keys and clicks the help buttons of three MDI child windows, and
 * compares what happens with string tables. The fixture opens the windows before each test, and
 * activate brings one to the front before its table is walked. The key test splits a row into six
 * object names, presses five keys from the first and compares the name of the widget that gets the
 * focus. The help test clicks a button, reads HelpTargetControl and the dialog's model, compares
 * them with a HelpRow and closes the dialog. Widgets are found by object name, so renaming one
 * means changing its rows too.
 */
#include "DetailWindowsFixture.h"

#include "dialogs/frmHelpInfo.h"

#include <QApplication>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QTest>
#include <QToolButton>

// The key maps and the help buttons of the detailed model data, miscellaneous
// model data and water-heater windows, each written out as the windows are
// designed: a row of the key maps reads "box left right up down enter".

namespace {

// clang-format off
// The detailed model data window: 31 boxes.
const char* const kDetailedKeyMap[] = {
    "txtCLGDB txtWHSalesPrice txtHTGDatabase txtWHDealerOverride txtCLGModelNum txtCLGModelNum",
    "txtCLGModelNum txtHTGDatabase txtHTGModelNum txtCLGDB txtCLGModelQty txtCLGModelQty",
    "txtCLGModelQty txtHTGModelNum txtHTGModelQty txtCLGModelNum txtCLGModelDesc txtCLGModelDesc",
    "txtCLGModelDesc txtHTGModelQty txtHTGModelDesc txtCLGModelQty txtAirHandler txtAirHandler",
    "txtAirHandler txtElecBackup txtCLGOpCostforSystem txtCLGModelDesc txtCLGOpCostforSystem txtCLGOpCostforSystem",
    "txtCLGOpCostforSystem txtAirHandler txtHTGOpCostforSystem txtAirHandler txtCLGProposedOpCost txtCLGProposedOpCost",
    "txtCLGProposedOpCost txtHTGOpCostforSystem txtHTGProposedOpCost txtCLGOpCostforSystem txtCLGOpCostSavings txtCLGOpCostSavings",
    "txtCLGOpCostSavings txtHTGProposedOpCost txtHTGOpCostSavings txtCLGProposedOpCost txtCLGDealerOverride txtHTGDatabase",
    "txtHTGDatabase txtCLGDB txtCLGModelNum txtWHSalesPrice txtHTGModelNum txtHTGModelNum",
    "txtHTGModelNum txtCLGModelNum txtCLGModelQty txtHTGDatabase txtHTGModelQty txtHTGModelQty",
    "txtHTGModelQty txtCLGModelQty txtCLGModelDesc txtHTGModelNum txtHTGModelDesc txtHTGModelDesc",
    "txtHTGModelDesc txtCLGModelDesc txtElecBackup txtHTGModelQty txtElecBackup txtElecBackup",
    "txtElecBackup txtHTGModelDesc txtAirHandler txtHTGModelDesc txtHTGOpCostforSystem txtHTGOpCostforSystem",
    "txtHTGOpCostforSystem txtCLGOpCostforSystem txtCLGProposedOpCost txtElecBackup txtHTGProposedOpCost txtHTGProposedOpCost",
    "txtHTGProposedOpCost txtCLGProposedOpCost txtCLGOpCostSavings txtHTGOpCostforSystem txtHTGOpCostSavings txtHTGOpCostSavings",
    "txtHTGOpCostSavings txtCLGOpCostSavings txtCLGDealerOverride txtHTGProposedOpCost txtCLGSalePrice txtCLGDealerOverride",
    "txtCLGDealerOverride txtHTGOpCostSavings txtCLGGrossMargin txtCLGOpCostSavings txtHTGDealerOverride txtCLGGrossMargin",
    "txtCLGGrossMargin txtCLGDealerOverride txtCLGPriceMarkup txtCLGOpCostSavings txtHTGGrossMargin txtCLGPriceMarkup",
    "txtCLGPriceMarkup txtCLGGrossMargin txtCLGListDiscount txtHTGOpCostSavings txtHTGPriceMarkup txtCLGListDiscount",
    "txtCLGListDiscount txtCLGPriceMarkup txtCLGSalePrice txtHTGOpCostSavings txtHTGListDiscount txtCLGSalePrice",
    "txtCLGSalePrice txtCLGListDiscount txtHTGDealerOverride txtHTGOpCostSavings txtHTGSalesPrice txtHTGDealerOverride",
    "txtHTGDealerOverride txtCLGSalePrice txtHTGGrossMargin txtCLGDealerOverride txtWHDealerOverride txtHTGGrossMargin",
    "txtHTGGrossMargin txtHTGDealerOverride txtHTGPriceMarkup txtCLGGrossMargin txtWHGrossMargin txtHTGPriceMarkup",
    "txtHTGPriceMarkup txtHTGGrossMargin txtHTGListDiscount txtCLGPriceMarkup txtWHPriceMarkup txtHTGListDiscount",
    "txtHTGListDiscount txtHTGPriceMarkup txtHTGSalesPrice txtCLGListDiscount txtWHListDiscount txtHTGSalesPrice",
    "txtHTGSalesPrice txtHTGListDiscount txtWHDealerOverride txtCLGSalePrice txtWHSalesPrice txtWHDealerOverride",
    "txtWHDealerOverride txtHTGSalesPrice txtWHGrossMargin txtHTGDealerOverride txtCLGDB txtWHGrossMargin",
    "txtWHGrossMargin txtWHDealerOverride txtWHPriceMarkup txtHTGGrossMargin txtCLGDB txtWHPriceMarkup",
    "txtWHPriceMarkup txtWHGrossMargin txtWHListDiscount txtHTGPriceMarkup txtHTGDatabase txtWHListDiscount",
    "txtWHListDiscount txtWHPriceMarkup txtWHSalesPrice txtHTGListDiscount txtHTGDatabase txtWHSalesPrice",
    "txtWHSalesPrice txtWHListDiscount txtCLGDB txtHTGSalesPrice txtHTGDatabase txtCLGDB",
};
// The miscellaneous model data window: 30 boxes.
const char* const kMiscKeyMap[] = {
    "txtCLGSoundLevel txtHTGConfiguration txtHTGConfiguration txtCLGNotes txtCLGCompressorStartKit txtCLGCompressorStartKit",
    "txtCLGCompressorStartKit txtHTGConfiguration txtHTGFuelType txtCLGSoundLevel txtCLGCrankcaseHeater txtCLGCrankcaseHeater",
    "txtCLGCrankcaseHeater txtHTGFuelType txtHTGHeatExchangerType txtCLGCompressorStartKit txtCLGCondensateRemoval txtCLGCondensateRemoval",
    "txtCLGCondensateRemoval txtHTGHeatExchangerType txtHTGCondensateRemoval txtCLGCrankcaseHeater txtCLGHILOPressure txtCLGHILOPressure",
    "txtCLGHILOPressure txtHTGCondensateRemoval txtHTGIgnitionSystemType txtCLGCondensateRemoval txtCLGSupportForCondenser txtCLGSupportForCondenser",
    "txtCLGSupportForCondenser txtHTGIgnitionSystemType txtHTGExhaustVentType txtCLGHILOPressure txtCLGElectrical txtCLGElectrical",
    "txtCLGElectrical txtHTGExhaustVentType txtHTGCFMRate txtCLGSupportForCondenser txtCLGRefrigTubing txtCLGRefrigTubing",
    "txtCLGRefrigTubing txtHTGCFMRate txtCLGHT txtCLGElectrical txtCLGLen txtCLGHT",
    "txtCLGHT txtCLGRefrigTubing txtCLGLen txtCLGRefrigTubing txtCLGWID txtCLGLen",
    "txtCLGLen txtCLGHT txtHTGHT txtCLGRefrigTubing txtCLGWT txtCLGWID",
    "txtCLGWID txtHTGLen txtCLGWT txtCLGHT txtCLGComp txtCLGWT",
    "txtCLGWT txtCLGWID txtHTGWID txtCLGLen txtCLGParts txtCLGComp",
    "txtCLGComp txtHTGWarranty txtCLGParts txtCLGWID txtCLGCoil txtCLGParts",
    "txtCLGParts txtCLGComp txtHTGParts txtCLGWT txtCLGLabor txtCLGCoil",
    "txtCLGCoil txtHTGParts txtCLGLabor txtCLGComp txtCLGNotes txtCLGLabor",
    "txtCLGLabor txtCLGCoil txtHTGLabor txtCLGParts txtCLGNotes txtCLGNotes",
    "txtHTGConfiguration txtCLGSoundLevel txtCLGCompressorStartKit txtHTGNotes txtHTGFuelType txtHTGFuelType",
    "txtHTGFuelType txtCLGCompressorStartKit txtCLGCrankcaseHeater txtHTGConfiguration txtHTGHeatExchangerType txtHTGHeatExchangerType",
    "txtHTGHeatExchangerType txtCLGCrankcaseHeater txtCLGCondensateRemoval txtHTGFuelType txtHTGCondensateRemoval txtHTGCondensateRemoval",
    "txtHTGCondensateRemoval txtCLGCondensateRemoval txtCLGHILOPressure txtHTGHeatExchangerType txtHTGIgnitionSystemType txtHTGIgnitionSystemType",
    "txtHTGIgnitionSystemType txtCLGHILOPressure txtCLGSupportForCondenser txtHTGCondensateRemoval txtHTGExhaustVentType txtHTGExhaustVentType",
    "txtHTGExhaustVentType txtCLGSupportForCondenser txtCLGElectrical txtHTGIgnitionSystemType txtHTGCFMRate txtHTGCFMRate",
    "txtHTGCFMRate txtCLGElectrical txtCLGRefrigTubing txtHTGExhaustVentType txtHTGLen txtHTGHT",
    "txtHTGHT txtCLGLen txtHTGLen txtHTGCFMRate txtHTGWID txtHTGLen",
    "txtHTGLen txtHTGHT txtCLGWID txtHTGCFMRate txtHTGWT txtHTGWID",
    "txtHTGWID txtCLGWT txtHTGWT txtHTGHT txtHTGWarranty txtHTGWT",
    "txtHTGWT txtHTGWID txtHTGWarranty txtHTGLen txtHTGWarranty txtHTGWarranty",
    "txtHTGWarranty txtHTGWT txtCLGComp txtHTGWT txtHTGParts txtHTGParts",
    "txtHTGParts txtCLGParts txtCLGCoil txtHTGWarranty txtHTGLabor txtHTGLabor",
    "txtHTGLabor txtCLGLabor txtCLGNotes txtHTGParts txtHTGNotes txtHTGNotes",
};
// The water-heater window: 16 boxes.
const char* const kWaterHeaterKeyMap[] = {
    "txtWHDatabase txtWHDatabase txtWHModelNum txtWHDatabase txtWHModelNum txtWHModelNum",
    "txtWHModelNum txtWHDatabase txtWHModelQty txtWHDatabase txtWHModelQty txtWHModelQty",
    "txtWHModelQty txtWHModelNum txtWHModelDesc txtWHModelNum txtWHModelDesc txtWHModelDesc",
    "txtWHModelDesc txtWHModelQty txtWHFuelType txtWHModelQty txtWHFuelType txtWHFuelType",
    "txtWHFuelType txtWHModelDesc txtCost txtWHModelDesc txtCost txtCost",
    "txtCost txtWHFuelType txtPrice txtWHFuelType txtWHHT txtPrice",
    "txtPrice txtCost txtWHHT txtWHFuelType txtWHLen txtWHHT",
    "txtWHHT txtPrice txtWHLen txtCost txtWHWID txtWHLen",
    "txtWHLen txtWHHT txtWHWID txtWHFuelType txtWHWT txtWHWID",
    "txtWHWID txtWHLen txtWHWT txtWHHT txtWHParts txtWHWT",
    "txtWHWT txtWHWID txtWHParts txtWHLen txtWHParts txtWHParts",
    "txtWHParts txtWHWT txtWHLabor txtWHWID txtWHLabor txtWHLabor",
    "txtWHLabor txtWHParts txtWHOpCostforSystem txtWHParts txtWHOpCostforSystem txtWHOpCostforSystem",
    "txtWHOpCostforSystem txtWHLabor txtWHProposedOpCost txtWHLabor txtWHProposedOpCost txtWHProposedOpCost",
    "txtWHProposedOpCost txtWHOpCostforSystem txtWHOpCostSavings txtWHOpCostforSystem txtWHOpCostSavings txtWHOpCostSavings",
    "txtWHOpCostSavings txtWHProposedOpCost txtWHNotes txtWHProposedOpCost txtWHNotes txtWHNotes",
};

// One help button: the box it helps with, its tool tip ("" where the window
// gives none), the dialog's caption, what the dialog asks for ("prompt:" and
// the prompt, "options:" and the suggested values separated by "|", "notes",
// or "" for the help text alone), and the help text; a help text given with a
// length is checked by its beginning and its length.
struct HelpRow
{
    // Object name of the QToolButton to click. The lookup is case sensitive, so a name has to be
    // spelled as the window spells it: BtnCLGHT starts with a capital B while its neighbours start
    // with a small one. The rows are filled by position and the first six fields share one type,
    // so reordering the fields would still compile but would compare the wrong strings.
    const char* button;
    // Object name that HelpTargetControl must carry after the click. It can't be derived from the
    // button's name by swapping the prefix: btnHTGSalePrice helps with txtHTGSalesPrice, and
    // btnsysnum helps with txtCLGDB.
    const char* target;
    // Compared exactly when it isn't empty, including blanks, so the trailing space in the tip of
    // btnCLGPriceMarkup counts. An empty string skips the check; it doesn't demand that the button
    // has no tip. The first character is read without a null check, so a row without a tip must
    // hold "" and not a null pointer.
    const char* toolTip;
    // Expected window title of the dialog. It is kept apart from the tool tip because the two may
    // differ: btnCLGOpCostSavings has the tip "Operating Cost Savings" but the caption "Operating
    // Cost Savings Help".
    const char* caption;
    // A small format that the help test parses by prefix. "prompt:" and "options:" are cut off and
    // the rest is used as it stands, so "prompt:Existing Operating Cost:" expects the prompt
    // "Existing Operating Cost:" with its own colon. The vertical bar separates options because
    // the values themselves hold commas, as in "480V, 3PH, 60HZ".
    const char* asks;
    // The whole help text when length is 0, otherwise only its opening. Both are compared
    // character for character, so the double blanks between sentences belong to the expected text.
    const char* text;
    // Zero means that text is complete and must be equal. Another value is the size of the full
    // help text as QString counts it, in UTF-16 units: btnWHModelQty gives one opening sentence
    // and 444, so the dialog's text must start with that sentence and be 444 units long. Any
    // change in the wording that alters the size of such a text needs a new number here.
    int length;
};

// The detailed model data window: the system-number button and 27 value buttons.
const HelpRow kDetailedHelp[] = {
    {"btnsysnum", "txtCLGDB", "System Number Help", "System Number Help", "", "This field displays the system that you are currently viewing and editing.  TALLIX allows up to three systems per project.  Each system can consist of one heating and one cooling model.  TALLIX can be used to compare theses systems or they could be used in a larger project together.", 0},
    {"btnCLGModelQty", "txtCLGModelQty", "Cooling Model Quantity Help", "Cooling Model Quantity Help", "prompt:Please Enter CLG Model Qty:", "This input is used to identify the quantity of cooling units that are considered for this system.  For most quotes, a single cooling model will be used for a given system.  In this case, enter '1' for the quantity.  Occasionally, you may need to quote a proposal for a number of duplicate units.  This may occur if, say, ten identical units are used for a small strip mall.  In this case, enter the number of models to duplicate for this system.", 0},
    {"btnCLGModelDesc", "txtCLGModelDesc", "Model Description Help", "Model Description Help", "prompt:Please Enter the Model Description:", "This input is used to enter a description of the model, such as 'CP Hi-EFF Series', 'Horizontal Upflow', or 'Uni-Flo'.  You could also use this input to highlight a special feature for this model.", 0},
    {"btnAirHandler", "txtAirHandler", "Air Handler Help", "Air Handler Help", "prompt:Please enter the Air Handler value:", "This input is used to identify the air handler for a particular model.  This is only used for air conditioners and heat pumps.", 0},
    {"btnCLGOpCostforSystem", "txtCLGOpCostforSystem", "Existing Operating Cost Help", "Existing Operating Cost Help", "prompt:Existing Operating Cost:", "This field is used to enter the existing annual operating cost of the system.  You can get this information from OMBERLY's output reports.  The units for this input are dollars.", 0},
    {"btnCLGProposedOpCost", "txtCLGProposedOpCost", "Proposed Operating Cost Help", "Proposed Operating Cost Help", "prompt:Proposed Operating Cost:", "This field is used to enter the proposed annual operating cost of the system.  You can get this information from OMBERLY's output reports.  The units for this input are dollars.", 0},
    {"btnCLGOpCostSavings", "txtCLGOpCostSavings", "Operating Cost Savings", "Operating Cost Savings Help", "prompt:Operating Cost Savings:", "This field shows the difference between the existing operating cost and the proposed operating cost of the system.  The units for this input are dollars.  If the existing cost is lower than the proposed cost, the savings are listed as negative dollars.", 0},
    {"btnHTGModelQty", "txtHTGModelQty", "Heating Model Quantity", "Heating Model Quantity Help", "prompt:Please Enter HTG Model Qty:", "This input is used to identify the quantity of heating units that are considered for this system.  For most quotes, a single heating model will be used for a given system.  In this case, enter '1' for the quantity.  Occasionally, you may need to quote a proposal for a number of duplicate units.  This may occur if, say, ten identical units are used for a small strip mall.  In this case, enter the number of models to duplicate for this system.", 0},
    {"btnHTGModelDesc", "txtHTGModelDesc", "Model Description Help", "Model Description Help", "prompt:Please Enter the Model Description:", "This input is used to enter a description of the model, such as 'CP Hi-EFF Series', 'Horizontal Upflow', or 'Uni-Flo'.  You could also use this input to highlight a special feature for this model.", 0},
    {"btnElecBackup", "txtElecBackup", "Electricity Backup Capacity Help", "Elec. Backup Capacity Help", "prompt:Elec. Backup Capacity (KW):", "This field is used to enter the electric backup capacity of the system.  If you have a system that uses electric resistance heating for backup capacity (or even as the main heat source), enter the capacity here.  The capacity is rated in kilowatts.", 0},
    {"btnHTGOpCostforSystem", "txtHTGOpCostforSystem", "Existing Operating Cost Help", "Existing Operating Cost Help", "prompt:Existing Operating Cost:", "This field is used to enter the existing annual operating cost of the system.  You can get this information from OMBERLY's output reports.  The units for this input are dollars.", 0},
    {"btnHTGProposedOpCost", "txtHTGProposedOpCost", "Proposed Operating Cost Help", "Proposed Operating Cost Help", "prompt:Proposed Operating Cost:", "This field is used to enter the proposed annual operating cost of the system.  You can get this information from OMBERLY's output reports.  The units for this input are dollars.", 0},
    {"btnHTGOpCostSavings", "txtHTGOpCostSavings", "Operating Cost Savings Help", "Operating Cost Savings Help", "prompt:Operating Cost Savings:", "This field shows the difference between the existing operating cost and the proposed operating cost of the system.  The units for this input are dollars.  If the existing cost is lower than the proposed cost, the savings are listed as negative dollars.", 0},
    {"btnCLGDealerOverride", "txtCLGDealerOverride", "Dealer Override Help", "Dealer Override Help", "prompt:Please Enter Dealer Override:", "This field is used to identify the dealer's override to dealer cost for the item.  This allows you to modify the base cost, yet not modify the database's nominal dealer cost.  A good reason to override your nominal dealer costs is if the manufacturer is running a special, 'this week only' discount, yet you do not want to change your main database.  Changing the dealer override will cause TALLIX to recalculate the gross margin, price markup, and list discount for this item.", 0},
    {"btnCLGGrossMargin", "txtCLGGrossMargin", "Gross Margin Help", "Gross Margin Help", "prompt:Please Enter Gross Margin:", "This field is used to identify the gross margin for the sale price of the item.  Gross profit margin is defined as the percentage of the final price that is your gross profit.  Positive gross margin means you are earning a profit, a negative indicates a loss.  As an example, let's look at a unit that costs you $750, has a list price of $1200, and you sell for $1000.  The profit is $250 (1000 - 750).  So the gross profit margin is 250/1000 which is 25%, as 25% of the price is sheer profit.  If you modify this number, TALLIX will recalculate the gross margin, list discount, and sale price for this item.", 0},
    {"btnCLGPriceMarkup", "txtCLGPriceMarkup", "Price Markup Help ", "Price Markup Help", "prompt:Please Enter Price Markup:", "This field is used to identify the price markup for the sale price of the item.  Price markup is defined as the percentage of your cost that you mark (or change) the selling price.  Positive price markup means you are earning a profit, negative means a loss.  As an example, let's look at a unit that costs you $750, has a list price of $1200, and you sell for $1000.  The price of the item has been marked up from $750 to $1000, which is an increase of $250.  So the price markup is 33.3%, as you marked up a unit costing $750 by $250, one third of your cost.  If you modify this number, TALLIX will recalculate the gross margin, list discount, and sale price for this item.", 0},
    {"btnCLGListDiscount", "txtCLGListDiscount", "List Discount Help", "List Discount Help", "prompt:Please Enter List Discount:", "This field is used to identify the list discount for the sale price of the item.  List discount is defined as the percent change in list price relative to the selling price.  A positive list discount means that you sell below list price, a negative list discount means that you sell above list price.  As an example, let's look at a unit that costs you $750, has a list price of $1200, and you sell for $1000, which is a reduction in price by $200.  So the list discount is %16.7, since you discounted a $1200 unit by $200 (one sixth).  If you modify this number TALLIX will recalculate the gross margin, price markup, and sale price for this item.", 0},
    {"btnCLGSalePrice", "txtCLGSalePrice", "Sale Price Help", "Model Sale Price Help", "prompt:Please Enter Sale Price:", "This field is used to identify the selling prices of the item that your customer will pay.  If you modify this number, Tallix will recalculate the gross margin, price markup, and list discount relative to this item.  On the other hand, if you enter or modify the gross margin, price markup, or list discount, the final sale price will be calculated.", 0},
    {"btnHTGDealerOverride", "txtHTGDealerOverride", "Dealer Override Help", "Dealer Override Help", "prompt:Please Enter Dealer Override:", "This field is used to identify the dealer's override to dealer cost for the item.  This allows you to modify the base cost, yet not modify the database's nominal dealer cost.  A good reason to override your nominal dealer costs is if the manufacturer is running a special, 'this week only' discount, yet you do not want to change your main database.  Changing the dealer override will cause TALLIX to recalculate the gross margin, price markup, and list discount for this item.", 0},
    {"btnHTGGrossMargin", "txtHTGGrossMargin", "Gross Margin Help", "Gross Margin Help", "prompt:Please Enter Gross Margin:", "This field is used to identify the gross margin for the sale price of the item.  Gross profit margin is defined as the percentage of the final price that is your gross profit.  Positive gross margin means you are earning a profit, a negative indicates a loss.  As an example, let's look at a unit that costs you $750, has a list price of $1200, and you sell for $1000.  The profit is $250 (1000 - 750).  So the gross profit margin is 250/1000 which is 25%, as 25% of the price is sheer profit.  If you modify this number, TALLIX will recalculate the gross margin, list discount, and sale price for this item.", 0},
    {"btnHTGPriceMarkup", "txtHTGPriceMarkup", "Price Markup Help", "Price Markup Help", "prompt:Please Enter Price Markup:", "This field is used to identify the price markup for the sale price of the item.  Price markup is defined as the percentage of your cost that you mark (or change) the selling price.  Positive price markup means you are earning a profit, negative means a loss.  As an example, let's look at a unit that costs you $750, has a list price of $1200, and you sell for $1000.  The price of the item has been marked up from $750 to $1000, which is an increase of $250.  So the price markup is 33.3%, as you marked up a unit costing $750 by $250, one third of your cost.  If you modify this number, TALLIX will recalculate the gross margin, list discount, and sale price for this item.", 0},
    {"btnHTGListDiscount", "txtHTGListDiscount", "List Discount Help", "List Discount Help", "prompt:Please Enter List Discount:", "This field is used to identify the list discount for the sale price of the item.  List discount is defined as the percent change in list price relative to the selling price.  A positive list discount means that you sell below list price, a negative list discount means that you sell above list price.  As an example, let's look at a unit that costs you $750, has a list price of $1200, and you sell for $1000, which is a reduction in price by $200.  So the list discount is %16.7, since you discounted a $1200 unit by $200 (one sixth).  If you modify this number TALLIX will recalculate the gross margin, price markup, and sale price for this item.", 0},
    {"btnHTGSalePrice", "txtHTGSalesPrice", "Sale Price Help", "Model Sale Price Help", "prompt:Please Enter Sale Price:", "This field is used to identify the selling prices of the item that your customer will pay.  If you modify this number, Tallix will recalculate the gross margin, price markup, and list discount relative to this item.  On the other hand, if you enter or modify the gross margin, price markup, or list discount, the final sale price will be calculated.", 0},
    {"btnWHDealerOverride", "txtWHDealerOverride", "Dealer Override Help", "Dealer Override Help", "prompt:Please Enter Dealer Override:", "This field is used to identify the dealer's override to dealer cost for the item.  This allows you to modify the base cost, yet not modify the database's nominal dealer cost.  A good reason to override your nominal dealer costs is if the manufacturer is running a special, 'this week only' discount, yet you do not want to change your main database.  Changing the dealer override will cause TALLIX to recalculate the gross margin, price markup, and list discount for this item.", 0},
    {"btnWHGrossMargin", "txtWHGrossMargin", "Gross Margin Help", "Gross Margin Help", "prompt:Please Enter Gross Margin:", "This field is used to identify the gross margin for the sale price of the item.  Gross profit margin is defined as the percentage of the final price that is your gross profit.  Positive gross margin means you are earning a profit, a negative indicates a loss.  As an example, let's look at a unit that costs you $750, has a list price of $1200, and you sell for $1000.  The profit is $250 (1000 - 750).  So the gross profit margin is 250/1000 which is 25%, as 25% of the price is sheer profit.  If you modify this number, TALLIX will recalculate the gross margin, list discount, and sale price for this item.", 0},
    {"btnWHPriceMarkup", "txtWHPriceMarkup", "Price Markup Help", "Price Markup Help", "prompt:Please Enter Price Markup:", "This field is used to identify the price markup for the sale price of the item.  Price markup is defined as the percentage of your cost that you mark (or change) the selling price.  Positive price markup means you are earning a profit, negative means a loss.  As an example, let's look at a unit that costs you $750, has a list price of $1200, and you sell for $1000.  The price of the item has been marked up from $750 to $1000, which is an increase of $250.  So the price markup is 33.3%, as you marked up a unit costing $750 by $250, one third of your cost.  If you modify this number, TALLIX will recalculate the gross margin, list discount, and sale price for this item.", 0},
    {"btnWHListDiscount", "txtWHListDiscount", "List Discount Help", "List Discount Help", "prompt:Please Enter List Discount:", "This field is used to identify the list discount for the sale price of the item.  List discount is defined as the percent change in list price relative to the selling price.  A positive list discount means that you sell below list price, a negative list discount means that you sell above list price.  As an example, let's look at a unit that costs you $750, has a list price of $1200, and you sell for $1000, which is a reduction in price by $200.  So the list discount is %16.7, since you discounted a $1200 unit by $200 (one sixth).  If you modify this number TALLIX will recalculate the gross margin, price markup, and sale price for this item.", 0},
    {"btnWHSalePrice", "txtWHSalesPrice", "Sale Price Help", "Model Sale Price Help", "prompt:Please Enter Sale Price:", "This field is used to identify the selling prices of the item that your customer will pay.  If you modify this number, Tallix will recalculate the gross margin, price markup, and list discount relative to this item.  On the other hand, if you enter or modify the gross margin, price markup, or list discount, the final sale price will be calculated.", 0},
};
// The miscellaneous model data window: 32 buttons.
const HelpRow kMiscHelp[] = {
    {"btnCLGCoil", "txtCLGCoil", "Coil Warranty Help", "Coil Warranty Help", "options:1 Year|5 Years", "Enter the warranty for the coil here.  For example, enter '5 years.'  You could also enter 'Lifetime,' 'Included,' 'Extra $100,' or any other appropriate phrase.", 0},
    {"btnCLGComp", "txtCLGComp", "Comp Warranty Help", "Compressor Warranty Help", "options:1 Year|5 Years", "Enter the warranty for the model's compressor here.  For example, enter '5 years.'  You could also enter 'Lifetime,' 'Included,' 'Extra $100,' or any other appropriate phrase.", 0},
    {"btnCLGCompressorStartKit", "txtCLGCompressorStartKit", "Compressor Start Kit Help", "Cooling Compressor Start Kit Help", "options:Included|Available|None", "If a compressor start kit is included with the equipment, enter 'Included.'  If it is a field-installed accessory, enter 'Available,' otherwise, enter 'None.'  You may also enter any other response that fits your current needs.", 0},
    {"btnCLGCondensateRemoval", "txtCLGCondensateRemoval", "Condensate Removal Help", "Condensate Removal Help", "options:Pump|PVC Pipe", "Enter the method of condensate removal for the model.  For example, use condensate 'pump' or 'PVC pipe.'  Other remarks could also be used as needed.  Simply type in the other remarks you deem necessary.", 0},
    {"btnCLGCrankcaseHeater", "txtCLGCrankcaseHeater", "Crankcase Heater Help", "Crankcase Heater Help", "options:Included|Available|None", "If a Crankcase Heater is included with the equipment, enter 'Included.'  If it is a field-installed accessory, enter 'Available,' otherwise, enter 'None.'  You may also enter any other response that fits your current needs.", 0},
    {"btnCLGElectrical", "txtCLGElectrical", "Electrical Help", "Electrical Help", "options:480V, 3PH, 60HZ|240V, 30A, 50HZ|120V, 1PH, 12A", "Enter electrical information pertaining to the model.  This could include nominal voltage and current ratings, number of phases, and frequency.  The most common types are listed below:", 0},
    {"btnCLGHILOPressure", "txtCLGHILOPressure", "HI/LO Pressure SWT Help", "Hi/Lo Pressure SWT Help", "options:Both Included|Hi Included|Low Included|None", "If the HVAC equipment has a switch to protect against high pressure or low pressure, enter its presence here.  Some possible entries are listed below.  If you would like to type your own entries, simply type the values you desire.", 0},
    {"BtnCLGHT", "txtCLGHT", "Cooling Model Height Help", "Height Help", "prompt:Please Enter the Height:", "This input refers to the model's height.  This information is useful for the installer to verify that there is sufficient space to install the unit.  Dimensions of the model are entered in inches.", 0},
    {"btnCLGLabor", "txtCLGLabor", "Labor Warranty Help", "Labor Warranty Help", "options:1 Year|90 Days", "Enter the labor warranty for the model.  For example, enter '5 years.'  You could also enter 'Lifetime,' 'Included,' 'Extra $100,' or any other appropriate phrase.", 0},
    {"btnCLGLen", "txtCLGLen", "Cooling Model Length Help", "Length Help", "prompt:Please Enter the Length:", "This input refers to the model's length.  This information is useful for the installer to verify that there is sufficient space to install the unit.  Dimensions of the model are entered in inches.", 0},
    {"btnCLGNotes", "txtCLGNotes", "Cooling Model Notes Help", "Notes Help", "notes", "This field is used to add general notes specific for this model.  Any special information could be listed here.  For example, it could be used to identify a special feature of the model.  For a three model single price proposal, you could identify: 'Downstairs Heat/Cool unit', 'Upstairs Heat/Cool Unit', and 'Basement Backup Furnace'.  For a three model alternative proposal, you could identify:  'Good Efficiency', 'Better Efficiency', and 'Best Efficiency'.", 0},
    {"btnCLGParts", "txtCLGParts", "Parts Warranty Help", "Parts Warranty Help", "options:1 Year|5 Years", "Enter the parts warranty for the model.  For example, enter '5 years.'  You could also enter 'Lifetime,' 'Included,' 'Extra $100,' or any other appropriate phrase.", 0},
    {"btnCLGRefrigTubing", "txtCLGRefrigTubing", "Refrigeration Tubing Maximum Length Help", "Refrig. Tubing Maximum Length Help", "prompt:Please Enter the Refrig. Tubing Max Length:", "Enter the maximum length of refrigerant tubing permitted for the unit.  Dimensions should be entered in feet.", 0},
    {"btnCLGSoundLevel", "txtCLGSoundLevel", "Sound Level Help", "Sound Level Help", "prompt:Please Enter the Sound Level:", "This field identifies the sound level rating of noise that the model generates while operating.  Better models produce a lower sound level (i.e. less noise).  The sound level for a model is listed in decibels (dB).", 0},
    {"btnCLGSupportForCondenser", "txtCLGSupportForCondenser", "Support for Condenser Help", "Support for Condenser Help", "options:Concrete Pad|10 Inch Pad|None Required", "Enter the required support for an outdoor unit.  For example, you could enter 'Concrete Pad' or 'None Required.'  If a heat pump will be located outdoors, you may enter the height of support stand required to prevent snow and ice buildup underneath the unit.", 0},
    {"btnCLGWID", "txtCLGWID", "Cooling Model Width Help", "Width Help", "prompt:Please Enter the Width:", "This input refers to the model's width.  This information is useful for the installer to verify that there is sufficient space to install the unit.  Dimensions of the model are entered in inches.", 0},
    {"btnCLGWT", "txtCLGWT", "Cooling Model Weight Help", "Weight Help", "prompt:Please Enter the Weight:", "This input refers to the model's weight.  This information is useful for the installer to verify that the model is not too heavy for its mounting pad, or to remind the installer that additional bracing may be required.  Dimensions of the model are entered in pounds.", 0},
    {"btnHTGCFMRate", "txtHTGCFMRate", "CFM Rate Help", "CFM Rate Help", "prompt:Please Enter the CFM Rate:", "If the furnace/boiler has a CFM rate specified, enter that CFM rate here.", 0},
    {"btnHTGCondensateRemoval", "txtHTGCondensateRemoval", "Condensate Removal Help", "Condensate Removal Help", "options:Pump|PVC Pipe", "Enter the method of condensate removal for the model.  For example, use condensate 'pump' or 'PVC pipe.'  Other remarks could also be used as needed.  Simply type in the other remarks you deem necessary.", 0},
    {"btnHTGConfiguration", "txtHTGConfiguration", "Configuration Help", "Configuration Help", "options:Horizontal|Lowboy|Upflow|DownFlow", "The physical configuration of the model is described here.  Some examples of valid configurations are listed below.  You may also enter any other response you deem appropriate.", 0},
    {"btnHTGExhaustVentType", "txtHTGExhaustVentType", "Exhaust Vent Type Help", "Exhaust Vent Type Help", "options:Steel|PVC Pipe", "Enter the exhaust vent type.  Some of the possible valid entries for exhaust vent include 'Steel' and 'PVC Pipe'.  Other materials could also be entered and it could even list whether the pipe was insulated or double layered.", 0},
    {"btnHTGFuelType", "txtHTGFuelType", "Fuel Type Help", "Fuel Type", "options:Natural Gas|Propane|Natural Gas or Propane|Fuel Oil|Electric", "Enter the type of fuel the furnace/boiler uses.  Four valid fuel types are usually listed:", 0},
    {"btnHTGHeatExchangerType", "txtHTGHeatExchangerType", "Heat Exchanger Type Help", "Heat Exchanger Type Help", "options:Steel|Cast Iron|Ceramic|Porcelainized", "Enter the type of heat exchanger.  Among the valid types of heat exchangers are the ones shown below:", 0},
    {"btnHTGHT", "txtHTGHT", "Heating Model Height Help", "Height Help", "prompt:Please Enter the Height:", "This input refers to the model's height.  This information is useful for the installer to verify that there is sufficient space to install the unit.  Dimensions of the model are entered in inches.", 0},
    {"btnHTGIgnitionSystemType", "txtHTGIgnitionSystemType", "Ignition System Type Help", "Ignition System Type Help", "options:Electronic Ignition|Standing Pilot", "Enter the furnace/boiler ignition type.  Most systems will either use 'electronic ignition' or 'standing pilot'.", 0},
    {"btnHTGLabor", "txtHTGLabor", "Warranty on Labor Help", "Labor Warranty Help", "options:1 Year|90 Days", "Enter the labor warranty for the model.  For example, enter '5 years.'  You could also enter 'Lifetime,' 'Included,' 'Extra $100,' or any other appropriate phrase.", 0},
    {"btnHTGLen", "txtHTGLen", "Heating Model Length Help", "Length Help", "prompt:Please Enter the Length:", "This input refers to the model's length.  This information is useful for the installer to verify that there is sufficient space to install the unit.  Dimensions of the model are entered in inches.", 0},
    {"btnHTGNotes", "txtHTGNotes", "Heating Model Notes Help", "Notes Help", "notes", "This field is used to add general notes specific for this model.  Any special information could be listed here.  For example, it could be used to identify a special feature of the model.  For a three model single price proposal, you could identify: 'Downstairs Heat/Cool unit', 'Upstairs Heat/Cool Unit', and 'Basement Backup Furnace'.  For a three model alternative proposal, you could identify:  'Good Efficiency', 'Better Efficiency', and 'Best Efficiency'.", 0},
    {"btnHTGParts", "txtHTGParts", "Warranty on Parts Help", "Parts Warranty Help", "options:1 Year|5 Years", "Enter the parts warranty for the model.  For example, enter '5 years.'  You could also enter 'Lifetime,' 'Included,' 'Extra $100,' or any other appropriate phrase.", 0},
    {"btnHTGWarranty", "txtHTGWarranty", "Warranty on Heat Exchanger Help", "Heat Exchanger Warranty Help", "options:Lifetime|20 Year", "Enter the warranty for the model's heat exchanger here.  For example, enter 'Lifetime' or '20 Year'.  You could enter 'Lifetime', 'Included', 'Extra $100', or any other appropriate phrase.", 0},
    {"btnHTGWID", "txtHTGWID", "Heating Model Width Help", "Width Help", "prompt:Please Enter the Width:", "This input refers to the model's width.  This information is useful for the installer to verify that there is sufficient space to install the unit.  Dimensions of the model are entered in inches.", 0},
    {"btnHTGWT", "txtHTGWT", "Heating Model Weight Help", "Weight Help", "prompt:Please Enter the Weight:", "This input refers to the model's weight.  This information is useful for the installer to verify that the model is not too heavy for its mounting pad, or to remind the installer that additional bracing may be required.  Dimensions of the model are entered in pounds.", 0},
};
// The water-heater window: 15 buttons (no tool tips of their own).
const HelpRow kWaterHeaterHelp[] = {
    {"btnCost", "txtCost", "", "Model Cost Help", "prompt:Please Enter the Model Cost:", "This input is used to describe how much a unit costs a dealer to buy.", 0},
    {"btnPrice", "txtPrice", "", "Model Price Help", "prompt:Please Enter Sale Price:", "This input is used to describe the list price or sales price of a unit.", 0},
    {"btnWHModelQty", "txtWHModelQty", "", "Water Heater Model Quantity Help", "prompt:Please Enter a Quantity:", "This input is used to identify the quantity of water heaters that are considered for this system.", 444},
    {"btnWHModelDesc", "txtWHModelDesc", "", "Model Description Help", "prompt:Please Enter the Model Description:", "This input is used to enter a description of the model, such as 'CP Hi-EFF Series', 'Horizontal Upflow', or 'Uni-Flo'.  You could also use this input to highlight a special feature for this model.", 0},
    {"btnWHFuelType", "txtWHFuelType", "", "Fuel Type", "options:Natural Gas|Propane|Natural Gas or Propane|Fuel Oil|Electric", "Enter the type of fuel the furnace/boiler/water heater uses.  Five valid fuel types are usually listed:", 0},
    {"btnWHHT", "txtWHHT", "", "Height Help", "prompt:Please Enter the Height:", "This input refers to the model's height.  This information is useful for the installer to verify that there is sufficient space to install the unit.  Dimensions of the model are entered in inches.", 0},
    {"btnWHLen", "txtWHLen", "", "Length Help", "prompt:Please Enter the Length:", "This input refers to the model's length.  This information is useful for the installer to verify that there is sufficient space to install the unit.  Dimensions of the model are entered in inches.", 0},
    {"btnWHWID", "txtWHWID", "", "Width Help", "prompt:Please Enter the Width:", "This input refers to the model's width.  This information is useful for the installer to verify that there is sufficient space to install the unit.  Dimensions of the model are entered in inches.", 0},
    {"btnWHWT", "txtWHWT", "", "Weight Help", "prompt:Please Enter the Weight:", "This input refers to the model's weight.  This information is useful for the installer to verify that the model is not too heavy for its mounting pad, or to remind the installer that additional bracing may be required.  Dimensions of the model are entered in pounds.", 0},
    {"btnWHParts", "txtWHParts", "", "Parts Warranty Help", "options:1 Year|5 Years", "Enter the parts warranty for the model.  For example, enter '5 years.'  You could also enter 'Lifetime,' 'Included,' 'Extra $100,' or any other appropriate phrase.", 0},
    {"btnWHLabor", "txtWHLabor", "", "Labor Warranty Help", "options:1 Year|90 Days", "Enter the labor warranty for the model.  For example, enter '5 years.'  You could also enter 'Lifetime,' 'Included,' 'Extra $100,' or any other appropriate phrase.", 0},
    {"btnWHOpCostforSystem", "txtWHOpCostforSystem", "", "Existing Operating Cost Help", "prompt:Existing Operating Cost:", "This field is used to enter the existing annual operating cost of the system.  You can get this information from Omberly's output reports.  The units for this input are dollars.", 0},
    {"btnWHProposedOpCost", "txtWHProposedOpCost", "", "Proposed Operating Cost Help", "prompt:Proposed Operating Cost:", "This field is used to enter the proposed annual operating cost of the system.  You can get this information from Omberly's output reports.  The units for this input are dollars.", 0},
    {"btnWHOpCostSavings", "txtWHOpCostSavings", "", "Operating Cost Savings Help", "prompt:Operating Cost Savings:", "This field shows the difference between the existing operating cost and the proposed operating cost of the system.  The units for this input are dollars.  If the existing cost is lower than the proposed cost, the savings are listed as negative dollars.", 0},
    {"btnWHNotes", "txtWHNotes", "", "Notes Help", "notes", "This field is used to add general notes specific for this model.", 460},
};
// clang-format on

class DetailKeysAndHelpTest : public DetailWindowsTest
{
protected:
    // GoogleTest builds a new fixture object and runs this before each test, so both tests find
    // all three windows already opened and neither depends on what the other did to the boxes
    // through this fixture.
    void SetUp() override
    {
        // Comes before the three Show calls, so the windows are opened only once this call has
        // returned.
        PriceFiveSystems();
        ShowDetailedModelData();
        ShowMiscModelData();
        ShowWaterHeaterInformation();
    }

    // Makes the given window the active, maximized child of its MDI area. Keyboard focus follows
    // the active sub-window, so each test calls this before it works through a window's table. It
    // is static because it needs nothing from the fixture object; the window alone leads to its
    // frame and its area.
    static void activate(QWidget* window)
    {
        // QMdiArea wraps a child widget in a QMdiSubWindow, which becomes the widget's parent. The
        // cast yields null for any other parent and the result is used directly, so pass only the
        // widget that sits immediately inside the sub-window, not a box or panel further down.
        auto* sub = qobject_cast<QMdiSubWindow*>(window->parentWidget());
        sub->showMaximized();
        // The area is taken from the sub-window itself, so the helper needs no access to the main
        // window. The sub-window has to be inside an area at this point, as mdiArea() returns null
        // otherwise.
        sub->mdiArea()->setActiveSubWindow(sub);
        // Runs the event loop for 50 milliseconds, so that the events caused by maximizing and
        // activating are handled before the caller sets the focus or clicks. Without it a late
        // activation event could move the focus in the middle of the first check.
        QTest::qWait(50);
    }
};

} // namespace

// Every box of each map, with the whole text selected as on entering it:
// Left, Right, Up, Down and Enter each lead to the box the map names.
TEST_F(DetailKeysAndHelpTest, EveryKeyOfEveryMapLeadsToItsBox)
{
    // Pairs a window with its parsed rows so that one loop can serve all three maps. The window
    // pointer is only borrowed; the rows are owned copies that live until the test ends, which
    // lets the loops below hold references into them.
    struct Map
    {
        QWidget* window;
        std::vector<QStringList> rows;
    };
    // Turns one table of C strings into lists of names. The table is taken by reference, which
    // keeps its array type and therefore its length; taken by value it would decay to a pointer
    // and the range loop would not compile. Being generic, the lambda accepts the three arrays
    // although their lengths of 31, 30 and 16 make them different types.
    const auto rows = [](const auto& table) {
        std::vector<QStringList> out;
        // A split at each single blank keeps empty parts, so a doubled blank in a table row would
        // give seven parts instead of six. The size check in the loop below then reports it.
        for (const char* row : table)
            out.push_back(QString::fromLatin1(row).split(QLatin1Char(' ')));
        return out;
    };
    // The order matters to the three count checks that follow, which address the maps by index.
    // The windows are fetched here, in the test body, and so after SetUp has opened them.
    const Map maps[] = {{detail(), rows(kDetailedKeyMap)},
                        {misc(), rows(kMiscKeyMap)},
                        {waterHeater(), rows(kWaterHeaterKeyMap)}};
    // The loops run over whatever rows exist, so a row lost from a table would simply go untested.
    // These fixed counts make that visible, and have to be changed along with the table when a
    // window gains or loses a box. They don't stop the test, so the remaining rows are still
    // tried.
    EXPECT_EQ(maps[0].rows.size(), 31u);
    EXPECT_EQ(maps[1].rows.size(), 30u);
    EXPECT_EQ(maps[2].rows.size(), 16u);
    // The order has to match the columns after the first name in each map row, because the index
    // into this array also picks the column. The Enter column is tested with Key_Return, the main
    // Enter key; Qt uses Key_Enter for the one on the keypad.
    const Qt::Key keys[] = {Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down, Qt::Key_Return};
    // Parallel to keys and used only in failure messages, so an entry added to one array must be
    // added to the other at the same position.
    const char* const keyNames[] = {"Left", "Right", "Up", "Down", "Enter"};
    for (const Map& map : maps) {
        // Done once per window and not per row, since the keys in a map lead to boxes of that same
        // window and the window stays active while its rows are tried.
        activate(map.window);
        for (const QStringList& row : map.rows) {
            // The inner loop reads row[1] to row[5], so a row of any other size must not get that
            // far. This is an ASSERT and ends the whole test, where an EXPECT would go on to index
            // past the end of a short row.
            ASSERT_EQ(row.size(), 6);
            // The first name of a row must belong to a QLineEdit, as the lookup filters by type
            // and selectAll is called on the result. Notes boxes such as txtWHNotes appear in the
            // maps only as destinations. Those are compared by name through the focus widget, so
            // their type doesn't matter.
            auto* from = map.window->findChild<QLineEdit*>(row[0]);
            ASSERT_NE(from, nullptr) << row[0].toStdString();
            // Steps through the five keys for one starting box. Over the 31, 30 and 16 rows this
            // makes 77 times 5, or 385, key presses in the test.
            for (int k = 0; k < 5; ++k) {
                // The previous key press normally moved the focus away, so the starting box is
                // entered again for every key. The selection is renewed as well, because a line
                // edit may treat an arrow key as cursor movement depending on its cursor and
                // selection, and each key has to meet the same state.
                focus(from);
                from->selectAll();
                QTest::keyClick(from, keys[k]);
                // Column 0 is the starting box, so key k belongs to column k + 1. In the first
                // detailed row, k = 1 is Right and row[2] is txtHTGDatabase, the box expected
                // after pressing Right in txtCLGDB. The reference stays valid while the lambda
                // below uses it, since the row belongs to maps.
                const QString& expected = row[k + 1];
                (void)QTest::qWaitFor(
                    [&expected] {
                        // No widget may hold the focus for a moment while it moves, so the pointer
                        // is tested before its name is read. The wait handles events and ends as
                        // soon as the name fits, and takes the full second only when a key leads
                        // elsewhere. Where a map names the starting box itself, as for Left in
                        // txtWHDatabase, it is met at once.
                        return QApplication::focusWidget() &&
                               QApplication::focusWidget()->objectName() == expected;
                    },
                    1000);
                // The result of the wait is dropped on purpose and the focus is read afresh. The
                // comparison below can then show the name of the box that was really reached,
                // which a bare timeout would not tell.
                const QWidget* reached = QApplication::focusWidget();
                // No focus at all counts as an empty name, which differs from any name in the maps
                // and so fails without touching a null pointer. A failure is reported with box and
                // key, for example "txtCLGDB Right", and the loop goes on with the next key.
                EXPECT_EQ(reached ? reached->objectName() : QString(), expected)
                    << row[0].toStdString() << " " << keyNames[k];
            }
        }
    }
}

// Every help button fills the dialog with its caption, help text and prompt,
// suggested values or notes box, for its own box.
TEST_F(DetailKeysAndHelpTest, EveryHelpButtonFillsTheDialogForItsBox)
{
    // Describes one help table as a pointer and a count, because the three arrays have different
    // lengths and so different types, which one plain array member could not hold. The tables are
    // constants at namespace scope, so the pointers stay valid throughout.
    struct List
    {
        QWidget* window;
        const HelpRow* rows;
        std::size_t count;
    };
    // std::size takes the count from the array type, so a row added to a table is picked up here
    // without any further change. Only the total checked below has to follow.
    const List lists[] = {{detail(), kDetailedHelp, std::size(kDetailedHelp)},
                          {misc(), kMiscHelp, std::size(kMiscHelp)},
                          {waterHeater(), kWaterHeaterHelp, std::size(kWaterHeaterHelp)}};
    // 28 rows for the detailed window, 32 for the miscellaneous one and 15 for the water heater. A
    // change that takes a row from one table and adds one to another leaves the sum alone, so this
    // guards the total and not each table.
    EXPECT_EQ(lists[0].count + lists[1].count + lists[2].count, 75u);
    // A choice box that is empty offers the first suggested value.
    box(misc(), "txtCLGCoil")->clear();
    // The opposite case to the cleared coil box: a text that isn't among the suggestions of
    // btnWHFuelType. The dialog has to show it unchanged and must not replace it with "Natural
    // Gas", the first option. Both boxes are prepared before the loop so that they are in place
    // when their buttons are clicked.
    box(waterHeater(), "txtWHFuelType")->setText(QStringLiteral("Wood pellets"));
    for (const List& list : lists) {
        // The key test does the same before its rows: the window whose buttons are clicked is in
        // front and active, as it would be for a user.
        activate(list.window);
        for (std::size_t i = 0; i < list.count; ++i) {
            const HelpRow& row = list.rows[i];
            // Adds the button's name to every failure reported until the end of this pass. The
            // checks below are the same for all rows, so without it a failure would not say which
            // button it came from.
            SCOPED_TRACE(row.button);
            auto* button = list.window->findChild<QToolButton*>(QLatin1String(row.button));
            // Ends the test when the button doesn't exist or isn't a QToolButton, since the lines
            // below call methods on it.
            ASSERT_NE(button, nullptr);
            // True when the first character isn't the terminator, that is, when the row gives a
            // tip. The 15 water-heater rows all hold "" and skip the comparison.
            if (*row.toolTip)
                EXPECT_EQ(button->toolTip(), QLatin1String(row.toolTip));
            // click() runs the connected slots before it returns, and processEvents then handles
            // what they posted to the event loop. The checks that follow need the handler to have
            // returned with the dialog still open; a handler that waited for the user to close it
            // would hold the test here.
            button->click();
            QApplication::processEvents();
            // Tested before instance() is called, so the reads below happen only when the flag
            // says that the dialog is loaded. An ASSERT is used because none of the later checks
            // would mean anything without it.
            ASSERT_TRUE(gvHelpInfoLoaded);
            const frmHelpInfo* dialog = frmHelpInfo::instance();
            // The expectations are checked mostly against this model and not against the dialog's
            // widgets. It is a reference into the dialog, so it is used only up to the call that
            // closes the dialog at the end of the pass.
            const HelpInfoModel& model = dialog->model();

            // Shared global that tells the dialog which box it is helping with. It is read after
            // the click because the value of interest is the one this button has set, and null
            // would mean that no box was set.
            QWidget* target = HelpTargetControl.data();
            ASSERT_NE(target, nullptr);
            EXPECT_EQ(target->objectName(), QLatin1String(row.target));
            // The matching name alone doesn't prove that it is the right widget, since Qt doesn't
            // require object names to be unique across windows. This check ties the target to the
            // window whose button was clicked.
            EXPECT_TRUE(list.window->isAncestorOf(target));
            EXPECT_EQ(dialog->windowTitle(), QLatin1String(row.caption));
            // Chooses between the two ways a row can give its help text. With 0 the complete text
            // must match; with a length, as for btnWHNotes and its 460, the opening and the size
            // are checked.
            if (row.length == 0) {
                EXPECT_EQ(model.helpText, QLatin1String(row.text));
            } else {
                // startsWith also holds for an empty prefix, so a row that uses a length still
                // needs a real opening sentence for this check to say anything.
                EXPECT_TRUE(model.helpText.startsWith(QLatin1String(row.text)));
                // Catches text that is missing or added after the opening. A change of wording
                // that keeps the size passes, which is the limit of rows given with a length.
                EXPECT_EQ(model.helpText.size(), row.length);
            }

            // Decides which of the four branches below applies. Each branch checks what must be
            // visible and also what must be hidden, so something left over from the previous
            // button's help would be noticed as well.
            const QString asks = QLatin1String(row.asks);
            // The box's own text is the reference for what the dialog should show, so the test
            // needs no fixed values and works with whatever the windows were filled with. The call
            // takes the plain QWidget, which spares the test from telling line edits and notes
            // boxes apart.
            const QString current = HelpTargetText(target);
            // Collects the captions of the visible options in the model's order. Hidden entries
            // are left out, so the model may hold more options than a button uses. Compared as a
            // whole list, it checks number, order and spelling together; for the other kinds of
            // help it has to be empty.
            QStringList shown;
            for (const HelpOption& option : model.options)
                if (option.visible)
                    shown << option.caption;
            if (asks.startsWith(QLatin1String("prompt:"))) {
                EXPECT_TRUE(model.promptVisible);
                // Cuts off the 7 characters of "prompt:". For btnCLGModelQty this leaves "Please
                // Enter CLG Model Qty:", and the colon at the end is part of the prompt.
                EXPECT_EQ(model.prompt(), asks.mid(7));
                EXPECT_TRUE(model.valueVisible);
                // With a prompt the text of the box is taken over as it is, empty or not. There is
                // no suggestion to fall back on here, unlike in the branch for options.
                EXPECT_EQ(model.value, current);
                EXPECT_TRUE(shown.isEmpty());
                EXPECT_FALSE(model.notesVisible);
            } else if (asks.startsWith(QLatin1String("options:"))) {
                // "options:" has 8 characters, so "options:1 Year|5 Years" becomes the list "1
                // Year", "5 Years". A split without a SkipEmptyParts flag gives at least one
                // element even for an empty string, so front() below always has something to
                // return.
                const QStringList options = asks.mid(8).split(QLatin1Char('|'));
                EXPECT_FALSE(model.promptVisible);
                EXPECT_TRUE(model.valueVisible);
                EXPECT_EQ(shown, options);
                // What the box already holds wins, and the first suggestion is used only when the
                // box is empty. The cleared txtCLGCoil therefore expects "1 Year" from "1 Year|5
                // Years", while txtWHFuelType expects "Wood pellets" although that isn't an
                // option. The other boxes take whichever side fits their content at the time.
                EXPECT_EQ(model.value, current.isEmpty() ? options.front() : current);
                EXPECT_FALSE(model.notesVisible);
            } else if (asks == QLatin1String("notes")) {
                // Three rows come here, one for each notes box. The ordinary value field must be
                // hidden, because for these boxes the text goes to the model's separate notes
                // member.
                EXPECT_FALSE(model.promptVisible);
                EXPECT_FALSE(model.valueVisible);
                EXPECT_TRUE(model.notesVisible);
                // Compared in full against the text of the box, so line breaks or blanks lost on
                // the way into the dialog would show up here.
                EXPECT_EQ(model.notes, current);
                EXPECT_TRUE(shown.isEmpty());
            } else {
                // Reached for an empty asks string, which only btnsysnum has: help text and
                // nothing to fill in. A row with a misspelled prefix would land here too, and
                // would fail as soon as the dialog shows a prompt, a value or an option.
                EXPECT_FALSE(model.promptVisible);
                EXPECT_FALSE(model.valueVisible);
                EXPECT_FALSE(model.notesVisible);
                EXPECT_TRUE(shown.isEmpty());
            }
            // Ends the pass so that the next button starts without this dialog open. The dialog,
            // model and target pointers taken above aren't used after this call, and the next pass
            // fetches them again.
            CloseHelpInfoWindow();
        }
    }
    // The box was cleared before the loop, and its help then offered "1 Year" in the dialog. It
    // must still be empty after all the dialogs were opened and closed, which shows that a
    // suggestion isn't written back to the box just by looking at the help. QString compares null
    // and empty as equal, so QString() serves as the empty text.
    EXPECT_EQ(box(misc(), "txtCLGCoil")->text(), QString());
}
