/*
 * Keeps the table layout of a project file as data and creates empty project files from it.
 * buildTables puts the layout together once, ProjectTables shares that one copy, and the look-ups
 * by table and column read it. Creation hands the same list to CreateDatabaseFile, so the widths
 * reported to callers and the columns of a new file cannot drift apart. A change of a name, type,
 * width or order here therefore changes both. Creation never replaces an existing file, and the
 * variant for bare names first settles the extension.
 */
#include "project/ProjectSchema.h"

#include "db/Database.h"

#include <QFileInfo>

namespace {

// The size is the declared width in characters, which DeclaredTextWidth later hands back to
// callers. The other helpers pass 0, as only a Text field has a width.
FieldDef text(const char* name, int size)
{
    return {QString::fromLatin1(name), FieldType::Text, size, true};
}
// For text without a declared width. Its type is Memo, not Text, so DeclaredTextWidth answers 0
// for it.
FieldDef memo(const char* name)
{
    return {QString::fromLatin1(name), FieldType::Memo, 0, true};
}
FieldDef integer(const char* name)
{
    return {QString::fromLatin1(name), FieldType::Integer, 0, true};
}
FieldDef boolean(const char* name)
{
    return {QString::fromLatin1(name), FieldType::Boolean, 0, true};
}
FieldDef single(const char* name)
{
    return {QString::fromLatin1(name), FieldType::Single, 0, true};
}

// Paths (the default and the systems' equipment databases) are 255 wide so
// that no path is ever cut.
constexpr int PathWidth = 255;

// Tables and fields are appended in the order they are to have in the file, so a new field's
// position matters as well as its name. Tables with regular field names are filled by loops, the
// others are written out.
std::vector<TableDef> buildTables()
{
    std::vector<TableDef> tables;
    // The numbers in text() are what DeclaredTextWidth returns, so Title answers 40 and DefaultDB
    // answers 255.
    tables.push_back(
        {QStringLiteral("GPDProjectFormat"),
         {text("ProgramVersion", 10), text("Title", 40), text("DesignedBy", 40), text("Date", 40),
          text("DefaultDB", PathWidth), text("Comment", 255), integer("ProjectPrintComment"),
          single("LaborRate"), boolean("TaxLabor"), boolean("SingleProposalType"),
          integer("ImportGPD"), text("ImportGPD_FName", 40), integer("gvNumOfFootnotes")},
         {}});
    tables.push_back(
        {QStringLiteral("GPDClientFormat"),
         {text("Name", 40), text("Address", 40), text("CityStateZip", 40), text("Phone", 40),
          text("Fax", 40), text("Comment", 255), integer("ClientPrintComment"),
          text("ClientEmailAddress", 60), text("ClientWebPage", 60)},
         {}});
    tables.push_back({QStringLiteral("GPDCompanyFormat"),
                      {text("Name", 40), text("Representative", 40), text("CompanyIDNumber", 40),
                       text("Address", 40), text("CityStateZip", 40), text("Phone", 40),
                       text("Fax", 40), text("Comment", 255), integer("CompanyPrintComment"),
                       text("CompanyEmailAddress", 60), text("CompanyWebPage", 60)},
                      {}});

    // All 40 fields are of type Single, so a plain list of names is enough. There is no
    // SystemNumber field: a row here cannot be tied to one system, unlike the rows of ModelInfo
    // and SystemInfo.
    TableDef quotes{QStringLiteral("SystemQuotes"), {}, {}};
    for (const char* name : {"ModelDealerCost",      "TaxMatDealerCost",
                             "NonTaxDealerCost",     "LaborDealerCost",
                             "TaxDealerCost",        "TotalDealerCost",
                             "ModelDealerOverride",  "TaxMatDealerOverride",
                             "NonTaxDealerOverride", "LaborDealerOverride",
                             "TaxDealerOverride",    "TotalDealerOverride",
                             "ModelGrossMargin",     "TaxMatGrossMargin",
                             "NonTaxGrossMargin",    "LaborGrossMargin",
                             "TotalGrossMargin",     "ModelPriceMarkup",
                             "TaxMatPriceMarkup",    "NonTaxPriceMarkup",
                             "LaborPriceMarkup",     "TotalPriceMarkup",
                             "ModelListDiscount",    "TaxMatListDiscount",
                             "NonTaxListDiscount",   "LaborListDiscount",
                             "TotalListDiscount",    "ModelSalePrice",
                             "TaxMatSalePrice",      "NonTaxSalePrice",
                             "LaborSalePrice",       "TaxSalePrice",
                             "TotalSalePrice",       "Profit",
                             "TaxPercentage",        "ModelLDPrice",
                             "TaxMatLDPrice",        "NonTaxLDPrice",
                             "LaborLDPrice",         "TotalLDPrice"})
        quotes.fields.push_back(single(name));
    // push_back copies the definition, so fields added to quotes after this line would not reach
    // the list. The same holds for modelInfo and systemInfo below.
    tables.push_back(quotes);

    // The names are joined from a unit and a measure, which gives CLGModelDealerCost,
    // CLGModelDealerOverride and so on to WHSalePrice. With SystemNumber that makes 1 + 3 * 6 = 19
    // fields, all those of one unit standing together. A search for a full column name will not
    // find it here.
    TableDef modelInfo{QStringLiteral("ModelInfo"), {integer("SystemNumber")}, {}};
    for (const char* unit : {"CLG", "HTG", "WH"}) {
        for (const char* measure : {"ModelDealerCost", "ModelDealerOverride", "ModelGrossMargin",
                                    "ModelPriceMarkup", "ModelListDiscount", "SalePrice"})
            modelInfo.fields.push_back({QString::fromLatin1(unit) + QString::fromLatin1(measure),
                                        FieldType::Single, 0, true});
    }
    tables.push_back(modelInfo);

    // Built like ModelInfo, but written out field by field because the types differ:
    // SystemSelected is an Integer between Single fields. The result is 1 + 3 * 4 = 13 fields,
    // from SystemNumber and CLGOpCostforSystem to WHOpCostSavings.
    TableDef systemInfo{QStringLiteral("SystemInfo"), {integer("SystemNumber")}, {}};
    for (const char* unit : {"CLG", "HTG", "WH"}) {
        const QString u = QString::fromLatin1(unit);
        systemInfo.fields.push_back(
            {u + QStringLiteral("OpCostforSystem"), FieldType::Single, 0, true});
        systemInfo.fields.push_back(
            {u + QStringLiteral("SystemSelected"), FieldType::Integer, 0, true});
        systemInfo.fields.push_back(
            {u + QStringLiteral("ProposedOpCost"), FieldType::Single, 0, true});
        systemInfo.fields.push_back(
            {u + QStringLiteral("OpCostSavings"), FieldType::Single, 0, true});
    }
    tables.push_back(systemInfo);

    // The three ModelData tables begin with the same six fields, SystemNumber to ModelDesc, in the
    // same types and widths, and each ends with Manuf. What lies between differs, so code that
    // handles them alike can count only on the shared fields.
    tables.push_back({QStringLiteral("CLGModelData"),
                      {integer("SystemNumber"),
                       text("DB", PathWidth),
                       text("ModelNum", 35),
                       text("ModelType", 50),
                       integer("ModelQty"),
                       text("ModelDesc", 50),
                       single("Cap"),
                       single("EFF"),
                       single("HeatingCapacity"),
                       text("AirHandler", 35),
                       single("Soundlevel"),
                       text("CompressorStartKit", 35),
                       text("CrankcaseHeater", 35),
                       text("CondensateRemoval", 35),
                       text("HILOPressure", 35),
                       text("SupportForCondenser", 35),
                       text("Electrical", 35),
                       single("RefrigTubingMaxLen"),
                       single("Height"),
                       single("Length"),
                       single("Width"),
                       single("Weight"),
                       text("WarrantyOnMicropoc", 35),
                       text("CompressorWarranty", 35),
                       text("Parts", 35),
                       text("Coil", 35),
                       text("Labor", 35),
                       text("Notes", 255),
                       text("Manuf", 255)},
                      {}});
    // Has fields the cooling table lacks, such as FuelType and CFMRate, and lacks others, such as
    // AirHandler and Coil.
    tables.push_back({QStringLiteral("HTGModelData"),
                      {integer("SystemNumber"),
                       text("DB", PathWidth),
                       text("ModelNum", 35),
                       text("ModelType", 50),
                       integer("ModelQty"),
                       text("ModelDesc", 50),
                       single("Cap"),
                       single("EFF"),
                       single("ElecBackup"),
                       text("Configuration", 35),
                       single("Soundlevel"),
                       text("FuelType", 35),
                       text("HeatExchangerType", 35),
                       text("CondensateRemoval", 35),
                       text("IgnitionSystemType", 35),
                       text("ExhaustVentType", 35),
                       single("CFMRate"),
                       text("WarrantyOnHeatExchanger", 35),
                       single("Height"),
                       single("Length"),
                       single("Width"),
                       single("Weight"),
                       text("Parts", 35),
                       text("Labor", 35),
                       text("Notes", 255),
                       text("Manuf", 255)},
                      {}});
    // WHIsHydroAirComponent stands between Notes and Manuf, so Manuf does not directly follow
    // Notes as it does in the other two tables.
    tables.push_back(
        {QStringLiteral("WHModelData"),
         {integer("SystemNumber"), text("DB", PathWidth), text("ModelNum", 35),
          text("ModelType", 50), integer("ModelQty"), text("ModelDesc", 50), single("StorVol"),
          single("EFF"), text("FuelType", 35), single("Height"), single("Length"), single("Width"),
          single("Weight"), text("Parts", 35), text("Labor", 35), text("Notes", 255),
          integer("WHIsHydroAirComponent"), text("Manuf", 255)},
         {}});
    // Rows carry neither a line number nor a system number. Description is only 22 wide, much
    // narrower than the text fields of the same name elsewhere.
    tables.push_back(
        {QStringLiteral("Materials"),
         {integer("Accessory"), integer("ItemQty"), text("Description", 22), text("PartNumber", 35),
          integer("Tax"), single("UnitCst"), single("ListCst"), single("GrossMargin"),
          single("PriceMarkup"), single("ListDiscount"), single("SalePrice")},
         {}});
    tables.push_back(
        {QStringLiteral("Labor"),
         {single("QtyHrs"), text("LaborDescription", 50), single("LaborPerHour"),
          single("LaborCost"), single("GrossMargin"), single("PriceMarkup"), single("LaborPrice")},
         {}});
    // Both footnote tables have the same two fields. Description is a memo because a footnote's
    // formatted text has no fixed width.
    tables.push_back({QStringLiteral("FootNotes"), {text("Name", 255), memo("Description")}, {}});
    tables.push_back(
        {QStringLiteral("AccRptFootNotes"), {text("Name", 255), memo("Description")}, {}});
    return tables;
}

} // namespace

// The list is built on the first call and kept until the program ends. C++ guarantees that a local
// static is initialised once, even when several threads make the first call together. As the list
// is const, references and pointers into it stay valid.
const std::vector<TableDef>& ProjectTables()
{
    static const std::vector<TableDef> tables = buildTables();
    return tables;
}

// The pointer leads into the shared list: the caller must not delete it and may keep it. Thirteen
// tables are few enough for a plain search.
const TableDef* ProjectTable(const QString& name)
{
    for (const TableDef& table : ProjectTables()) {
        if (table.name.compare(name, Qt::CaseInsensitive) == 0)
            return &table;
    }
    return nullptr;
}

// An unknown table, an unknown column and a column of another type all give 0, so 0 means that no
// width is declared, not that the text must be empty. For example, Materials and Description give
// 22, while FootNotes and Description give 0 because that one is a memo.
int DeclaredTextWidth(const QString& table, const QString& column)
{
    const TableDef* def = ProjectTable(table);
    const FieldDef* field = def ? def->field(column) : nullptr;
    return field && field->type == FieldType::Text ? field->size : 0;
}

// The error text is set for Failed only. AlreadyExists leaves it untouched, so the caller has to
// word that case itself.
CreateProjectResult CreateProjectFile(const QString& path, QString* error)
{
    // Blanks around the path are dropped first, so a path of blanks alone counts as no name.
    const QString target = path.trimmed();
    if (target.isEmpty()) {
        if (error)
            *error = QStringLiteral("No file name was given for the new project.");
        return CreateProjectResult::Failed;
    }
    // Asked before anything is built, so that the usual case of a taken name gets its own result
    // and not a failure.
    if (QFileInfo::exists(target))
        return CreateProjectResult::AlreadyExists;

    QString why;
    if (!CreateDatabaseFile(target, ProjectTables(), &why)) {
        // The name was free a moment ago, so a file found now appeared while the new one was being
        // built. That explains the failure better than the database's own text, but the result
        // stays Failed.
        if (QFileInfo::exists(target))
            why = QStringLiteral("A file of that name already exists.");
        // Both values go into one arg call, which fills the places in a single pass. With two
        // chained calls, a "%2" inside the path would be taken for the place of the reason.
        if (error)
            *error =
                QStringLiteral("The project file \"%1\" could not be created: %2").arg(target, why);
        return CreateProjectResult::Failed;
    }
    return CreateProjectResult::Created;
}

QString ProjectFileNameWithExtension(const QString& fileName)
{
    // Only the file-name part counts: a folder named "Old.tlw" does not give
    // the file its extension.
    const qsizetype slash = fileName.lastIndexOf(QLatin1Char('/'));
    // Without a slash lastIndexOf gives -1, so mid(0) takes the whole name. "Old.tlw/Job" leaves
    // "Job" and becomes "Old.tlw/Job.tlw". Trimming serves the test only: the name returned keeps
    // its blanks.
    const QString namePart = fileName.mid(slash + 1).trimmed();
    if (namePart.endsWith(QStringLiteral(".tlw"), Qt::CaseInsensitive))
        return fileName;
    return fileName + QStringLiteral(".tlw");
}

// fileName is changed before the file is created, so it holds the extended name after a failure
// too. AlreadyExists then refers to that name: "Job" is refused when "Job.tlw" is there.
CreateProjectResult CreateProjectDatabase(QString& fileName, QString* error)
{
    fileName = ProjectFileNameWithExtension(fileName);
    return CreateProjectFile(fileName, error);
}
