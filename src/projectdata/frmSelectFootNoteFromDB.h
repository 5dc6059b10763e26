#pragma once

#include "ui/FormBase.h"
#include "projectdata/FootnoteLibrary.h"
#include "projectdata/FootnoteLists.h"

#include <optional>
#include <vector>

class ViewPort;
class QLabel;
class QListWidget;
class QPushButton;
class QTextEdit;

// "Select Footnote from Database": copies library footnotes into one of the
// project's two footnote lists. The list is the one named by the mode word
// that the caller writes each time it opens the dialog.
class frmSelectFootNoteFromDB : public FormBase
{
    Q_OBJECT
public:
    explicit frmSelectFootNoteFromDB(QWidget* parent = nullptr);

    // Shows the dialog (loading it when needed) and writes the mode word of
    // the list: "Selected" or "AccRpt".
    static frmSelectFootNoteFromDB* Open(FootnoteListKind kind);

    void setModeWord(const QString& word);
    QString modeWord() const;

    void DBLFootNoteName_Choose(int row);
    void btnSelect_Click();

protected:
    void Form_Load() override;

private:
    ViewPort* m_viewPort = nullptr;
    QLabel* lblFootnotesInDatabase;
    QListWidget* DBLFootNoteName;
    QLabel* Label1;
    QTextEdit* rtxtFootnoteText;
    QPushButton* btnSelect;
    QPushButton* btnOk;
    QPushButton* btnCancel;
    QLabel* lblCommandDispatcher;

    std::vector<LibraryFootnote> m_rows;
    std::optional<LibraryFootnote> m_shown;
};
