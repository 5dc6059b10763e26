#pragma once

#include <QString>

#include <functional>
#include <memory>

class NewPriceDatabase;
struct DosFootnoteRecord;

// The DOS edition's price files of one folder ("Tallix.mat" materials,
// "Tallix.chk" checklists, "Tallix.bpt" footnotes) made into a new price
// database. The new database is built in a temporary file beside its target
// and takes the target's place only at Commit, with a time-stamped backup of
// the database it replaces, so nothing is ever added to the old database.

// True when the folder (blanks around it ignored) holds the material file.
bool HasDosMaterialFile(const QString& folder);

// What one step gave. A failed step wrote nothing.
struct DosStepResult
{
    bool ok = true;
    // The number of the failure, as the step's message shows it: 53 a file
    // that is not there, 76 a folder that is not there, 57 a file that
    // cannot be read, 9 a file of more records than the step takes, 3051 a
    // database that cannot be written.
    int errorNumber = 0;
    QString detail; // what went wrong, for the user
};

// The messages of failed steps: "Error:  Invalid Tallix Directory: " and the
// number (materials), "Error:  Invalid Tallix Directory" (checklists),
// "Error:  Invalid Tallix Directory:" and the number (footnotes), each with
// the detail below it.
QString MaterialsStepMessage(const DosStepResult& step);
QString ChecklistsStepMessage(const DosStepResult& step);
QString FootnotesStepMessage(const DosStepResult& step);

class DosPriceConversion
{
public:
    // target: the price database to replace (it need not exist).
    explicit DosPriceConversion(QString target);
    ~DosPriceConversion();
    DosPriceConversion(const DosPriceConversion&) = delete;
    DosPriceConversion& operator=(const DosPriceConversion&) = delete;

    // Reads every material of the folder's material file (at most 10,001),
    // then creates the new, empty database and adds one Materials row per
    // record (Description untrimmed, UnitCst, ListCst). writing runs between
    // the two. When this fails nothing else may run.
    DosStepResult ConvertMaterials(const QString& folder,
                                   const std::function<void()>& writing = {});
    // Adds one "Material Lists" row per checklist item whose quantity is above
    // 0 (at most 1,001 checklists): the checklist's name as List Name, so that
    // checklists of one name make one list; a taxable material, no costs,
    // Part Number " ".
    DosStepResult ConvertChecklists(const QString& folder);
    // Adds one FootNotes row per footnote (at most 1,000), named "0", "1" …
    // in file order; its text is the 14 lines, each without trailing blanks
    // (the first also without leading blanks) and each ended by a carriage
    // return.
    DosStepResult ConvertFootnotes(const QString& folder);

    // Moves the new database over the target, keeping the old one as a
    // time-stamped backup whose path is set. False and the error text when
    // it could not: the target is then as it was.
    bool Commit(QString* backupPath, QString* error);

private:
    QString m_target;
    std::unique_ptr<NewPriceDatabase> m_database;
};

// A footnote's library text as described at ConvertFootnotes.
QString DosLibraryFootnoteText(const DosFootnoteRecord& footnote);
