/*
 * Adds, edits and deletes named lists in one small window that serves both labour and material
 * lists. OpenListManager gives it the title, prompt, help text and names of one kind; from then on
 * the title tells the commands which kind, and so which database, they work on. Add and Edit open
 * the matching list editor, hide the window the lists are used in and close the manager. When the
 * labour editor closes, ReturnToListManager opens the manager again, and gvListManagerCaller, kept
 * meanwhile, tells Form_Unload which window to show and refill.
 */
#include "labor/frmListAddDelete.h"

#include "materials/MaterialSchema.h"
#include "dialogs/frmHelpInfo.h"
#include "labor/frmLaborCosts.h"
#include "labor/frmLaborList.h"
#include "labor/frmMatList.h"
#include "materials/NamedLists.h"
#include "materialwindows/MaterialSelection.h"
#include "materialwindows/MaterialWindowHooks.h"
#include "materialwindows/WindowControls.h"
#include "materialwindows/frmMatCosts.h"
#include "platform/MessageService.h"
#include "project/Project.h"
#include "settings/Globals.h"
#include "ui/BoxWidths.h"
#include "ui/FieldHelpers.h"
#include "ui/HelpContext.h"
#include "ui/ListedNames.h"
#include "ui/Twips.h"
#include "values/MessageText.h"
#include "values/NumberHelpers.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

bool gvListAddDeleteLoaded = false;
// Object name of the window that opened the list manager, such as "frmLaborCosts". It outlives the
// manager window, so the way back is still known after a trip through an editor.
QString gvListManagerCaller;

namespace {

// More than a title: kind() compares the window's title with this text, so the two must stay
// identical.
const QString kLaborCaption = QStringLiteral("Add/Edit/Delete Labor List");
const QString kMaterialCaption = QStringLiteral("Add/Edit/Delete Material List");

const QString kMaterialHelp = QStringLiteral(
    "Material Lists can be used to speed up the entry of your project by making TALLIX "
    "automatically select common materials for you!  All you have to do is define a Material "
    "List once and let TALLIX do the rest of the work!  Once a Material List has been defined, "
    "select which Material List you want to use, and TALLIX will automatically select all of "
    "the Materials within that List for you! In order to add a Material List, type in the name "
    "you want for the List and click Add List.  In order to edit or delete a Material List, "
    "select the Material List you want to edit or delete and click Edit List or Delete List.");
const QString kLaborHelp = QStringLiteral(
    "Labor Lists can be used to speed up the entry of your project by making TALLIX "
    "automatically fill in common Labor items for you!  All you have to do is define a Labor "
    "List once and let TALLIX do the rest of the work!  Once a Labor List has been defined, "
    "select which Labor List you want to use, and TALLIX will automatically fill in all of the "
    "Labor items within that List for you!  In order to add a Labor List, type in the name you "
    "want for the List and click Add List.  In order to edit or delete a Labor List, select the "
    "Labor List you want to edit or delete and click Edit List or Delete List.");

// At 1335 twips wide, buttons at x 120, 1620 and 3120 stand 165 apart, and the last ends at 4455,
// level with the right edge of the list box (120 + 4335).
QPushButton* button(QWidget* parent, const QString& name, const QString& text, int x, int y)
{
    return PlacedCommand(parent, name, text, x, y, 1335);
}

// "(None)" and the separator name no list: the commands refuse them.
bool refuseReservedName(const QString& name, QWidget* parent)
{
    // True means refused and already reported, so a caller just returns. Blank names are not
    // handled here; the callers test for them first.
    if (!IsReservedListName(name))
        return false;
    MsgBox(QuotedName(name.trimmed()) +
               QStringLiteral(" cannot be the name of a list.  Please choose another name."),
           MsgButtons::Ok, MsgIcon::Exclamation, QString(), 0, parent);
    return true;
}

// Shows the material list editor for the list name, with the stored list's
// lines when openStored, in place of the selection window. False when the
// editor refused to open: it is unloaded unshown and the cursor is normal.
bool showMaterialListEditor(const QString& name, bool openStored)
{
    frmMatList* editor = Forms::get<frmMatList>();
    // The editor is loaded before it is asked, since refused() tells how the loading went. The
    // caller has set the busy cursor, so a refusal resets it here, and the caller returns with the
    // list manager still open.
    editor->Load();
    if (editor->refused()) {
        NormalCursor();
        editor->Unload();
        return false;
    }
    editor->setListName(name);
    if (openStored)
        editor->OpenList(name);
    ShowMaterialWindow(editor);
    // The selection window is hidden rather than unloaded, so that Form_Unload of the list manager
    // can find it hidden and show it again.
    if (gvMatCostsLoaded)
        HideMaterialWindow(Forms::get<frmMatCosts>());
    return true;
}

} // namespace

frmListAddDelete::frmListAddDelete(QWidget* parent) : FormBase(parent)
{
    setObjectName(QStringLiteral("frmListAddDelete"));
    // Until OpenListManager sets another title, kind() reports Material.
    setWindowTitle(kMaterialCaption);
    resize(TwipsToPixelsX(4575), TwipsToPixelsY(2055));

    lblListName = new QLabel(QStringLiteral("Select a Material List:"), this);
    lblListName->setObjectName(QStringLiteral("lblListName"));
    lblListName->setTextFormat(Qt::PlainText); // the prompt can name a list
    Twips::place(lblListName, 120, 120, 4335, 285);
    ComboLists = new QComboBox(this);
    ComboLists->setObjectName(QStringLiteral("ComboLists"));
    ComboLists->setEditable(true);
    ComboLists->setInsertPolicy(QComboBox::NoInsert);
    Twips::place(ComboLists, 120, 420, 4335, 315);
    ShowCutTextWhole(ComboLists);

    // The handlers take no arguments, so the checked state that clicked carries is dropped. Close
    // goes through a lambda of its own because QWidget::close returns a value and does not fit
    // this handler type.
    const auto wire = [this](QPushButton* b, void (frmListAddDelete::*handler)()) {
        connect(b, &QPushButton::clicked, this, handler);
    };
    wire(button(this, QStringLiteral("btnAddMaterialList"), QStringLiteral("&Add List"), 120, 900),
         &frmListAddDelete::btnAddMaterialList_Click);
    wire(button(this, QStringLiteral("btnEditMaterialsInList"), QStringLiteral("Ed&it List"), 1620,
                900),
         &frmListAddDelete::btnEditMaterialsInList_Click);
    wire(button(this, QStringLiteral("btnDeleteMaterialList"), QStringLiteral("&Delete List"), 3120,
                900),
         &frmListAddDelete::btnDeleteMaterialList_Click);
    wire(button(this, QStringLiteral("btnListHelp"), QStringLiteral("List Help"), 120, 1440),
         &frmListAddDelete::btnListHelp_Click);
    connect(button(this, QStringLiteral("btnClose"), QStringLiteral("&Close"), 3120, 1440),
            &QPushButton::clicked, this, [this] { close(); });
}

frmListAddDelete::~frmListAddDelete()
{
    gvListAddDeleteLoaded = false;
}

// Any title other than the labour caption counts as Material. Changing the title therefore
// switches the database and the table that Add, Edit and Delete work on.
ListKind frmListAddDelete::kind() const
{
    return windowTitle().trimmed() == kLaborCaption ? ListKind::Labor : ListKind::Material;
}

void frmListAddDelete::setPrompt(const QString& text)
{
    lblListName->setText(text);
}

void frmListAddDelete::Form_Load()
{
    gvListAddDeleteLoaded = true;
}

void frmListAddDelete::fillNames(ListKind kind)
{
    const bool labor = kind == ListKind::Labor;
    QStringList names;
    const ListResult read = ReadListNames(labor ? PriceDatabasePath() : gvMaterialDatabasePath,
                                          labor ? ListTable::Labor : ListTable::Material, names);
    // After a failed read the box keeps the names and the text it had; callers that must not show
    // old names clear it beforehand.
    if (!read) {
        MsgBox(labor ? LaborListsErrorText(read) : MaterialListsErrorText(read), MsgButtons::Ok,
               MsgIcon::None, QString(), 0, this);
        return;
    }
    // Sorted as stored, by character code: capitals before small letters.
    SortStrings(names, static_cast<qint16>(names.size() - 2));
    // Trimming waits until after the sort, so that leading spaces in a stored name still count in
    // the order.
    for (QString& name : names)
        name = name.trimmed();
    ListNames(ComboLists, names);
    ComboLists->setCurrentIndex(-1);
    ComboLists->setCurrentText(NoListText());
}

void frmListAddDelete::SetMatComboList()
{
    fillNames(ListKind::Material);
}

void frmListAddDelete::SetLaborComboList()
{
    fillNames(ListKind::Labor);
}

// Nothing is stored under the new name here. The command only opens an editor with that name and
// no stored lines; for a labour list, the editor's Save List does the writing.
void frmListAddDelete::btnAddMaterialList_Click()
{
    const bool labor = kind() == ListKind::Labor;
    const std::optional<QString> answer = InputBox(
        labor ? QStringLiteral("Please enter the name of the new Labor List that you wish to "
                               "create:")
              : QStringLiteral("Please enter the name of the new Material List that you wish to "
                               "create:"),
        labor ? QStringLiteral("New Labor List") : QStringLiteral("New Material List"), QString(),
        this,
        MaterialTextWidth(labor ? QStringLiteral("Labor Lists") : QStringLiteral("Material Lists"),
                          QStringLiteral("List Name")));
    // The test for an answer comes first because the others read through the optional. A cancelled
    // box, an empty answer and one of spaces alone all end the command without a message.
    if (!answer || answer->trimmed().isEmpty() || refuseReservedName(*answer, this))
        return;
    BusyCursor();
    if (labor) {
        // The working list is emptied before the editor appears, as its Form_Load shows that list.
        // The later SetLaborFields covers an editor that was loaded already and still shows other
        // lines.
        ClearLaborList(WorkingLaborList, GPDProjectFormat.LaborRate);
        frmLaborList* editor = Forms::get<frmLaborList>();
        ShowMaterialWindow(editor);
        editor->SetLaborFields();
        editor->setListName(*answer);
        if (gvLaborCostsLoaded)
            HideMaterialWindow(Forms::get<frmLaborCosts>());
    } else if (!showMaterialListEditor(*answer, false)) {
        return;
    }
    NormalCursor();
    // Closing comes last, once the editor is loaded: its loaded flag keeps Form_Unload from
    // bringing the hidden window back in front of it.
    close();
}

void frmListAddDelete::btnEditMaterialsInList_Click()
{
    const QString name = ChosenName(ComboLists);
    if (name.trimmed().isEmpty() || refuseReservedName(name, this))
        return;
    BusyCursor();
    if (kind() == ListKind::Labor) {
        frmLaborList* editor = Forms::get<frmLaborList>();
        ShowMaterialWindow(editor);
        editor->setListName(name);
        // The list is read after the editor is shown, so Form_Load has put the working list's
        // earlier content on the grid. Without the SetLaborFields that follows, those lines would
        // stay under the new name.
        const ListResult loaded =
            LoadLaborList(PriceDatabasePath(), name, WorkingLaborList, GPDProjectFormat.LaborRate);
        editor->SetLaborFields();
        if (gvLaborCostsLoaded)
            HideMaterialWindow(Forms::get<frmLaborCosts>());
        // A failed read does not stop the command: the editor stays open with whatever lines the
        // working list holds, and the manager still closes. The cursor is reset first so that the
        // message does not appear under a busy one.
        if (!loaded) {
            NormalCursor();
            MsgBox(LaborListsErrorText(loaded), MsgButtons::Ok, MsgIcon::None, QString(), 0,
                   editor);
        }
    } else if (!showMaterialListEditor(name, true)) {
        return;
    }
    NormalCursor();
    close();
}

void frmListAddDelete::btnDeleteMaterialList_Click()
{
    const QString name = ChosenName(ComboLists);
    if (name.trimmed().isEmpty() || name.trimmed() == NoListText())
        return;
    const bool labor = kind() == ListKind::Labor;
    const ListResult deleted = DeleteList(labor ? PriceDatabasePath() : gvMaterialDatabasePath,
                                          labor ? ListTable::Labor : ListTable::Material, name);
    if (!deleted)
        MsgBox(labor ? LaborListsErrorText(deleted) : MaterialListsErrorText(deleted),
               MsgButtons::Ok, MsgIcon::None, QString(), 0, this);
    // The box is refilled whether or not the deletion worked. Clearing it first keeps old names
    // from staying when the names cannot be read, and since fillNames then returns early, "(None)"
    // is set once more below.
    ComboLists->clear();
    fillNames(kind());
    ComboLists->setCurrentText(NoListText());
}

void frmListAddDelete::btnListHelp_Click()
{
    HelpRequest request;
    request.caption = QStringLiteral("List Help");
    request.helpText = m_helpText;
    ShowHelpInfo(ComboLists, request);
}

void frmListAddDelete::Form_Unload(bool& cancel)
{
    Q_UNUSED(cancel);
    // Back to the window that opened the list manager, with its list box
    // refilled; a window that Add List or Edit List hid comes back as well.
    if (!gvMatListLoaded && !gvLaborListLoaded) {
        const QString caller = gvListManagerCaller.trimmed();
        // The caller is shown and its list box refilled; a window that was merely hidden is shown
        // without a refill. With caller "frmMatCosts" and a hidden labour costs window, both come
        // back, but only the selection window's box is refilled.
        if (gvLaborCostsLoaded) {
            frmLaborCosts* labor = Forms::get<frmLaborCosts>();
            if (caller == QLatin1String("frmLaborCosts") || IsMaterialWindowHidden(labor))
                ShowMaterialWindow(labor);
            if (caller == QLatin1String("frmLaborCosts"))
                labor->SetComboList();
        }
        if (gvMatCostsLoaded) {
            frmMatCosts* selection = Forms::get<frmMatCosts>();
            if (caller == QLatin1String("frmMatCosts") || IsMaterialWindowHidden(selection))
                ShowMaterialWindow(selection);
            if (caller == QLatin1String("frmMatCosts"))
                selection->SetComboList();
        }
    }
    gvListAddDeleteLoaded = false;
}

void OpenListManager(ListKind kind, std::optional<QString> caller, bool fromEditor)
{
    BusyCursor();
    // A manager left open by an earlier command is unloaded while gvListManagerCaller still names
    // the window that opened it. On the way back from an editor this is skipped, and a manager
    // still loaded is used again.
    if (gvListAddDeleteLoaded && !fromEditor)
        if (frmListAddDelete* open = Forms::find<frmListAddDelete>())
            open->Unload();
    frmListAddDelete* manager = Forms::get<frmListAddDelete>();
    manager->Load();
    const bool labor = kind == ListKind::Labor;
    manager->setWindowTitle(labor ? kLaborCaption : kMaterialCaption);
    manager->setPrompt(labor ? QStringLiteral("Select a Labor List:")
                             : QStringLiteral("Select a Material List:"));
    manager->setListHelpText(labor ? kLaborHelp : kMaterialHelp);
    // A reused manager may still list names from before the edit, and fillNames would leave them
    // there if its read failed.
    if (fromEditor)
        manager->comboLists()->clear();
    if (labor)
        manager->SetLaborComboList();
    else
        manager->SetMatComboList();
    manager->comboLists()->setCurrentText(NoListText());
    // Without a caller the earlier one stands: opened from frmLaborCosts, then Edit List, then the
    // editor closed with nullopt, the manager still returns to frmLaborCosts when it closes.
    if (caller)
        gvListManagerCaller = *caller;
    SetHelpContextIDs(manager);
    ShowMaterialWindow(manager);
    NormalCursor();
}

// Here true means the name may be used, the reverse of refuseReservedName. A name of spaces alone
// counts as blank.
bool AcceptListName(const QString& name, QWidget* editor)
{
    if (name.trimmed().isEmpty()) {
        MsgBox(QStringLiteral("Please specify a List name."), MsgButtons::Ok, MsgIcon::None,
               QString(), 0, editor);
        return false;
    }
    if (IsReservedListName(name)) {
        MsgBox(QuotedName(name.trimmed()) +
                   QStringLiteral(" cannot be the name of a list.  Please specify another List "
                                  "name."),
               MsgButtons::Ok, MsgIcon::Exclamation, QString(), 0, editor);
        return false;
    }
    return true;
}

bool KeepListEditorOpen(QWidget* editor, bool listSaved, const QString& question,
                        const std::function<bool()>& save)
{
    if (listSaved)
        return false;
    // The save runs only after Yes, and only its failure gives true. A list already saved, the
    // answer No and a save that worked all give false, and the editor may close.
    return MsgBox(question, MsgButtons::YesNo, MsgIcon::None, QString(), 0, editor) ==
               MsgResult::Yes &&
           !save();
}

void ReturnToListManager(ListKind kind)
{
    // While the project's windows are being unloaded the manager must not open again, or closing
    // an editor would bring up a new window in the middle of it.
    if (!ProjectWindowsUnloading())
        OpenListManager(kind, std::nullopt, true);
}
