#pragma once

#include "ui/FormBase.h"
#include "project/Project.h"
#include "projectdata/FootnoteLists.h"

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
// report's footnotes, and on request copied into the library). A project
// footnote is the job's from the moment its mode is set: appended at the end
// of its list, its text stored at each key and its name as its box is left,
// as every window takes what is typed. Every closing stores the footnote;
// without a mode nothing is stored.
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

    // Writes what was typed into the box and not yet taken: the library
    // row, or the project entry's name.
    void takeBox(QWidget* box) override;
    // Shows the project entry the editor writes as the job holds it.
    void showJob() override;

protected:
    void Form_Load() override;
    void Form_Unload(bool& cancel) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ViewPort* m_viewPort = nullptr;
    void writeLibraryEntry();
    bool projectMode() const;
    bool accessories() const;
    void rtxtFootnoteText_Change();
    // Shows the project entry's name in its box; the box the user is in
    // shows it once it is left.
    void showEntryName(const QString& name);
    // Stores the name and text into the project entry this editor writes,
    // appended when it has none (run within a take).
    void storeProjectEntry();
    // Finds the entry this editor writes in the list as other windows left
    // it: m_projectPosition becomes its position, or -1 when it is gone.
    void followProjectEntry(const FootnoteList& list);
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
    // The project entry as the editor last stored or saw it, its position,
    // and the length of its list then.
    FootnoteRec m_projectEntry;
    int m_projectPosition = -1;
    int m_projectCount = 0;
    // The text the box last showed or stored.
    QString m_shownText;
    bool m_showing = false;
};
