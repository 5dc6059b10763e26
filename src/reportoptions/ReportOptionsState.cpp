/*
 * Links the dialog's controls, by their object names, to the values they edit.
 * ReadReportOptionsState() gathers the options from the INI settings and the two comment flags
 * from the project, and CheckBoxFlag() and SampleColor() then return pointers into that state for
 * reading or writing in place. The comment flags exist twice, in the state and in the project;
 * TakeCommentTick() is what writes the project's own. OptionFrames() supplies the box names and
 * captions grouped by frame.
 */
#include "reportoptions/ReportOptionsState.h"

#include "settings/Globals.h"

#include <QHash>

ReportOptionsState ReadReportOptionsState(const INIFileHandler& ini, const ProjectDocument& project)
{
    ReportOptionsState state;
    state.options = ReadReportOptions(ini);
    // These two are copies: a later change to the state does not reach the project, which has to
    // be given the tick through TakeCommentTick().
    state.ClientComment = project.GPDClientFormat.ClientPrintComment;
    state.CompanyComment = project.GPDCompanyFormat.CompanyPrintComment;
    return state;
}

// Returns a pointer into the project passed in, so it must not outlive that project. Names are
// matched with letter case, and any name but these two gives null, which callers have to test for.
qint16* CommentFlag(ProjectDocument& project, const QString& boxName)
{
    if (boxName == QLatin1String("chkClientComment"))
        return &project.GPDClientFormat.ClientPrintComment;
    if (boxName == QLatin1String("chkCompComment"))
        return &project.GPDCompanyFormat.CompanyPrintComment;
    return nullptr;
}

bool TakeCommentTick(ProjectDocument& project, const QString& boxName, qint16 ticked)
{
    qint16* flag = CommentFlag(project, boxName);
    // An unknown box and an unchanged value both give false. With 0 stored, a tick of 1 is written
    // and returns true; the same call again returns false and marks nothing.
    if (!flag || *flag == ticked)
        return false;
    *flag = ticked;
    // Addresses are compared, not contents: only the program's global project raises the changed
    // flag, while another project object, even an equal one, is altered without it.
    if (&project == &gvProject)
        gvProjectChanged = true;
    return true;
}

// Finds the flag behind a check box, first in a table of fixed names and then among the equipment
// rows. The pointer leads into the caller's state and is valid only as long as that state; an
// unknown name gives null.
qint16* CheckBoxFlag(ReportOptionsState& state, const QString& boxName)
{
    ReportOptions& o = state.options;
    ReportStyleFormat& s = o.Styles;
    // The table holds addresses inside this particular state, so it is rebuilt on each call;
    // making it static would leave it pointing into the first state ever passed.
    const QHash<QString, qint16*> flags = {
        {QStringLiteral("chkPrintTitleReport"), &o.PrintTitleReport},
        {QStringLiteral("chkPrintSalesReport"), &o.PrintSalesReport},
        {QStringLiteral("chkPrintOptionalAccessoriesRpt"), &o.PrintOptionalAccessoriesRpt},
        {QStringLiteral("chkPrintDetailedCostReport"), &o.PrintDetailedCostReport},
        {QStringLiteral("chkShowDealersCost"), &o.ShowDealersCost},
        {QStringLiteral("chkPrintInstallersReport"), &o.PrintInstallersReport},
        {QStringLiteral("chkClientFax"), &o.ClientFax},
        {QStringLiteral("chkCompRep"), &o.CompanyRep},
        {QStringLiteral("chkCompanyID"), &o.CompanyID},
        {QStringLiteral("chkCompFax"), &o.CompanyFax},
        {QStringLiteral("chkClientComment"), &state.ClientComment},
        {QStringLiteral("chkCompComment"), &state.CompanyComment},
        {QStringLiteral("chkAutoRefresh"), &o.AutoRefresh},
        {QStringLiteral("chkPageNumbers"), &s.PrintPageNumbers},
        {QStringLiteral("chkDate"), &s.PrintDate},
        {QStringLiteral("chkGraphs"), &s.PrintGraphs},
        {QStringLiteral("chkColorGraphs"), &s.ColorGraphs},
        {QStringLiteral("chkPrintLogo"), &o.PrintLogo},
        {QStringLiteral("chkUseCustomBanner"), &o.UseCustomBanner},
    };
    // A name not in the table yields a null pointer here and falls through to the equipment rows;
    // chkHeight, for one, takes that way.
    if (qint16* flag = flags.value(boxName))
        return flag;
    // The same index serves as key and as position in EquipmentRows, so the rows must keep the
    // order of the EquipmentKey values.
    for (int i = 0; i < kEquipmentKeyCount; ++i) {
        if (EquipmentKeyName(EquipmentKey(i)) == boxName)
            return &o.EquipmentRows[i];
    }
    return nullptr;
}

// Maps a style sample's label to its colour: a label name ending in "Text" leads to the text
// colour, and the same name without it to the background colour. The pointer leads into the state
// and is null for other names.
qint32* SampleColor(ReportOptionsState& state, const QString& labelName)
{
    ReportStyleFormat& s = state.options.Styles;
    const QHash<QString, qint32*> colors = {
        {QStringLiteral("lblMainHeaderText"), &s.MainHeaderTextColor},
        {QStringLiteral("lblMainHeader"), &s.MainHeaderBackColor},
        {QStringLiteral("lblSecondaryHeaderText"), &s.SecondaryHeaderTextColor},
        {QStringLiteral("lblSecondaryHeader"), &s.SecondaryHeaderBackColor},
        {QStringLiteral("lblBodyText"), &s.BodyTextColor},
        {QStringLiteral("lblBody"), &s.BodyBackColor},
    };
    return colors.value(labelName);
}

// The frames are built on the first call and shared from then on, so the reference returned stays
// valid for callers to keep.
const std::vector<OptionFrame>& OptionFrames()
{
    // Each frame names its boxes twice: once with caption and numbers, and once as a plain list
    // whose order may differ, as in fraSalesProposal. Both hold the same names, so a box added to
    // one belongs in the other too. The names must also be known to CheckBoxFlag(): those of the
    // first two frames are in its fixed table, those of the other three can only be found through
    // EquipmentKeyName(). In Qt captions a doubled ampersand shows as a single one.
    static const std::vector<OptionFrame> frames = {
        {"fraSalesProposal",
         "Sales Proposal - Print the Following:",
         {{"chkPrintTitleReport", "Print Title Report", 0, 120},
          {"chkPrintDetailedCostReport", "Print Detailed Cost Report", 0, 3480},
          {"chkPrintSalesReport", "Print Sales Report", 1, 120},
          {"chkShowDealersCost", "Show Dealer's Cost ", 1, 3720},
          {"chkPrintOptionalAccessoriesRpt", "Print Optional Accessories Report", 2, 120},
          {"chkPrintInstallersReport", "Print Installer's Report", 2, 3480}},
         {"chkPrintTitleReport", "chkPrintSalesReport", "chkPrintOptionalAccessoriesRpt",
          "chkPrintDetailedCostReport", "chkShowDealersCost", "chkPrintInstallersReport"}},
        {"fraProjectSummary",
         "Project Summary - Print the Following:",
         {{"chkClientFax", "Client Fax Number", 0, 120},
          {"chkClientComment", "Client Comment", 0, 2400},
          {"chkCompRep", "Company Representative", 0, 4200},
          {"chkCompFax", "Company Fax Number", 1, 120},
          {"chkCompComment", "Company Comment", 1, 2400},
          {"chkCompanyID", "Company ID Number", 1, 4200}},
         {"chkClientFax", "chkClientComment", "chkCompRep", "chkCompFax", "chkCompComment",
          "chkCompanyID"}},
        {"fraBothCLGandHTGModels",
         "For Both Cooling and Heating Models - Print the Following: ",
         {{"chkCapacity", "Capacity", 0, 120},
          {"chkEfficiency", "Efficiency", 0, 1920},
          {"chkCompressWarranty", "Compress Warr", 0, 3480},
          {"chkCoilWarranty", "Coil Warranty", 0, 5160},
          {"chkHeatExchWarr", "Heat Exch Warr", 1, 120},
          {"chkMicroprocWarr", "MicroProc Warr", 1, 1920},
          {"chkPartsWarranty", "Parts Warranty", 1, 3480},
          {"chkLaborWarranty", "Labor Warranty", 1, 5160},
          {"chkCondRemoval", "Cond Removal", 2, 120},
          {"chkSelectedOpCost", "Selected Op Cost", 2, 1920},
          {"chkProposedOpCost", "Proposed Op Cost", 2, 3480},
          {"chkOpCostSavings", "Op Cost Savings", 2, 5160},
          {"chkHeight", "Height", 3, 120},
          {"chkLength", "Length", 3, 1920},
          {"chkWidth", "Width", 3, 3480},
          {"chkWeight", "Weight", 3, 5160},
          {"chkListPrice", "List Price", 4, 120},
          {"chkTotalPrice", "Total Price", 4, 1920}},
         {"chkCompressWarranty", "chkCoilWarranty", "chkHeatExchWarr", "chkMicroprocWarr",
          "chkPartsWarranty", "chkLaborWarranty", "chkCapacity", "chkEfficiency", "chkCondRemoval",
          "chkSelectedOpCost", "chkProposedOpCost", "chkOpCostSavings", "chkHeight", "chkLength",
          "chkWidth", "chkWeight", "chkListPrice", "chkTotalPrice"}},
        {"fraACAndHPOnly",
         "Air Conditioners && Heat Pumps Only - Print the Following:",
         {{"chkSoundLevel", "Sound Level", 0, 120},
          {"chkCompStartKit", "Comp Start Kit", 0, 1920},
          {"chkCrankcaseHeat", "Crankcase Heat", 0, 3480},
          {"chkPressureSwitch", "Pressure Switch", 0, 5160},
          {"chkCondSupport", "Cond Support", 1, 120},
          {"chkElectrical", "Electrical", 1, 1920},
          {"chkRefrigTubing", "Refrig. Tubing", 1, 3480},
          {"chkAirHandler", "Air Handler", 1, 5160}},
         {"chkSoundLevel", "chkCompStartKit", "chkCrankcaseHeat", "chkPressureSwitch",
          "chkCondSupport", "chkElectrical", "chkRefrigTubing", "chkAirHandler"}},
        {"fraFurnacesAndBoilersOnly",
         "Furnaces and Boilers Only - Print the Following:",
         {{"chkAvailCooling", "Avail Cooling", 0, 120},
          {"chkConfiguration", "Configuration", 0, 1920},
          {"chkHeatExchType", "Heat Exch Type", 0, 3480},
          {"chkIgnitionType", "Ignition Type", 0, 5160},
          {"chkExhaustVent", "Exhaust Vent", 1, 120},
          {"chkCFMRate", "CFM Rate", 1, 1920}},
         {"chkAvailCooling", "chkConfiguration", "chkHeatExchType", "chkIgnitionType",
          "chkExhaustVent", "chkCFMRate"}},
    };
    return frames;
}

// Every name except chkAutoRefresh gives true, including names that belong to no box.
bool BoxClickMarksChanged(const QString& boxName)
{
    return boxName != QLatin1String("chkAutoRefresh");
}

// Overwrites the colours and fonts of the three text styles in place. The other members of the
// structure, such as PrintPageNumbers and PrintDate, keep their values.
void ApplyDefaultTextStyles(ReportStyleFormat& styles)
{
    styles.MainHeaderBackColor = 12648447;
    styles.MainHeaderTextColor = 0;
    styles.MainHeaderFont = QStringLiteral("Arial");
    styles.MainHeaderFontSize = 16;
    styles.MainHeaderFontBold = true;
    styles.MainHeaderFontItalic = false;
    styles.SecondaryHeaderBackColor = 15780518;
    styles.SecondaryHeaderTextColor = 0;
    styles.SecondaryHeaderFont = QStringLiteral("Arial");
    styles.SecondaryHeaderFontSize = 12;
    styles.SecondaryHeaderFontBold = true;
    styles.SecondaryHeaderFontItalic = false;
    // The unsigned literal is larger than the greatest qint32, so the cast keeps its bits and the
    // stored number is negative, -2147483643. Code that reads this colour must allow for negative
    // values.
    styles.BodyBackColor = qint32(0x80000005u);
    styles.BodyTextColor = 0;
    styles.BodyFont = QStringLiteral("Arial");
    styles.BodyFontSize = 10;
    styles.BodyFontBold = false;
    styles.BodyFontItalic = false;
}
