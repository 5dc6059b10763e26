/*
 * Builds the common frame of the equipment windows and routes what happens in their boxes to the
 * hooks boxEdited, boxLeft and boxKey. addBox and addNotes register boxes by name in two maps, and
 * finishWiring later ties help buttons, key map, popup bands and the event filter to those names,
 * so boxes and passFocus pairs have to be in place before it. A user's change is marked in UserBox
 * and then reported, while a write through showText raises m_mirroring so the same signal is
 * ignored. Losing the focus and takeBox both end in leaveBox, which runs the window's leave step.
 */
#include "details/EquipmentWindow.h"

#include "dialogs/frmHelpInfo.h"
#include "platform/MessageService.h"
#include "ui/BoxWidths.h"
#include "ui/FieldHelpers.h"
#include "ui/KeyboardNavigation.h"
#include "ui/ListedNames.h"
#include "ui/SmallFace.h"
#include "ui/Twips.h"
#include "ui/UserBox.h"
#include "ui/ViewPort.h"
#include "values/Values.h"

#include <QApplication>
#include <QFocusEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

#include <limits>
#include <optional>

namespace {
// The prompt is copied for Value and the options for Choice alone; the other kinds leave both as a
// new HelpRequest has them.
HelpRequest requestOf(const EquipmentHelpEntry& entry)
{
    HelpRequest request;
    request.caption = entry.caption;
    request.helpText = entry.helpText;
    switch (entry.kind) {
    case EquipmentHelpEntry::Kind::Value:
        request.kind = HelpRequestKind::Value;
        request.prompt = entry.prompt;
        break;
    case EquipmentHelpEntry::Kind::Choice:
        request.kind = HelpRequestKind::ChoiceWithValue;
        request.options = entry.options;
        break;
    case EquipmentHelpEntry::Kind::Notes:
        request.kind = HelpRequestKind::Notes;
        break;
    case EquipmentHelpEntry::Kind::HelpOnly:
        request.kind = HelpRequestKind::HelpOnly;
        break;
    }
    return request;
}
} // namespace

// The largest qint16 gives "32767", so a box is sized for five digits.
QString WidestUnitQuantityText()
{
    return QString::number(std::numeric_limits<qint16>::max());
}

EquipmentWindow::EquipmentWindow(const QString& panelName, int contentWidth, int contentHeight,
                                 QWidget* parent)
    : FormBase(parent)
{
    // The windows were designed for a small 8-point face.
    setStyleSheet(
        SmallFaceStyleRule() +
        QStringLiteral("QLabel[caption=\"true\"] { color: rgb(0,0,192); }"
                       "QGroupBox { color: rgb(0,0,192); font-weight: bold; }"
                       "QLineEdit[readOnlyBox=\"true\"] { background: rgb(255,255,192); }"));
    // The view starts without a parent and is handed to ViewPort together with the window; the
    // panel is a child of the view and goes with it.
    m_view = new QWidget;
    m_view->setObjectName(QStringLiteral("View"));
    m_view->setFixedSize(TwipsToPixelsX(contentWidth), TwipsToPixelsY(contentHeight));
    m_panel = new QFrame(m_view);
    m_panel->setObjectName(panelName);
    m_panel->setFrameShape(QFrame::Panel);
    m_panel->setFrameShadow(QFrame::Raised);
    m_panel->setGeometry(0, 0, m_view->width(), m_view->height());
    m_viewPort = new ViewPort(this, m_view);
    m_navigator = new FieldNavigator(this);
}

// Adds to the present width, so repeated calls add up. The panel is in no layout and would keep
// its old width if its geometry were not set again here.
void EquipmentWindow::widenContent(int twips)
{
    m_view->setFixedSize(m_view->width() + TwipsToPixelsX(twips), m_view->height());
    m_panel->setGeometry(0, 0, m_view->width(), m_view->height());
}

// Gives the difference only: a box designed at 600 twips that needs 750 returns 150, which the
// caller can add to the box and pass to widenContent.
int EquipmentWindow::wideningToShow(const QString& text, int designedTwips) const
{
    // A box made on the panel is drawn in the face of the window's style
    // sheet, or in the one that stands in for it.
    return BoxTwipsToShow(m_panel, text, designedTwips) - designedTwips;
}

QLineEdit* EquipmentWindow::lineBox(const QString& name) const
{
    const auto it = m_lines.find(name);
    return it == m_lines.end() ? nullptr : it->second;
}

QLineEdit* EquipmentWindow::addBox(QWidget* parent, const QString& name, int x, int y, int width,
                                   bool readOnly)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    // Qt's own context menu is turned off because finishWiring attaches the "Edit" band to the
    // boxes that don't pass the focus on.
    box->setContextMenuPolicy(Qt::NoContextMenu);
    Twips::place(box, x, y, width, 285);
    if (readOnly) {
        box->setReadOnly(true);
        // Matches the readOnlyBox selector in the constructor's style sheet. It is set while the
        // box is being made, since Qt doesn't restyle a widget already polished when a property
        // changes.
        box->setProperty("readOnlyBox", true);
    }
    InstallSelectAllOnFocus(box);
    MarkFiguresTooWide(box);
    ShowCutTextWhole(box);
    connect(box, &QLineEdit::textChanged, this, [this, name, box] {
        // textChanged also fires for text set by code, so this flag is what tells a write by
        // showText from an edit.
        if (m_mirroring)
            return;
        // Marked as typed before the hook runs, so typedBox already names this box inside
        // boxEdited.
        UserBox::TypedInto(box);
        boxEdited(name, NameIn(box));
    });
    m_lines[name] = box;
    return box;
}

QPlainTextEdit* EquipmentWindow::addNotes(QWidget* parent, const QString& name, int x, int y,
                                          int width, int height)
{
    auto* box = new QPlainTextEdit(parent);
    box->setObjectName(name);
    box->setContextMenuPolicy(Qt::NoContextMenu);
    // Without this, Tab would insert a tab character instead of moving to the next control.
    box->setTabChangesFocus(true);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Twips::place(box, x, y, width, height);
    InstallSelectAllOnFocus(box);
    connect(box, &QPlainTextEdit::textChanged, this, [this, name, box] {
        if (m_mirroring)
            return;
        UserBox::TypedInto(box);
        boxEdited(name, LinesIn(box));
    });
    m_notes[name] = box;
    return box;
}

QLabel* EquipmentWindow::addLabel(QWidget* parent, const QString& text, int x, int y, int width,
                                  int height)
{
    auto* label = new QLabel(text, parent);
    label->setProperty("caption", true);
    // A caption given the same y as its box sits 30 twips lower: y 600 places it at 630.
    Twips::place(label, x, y + 30, width, height);
    return label;
}

QToolButton* EquipmentWindow::addHelpButton(QWidget* parent, const QString& name, int x, int y,
                                            int height)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setArrowType(Qt::DownArrow);
    // A click on the button leaves the focus where it is, so the click itself sends the user's box
    // no FocusOut.
    button->setFocusPolicy(Qt::NoFocus);
    Twips::place(button, x, y, 255, height);
    return button;
}

QPushButton* EquipmentWindow::addCommand(QWidget* parent, const QString& name,
                                         const QString& caption, int x, int y, int width,
                                         int height)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    // Enter in a box never presses a button.
    button->setAutoDefault(false);
    Twips::place(button, x, y, width, height);
    return button;
}

// The box must already have been added for its focus policy to change. ClickFocus takes it out of
// the Tab order; a click still reaches it, and eventFilter then sends the focus on.
void EquipmentWindow::passFocus(const QString& from, const QString& to)
{
    m_passFocus[from] = to;
    if (QLineEdit* box = lineBox(from))
        box->setFocusPolicy(Qt::ClickFocus);
}

void EquipmentWindow::finishWiring(const std::vector<EquipmentHelpEntry>& help,
                                   const std::vector<NavigationEntry>& keyMap)
{
    for (const EquipmentHelpEntry& entry : help) {
        auto* button = findChild<QToolButton*>(entry.button);
        if (!button)
            continue;
        button->setToolTip(entry.toolTip);
        // The entry is captured by copy, so the help list need not outlive this call.
        connect(button, &QToolButton::clicked, this, [this, entry] { helpButton_Click(entry); });
    }
    // A key map name with no box here yields nullptr, which is passed on as that neighbour.
    const auto widget = [this](const char* name) -> QWidget* {
        const QString key = QString::fromLatin1(name);
        if (QLineEdit* line = lineBox(key))
            return line;
        const auto notes = m_notes.find(key);
        return notes == m_notes.end() ? nullptr : notes->second;
    };
    for (const NavigationEntry& e : keyMap)
        m_navigator->setNeighbours(widget(e.box), widget(e.left), widget(e.right), widget(e.up),
                                   widget(e.down), widget(e.enter));
    // A right click on a box the user edits pops up the main window's
    // "Edit" band.
    for (const auto& [name, box] : m_lines) {
        if (!m_passFocus.count(name))
            attachPopupBand(box, QStringLiteral("Edit"));
    }
    // The mouse events of a QPlainTextEdit arrive at its viewport, so the band is attached there
    // and not to the box.
    for (const auto& [name, box] : m_notes)
        attachPopupBand(box->viewport(), QStringLiteral("Edit"));
    // Key preview: the window sees every key before its controls (installed
    // last, so it runs before the key map and the key filters).
    for (QWidget* child : findChildren<QWidget*>())
        child->installEventFilter(this);
}

void EquipmentWindow::helpButton_Click(const EquipmentHelpEntry& entry)
{
    QWidget* target = lineBox(entry.target);
    if (!target) {
        const auto notes = m_notes.find(entry.target);
        if (notes != m_notes.end())
            target = notes->second;
    }
    // The target is still null here when the entry names neither a line box nor a notes box; the
    // help opens with it all the same.
    ShowHelpInfo(target, requestOf(entry));
}

void EquipmentWindow::showText(const QString& name, const QString& text)
{
    // The earlier value is put back at the end instead of false, so a showText nested in another
    // doesn't end the outer one's protection.
    const bool was = m_mirroring;
    m_mirroring = true;
    if (QLineEdit* line = lineBox(name)) {
        ShowName(line, text);
    } else if (const auto notes = m_notes.find(name); notes != m_notes.end()) {
        ShowLines(notes->second, text);
    }
    m_mirroring = was;
}

QWidget* EquipmentWindow::anyBox(const QString& name) const
{
    if (QLineEdit* line = lineBox(name))
        return line;
    const auto notes = m_notes.find(name);
    return notes == m_notes.end() ? nullptr : notes->second;
}

QString EquipmentWindow::boxText(const QString& name) const
{
    QWidget* box = anyBox(name);
    if (!box)
        return QString();
    // Text held for the box the user is in comes before what the widget shows, so a reader gets
    // the program's latest write.
    if (const std::optional<QString> held = UserBox::HeldText(box))
        return *held;
    if (auto* line = qobject_cast<QLineEdit*>(box))
        return NameIn(line);
    // anyBox returns nothing but line and notes boxes, so what is no QLineEdit is a notes box and
    // the cast holds.
    return LinesIn(static_cast<QPlainTextEdit*>(box));
}

std::map<QString, QString> EquipmentWindow::boxTexts() const
{
    std::map<QString, QString> texts;
    for (const auto& entry : m_lines)
        texts[entry.first] = boxText(entry.first);
    for (const auto& entry : m_notes)
        texts[entry.first] = boxText(entry.first);
    return texts;
}

QString EquipmentWindow::typedBox() const
{
    QWidget* typed = UserBox::Typed();
    // UserBox knows one typed box, which may belong to another window. Comparing the widget
    // itself, not just its name, keeps out a box of the same name elsewhere.
    return typed && typed == anyBox(typed->objectName()) ? typed->objectName() : QString();
}

void EquipmentWindow::forgetTyping()
{
    // The result of Take is dropped and boxLeft is not called, so the typing ends without reaching
    // the job.
    if (const QString name = typedBox(); !name.isEmpty())
        UserBox::Take(anyBox(name));
}

bool EquipmentWindow::putBackUnlessNumber(const QString& name, const QString& had,
                                          const QString& kept)
{
    const QString refusal = RefusedFigureText(boxText(name));
    if (refusal.isEmpty())
        return false;
    // The typing is ended and the old text shown before the message, so the box already reads
    // `had` while the user sees the refusal.
    UserBox::PutBack();
    showText(name, had);
    ShowRefusal(refusal, kept, this);
    return true;
}

void EquipmentWindow::takeBox(QWidget* box)
{
    // A null widget or one that is not a box of this window is ignored.
    if (box && box == anyBox(box->objectName()))
        leaveBox(box->objectName());
}

void EquipmentWindow::leaveBox(const QString& name)
{
    // Take is evaluated before boxLeft starts, and its answer becomes `typed`. Both run inside the
    // same TakeIntoJob, so what the hook stores belongs to that take.
    TakeIntoJob([&] { boxLeft(name, UserBox::Take(anyBox(name))); });
}

void EquipmentWindow::showNotAvailable()
{
    MsgBox(QStringLiteral("This option is not yet available in this program."), MsgButtons::Ok,
           MsgIcon::Information, QString(), 0, this);
}

void EquipmentWindow::focusBox(const QString& name)
{
    // Notes boxes are not looked up, and isVisible is false until the window itself is shown, so
    // an earlier call does nothing.
    if (QLineEdit* box = lineBox(name); box && box->isVisible())
        box->setFocus(Qt::OtherFocusReason);
}

bool EquipmentWindow::eventFilter(QObject* watched, QEvent* event)
{
    const QString name = watched->objectName();
    // The filter sits on every child widget, so labels, buttons and inner widgets pass here too;
    // only registered names count as boxes.
    const bool isBox = m_lines.count(name) || m_notes.count(name);
    switch (event->type()) {
    case QEvent::KeyPress:
        // Returning true stops the key here: neither the key map nor the box sees it.
        if (isBox && boxKey(name, static_cast<QKeyEvent*>(event)->key()))
            return true;
        break;
    case QEvent::FocusIn:
        if (const auto pass = m_passFocus.find(name); pass != m_passFocus.end()) {
            if (QLineEdit* next = lineBox(pass->second))
                QTimer::singleShot(0, next, [next] { next->setFocus(Qt::OtherFocusReason); });
        }
        break;
    case QEvent::FocusOut:
        // Focus changes before the form is loaded, or ones IsLeavingFocusOut turns down, run no
        // leave step.
        if (isBox && isFormLoaded() && IsLeavingFocusOut(event))
            leaveBox(name);
        break;
    default:
        break;
    }
    return FormBase::eventFilter(watched, event);
}
