#pragma once

#include "project/Project.h"
#include "projectdata/FootnoteLists.h"
#include "reportoptions/ReportOptionsState.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

// Proposal formats: named presets of the report options dialog (its option
// boxes, the colours of the text styles, the page, logo and banner fields)
// with the sales proposal's footnotes, kept in Proposals.mdb in the program
// folder: one row of ProposalFormats per format and one row of
// Formats-Footnotes per footnote. Names are compared exactly as stored
// (letter case counts) with the trimmed name sought; the first row of a name
// in stored order is the one read and saved over.

// "Custom Format": the current-format label's text when the options belong
// to no named format; no format may be saved under it.
inline const QString kCustomFormat = QStringLiteral("Custom Format");

// gvProgramDirectory + "Proposals.mdb".
QString ProposalFormatsPath();

// The 61 fields of a format row in stored order, with the dialog control
// each one holds ("" for FormatName).
struct ProposalFormatField
{
    const char* field;
    const char* control;
    enum Kind
    {
        Name,
        Flag,   // a check box, 0 or 1
        Single, // a check box stored as a single-precision number
        Color,  // a style sample's colour
        Number, // a whole-number text box
        Text    // a file-name box
    } kind;
};
const std::vector<ProposalFormatField>& ProposalFormatFields();

// A footnote of a format, as stored.
struct FormatFootnote
{
    QString name; // 255 characters, blank-padded
    QString description;
};

// The database and its operations. Each call opens the file, does its work
// and closes it. A call that fails returns no value (or false) and sets the
// error text; "missing" tells a missing file from other failures.
class ProposalFormatStore
{
public:
    explicit ProposalFormatStore(QString path = ProposalFormatsPath());

    bool exists() const;
    // The format names in stored order, duplicates and blanks included.
    std::optional<QStringList> names();
    // Whether a format of that (trimmed) name is stored.
    std::optional<bool> contains(const QString& name);
    // Stores the state and the footnotes as the format of that name,
    // replacing its row and all its footnote rows, in one transaction.
    bool save(const QString& name, const ReportOptionsState& state,
              const std::vector<FootnoteRec>& footnotes, int footnoteCount);
    // Sets the state from the format's row, the format named as names()
    // lists it, every character as stored; the value is false when no row
    // has the name (the state is unchanged). The footnote rows of the name
    // are read either way, in stored order.
    struct Loaded
    {
        bool found = false;
        std::vector<FormatFootnote> footnotes;
    };
    std::optional<Loaded> load(const QString& name, ReportOptionsState& state);
    // Removes every row of that name from both tables.
    bool remove(const QString& name);

    const QString& errorString() const { return m_error; }
    bool missing() const { return m_missing; }

private:
    QString m_path;
    QString m_error;
    bool m_missing = false;
};

// Creates an empty proposal formats database (both tables, no rows). Fails
// when the file exists; the file is then left as it was.
bool MakeFormatDB(const QString& path, QString* error = nullptr);

// Appends to a footnote list every format footnote whose trimmed name no
// entry of the list has yet (letter case counts); returns how many were
// added.
int MergeFormatFootnotes(FootnoteList list, const std::vector<FormatFootnote>& footnotes);
