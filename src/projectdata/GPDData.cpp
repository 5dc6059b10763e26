/*
 * Carries the general project data between the project's records and the window's field values by
 * way of two tables, one for text boxes and one for check boxes. A table row ties a box name to a
 * member of GPDFields and to the functions that read and store the record's value. Loading fills
 * blank records first and then builds the fields from them, while showing alone fills blanks in
 * the returned fields only. Storing goes box by box, looked up by name, so one edit leaves
 * unrelated fields alone.
 */
#include "projectdata/GPDData.h"

#include "settings/Globals.h"
#include "settings/IniFunctions.h"
#include "values/Values.h"

#include <QLocale>

#include <array>
#include <initializer_list>
#include <type_traits>
#include <utility>

namespace {
// A print-comment flag as its box shows it and the reports print it: ticked
// for 1 alone.
int checkStateOf(qint16 value)
{
    return HeldPrintCommentFlag(value);
}

// Every system that names no database takes the project's default one.
void giveDefaultDatabase(ProjectDocument& project)
{
    // Only blank names are filled, so a system keeps the database it was given once. If the
    // default is A when the project loads and is later changed to B, systems filled with A stay on
    // A.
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

// A text of a record (Record, a record of the project; Field, its text), as
// its box shows it and as the box stores it.
template <auto Record, auto Field> QString shownText(const ProjectDocument& project)
{
    // The operators group from the left: Record picks the record out of the project, then Field
    // picks the text out of that record.
    return (project.*Record.*Field).trimmed();
}
template <auto Record, auto Field> void storeText(const QString& text, ProjectDocument& project)
{
    project.*Record.*Field = text;
}
// Builds a table row for a plain text field. The functions are instantiated for each Record and
// Field pair, so ordinary function pointers suffice and nothing is captured.
template <auto Record, auto Field>
constexpr GPDTextBox recordText(const char* name, QString GPDFields::*field)
{
    using Text = std::remove_cvref_t<decltype(std::declval<ProjectDocument&>().*Record.*Field)>;
    // The width comes from the field's own type, so the box's limit follows when the record's
    // declaration changes.
    return {name, field, static_cast<int>(Text::Width), &shownText<Record, Field>,
            &storeText<Record, Field>};
}

// These are constexpr because they serve as template arguments of recordText and recordFlag.
constexpr auto kProject = &ProjectDocument::GPDProjectFormat;
constexpr auto kClient = &ProjectDocument::GPDClientFormat;
constexpr auto kCompany = &ProjectDocument::GPDCompanyFormat;

const GPDTextBox kTextBoxes[] = {
    recordText<kProject, &GPDProjectRec::Title>("txtProjectTitle", &GPDFields::ProjectTitle),
    recordText<kProject, &GPDProjectRec::DesignedBy>("txtProjectDesignedBy",
                                                     &GPDFields::ProjectDesignedBy),
    recordText<kProject, &GPDProjectRec::Date>("txtProjectDate", &GPDFields::ProjectDate),
    // The default database, trimmed, is handed to every system that names
    // none.
    {"txtDefDB", &GPDFields::DefDB, static_cast<int>(decltype(GPDProjectRec::DefaultDB)::Width),
     &shownText<kProject, &GPDProjectRec::DefaultDB>,
     [](const QString& text, ProjectDocument& d) {
         // Must come before giveDefaultDatabase, which reads the new default back from the record.
         d.GPDProjectFormat.DefaultDB = text.trimmed();
         giveDefaultDatabase(d);
     }},
    // A rate beyond the largest amount is none the job takes: the box is
    // refused as it is left, and the record keeps its rate.
    {"txtLaborRate", &GPDFields::LaborRate, 0,
     [](const ProjectDocument& d) { return LoadedLaborRateText(d.GPDProjectFormat.LaborRate); },
     [](const QString& text, ProjectDocument& d) {
         // Text that is no number is refused here too, so the record is not overwritten with
         // whatever SafeSingle makes of it.
         if (RefusedLaborRate(text).isEmpty())
             d.GPDProjectFormat.LaborRate = SafeSingle(text);
     }},
    recordText<kProject, &GPDProjectRec::Comment>("txtProjectComment", &GPDFields::ProjectComment),
    recordText<kClient, &GPDClientRec::Name>("txtClientName", &GPDFields::ClientName),
    recordText<kClient, &GPDClientRec::Address>("txtClientAddress", &GPDFields::ClientAddress),
    recordText<kClient, &GPDClientRec::CityStateZip>("txtClientCityStateZip",
                                                     &GPDFields::ClientCityStateZip),
    recordText<kClient, &GPDClientRec::Phone>("txtClientPhone", &GPDFields::ClientPhone),
    recordText<kClient, &GPDClientRec::Fax>("txtClientFax", &GPDFields::ClientFax),
    recordText<kClient, &GPDClientRec::Comment>("txtClientComment", &GPDFields::ClientComment),
    recordText<kCompany, &GPDCompanyRec::Name>("txtCompanyName", &GPDFields::CompanyName),
    recordText<kCompany, &GPDCompanyRec::Representative>("txtCompanyRepresentative",
                                                         &GPDFields::CompanyRepresentative),
    recordText<kCompany, &GPDCompanyRec::CompanyIDNumber>("txtCompanyID", &GPDFields::CompanyID),
    recordText<kCompany, &GPDCompanyRec::Address>("txtCompanyAddress", &GPDFields::CompanyAddress),
    recordText<kCompany, &GPDCompanyRec::CityStateZip>("txtCompanyCityStateZip",
                                                       &GPDFields::CompanyCityStateZip),
    recordText<kCompany, &GPDCompanyRec::Phone>("txtCompanyPhone", &GPDFields::CompanyPhone),
    recordText<kCompany, &GPDCompanyRec::Fax>("txtCompanyFax", &GPDFields::CompanyFax),
    recordText<kCompany, &GPDCompanyRec::Comment>("txtCompanyComment", &GPDFields::CompanyComment),
};

// A print-comment flag (Record, a record of the project; Field, its flag).
template <auto Record, auto Field> qint16 flagOf(const ProjectDocument& project)
{
    // Returns the flag just as the record holds it; GeneralProjectFields turns it into a box
    // state.
    return project.*Record.*Field;
}
template <auto Record, auto Field> void storeFlag(qint16 state, ProjectDocument& project)
{
    // The state goes through the same rule as on showing, so a state of 2 is stored as 0.
    project.*Record.*Field = qint16(checkStateOf(state));
}
template <auto Record, auto Field>
constexpr GPDCheckBox recordFlag(const char* name, int GPDFields::*field)
{
    return {name, field, &flagOf<Record, Field>, &storeFlag<Record, Field>};
}

const GPDCheckBox kCheckBoxes[] = {
    recordFlag<kProject, &GPDProjectRec::ProjectPrintComment>("chkProjectPrintComment",
                                                              &GPDFields::ProjectPrintComment),
    recordFlag<kClient, &GPDClientRec::ClientPrintComment>("chkClientPrintComment",
                                                           &GPDFields::ClientPrintComment),
    recordFlag<kCompany, &GPDCompanyRec::CompanyPrintComment>("chkCompanyPrintComment",
                                                              &GPDFields::CompanyPrintComment),
};

// The records as fields, the records left as they are: texts trimmed, the
// labour rate as loaded.
GPDFields GeneralProjectFields(const ProjectDocument& project)
{
    GPDFields f;
    // The member access box.field binds tighter than the pointer-to-member operator, so this
    // selects the field of f that the row names.
    for (const GPDTextBox& box : kTextBoxes)
        f.*box.field = box.shown(project);
    for (const GPDCheckBox& box : kCheckBoxes)
        f.*box.field = checkStateOf(box.flag(project));
    const GPDProjectRec& p = project.GPDProjectFormat;
    // The proposal type and the import choice have no table row. They are copied here for showing
    // and GetGeneralProjectField has no way to store them.
    f.SingleProposal = p.SingleProposalType;
    // For any other value the fields keep their defaults, 0 and an empty file name, even if the
    // record still holds a name.
    if (p.ImportGPD == 1) {
        f.ImportData = 1;
        f.ImportFile = p.ImportGPD_FName.text();
    }
    return f;
}
} // namespace

QString FormatProjectDate(const QDate& date)
{
    // The C locale gives English month names whatever the user's system language is.
    return QLocale::c().toString(date, QStringLiteral("MMMM dd, yyyy"));
}

QString LoadedLaborRateText(Money rate)
{
    // The pattern has no thousands separator, so a rate of 1250 shows as $1250.00 until it is
    // edited.
    return FormatNumber(rate, QStringLiteral("$##0.00"));
}

// The text is rounded to two decimals and read back as a number before the money pattern is
// applied. For example, 1234.5 becomes 1234.50 and then $1,234.50.
QString EditedLaborRateText(const QString& text)
{
    // The box is first formatted "###0.00", then shown as money.
    const Money value = SafeSingle(FormatNumber(SafeSingle(text), QStringLiteral("###0.00")));
    return FormatNumber(value, QStringLiteral("$#,###,##0.00"));
}

QString RefusedLaborRate(const QString& text)
{
    // The text is judged first; its amount is checked only once the text is known to be a usable
    // figure.
    QString refusal = RefusedFigureText(text);
    if (refusal.isEmpty())
        refusal = RefusedAmount(SafeSingle(text));
    return refusal.isEmpty() ? refusal : refusal + QStringLiteral("  The labor rate is kept.");
}

GPDFields SetGeneralProjectData(ProjectDocument& project, const QDate& today)
{
    // Only what the window shows for a field left empty goes into the
    // records; every text and figure stays exactly as the file holds it (its
    // readers hold the print-comment flags as the boxes show them).
    GPDProjectRec& p = project.GPDProjectFormat;
    // The date is written into the record, so a later load on another day finds it there and keeps
    // it.
    if (p.Date.isBlank())
        p.Date = FormatProjectDate(today);
    if (p.DefaultDB.isBlank())
        p.DefaultDB = DefaultEquipmentDatabase();
    // Runs after the default has been settled above, since that is the value handed to the
    // systems.
    giveDefaultDatabase(project);
    return ShownGeneralProjectData(project, today);
}

GPDFields ShownGeneralProjectData(const ProjectDocument& project, const QDate& today)
{
    GPDFields f = GeneralProjectFields(project);
    // Only the returned fields take today's date. The record stays blank, so the date shown moves
    // on with the day passed in.
    if (f.ProjectDate.isEmpty())
        f.ProjectDate = FormatProjectDate(today);
    if (f.DefDB.isEmpty()) {
        // The name goes through a variable of the record field's own type, so it reads as it would
        // after being stored. The decltype names the declared type without const, although project
        // is const.
        decltype(project.GPDProjectFormat.DefaultDB) defaultDB = DefaultEquipmentDatabase();
        f.DefDB = defaultDB.trimmed();
    }
    return f;
}

std::span<const GPDTextBox> GPDTextBoxes()
{
    return kTextBoxes;
}

const GPDTextBox* FindGPDTextBox(const QString& name)
{
    // Names must match exactly, letter case included. The pointer returned refers to the static
    // table, so callers may keep it.
    for (const GPDTextBox& box : kTextBoxes) {
        if (name == QLatin1String(box.name))
            return &box;
    }
    return nullptr;
}

std::span<const GPDCheckBox> GPDCheckBoxes()
{
    return kCheckBoxes;
}

void GetGeneralProjectField(const QString& box, const GPDFields& f, ProjectDocument& project)
{
    // Only the named box's member of the fields is read, so the others may be out of date. A name
    // found in neither table changes nothing.
    if (const GPDTextBox* text = FindGPDTextBox(box)) {
        text->store(f.*text->field, project);
        return;
    }
    for (const GPDCheckBox& check : kCheckBoxes) {
        if (box == QLatin1String(check.name))
            check.store(qint16(f.*check.field), project);
    }
}

const QStringList& GPDFocusRing(int page)
{
    // These names are typed separately from the box tables, so a box that is added or renamed
    // there must be changed here as well.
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
    // Pages count from 0 to 2 and any other number gives an empty ring. Both results are static
    // objects, so the returned reference stays valid.
    return (page >= 0 && page < 3) ? rings[page] : none;
}
