#pragma once

#include "values/Values.h"

#include "settings/IniFunctions.h"
#include "project/Project.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <span>

// The general project data window's logic: the three general records to the
// window's field values and back, the default equipment database, the
// labour-rate texts and the focus rings. No widgets: the window supplies and
// shows the field values.

// The window's fields as texts and states. Check states are 0, 1 or 2. The
// "Tax Labor?" choice is no field written back: the job takes it as it is
// made (ChooseLaborTax) in this window or the labour window, and both show
// the job's, so that fields written back never undo it.
struct GPDFields
{
    QString ProjectTitle;
    QString ProjectDesignedBy;
    QString ProjectDate;
    QString DefDB;
    QString LaborRate;
    QString ProjectComment;
    int ProjectPrintComment = 0;
    bool SingleProposal = false; // OptSingleProp selected (else OptMultipleProp)
    int ImportData = 0;          // chkImportData
    QString ImportFile;          // txtImportFile

    QString ClientName;
    QString ClientAddress;
    QString ClientCityStateZip;
    QString ClientPhone;
    QString ClientFax;
    QString ClientComment;
    int ClientPrintComment = 0;

    QString CompanyName;
    QString CompanyRepresentative;
    QString CompanyID;
    QString CompanyAddress;
    QString CompanyCityStateZip;
    QString CompanyPhone;
    QString CompanyFax;
    QString CompanyComment;
    int CompanyPrintComment = 0;
};

// A box of the window that shows a text or figure of the records: its name,
// its value among the fields, the most characters the record keeps of it (0
// for the labour rate, whose box takes only digits and one point), the
// record as the box shows it, and the box's text into the record.
struct GPDTextBox
{
    const char* name;
    QString GPDFields::*field;
    int width;
    QString (*shown)(const ProjectDocument& project);
    void (*store)(const QString& text, ProjectDocument& project);
};
// The window's 20 text boxes, page by page.
std::span<const GPDTextBox> GPDTextBoxes();
// The text box of that name, or nullptr.
const GPDTextBox* FindGPDTextBox(const QString& name);

// A check box of the window: its name, its state among the fields (ticked
// 1) and the record's flag, as the record holds it and stored (1 for 1, 0 for
// anything else).
struct GPDCheckBox
{
    const char* name;
    int GPDFields::*field;
    qint16 (*flag)(const ProjectDocument& project);
    void (*store)(qint16 state, ProjectDocument& project);
};
// The window's three check boxes, page by page.
std::span<const GPDCheckBox> GPDCheckBoxes();

// A date as the window shows an empty one: "mmmm dd, yyyy" ("March 05, 2026").
QString FormatProjectDate(const QDate& date);

// The labour rate as the window shows it after loading ("$##0.00") and after
// an edit ("$#,###,##0.00" of the text's number, 0 for no number).
QString LoadedLaborRateText(Money rate);
QString EditedLaborRateText(const QString& text);
// Why the labour rate a box holds cannot be taken (text that is no number,
// RefusedFigureText; "An amount can be at most $99,999,999.99.  The labor
// rate is kept."), or an empty text when it can.
QString RefusedLaborRate(const QString& text);

// The load: records to fields. An empty date takes today's, an empty
// DefaultDB the default equipment database, and every system that names no
// database takes DefaultDB; nothing else in the records changes, so a text
// keeps its blanks and the labour rate every digit the file holds (a
// print-comment flag other than 1 is 0 as every reader holds it,
// HeldPrintCommentFlag). Returns the fields as the window shows them
// (ShownGeneralProjectData).
GPDFields SetGeneralProjectData(ProjectDocument& project, const QDate& today);
// The records as fields, the records left as they are (texts trimmed, the
// labour rate as loaded), as the window shows them: an empty date as today,
// an empty DefaultDB as the default equipment database.
GPDFields ShownGeneralProjectData(const ProjectDocument& project, const QDate& today);

// One field of the window, by its box's name ("txtProjectTitle",
// "chkClientPrintComment" ...), into the records: a text as it stands in its
// box, a check box's state, the labour rate's number (a rate beyond the
// largest amount leaves the record's rate, RefusedLaborRate), the default
// database trimmed and handed to every system that names none. Every other
// field of the records stays as it is; the hidden proposal type and import
// choice are never stored, as the user cannot change them.
void GetGeneralProjectField(const QString& box, const GPDFields& fields, ProjectDocument& project);

// The focus rings of the three pages, in "next" order (object names).
const QStringList& GPDFocusRing(int page);
