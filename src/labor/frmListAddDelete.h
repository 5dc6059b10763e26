#pragma once

#include "ui/FormBase.h"

#include <functional>
#include <optional>

class QComboBox;
class QLabel;

// True while the list manager is loaded.
extern bool gvListAddDeleteLoaded;
// The window that opened the list manager ("frmMatCosts", "frmLaborCosts",
// or empty for the main window); closing the list manager returns there.
extern QString gvListManagerCaller;

enum class ListKind
{
    Material,
    Labor
};

// The list manager: picks a named material list or labour list and adds,
// edits or deletes one. Its mode is its caption: "Add/Edit/Delete Labor List"
// manages labour lists, any other caption material lists.
class frmListAddDelete : public FormBase
{
    Q_OBJECT
public:
    explicit frmListAddDelete(QWidget* parent = nullptr);
    ~frmListAddDelete() override;

    ListKind kind() const;
    QComboBox* comboLists() const { return ComboLists; }
    // The help text that List Help shows.
    void setListHelpText(const QString& text) { m_helpText = text; }
    void setPrompt(const QString& text);

    // Fill the list box with the names of the mode's lists, sorted; the box
    // keeps its items when the table cannot be read (after the message).
    void SetMatComboList();
    void SetLaborComboList();

    // Commands.
    void btnAddMaterialList_Click();
    void btnEditMaterialsInList_Click();
    void btnDeleteMaterialList_Click();
    void btnListHelp_Click();

protected:
    void Form_Load() override;
    void Form_Unload(bool& cancel) override;

private:
    void fillNames(ListKind kind);

    QLabel* lblListName = nullptr;
    QComboBox* ComboLists = nullptr;
    QString m_helpText;
};

// Opens the list manager in a mode: an open one is closed first (unless a
// list editor reopens it), then it is loaded hidden, captioned, filled and
// shown modeless. caller, when given, is recorded in gvListManagerCaller.
void OpenListManager(ListKind kind, std::optional<QString> caller, bool fromEditor = false);

// What the two list editors share.
// A name a list can be saved under: false, after its message, for a blank
// name or a reserved one.
bool AcceptListName(const QString& name, QWidget* editor);
// A closing editor whose list has unsaved changes asks the question and
// saves on Yes; true when it must stay open because the save did not happen.
bool KeepListEditorOpen(QWidget* editor, bool listSaved, const QString& question,
                        const std::function<bool()>& save);
// A closed editor returns to the list manager, unless the main window is
// unloading every window.
void ReturnToListManager(ListKind kind);
