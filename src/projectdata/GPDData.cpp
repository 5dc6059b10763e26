#include "projectdata/GPDData.h"

#include "settings/Globals.h"
#include "settings/IniFunctions.h"
#include "values/Values.h"

#include <QLocale>

#include <array>
#include <initializer_list>
#include <map>

namespace {
// A print-comment flag as its box shows it and the reports print it: ticked
// for 1 alone.
int checkStateOf(qint16 value)
{
    return value == 1 ? 1 : 0;
}

// Every system that names no database takes the project's default one.
void giveDefaultDatabase(ProjectDocument& project)
{
    const QString defaultDB = project.GPDProjectFormat.DefaultDB.trimmed();
    for (int i = 0; i < NumberOfSystems; ++i) {
        if (project.CLGModelData[i].DB.isBlank())
            project.CLGModelData[i].DB = defaultDB;
        if (project.HTGModelData[i].DB.isBlank())
            project.HTGModelData[i].DB = defaultDB;
        if (project.WHModelData[i].DB.isBlank())
            project.WHModelData[i].DB = defaultDB;
    }
}

// The records as fields, the records left as they are: texts trimmed, the
// labour rate as loaded.
GPDFields GeneralProjectFields(const ProjectDocument& project)
{
    GPDFields f;
    const GPDProjectRec& p = project.GPDProjectFormat;
    f.ProjectTitle = p.Title.trimmed();
    f.ProjectDesignedBy = p.DesignedBy.trimmed();
    f.ProjectDate = p.Date.trimmed();
    f.ProjectComment = p.Comment.trimmed();
    f.ProjectPrintComment = checkStateOf(p.ProjectPrintComment);
    f.LaborRate = LoadedLaborRateText(p.LaborRate);
    f.DefDB = p.DefaultDB.trimmed();
    f.SingleProposal = p.SingleProposalType;
    if (p.ImportGPD == 1) {
        f.ImportData = 1;
        f.ImportFile = p.ImportGPD_FName.text();
    }

    const GPDClientRec& c = project.GPDClientFormat;
    f.ClientName = c.Name.trimmed();
    f.ClientAddress = c.Address.trimmed();
    f.ClientCityStateZip = c.CityStateZip.trimmed();
    f.ClientPhone = c.Phone.trimmed();
    f.ClientFax = c.Fax.trimmed();
    f.ClientComment = c.Comment.trimmed();
    f.ClientPrintComment = checkStateOf(c.ClientPrintComment);

    const GPDCompanyRec& m = project.GPDCompanyFormat;
    f.CompanyName = m.Name.trimmed();
    f.CompanyRepresentative = m.Representative.trimmed();
    f.CompanyID = m.CompanyIDNumber.trimmed();
    f.CompanyAddress = m.Address.trimmed();
    f.CompanyCityStateZip = m.CityStateZip.trimmed();
    f.CompanyPhone = m.Phone.trimmed();
    f.CompanyFax = m.Fax.trimmed();
    f.CompanyComment = m.Comment.trimmed();
    f.CompanyPrintComment = checkStateOf(m.CompanyPrintComment);
    return f;
}
} // namespace

QString FormatProjectDate(const QDate& date)
{
    return QLocale::c().toString(date, QStringLiteral("MMMM dd, yyyy"));
}

QString LoadedLaborRateText(Money rate)
{
    return FormatNumber(rate, QStringLiteral("$##0.00"));
}

QString EditedLaborRateText(const QString& text)
{
    // The box is first formatted "###0.00", then shown as money.
    const Money value = SafeSingle(FormatNumber(SafeSingle(text), QStringLiteral("###0.00")));
    return FormatNumber(value, QStringLiteral("$#,###,##0.00"));
}

QString RefusedLaborRate(const QString& text)
{
    const QString refusal = RefusedAmount(SafeSingle(text));
    return refusal.isEmpty() ? refusal : refusal + QStringLiteral("  The labor rate is kept.");
}

GPDFields SetGeneralProjectData(ProjectDocument& project, const QDate& today)
{
    // Only what the window shows for a field left empty, and a print-comment
    // flag as its box shows it, go into the records; every text and figure
    // stays exactly as the file holds it.
    GPDProjectRec& p = project.GPDProjectFormat;
    if (p.Date.isBlank())
        p.Date = FormatProjectDate(today);
    if (p.DefaultDB.isBlank())
        p.DefaultDB = DefaultEquipmentDatabase();
    giveDefaultDatabase(project);
    for (qint16* flag : {&p.ProjectPrintComment, &project.GPDClientFormat.ClientPrintComment,
                         &project.GPDCompanyFormat.CompanyPrintComment})
        *flag = qint16(checkStateOf(*flag));
    return ShownGeneralProjectData(project, today);
}

GPDFields ShownGeneralProjectData(const ProjectDocument& project, const QDate& today)
{
    GPDFields f = GeneralProjectFields(project);
    if (f.ProjectDate.isEmpty())
        f.ProjectDate = FormatProjectDate(today);
    if (f.DefDB.isEmpty()) {
        decltype(project.GPDProjectFormat.DefaultDB) defaultDB = DefaultEquipmentDatabase();
        f.DefDB = defaultDB.trimmed();
    }
    return f;
}

void GetGeneralProjectField(const QString& box, const GPDFields& f, ProjectDocument& project)
{
    using Store = void (*)(const GPDFields&, ProjectDocument&);
    static const std::map<QString, Store> stores = {
        {"txtProjectTitle",
         [](const GPDFields& f, ProjectDocument& d) { d.GPDProjectFormat.Title = f.ProjectTitle; }},
        {"txtProjectDesignedBy",
         [](const GPDFields& f, ProjectDocument& d) {
             d.GPDProjectFormat.DesignedBy = f.ProjectDesignedBy;
         }},
        {"txtProjectDate",
         [](const GPDFields& f, ProjectDocument& d) { d.GPDProjectFormat.Date = f.ProjectDate; }},
        {"txtProjectComment",
         [](const GPDFields& f, ProjectDocument& d) {
             d.GPDProjectFormat.Comment = f.ProjectComment;
         }},
        {"chkProjectPrintComment",
         [](const GPDFields& f, ProjectDocument& d) {
             d.GPDProjectFormat.ProjectPrintComment =
                 qint16(checkStateOf(qint16(f.ProjectPrintComment)));
         }},
        // A rate beyond the largest amount is none the job takes: the box
        // is refused as it is left, and the record keeps its rate.
        {"txtLaborRate",
         [](const GPDFields& f, ProjectDocument& d) {
             if (RefusedLaborRate(f.LaborRate).isEmpty())
                 d.GPDProjectFormat.LaborRate = SafeSingle(f.LaborRate);
         }},
        {"txtDefDB",
         [](const GPDFields& f, ProjectDocument& d) {
             d.GPDProjectFormat.DefaultDB = f.DefDB.trimmed();
             giveDefaultDatabase(d);
         }},
        {"txtClientName",
         [](const GPDFields& f, ProjectDocument& d) { d.GPDClientFormat.Name = f.ClientName; }},
        {"txtClientAddress",
         [](const GPDFields& f, ProjectDocument& d) {
             d.GPDClientFormat.Address = f.ClientAddress;
         }},
        {"txtClientCityStateZip",
         [](const GPDFields& f, ProjectDocument& d) {
             d.GPDClientFormat.CityStateZip = f.ClientCityStateZip;
         }},
        {"txtClientPhone",
         [](const GPDFields& f, ProjectDocument& d) { d.GPDClientFormat.Phone = f.ClientPhone; }},
        {"txtClientFax",
         [](const GPDFields& f, ProjectDocument& d) { d.GPDClientFormat.Fax = f.ClientFax; }},
        {"txtClientComment",
         [](const GPDFields& f, ProjectDocument& d) {
             d.GPDClientFormat.Comment = f.ClientComment;
         }},
        {"chkClientPrintComment",
         [](const GPDFields& f, ProjectDocument& d) {
             d.GPDClientFormat.ClientPrintComment =
                 qint16(checkStateOf(qint16(f.ClientPrintComment)));
         }},
        {"txtCompanyName",
         [](const GPDFields& f, ProjectDocument& d) { d.GPDCompanyFormat.Name = f.CompanyName; }},
        {"txtCompanyRepresentative",
         [](const GPDFields& f, ProjectDocument& d) {
             d.GPDCompanyFormat.Representative = f.CompanyRepresentative;
         }},
        {"txtCompanyID",
         [](const GPDFields& f, ProjectDocument& d) {
             d.GPDCompanyFormat.CompanyIDNumber = f.CompanyID;
         }},
        {"txtCompanyAddress",
         [](const GPDFields& f, ProjectDocument& d) {
             d.GPDCompanyFormat.Address = f.CompanyAddress;
         }},
        {"txtCompanyCityStateZip",
         [](const GPDFields& f, ProjectDocument& d) {
             d.GPDCompanyFormat.CityStateZip = f.CompanyCityStateZip;
         }},
        {"txtCompanyPhone",
         [](const GPDFields& f, ProjectDocument& d) { d.GPDCompanyFormat.Phone = f.CompanyPhone; }},
        {"txtCompanyFax",
         [](const GPDFields& f, ProjectDocument& d) { d.GPDCompanyFormat.Fax = f.CompanyFax; }},
        {"txtCompanyComment",
         [](const GPDFields& f, ProjectDocument& d) {
             d.GPDCompanyFormat.Comment = f.CompanyComment;
         }},
        {"chkCompanyPrintComment",
         [](const GPDFields& f, ProjectDocument& d) {
             d.GPDCompanyFormat.CompanyPrintComment =
                 qint16(checkStateOf(qint16(f.CompanyPrintComment)));
         }},
    };
    if (const auto it = stores.find(box); it != stores.end())
        it->second(f, project);
}

const QStringList& GPDFocusRing(int page)
{
    static const std::array<QStringList, 3> rings = {
        QStringList{"txtProjectTitle", "txtProjectDesignedBy", "txtProjectDate", "txtDefDB",
                    "txtLaborRate", "txtProjectComment"},
        QStringList{"txtClientName", "txtClientAddress", "txtClientCityStateZip", "txtClientPhone",
                    "txtClientFax", "txtClientComment"},
        QStringList{"txtCompanyName", "txtCompanyRepresentative", "txtCompanyID",
                    "txtCompanyAddress", "txtCompanyCityStateZip", "txtCompanyPhone",
                    "txtCompanyFax", "txtCompanyComment"},
    };
    static const QStringList none;
    return (page >= 0 && page < 3) ? rings[page] : none;
}
