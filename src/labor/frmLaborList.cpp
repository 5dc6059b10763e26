/*
 * Edits one named labour list on a grid and stores it in the price database. The list manager
 * shows the editor, sets the name and empties or fills WorkingLaborList; SetLaborFields then puts
 * that list on the grid. Save List reads the rows back from the grid, while Clear blanks the
 * working list and shows it again. A key press marks the list unsaved, so closing offers a save
 * first; unloading then refills the labour costs window's list box, if that window is loaded, and
 * returns to the list manager.
 */
#include "labor/frmLaborList.h"

#include "dialogs/frmHelpInfo.h"
#include "labor/LaborGridWidget.h"
#include "labor/LaborWindowLayout.h"
#include "labor/frmLaborCosts.h"
#include "labor/frmListAddDelete.h"
#include "materials/LaborListItem.h"
#include "materials/NamedLists.h"
#include "materialwindows/WindowControls.h"
#include "platform/MessageService.h"
#include "project/Project.h"
#include "materials/MaterialSchema.h"
#include "ui/TextWidth.h"
#include "ui/BoxWidths.h"
#include "ui/FieldHelpers.h"
#include "ui/HelpContext.h"
#include "ui/ListedNames.h"
#include "ui/Twips.h"
#include "ui/ViewPort.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>

bool gvLaborListLoaded = false;

using LaborWindowLayout::FitView;
using LaborWindowLayout::FootCommand;
using LaborWindowLayout::kGridTop;
using LaborWindowLayout::MakeView;

frmLaborList::frmLaborList(QWidget* parent) : FormBase(parent)
{
    setObjectName(QStringLiteral("frmLaborList"));
    setWindowTitle(QStringLiteral("Edit/Add Labor List"));
    setPlacementSection(QStringLiteral("frmLaborList"), PlacementRestore::PositionOnly);

    QFrame* pnlFormPanel = MakeView(View);

    PlacedLabel(pnlFormPanel, QStringLiteral("lblLaborList"), QStringLiteral("Labor List Name:"),
                120, 150, 1740);
    txtListName = new QLineEdit(pnlFormPanel);
    txtListName->setObjectName(QStringLiteral("txtListName"));
    Twips::place(txtListName, 1920, 120, 5175, 315);
    KeepTextWithin(txtListName,
                   MaterialTextWidth(QStringLiteral("Labor Lists"), QStringLiteral("List Name")));
    // A list's name the box cuts is whole in its tooltip.
    ShowCutTextWhole(txtListName);

    // The rate is read from the project at each call, so the grid follows a rate changed after the
    // editor was built.
    m_grid.laborRate = [] { return GPDProjectFormat.LaborRate; };
    m_gridWidget = new LaborGridWidget(m_grid, pnlFormPanel, 0, kGridTop);
    // A list's description comes back to this editor and to a job through
    // LaborListItem, narrower than the table's field: the box takes no more
    // than the narrower of the two keeps.
    const int descriptionWidth =
        std::min(MaterialTextWidth(QStringLiteral("Labor Lists"), QStringLiteral("Description")),
                 int(decltype(LaborListItem::LaborDescription)::Width));
    for (int k = 0; k < kLaborLines; ++k)
        KeepTextWithin(m_gridWidget->field(k, LaborField::LaborDesc), descriptionWidth);
    m_gridWidget->onHelp = [](QWidget* target, const HelpRequest& request) {
        ShowHelpInfo(target, request);
    };
    // The grid must exist by now, as its width sets the view's. The three commands then stand 2055
    // twips apart (6405 - 4350 and 4350 - 2295), which leaves 120 between buttons 1935 wide.
    const int viewWidth = FitView(View, pnlFormPanel, m_gridWidget);
    // The list's name comes after the lines in the tab order.
    setTabOrder(m_gridWidget->field(kLaborLines - 1, LaborField::LaborCost), txtListName);

    connect(FootCommand(pnlFormPanel, QStringLiteral("btnClear"), QStringLiteral("C&lear"),
                        viewWidth - 6405),
            &QPushButton::clicked, this, &frmLaborList::btnClear_Click);
    connect(FootCommand(pnlFormPanel, QStringLiteral("btnSaveList"), QStringLiteral("&Save List"),
                        viewWidth - 4350),
            &QPushButton::clicked, this, [this] { btnSaveList_Click(); });
    connect(FootCommand(pnlFormPanel, QStringLiteral("btnClose"), QStringLiteral("&Close"),
                        viewWidth - 2295),
            &QPushButton::clicked, this, [this] { close(); });

    m_viewPort = FinishWindowView(this, View, m_gridWidget->entryFields(), pnlFormPanel);
}

frmLaborList::~frmLaborList()
{
    gvLaborListLoaded = false;
}

void frmLaborList::setListName(const QString& name)
{
    ShowName(txtListName, name);
}

QString frmLaborList::listName() const
{
    return NameIn(txtListName);
}

void frmLaborList::Form_Load()
{
    gvLaborListLoaded = true;
    m_grid.clearPercentValuesChanged();
    m_viewPort->InitViewPort();
    SetHelpContextIDs(this);
    SetLaborFields();
    // Only key presses clear this mark, so a list the manager puts on the grid after loading still
    // counts as saved.
    m_listSaved = true;
}

// Whatever the grid showed is overwritten, so code that changes WorkingLaborList has to call this
// afterwards to make the change visible.
void frmLaborList::SetLaborFields()
{
    for (int k = 0; k < kLaborLines; ++k)
        m_grid.ShowListLine(k, WorkingLaborList[static_cast<std::size_t>(k)]);
}

bool frmLaborList::btnSaveList_Click()
{
    const QString name = listName();
    if (!AcceptListName(name, this))
        return false;
    std::vector<LaborListRow> rows;
    for (int k = 0; k < kLaborLines; ++k)
        rows.push_back(m_grid.Row(k));
    BusyCursor();
    const ListResult saved = SaveLaborList(PriceDatabasePath(), name, rows);
    NormalCursor();
    if (!saved) {
        MsgBox(LaborListsErrorText(saved), MsgButtons::Ok, MsgIcon::None, QString(), 0, this);
        // m_listSaved stays as it was, and the false result keeps an editor that is being closed
        // open.
        return false;
    }
    m_listSaved = true;
    return true;
}

void frmLaborList::btnClear_Click()
{
    if (MsgBox(QStringLiteral("You have chosen to clear the labor costs.  Are you sure you want to "
                              "do this?"),
               MsgButtons::YesNo, MsgIcon::None, QString(), 0, this) != MsgResult::Yes)
        return;
    // Only the working list is blanked here; the stored list changes when Save List writes the
    // grid's rows.
    for (int k = 0; k < kLaborLines; ++k)
        ClearLaborLine(WorkingLaborList[static_cast<std::size_t>(k)]);
    SetLaborFields();
}

void frmLaborList::Form_QueryUnload(bool& cancel)
{
    // Keys pressed since the last save: the list is offered for saving, and
    // a save that did not happen keeps the editor open.
    m_gridWidget->leaveField(focusWidget());
    // With unsaved keys, Yes and a blank name leave the editor open, because btnSaveList_Click
    // returns false; No lets it close and drops the changes. cancel is set to true or left alone,
    // so a refusal already in it stands.
    if (KeepListEditorOpen(this, m_listSaved,
                           QStringLiteral("Do you want to save this Labor List?"),
                           [this] { return btnSaveList_Click(); }))
        cancel = true;
}

void frmLaborList::Form_Unload(bool& cancel)
{
    Q_UNUSED(cancel);
    CloseHelpInfoWindow();
    // This must be false before ReturnToListManager: while it is true, the list manager's
    // Form_Unload does not bring the caller's window back.
    gvLaborListLoaded = false;
    if (gvLaborCostsLoaded)
        Forms::get<frmLaborCosts>()->SetComboList();
    ReturnToListManager(ListKind::Labor);
}

bool frmLaborList::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        // The list lives in the price database: keys mark the list, never
        // the project, as changed.
        m_listSaved = false;
        // The mark is set before this call because a key the grid handles itself returns here and
        // goes no further. Any key seen by the filter counts, even one that changes no text.
        if (m_gridWidget->handleKey(qobject_cast<QWidget*>(watched),
                                    static_cast<QKeyEvent*>(event)))
            return true;
    }
    return FormBase::eventFilter(watched, event);
}
