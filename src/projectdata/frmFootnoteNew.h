#pragma once

#include "ui/FormBase.h"
#include "project/Project.h"

#include <optional>

class ViewPort;
class QLabel;
class QLineEdit;
class QPushButton;
class QTextEdit;
class RichTextToolbarWidget;

// "New FootNote": writes one new footnote, a name and a rich text. The mode
// word says where it goes: "Database" (a new library entry, created at once
// and written whenever the editor leaves it), "Selected" (appended to the
// sales proposal's footnotes) or "AccRpt" (appended to the accessories
// report's footnotes, and on request copied into the library). The footnote
// goes into the project list at the first write-back (before a save of the
// project, or as the window closes) and is kept up to date there afterwards.
// Every closing stores the footnote; without a mode nothing is stored.
class frmFootnoteNew : public FormBase
{
    Q_OBJECT
public:
    explicit frmFootnoteNew(QWidget* parent = nullptr);

    // Shows the editor (loading it when needed) and writes the mode word;
    // every caller names its mode.
    static frmFootnoteNew* Open(const QString& modeWord);

    // The mode set-up, run when the mode word is written.
    void lblCommandDispatcher_Change(const QString& modeWord);
    QString modeWord() const;
    // The library row a "Database" editor edits.
    std::optional<qint64> libraryRow() const { return m_row; }

    void btnClose_Click();

    RichTextToolbarWidget* toolbar() const { return m_toolbar; }

    // Writes the footnote where its mode puts it: the library row, or the
    // project list entry (appended the first time).
    void WriteBackFields() override;

protected:
    void Form_Load() override;
    void Form_Unload(bool& cancel) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ViewPort* m_viewPort = nullptr;
    void writeLibraryEntry();
    void writeProjectEntry(bool accessories);
    // The list position of the entry this editor appended, or -1 when it has
    // none (yet, or another window removed it).
    int projectEntryPosition(bool accessories) const;
    void storeDatabaseEntry();
    void askToCopyIntoLibrary();

    QLabel* lblFootNoteName;
    QLineEdit* txtNewFootNoteName;
    QTextEdit* rtxtFootnoteText;
    QPushButton* btnClose;
    QLabel* lblCommandDispatcher;
    RichTextToolbarWidget* m_toolbar;
    std::optional<qint64> m_row;
    // What was last written into the library row, and into the project entry.
    QString m_libraryName;
    QString m_libraryText;
    bool m_libraryWritten = false;
    FootnoteRec m_projectEntry;
    int m_projectPosition = -1;
};
