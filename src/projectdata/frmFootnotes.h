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

    // The names of the lists' chosen lines as stored ("" when none is
    // chosen).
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

    // Writes the library row's text typed and not yet written.
    void takeBox(QWidget* box) override;
    // Shows the project's list, and the text of the entry the box edits.
    void showJob() override;

protected:
    void Form_Load() override;
    void Form_Unload(bool& cancel) override;
    // A library row's text is written as its box is left.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ViewPort* m_viewPort = nullptr;
    void rtxtFootnoteText_Change();
    void showInBox(const QString& rtf);
    void showProjectList();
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
    // The project entry's text as the box last showed or stored it: the box
    // is filled again only when the job holds another.
    QString m_shownProjectText;
    bool m_libraryDirty = false;
    bool m_fillingBox = false;
    bool m_synchronising = false;
};
