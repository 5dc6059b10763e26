#include "projectdata/GPDData.h"

#include "settings/Globals.h"
#include "settings/IniFunctions.h"
#include "values/Values.h"

#include <QLocale>

#include <array>

namespace {
int checkStateOf(qint16 value)
{
    return (value >= 0 && value <= 2) ? value : 0;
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
    const auto trimIn = [](auto& field) { field = field.trimmed(); };
    GPDProjectRec& p = project.GPDProjectFormat;
    trimIn(p.Title);
    trimIn(p.DesignedBy);
    trimIn(p.Date);
    trimIn(p.Comment);
    trimIn(p.DefaultDB);
    if (p.DefaultDB.isBlank())
        p.DefaultDB = DefaultEquipmentDatabase();
    GPDClientRec& c = project.GPDClientFormat;
    for (auto* field : {&c.Name, &c.Address, &c.CityStateZip, &c.Phone, &c.Fax})
        trimIn(*field);
    trimIn(c.Comment);
    GPDCompanyRec& m = project.GPDCompanyFormat;
    for (auto* field : {&m.Name, &m.Representative, &m.CompanyIDNumber, &m.Address, &m.CityStateZip,
                        &m.Phone, &m.Fax})
        trimIn(*field);
    trimIn(m.Comment);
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

QString GetGeneralProjectData(const GPDFields& f, ProjectDocument& project)
{
    GPDProjectRec& p = project.GPDProjectFormat;
    p.Title = f.ProjectTitle;
    p.DesignedBy = f.ProjectDesignedBy;
    p.Date = f.ProjectDate;
    p.Comment = f.ProjectComment;
    p.ProjectPrintComment = qint16(checkStateOf(qint16(f.ProjectPrintComment)));
    // A rate beyond the largest amount is none the job takes: the box is
    // refused as it is left, and until then the record keeps its rate.
    if (RefusedLaborRate(f.LaborRate).isEmpty())
        p.LaborRate = SafeSingle(f.LaborRate);
    p.DefaultDB = f.DefDB.trimmed();
    const QString defaultDB = p.DefaultDB.trimmed();
    for (int i = 0; i < NumberOfSystems; ++i) {
        if (project.CLGModelData[i].DB.isBlank())
            project.CLGModelData[i].DB = defaultDB;
        if (project.HTGModelData[i].DB.isBlank())
            project.HTGModelData[i].DB = defaultDB;
        if (project.WHModelData[i].DB.isBlank())
            project.WHModelData[i].DB = defaultDB;
    }
    p.SingleProposalType = f.SingleProposal;
    p.ImportGPD = qint16(f.ImportData == 1 ? 1 : 0);
    p.ImportGPD_FName = p.ImportGPD == 1 ? f.ImportFile : QString();

    GPDClientRec& c = project.GPDClientFormat;
    c.Name = f.ClientName;
    c.Address = f.ClientAddress;
    c.CityStateZip = f.ClientCityStateZip;
    c.Phone = f.ClientPhone;
    c.Fax = f.ClientFax;
    c.Comment = f.ClientComment;
    c.ClientPrintComment = qint16(checkStateOf(qint16(f.ClientPrintComment)));

    GPDCompanyRec& m = project.GPDCompanyFormat;
    m.Name = f.CompanyName;
    m.Representative = f.CompanyRepresentative;
    m.CompanyIDNumber = f.CompanyID;
    m.Address = f.CompanyAddress;
    m.CityStateZip = f.CompanyCityStateZip;
    m.Phone = f.CompanyPhone;
    m.Fax = f.CompanyFax;
    m.Comment = f.CompanyComment;
    m.CompanyPrintComment = qint16(checkStateOf(qint16(f.CompanyPrintComment)));
    return defaultDB;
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
