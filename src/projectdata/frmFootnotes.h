#pragma once

#include "ui/FormBase.h"
#include "projectdata/FootnoteLibrary.h"

#include <optional>
#include <vector>

class ViewPort;
class QLabel;
class QListWidget;
class QPushButton;
class QTextEdit;
class QToolButton;
class RichTextToolbarWidget;

// True from the footnotes window's load until its unload.
extern bool gvFootnotesFormLoaded;

// "Footnotes...": the footnote library on the left, the project's sales
// proposal footnotes on the right, and one rich-text box below them that edits
// the footnote last chosen in either list. The box is tied to the entry it
// was filled from: library edits go to that library row, project edits to
// that project entry, whatever the lists' selections do afterwards.
class frmFootnotes : public FormBase
{
    Q_OBJECT
public:
    explicit frmFootnotes(QWidget* parent = nullptr);

    // Re-reads the library list (after the editor changed the library).
    void refreshLibrary();
    // Adds a name at the end of the project list (the editor's new footnote).
    void addSelectedFootnoteName(const QString& name);
    // Shows a name at a position of the project list: the line there gets
    // it, or, one past the last line, a new line.
    void showSelectedFootnoteName(int position, const QString& name);
    // Refills the project list from the project (the report options window).
    void refillSelectedFootnotes();

    // The texts of the lists' chosen lines ("" when none is chosen).
    QString libraryText() const;
    QString selectedText() const;

    void DBLFootNoteName_Choose(int row);
    void lstSelectedFootnotes_Choose(int row);
    void btnAddToList_Click();
    void btnNew_Click();
    void btnSelectedNew_Click();
    void btnRename_Click();
    void btnDelete_Click();
    void btnSelectedDelete_Click();
    void btnSelectedMoveUp_Click();
    void btnSelectedMoveDown_Click();
    void btnSelectedRename_Click();
    void btnClose_Click();

    RichTextToolbarWidget* toolbar() const { return m_toolbar; }

    void WriteBackFields() override;

protected:
    void Form_Load() override;
    void Form_Unload(bool& cancel) override;

private:
    ViewPort* m_viewPort = nullptr;
    void rtxtFootnoteText_Change();
    void showInBox(const QString& rtf);
    void flushLibraryEdit();
    // Lists the library's footnotes; a library that cannot be read is
    // reported while the window shows, or at once with reportWhileHidden.
    void fillLibraryList(bool reportWhileHidden = false);
    void moveSelected(int delta);
    void updateBoxState();
    void reportLibraryError(const FootnoteLibrary& library);

    QLabel* lblFootnotesInDatabase;
    QListWidget* DBLFootNoteName;
    QPushButton* btnNew;
    QPushButton* btnRename;
    QPushButton* btnDelete;
    QToolButton* btnAddToList;
    QLabel* lblSelectedFootnotes;
    QListWidget* lstSelectedFootnotes;
    QPushButton* btnSelectedNew;
    QPushButton* btnSelectedRename;
    QPushButton* btnSelectedDelete;
    QToolButton* btnSelectedMoveUp;
    QToolButton* btnSelectedMoveDown;
    QTextEdit* rtxtFootnoteText;
    QPushButton* btnClose;
    QLabel* lblCommandDispatcher;
    RichTextToolbarWidget* m_toolbar;

    std::vector<LibraryFootnote> m_libraryRows;
    // What the box is tied to: a library row (library state) or a project entry.
    std::optional<qint64> m_shownLibraryRow;
    QString m_shownLibraryText; // the row's text as stored
    bool m_projectState = false;
    int m_projectEntry = -1;
    bool m_libraryDirty = false;
    bool m_fillingBox = false;
    bool m_synchronising = false;
};
