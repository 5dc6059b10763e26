/*
 * Builds and runs the part of a summary window that does not depend on which view it is. A view
 * calls buildFrame first, adds its own top frame, then calls buildBottomFrame and, once all its
 * widgets exist, finishWiring. Each box is recorded in m_boxes under its SumBox number and carries
 * the same number as a property, so code can go from name to widget and back. Events pass through
 * eventFilter, which tries navigation, then the box's own handling, then FormBase; edits, leaves
 * and commands go on to the view's virtual functions. Positions and sizes are given in twips
 * throughout.
 */
#include "pricesummary/SummaryViewBase.h"

#include "ui/TextWidth.h"
#include "ui/ViewPort.h"

#include "settings/Globals.h"
#include "platform/MessageService.h"
#include "ui/BoxWidths.h"
#include "ui/ListedNames.h"
#include "ui/SmallFace.h"
#include "ui/Twips.h"
#include "ui/UserBox.h"
#include "dialogs/frmHelpInfo.h"
#include "pricesummary/PriceSummary.h"
#include "pricesummary/SummaryHelp.h"
#include "project/Project.h"

#include <QCheckBox>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {
// The property holds a box's SumBox number as an int. Its presence is also the test for whether a
// line edit is a summary box at all.
const char* const kBoxProperty = "tallixSumBox";
// The content's width as designed, in twips.
constexpr int kContentWidth = 9495;

} // namespace

// No content is made here. The style rules select by the properties that makeLabel and makeBox
// set, so a label or box made without those functions gets the plain look.
SummaryViewBase::SummaryViewBase(SummaryView view, QWidget* parent) : FormBase(parent), m_view(view)
{
    setWindowTitle(QStringLiteral("Summary Model Data"));
    // The windows were designed for a small 8-point face.
    setStyleSheet(
        SmallFaceStyleRule() +
        QStringLiteral("QGroupBox, QCheckBox, QLabel[summaryLabel=\"true\"] { color: rgb(0,0,192); "
                       "font-weight: bold; }"
                       "QLabel[heading=\"true\"] { font-size: 7pt; }"
                       "QLineEdit[readOnlyBox=\"true\"] { background: rgb(255,255,192); }"));
}

void SummaryViewBase::buildFrame(int contentHeight)
{
    View = new QWidget;
    View->setObjectName(QStringLiteral("View"));
    View->setFixedSize(TwipsToPixelsX(kContentWidth), TwipsToPixelsY(contentHeight));
    DataPanel = new QFrame(View);
    DataPanel->setObjectName(QStringLiteral("DataPanel"));
    DataPanel->setFrameShape(QFrame::Panel);
    DataPanel->setFrameShadow(QFrame::Raised);
    DataPanel->setGeometry(0, 0, View->width(), View->height());
    m_viewPort = new ViewPort(this, View);
    View_Port = m_viewPort->viewPort();
    // The window opens at the content's size; smaller, the port scrolls.
    resize(View->size());
}

// Calls add up: widening by 300 and then by 200 leaves the content 9495 + 500 = 9995 twips wide.
// The width is converted afresh from the total in twips, so rounding to pixels does not build up
// from call to call. The height stays as buildFrame set it.
void SummaryViewBase::widenContent(int twips)
{
    m_widening += twips;
    View->setFixedSize(TwipsToPixelsX(kContentWidth + m_widening), View->height());
    DataPanel->setGeometry(0, 0, View->width(), View->height());
    resize(View->size());
}

// The locked flag counts only when editable is false. Making the same box twice would leave box()
// returning the later one only.
QLineEdit* SummaryViewBase::makeBox(SumBox which, QWidget* parent, int x, int y, int width,
                                    bool editable, bool locked)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(SumBoxName(which));
    edit->setProperty(kBoxProperty, static_cast<int>(which));
    // A right click pops up the main window's band (boxEvent) or nothing,
    // never the box's own edit menu too.
    edit->setContextMenuPolicy(Qt::PreventContextMenu);
    Twips::place(edit, x, y, width, 285);
    if (!editable) {
        // It takes the focus only to hand it on; never typing.
        edit->setReadOnly(true);
        edit->setProperty("readOnlyBox", true);
        // StrongFocus lets a locked box be reached by Tab as well as by a click. The model number
        // boxes need this, because they take Delete and F10 although nothing can be typed into
        // them. Other read-only boxes take the focus by click only.
        edit->setFocusPolicy(locked ? Qt::StrongFocus : Qt::ClickFocus);
    }
    MarkFiguresTooWide(edit);
    ShowCutTextWhole(edit);
    m_boxes[static_cast<std::size_t>(which)] = edit;
    return edit;
}

QLabel* SummaryViewBase::makeLabel(QWidget* parent, const QString& name, const QString& text, int x,
                                   int y, int width, int height)
{
    auto* label = new QLabel(text, parent);
    if (!name.isEmpty())
        label->setObjectName(name);
    label->setProperty("summaryLabel", true);
    Twips::place(label, x, y, width, height);
    return label;
}

QToolButton* SummaryViewBase::makeHelpButton(QWidget* parent, const QString& name, int x, int y)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setText(QStringLiteral("?"));
    // TabFocus excludes the mouse: clicking the button leaves the focus in the box being edited,
    // so the click alone does not set off that box's leave handling.
    button->setFocusPolicy(Qt::TabFocus);
    Twips::place(button, x, y, 255, 255);
    return button;
}

// The name does double duty: finishWiring finds the button under DataPanel by its type and passes
// this object name to command(), so renaming a button also changes the command the view receives.
QPushButton* SummaryViewBase::makeCommand(const QString& name, const QString& caption, int x, int y,
                                          int width, int height)
{
    auto* button = new QPushButton(caption, DataPanel);
    button->setObjectName(name);
    // In a dialog an auto-default button can be pressed by Enter, which here moves between the
    // boxes.
    button->setAutoDefault(false);
    Twips::place(button, x, y, width, height);
    return button;
}

// Reads m_widening once, so any widenContent call has to come before it. Parts placed with + w
// follow the right edge; the others stay where they were designed.
void SummaryViewBase::buildBottomFrame(int top, int commandsTop)
{
    fraBottom = new QGroupBox(QStringLiteral("Model Information for System 1  "), DataPanel);
    fraBottom->setObjectName(QStringLiteral("fraBottom"));
    // A wider window keeps the heating half and the system commands at the
    // right edge, as designed.
    const int w = m_widening;
    // The width leaves equal margins: 120 + 9255 = 9375, which is 120 short of the content's 9495.
    Twips::place(fraBottom, 120, top, 9255 + w, 2055);
    // The system help button sits on the caption line, clear of the caption.
    fraBottom->ensurePolished();
    // The frame was polished first so that its font already has the style sheet's small face. Bold
    // is set on the copy because the sheet draws group box titles bold, and a plain font would
    // measure too narrow.
    QFont captionFont = fraBottom->font();
    captionFont.setBold(true);
    const int captionEnd =
        PixelsToTwipsX(QFontMetrics(captionFont).horizontalAdvance(fraBottom->title()) + 16);
    // The designed place, 2840, holds unless the caption needs more. A caption ending at 2600
    // twips leaves the button at 2840; one ending at 3100 moves it to 3100.
    auto* sysNum =
        makeHelpButton(fraBottom, QStringLiteral("btnSysNum"), std::max(2840, captionEnd), 0);
    sysNum->setToolTip(QStringLiteral("System Information Help"));

    struct Row
    {
        int y;
        const char* clgLabel;
        SumBox clg;
        const char* htgLabel;
        SumBox htg;
    };
    const Row rows[] = {
        {360, "CLG Database:", SumBox::txtCLGDB, "HTG Database:", SumBox::txtHTGDatabase},
        {600, "CLG Model Num:", SumBox::txtCLGModelNum, "HTG Model Num:", SumBox::txtHTGModelNum},
        {840, "CLG Model Qty:", SumBox::txtCLGModelQty, "HTG Model Qty:", SumBox::txtHTGModelQty},
        {1080, "Model Description:", SumBox::txtCLGModelDesc,
         "Model Description:", SumBox::txtHTGModelDesc},
        {1320, "Model Type:", SumBox::txtCLGModelType, "Model Type:", SumBox::txtHTGModelType},
    };
    // This loop has to come before the KeepTextWithin calls, since box() returns nullptr until
    // makeBox has stored the edit.
    for (const Row& row : rows) {
        makeLabel(fraBottom, QString(), QString::fromLatin1(row.clgLabel), 120, row.y, 1695);
        makeLabel(fraBottom, QString(), QString::fromLatin1(row.htgLabel), 4800 + w, row.y, 1695);
        // The flags are read from the cooling box and used for both, as the two boxes of a row are
        // of the same kind. Type rows are read-only, number rows are read-only but locked, and the
        // rest can be typed into. A type row has no button beside it, so its box extends to where
        // the buttons end: 1800 + 2775 = 4575 = 4320 + 255.
        const bool isType = row.clg == SumBox::txtCLGModelType;
        const bool isNumber = row.clg == SumBox::txtCLGModelNum;
        makeBox(row.clg, fraBottom, 1800, row.y, isType ? 2775 : 2535, !isType && !isNumber,
                isNumber);
        makeBox(row.htg, fraBottom, 6480 + w, row.y, isType ? 2655 : 2415, !isType && !isNumber,
                isNumber);
    }
    // A model number, type or description takes no more than the project
    // keeps of it, so nothing typed is cut off unseen.
    KeepTextWithin(box(SumBox::txtCLGModelNum), &CLGModelRec::ModelNum);
    KeepTextWithin(box(SumBox::txtHTGModelNum), &HTGModelRec::ModelNum);
    KeepTextWithin(box(SumBox::txtCLGModelType), &CLGModelRec::ModelType);
    KeepTextWithin(box(SumBox::txtHTGModelType), &HTGModelRec::ModelType);
    KeepTextWithin(box(SumBox::txtCLGModelDesc), &CLGModelRec::ModelDesc);
    KeepTextWithin(box(SumBox::txtHTGModelDesc), &HTGModelRec::ModelDesc);
    makeLabel(fraBottom, QString(), QStringLiteral("CLG Cap:"), 120, 1720, 960);
    makeBox(SumBox::txtCLGCap, fraBottom, 1080, 1680, 1455, false);
    makeLabel(fraBottom, QString(), QStringLiteral("EFF:"), 2640, 1720, 480);
    makeBox(SumBox::txtCLGEFF, fraBottom, 3120, 1680, 1455, false);
    makeLabel(fraBottom, QString(), QStringLiteral("HTG Cap:"), 4800 + w, 1720, 960);
    makeBox(SumBox::txtHTGCap, fraBottom, 5760 + w, 1680, 1335, false);
    makeLabel(fraBottom, QString(), QStringLiteral("EFF:"), 7200 + w, 1720, 480);
    makeBox(SumBox::txtHTGEFF, fraBottom, 7680 + w, 1680, 1455, false);

    struct Pick
    {
        const char* name;
        int x;
        int y;
        const char* tip;
    };
    // finishWiring looks these four names up in a list of its own and expects to find each of
    // them, and boxEvent sends the same names for F10, so a name must be changed in all three
    // places.
    const Pick picks[] = {
        {"btnCLGDB", 4320, 360, "Click here to select a cooling database "},
        {"btnHTGDB", 8880 + w, 360, "Click here to select a heating database "},
        {"btnCLGModelNum", 4320, 600, "Click here to select your cooling model for this system"},
        {"btnHTGModelNum", 8880 + w, 600,
         "Click here to select your heating model for this system"},
    };
    for (const Pick& pick : picks) {
        auto* button = makeHelpButton(fraBottom, QString::fromLatin1(pick.name), pick.x, pick.y);
        button->setText(QStringLiteral("…"));
        button->setToolTip(QString::fromLatin1(pick.tip));
    }
    makeHelpButton(fraBottom, QStringLiteral("btnCLGModelQty"), 4320, 840);
    makeHelpButton(fraBottom, QStringLiteral("btnCLGModelDesc"), 4320, 1080);
    makeHelpButton(fraBottom, QStringLiteral("btnHTGModelQty"), 8880 + w, 840);
    makeHelpButton(fraBottom, QStringLiteral("btnHTGModelDesc"), 8880 + w, 1080);

    // The two command rows are 360 twips apart. The Close button spans both: 735 is this step plus
    // the 375 height of a normal command.
    const int second = commandsTop + 360;
    makeCommand(QStringLiteral("btnClose"), QStringLiteral("&Close"), 120, commandsTop, 1215, 735);
    makeCommand(QStringLiteral("btnSelectCLGModel"), QStringLiteral("&Select Cooling Model"), 1320,
                commandsTop);
    makeCommand(QStringLiteral("btnWHInfo"), QStringLiteral("H&ot Water"), 1320, second);
    // Its access key is none of the menu bar's.
    makeCommand(QStringLiteral("btnSelectHTGModel"), QStringLiteral("Select He&ating Model"), 3360,
                commandsTop);
    makeCommand(QStringLiteral("btnDetailedModelData"), QStringLiteral("Edit &Detailed Model Data"),
                3360, second);
    makeCommand(QStringLiteral("btnMaterialCosts"), QStringLiteral("Edit &Material Costs"), 5400,
                commandsTop);
    makeCommand(QStringLiteral("btnLaborCosts"), QStringLiteral("Edit &Labor Costs"), 5400, second);
    makeCommand(QStringLiteral("btnNextSystem"), QStringLiteral("Next System >>"), 7440 + w,
                commandsTop, 1935);
    makeCommand(QStringLiteral("btnPreviousSystem"), QStringLiteral("<< Previous System"), 7440 + w,
                second, 1935);
}

void SummaryViewBase::destroyContent()
{
    // The flag must be set before the first delete. Widgets being destroyed can still send events
    // through eventFilter, which would otherwise use boxes that are half gone and call the view's
    // functions.
    m_destroying = true;
    // Only direct children are deleted, as each takes its own descendants with it; a list of all
    // descendants would lead to deleting some twice. The list is a copy, so it stays valid while
    // the children go.
    for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        delete child;
    // Afterwards box() returns nullptr instead of a pointer to a deleted edit.
    m_boxes.fill(nullptr);
}

void SummaryViewBase::setTabOrderList(const std::vector<QWidget*>& order)
{
    // Links neighbours in pairs: a list of A, B, C gives A to B, then B to C. A list with fewer
    // than two entries changes nothing.
    for (std::size_t i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}

// Works on the widgets that exist at this moment. One made later would get neither connections nor
// the event filter, and chkHideInfo and fraTop must already have been set by the view.
void SummaryViewBase::finishWiring()
{
    for (int i = 0; i < kSumBoxCount; ++i) {
        QLineEdit* edit = m_boxes[static_cast<std::size_t>(i)];
        if (!edit)
            continue;
        const auto which = static_cast<SumBox>(i);
        // The signal comes for the program's own writes as well as for typing. Only typing is
        // reported to UserBox, but the view is told of both and can tell them apart by
        // mirroring().
        connect(edit, &QLineEdit::textChanged, this, [this, which, edit] {
            if (!m_mirroring)
                UserBox::TypedInto(edit);
            boxTextChanged(which, NameIn(edit));
        });
    }
    for (const SummaryHelpButton& entry : SummaryHelpButtons(m_view)) {
        auto* button = findChild<QToolButton*>(entry.button);
        if (!button)
            continue;
        // An empty tip in the entry keeps the one given when the button was made.
        if (!entry.toolTip.isEmpty())
            button->setToolTip(entry.toolTip);
        const QString name = entry.button;
        connect(button, &QToolButton::clicked, this, [this, name] { helpButton_Click(name); });
    }
    for (const char* name : {"btnCLGDB", "btnHTGDB", "btnCLGModelNum", "btnHTGModelNum"}) {
        auto* button = findChild<QToolButton*>(QString::fromLatin1(name));
        const QString key = QString::fromLatin1(name);
        connect(button, &QToolButton::clicked, this, [this, key] { command(key); });
    }
    // This takes in every push button under DataPanel, including those a view adds itself. Help
    // and selection buttons are QToolButtons, so they are not connected a second time here.
    for (QPushButton* button : DataPanel->findChildren<QPushButton*>()) {
        const QString key = button->objectName();
        connect(button, &QPushButton::clicked, this, [this, key] { command(key); });
    }
    connect(chkHideInfo, &QCheckBox::toggled, this,
            [this](bool ticked) { hideInfoClicked(ticked); });

    // Key preview: the window sees every key before its controls.
    for (QWidget* child : findChildren<QWidget*>())
        child->installEventFilter(this);
    for (QWidget* popup : {static_cast<QWidget*>(fraTop), static_cast<QWidget*>(fraBottom),
                           static_cast<QWidget*>(DataPanel)})
        attachPopupBand(popup, QStringLiteral("Project"));
}

void SummaryViewBase::mirrorText(SumBox which, const QString& text)
{
    QLineEdit* edit = box(which);
    if (!edit)
        return;
    // The old value is put back rather than false, so that when one mirrorText runs inside
    // another, the outer one still counts as mirroring after the inner one ends.
    const bool was = m_mirroring;
    m_mirroring = true;
    // A text (a model's description or type) shows on one line and in the
    // order typed; the box keeps the text itself while the user leaves it.
    // A text longer than its box shows from its start, as one typed there
    // would, not from its end.
    if (ShowName(edit, text) && !edit->hasFocus())
        edit->setCursorPosition(0);
    m_mirroring = was;
}

void SummaryViewBase::takeBox(QWidget* taken)
{
    auto* edit = qobject_cast<QLineEdit*>(taken);
    const QVariant which = edit ? edit->property(kBoxProperty) : QVariant();
    // The order of the tests matters. An invalid property also covers a widget that is no line
    // edit, so isReadOnly() is never called on a null pointer. The last test turns away an edit
    // that carries a box number but is not the one this view holds under it.
    if (!which.isValid() || edit->isReadOnly() || box(static_cast<SumBox>(which.toInt())) != edit)
        return;
    leave(static_cast<SumBox>(which.toInt()), edit);
}

void SummaryViewBase::leave(SumBox which, QLineEdit* edit)
{
    // One take: a refusal of the leave puts the box back.
    TakeIntoJob([&] {
        UserBox::Take(edit);
        boxFocusOut(which);
    });
}

// Returns true only when the focus was moved, and the key then goes no further. It looks at the
// widget that has the focus, not at the one whose event is being filtered.
bool SummaryViewBase::keyPreview(QKeyEvent* event)
{
    if (!IsNavigationKey(event))
        return false;
    auto* edit = qobject_cast<QLineEdit*>(focusWidget());
    if (!edit || !edit->property(kBoxProperty).isValid())
        return false;
    const auto which = static_cast<SumBox>(edit->property(kBoxProperty).toInt());
    const int direction = NavigationDirection(edit, event->key(), event->modifiers());
    const auto target = NavigationTarget(m_view, which, direction);
    // No target, or a target this view did not make, leaves the key to the box, so an arrow key
    // can still move the caret.
    if (!target || !box(*target))
        return false;
    // Moving the focus brings a FocusOut to the old box, and so its leave handling, and a FocusIn
    // to the new one, which may hand the focus on again.
    box(*target)->setFocus(Qt::OtherFocusReason);
    return true;
}

// Returning true keeps the event from the line edit. The focus cases return false so that the edit
// still does its own focus work.
bool SummaryViewBase::boxEvent(SumBox which, QLineEdit* edit, QEvent* event)
{
    switch (event->type()) {
    case QEvent::FocusIn:
        if (const auto target = PriceSummary::PassFocusTarget(which)) {
            if (QLineEdit* next = box(*target)) {
                // The focus is handed on from the event loop, after the current focus change has
                // finished. With next as the timer's context, the call is dropped if that box is
                // destroyed first.
                QTimer::singleShot(0, next, [next] { next->setFocus(Qt::OtherFocusReason); });
                return false;
            }
        }
        SelectTextOnFocusIn(edit, event);
        return false;
    case QEvent::FocusOut:
        // Until the form is loaded, focus changes are not treated as the user leaving a box.
        if (IsLeavingFocusOut(event) && isFormLoaded())
            leave(which, edit);
        return false;
    case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Delete &&
            (which == SumBox::txtCLGModelNum || which == SumBox::txtHTGModelNum)) {
            // The unit's model is taken out of the system at once.
            TakeIntoJob([edit] { edit->clear(); });
            // A read-only line edit ignores Delete, so the clearing is done here; its textChanged
            // signal then reaches the view as a typed change would.
            return true;
        }
        if (key->key() == Qt::Key_F10) {
            if (which == SumBox::txtCLGDB)
                command(QStringLiteral("btnCLGDB"));
            else if (which == SumBox::txtHTGDatabase)
                command(QStringLiteral("btnHTGDB"));
            else if (which == SumBox::txtCLGModelNum)
                command(QStringLiteral("btnCLGModelNum"));
            else if (which == SumBox::txtHTGModelNum)
                command(QStringLiteral("btnHTGModelNum"));
            // F10 is used up only in the four boxes that have a selection button; elsewhere it
            // travels on.
            return which == SumBox::txtCLGDB || which == SumBox::txtHTGDatabase ||
                   which == SumBox::txtCLGModelNum || which == SumBox::txtHTGModelNum;
        }
        // Tab keys go on before the numeric rule is asked, so that the digit filter cannot hold
        // back a move to the next widget.
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab)
            return false;
        // A dropped character never reaches the box.
        if (const auto rule = numericKeyRule(which); rule && !edit->isReadOnly())
            return DigitKeyEventFilter::handleKeyEvent(edit, key, *rule);
        return false;
    }
    case QEvent::MouseButtonPress: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        const GridCell cell = GridCellOf(which);
        // The selection waits until the line edit has handled the press, because that places the
        // caret and would undo a selection made now. The next typed character then replaces the
        // whole word.
        if (cell.field == FieldDealerOverride && edit->text() == QLatin1String("same"))
            QTimer::singleShot(0, edit, [edit] { edit->selectAll(); });
        // The analysis view's tax rate and total override have no pop-up;
        // every other box that takes typing pops up the "Edit" band.
        const bool noPopup =
            m_view == SummaryView::Analysis &&
            (which == SumBox::txtTaxPercentage || which == SumBox::txtTotalDealerOverride);
        if (mouse->button() == Qt::RightButton && !edit->isReadOnly() && !noPopup) {
            PopUpBand(QStringLiteral("Edit"), mouse->globalPosition().toPoint());
            return true;
        }
        // The model number boxes are read-only and so fail the test above, yet they still get the
        // "Edit" band. A right click on another read-only box, such as txtCLGCap, brings up
        // nothing.
        if (mouse->button() == Qt::RightButton &&
            (which == SumBox::txtCLGModelNum || which == SumBox::txtHTGModelNum)) {
            PopUpBand(QStringLiteral("Edit"), mouse->globalPosition().toPoint());
            return true;
        }
        return false;
    }
    default:
        return false;
    }
}

bool SummaryViewBase::eventFilter(QObject* watched, QEvent* event)
{
    if (m_destroying)
        return false;
    // Navigation is tried first for a key press on any filtered widget, so a key that moves the
    // focus never reaches the numeric rule or the Delete and F10 handling in boxEvent.
    if (event->type() == QEvent::KeyPress && keyPreview(static_cast<QKeyEvent*>(event)))
        return true;
    if (auto* edit = qobject_cast<QLineEdit*>(watched)) {
        const QVariant which = edit->property(kBoxProperty);
        if (which.isValid() && boxEvent(static_cast<SumBox>(which.toInt()), edit, event))
            return true;
    }
    return FormBase::eventFilter(watched, event);
}

void SummaryViewBase::helpButton_Click(const QString& name)
{
    const auto entry = FindSummaryHelpButton(m_view, name);
    if (!entry)
        return;
    HelpRequest request;
    request.caption = entry->title;
    request.helpText = entry->helpText;
    // The prompt decides the kind of window: without one it only shows the help text, with one it
    // also asks for a value for the target box.
    if (entry->prompt.isEmpty()) {
        request.kind = HelpRequestKind::HelpOnly;
    } else {
        request.kind = HelpRequestKind::Value;
        request.prompt = entry->prompt;
    }
    ShowHelpInfo(box(entry->target), request);
}

void SummaryViewBase::showNotAvailable()
{
    MsgBox(QStringLiteral("This option is not yet available in this program."), MsgButtons::Ok,
           MsgIcon::Information, QString(), 0, this);
}

// buildBottomFrame must have run and chkHideInfo must exist, or null pointers would go into the
// list. The model number boxes are included though read-only, because their focus policy accepts
// Tab; the type, capacity and efficiency boxes take clicks only and are left out.
void SummaryViewBase::appendModelTabOrder(std::vector<QWidget*>& order) const
{
    order.push_back(chkHideInfo);
    for (SumBox which : {SumBox::txtCLGDB, SumBox::txtCLGModelNum, SumBox::txtCLGModelQty,
                         SumBox::txtCLGModelDesc, SumBox::txtHTGDatabase, SumBox::txtHTGModelNum,
                         SumBox::txtHTGModelQty, SumBox::txtHTGModelDesc})
        order.push_back(box(which));
}
