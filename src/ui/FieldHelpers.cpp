#include "ui/FieldHelpers.h"

#include "ui/BoxWidths.h"
#include "ui/ColorHandler.h"
#include "ui/FormBase.h"
#include "ui/UserBox.h"
#include "platform/MessageService.h"
#include "values/Values.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QButtonGroup>
#include <QClipboard>
#include <QGuiApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QScrollBar>
#include <QTabBar>
#include <QTextCursor>
#include <QTextDocument>
#include <QAbstractSpinBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>
#include <QTimer>
#include <QWheelEvent>
#include <QWindow>

#include <algorithm>
#include <optional>
#include <vector>
#include <utility>

void BusyCursor()
{
    const QCursor* current = QGuiApplication::overrideCursor();
    if (!current)
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    else if (current->shape() != Qt::WaitCursor)
        QGuiApplication::changeOverrideCursor(Qt::WaitCursor);
}

void NormalCursor()
{
    while (QGuiApplication::overrideCursor())
        QGuiApplication::restoreOverrideCursor();
}

namespace {
std::optional<double> numberOf(const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return 0.0;
    if (value.typeId() == QMetaType::QString) {
        const QString text = value.toString();
        if (text.isEmpty())
            return 0.0;
        return ParseNumberText(text);
    }
    bool ok = false;
    const double number = value.toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return number;
}
} // namespace

QVariant SafeDivide(const QVariant& a, const QVariant& b)
{
    const std::optional<double> divisor = numberOf(b);
    const std::optional<double> dividend = numberOf(a);
    if (!divisor || (*divisor != 0.0 && !dividend)) {
        MsgBox(QStringLiteral("Fix this bug!"));
        return QVariant::fromValue<qint16>(0);
    }
    if (*divisor == 0.0)
        return QVariant::fromValue<qint16>(0);
    return *dividend / *divisor;
}

bool IsTextBox(const QObject* object)
{
    return qobject_cast<const QLineEdit*>(object) || qobject_cast<const QPlainTextEdit*>(object) ||
           qobject_cast<const QTextEdit*>(object);
}

QString TextBoxText(const QWidget* box)
{
    if (const auto* line = qobject_cast<const QLineEdit*>(box))
        return line->text();
    if (const auto* plain = qobject_cast<const QPlainTextEdit*>(box))
        return plain->toPlainText();
    if (const auto* rich = qobject_cast<const QTextEdit*>(box))
        return rich->toPlainText();
    return QString();
}

void SelectAllText(QWidget* field)
{
    if (auto* line = qobject_cast<QLineEdit*>(field)) {
        SelectWholeBoxText(line);
        // Focus given by a mouse press comes before the press itself, which
        // then puts the caret where the user clicked: select again once the
        // press is handled, so what is typed replaces the whole entry.
        if (QGuiApplication::mouseButtons() != Qt::NoButton) {
            QTimer::singleShot(0, line, [line] {
                if (line->hasFocus())
                    SelectWholeBoxText(line);
            });
        }
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(field)) {
        plain->selectAll();
    } else if (auto* rich = qobject_cast<QTextEdit*>(field)) {
        rich->selectAll();
    }
}

namespace {
class SelectAllOnFocus : public QObject
{
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::FocusIn)
            SelectTextOnFocusIn(qobject_cast<QWidget*>(watched), event);
        return false;
    }
};

// Whether the widget is one the user acts in: a text, number or list box, a
// button, a check box, a tab. A frame, a panel, a label, a scroll bar, a
// window's frame or title bar, the main window's background, status bar and
// menu bar are none.
bool isBox(const QWidget* widget)
{
    if (!widget || qobject_cast<const QScrollBar*>(widget))
        return false;
    return IsTextBox(widget) || qobject_cast<const QComboBox*>(widget) ||
           qobject_cast<const QAbstractSpinBox*>(widget) ||
           qobject_cast<const QAbstractButton*>(widget) ||
           qobject_cast<const QAbstractItemView*>(widget) ||
           qobject_cast<const QAbstractSlider*>(widget) || qobject_cast<const QTabBar*>(widget);
}

// The window a widget is in as the user sees it: its child window of the
// main window, or else its own window.
QWidget* windowOf(const QWidget* widget)
{
    for (QWidget* up = widget ? widget->parentWidget() : nullptr; up; up = up->parentWidget()) {
        if (qobject_cast<QMdiSubWindow*>(up) || up->isWindow())
            return up;
    }
    return nullptr;
}

// Where a text box's caret is and where its selection starts (the anchor);
// nothing for a box that is no text box.
struct CaretSpot
{
    int anchor = 0;
    int position = 0;
};

std::optional<CaretSpot> caretSpotOf(const QWidget* box)
{
    if (const auto* line = qobject_cast<const QLineEdit*>(box)) {
        const int position = line->cursorPosition();
        if (!line->hasSelectedText())
            return CaretSpot{position, position};
        const int start = line->selectionStart();
        const int end = start + int(line->selectedText().size());
        return CaretSpot{position == start ? end : start, position};
    }
    QTextCursor cursor;
    if (const auto* plain = qobject_cast<const QPlainTextEdit*>(box))
        cursor = plain->textCursor();
    else if (const auto* rich = qobject_cast<const QTextEdit*>(box))
        cursor = rich->textCursor();
    else
        return std::nullopt;
    return CaretSpot{cursor.anchor(), cursor.position()};
}

// Puts the caret and the selection back, within the text the box holds now.
void putCaretSpotBack(QWidget* box, const CaretSpot& spot)
{
    if (auto* line = qobject_cast<QLineEdit*>(box)) {
        const int size = int(line->text().size());
        const int anchor = std::clamp(spot.anchor, 0, size);
        const int position = std::clamp(spot.position, 0, size);
        if (anchor == position)
            line->setCursorPosition(position);
        else
            line->setSelection(anchor, position - anchor);
        return;
    }
    auto* plain = qobject_cast<QPlainTextEdit*>(box);
    auto* rich = qobject_cast<QTextEdit*>(box);
    QTextCursor cursor = plain ? plain->textCursor() : rich ? rich->textCursor() : QTextCursor();
    if (cursor.isNull())
        return;
    const int last = cursor.document()->characterCount() - 1;
    cursor.setPosition(std::clamp(spot.anchor, 0, last));
    cursor.setPosition(std::clamp(spot.position, 0, last), QTextCursor::KeepAnchor);
    if (plain)
        plain->setTextCursor(cursor);
    else
        rich->setTextCursor(cursor);
}

// What the boxes need to know of the focus beyond the events' reasons.
//
// Which box a focus event is for: the rules run for every focus event before
// the box's own handlers do.
//
// Where the focus comes back: a box whose window or page the focus left (its
// window's frame, another window, another page of its tabs, no window of the
// program) is where the user comes back to as the window or page returns,
// and Qt gives it the focus again as it would give it to a box it goes to.
// The caret and the selection come back to where the user left them, also
// when leaving the box put the caret at its start to show the text's
// beginning. A box is no longer one to come back to once the focus is in
// another box of its window while it shows.
//
// The box whose focus went to no box (the menu bar, a window's frame, or no
// widget of the program: another application): it is not left. The focus
// coming back to it is no leave either; the focus going on from there to any
// other box of the program leaves it then.
//
// A click or the wheel on a scroll bar gives the focus to nobody: Qt would
// hand it to the first widget around the bar that takes the focus by a
// click, the box or list the bar scrolls. The press reaches the window
// first; the widgets between the bar and its window's frame take no focus
// until Qt has given the press's focus. A window that is not in front still
// comes forward through its frame.
class FocusRules : public QObject
{
public:
    explicit FocusRules(QObject* parent) : QObject(parent)
    {
        qApp->installEventFilter(this);
        connect(qApp, &QApplication::focusChanged, this, &FocusRules::focusChanged);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
            if (auto* window = qobject_cast<QWindow*>(watched))
                holdFocusForScrollBar(window, event);
            else
                releaseHeldFocus();
            break;
        case QEvent::FocusOut:
            UserBox::FollowFocus(watched, event);
            if (auto* widget = qobject_cast<QWidget*>(watched))
                focusOut(widget, event);
            break;
        case QEvent::FocusIn:
            UserBox::FollowFocus(watched, event);
            if (auto* widget = qobject_cast<QWidget*>(watched))
                focusIn(widget, event);
            break;
        default:
            break;
        }
        return false;
    }

    // The focus-in is the focus coming back to the box the user was in.
    bool isReturn(const QEvent* focusIn) const { return focusIn == m_event && m_return; }

    // The focus-out under way leaves its box for no box.
    void park(const QEvent* focusOut)
    {
        if (focusOut == m_event && m_eventBox)
            m_parked = m_eventBox;
    }
    void forgetParked() { m_parked = nullptr; }

private:
    void focusOut(QWidget* box, const QEvent* event)
    {
        m_event = event;
        m_eventBox = box;
        m_return = false;
        QWidget* to = QApplication::focusWidget();
        QWidget* window = windowOf(box);
        const bool staysInWindow = to && window && window->isAncestorOf(to);
        if (staysInWindow && box->isVisible())
            return;
        const auto away = awayEntry(box);
        if (away != m_away.end())
            away->caret = caretSpotOf(box);
        else
            m_away.push_back({box, caretSpotOf(box)});
    }

    void focusIn(QWidget* box, const QEvent* event)
    {
        m_event = event;
        m_eventBox = box;
        const auto away = awayEntry(box);
        m_return = away != m_away.end();
        if (!m_return)
            return;
        const std::optional<CaretSpot> caret = away->caret;
        m_away.erase(away);
        if (caret)
            putCaretSpotBack(box, *caret);
    }

    void focusChanged(QWidget*, QWidget* now)
    {
        QWidget* window = windowOf(now);
        std::erase_if(m_away, [now, window](const Away& away) {
            return !away.box || (now && away.box != now && away.box->isVisible() &&
                                 windowOf(away.box) == window);
        });
        if (!m_parked || !isBox(now))
            return;
        const QPointer<QWidget> left = std::exchange(m_parked, nullptr);
        if (now == left)
            return;
        QFocusEvent out(QEvent::FocusOut, Qt::OtherFocusReason);
        QCoreApplication::sendEvent(left, &out);
    }

    void holdFocusForScrollBar(QWindow* window, QEvent* event)
    {
        releaseHeldFocus();
        // A pop-up or a widget holding the mouse gets the press wherever it
        // lands.
        if (QApplication::activePopupWidget() || QWidget::mouseGrabber())
            return;
        const QWidgetList windows = QApplication::topLevelWidgets();
        const auto top = std::find_if(windows.begin(), windows.end(), [window](QWidget* widget) {
            return widget->windowHandle() == window;
        });
        if (top == windows.end())
            return;
        const QPointF at = event->type() == QEvent::Wheel
                               ? static_cast<QWheelEvent*>(event)->position()
                               : static_cast<QMouseEvent*>(event)->position();
        QWidget* target = (*top)->childAt(at.toPoint());
        QWidget* bar = target;
        while (bar && !qobject_cast<QScrollBar*>(bar) && !bar->isWindow())
            bar = bar->parentWidget();
        if (!qobject_cast<QScrollBar*>(bar))
            return;
        const Qt::FocusPolicy taking =
            event->type() == QEvent::Wheel ? Qt::WheelFocus : Qt::ClickFocus;
        for (QWidget* up = target; up && !up->isWindow() && !qobject_cast<QMdiSubWindow*>(up);
             up = up->parentWidget()) {
            if ((up->focusPolicy() & taking) != taking)
                continue;
            // A widget's focus policy is its focus proxy's too.
            m_held.emplace_back(up, up->focusPolicy());
            for (QWidget* proxy = up->focusProxy(); proxy; proxy = proxy->focusProxy())
                m_held.emplace_back(proxy, proxy->focusPolicy());
            up->setFocusPolicy(Qt::NoFocus);
        }
        // Given back at the latest once the press has been handled.
        if (!m_held.empty())
            QTimer::singleShot(0, this, &FocusRules::releaseHeldFocus);
    }

    void releaseHeldFocus()
    {
        for (const auto& [widget, policy] : std::exchange(m_held, {})) {
            if (widget)
                widget->setFocusPolicy(policy);
        }
    }

    // A box the focus left with its window or page, and its caret then.
    struct Away
    {
        QPointer<QWidget> box;
        std::optional<CaretSpot> caret;
    };

    std::vector<Away>::iterator awayEntry(const QWidget* box)
    {
        return std::find_if(m_away.begin(), m_away.end(),
                            [box](const Away& away) { return away.box == box; });
    }

    const QEvent* m_event = nullptr; // the focus event under way
    QPointer<QWidget> m_eventBox;    // and its widget
    bool m_return = false;           // the focus-in under way comes back to its box
    std::vector<Away> m_away;
    QPointer<QWidget> m_parked;
    std::vector<std::pair<QPointer<QWidget>, Qt::FocusPolicy>> m_held;
};

// The window open modally in front of the others: the active window when it
// is shown modally (it can have the keyboard before it is on the list of
// modal windows), else the last one opened.
const QWidget* modalWindowInFront()
{
    const QWidget* active = QApplication::activeWindow();
    if (active && active->windowModality() != Qt::NonModal)
        return active;
    return QApplication::activeModalWidget();
}

FocusRules* focusRules()
{
    static QPointer<FocusRules> rules;
    if (!rules && qApp)
        rules = new FocusRules(qApp);
    return rules;
}
} // namespace

void InstallFocusRules()
{
    focusRules();
}

bool IsGoingToFocusIn(const QEvent* event)
{
    if (event->type() != QEvent::FocusIn)
        return false;
    switch (static_cast<const QFocusEvent*>(event)->reason()) {
    case Qt::ActiveWindowFocusReason: // its window active again
    case Qt::PopupFocusReason:        // a menu or pop-up over it closed
    case Qt::MenuBarFocusReason:      // the menu bar gave the keyboard back
        return false;
    case Qt::OtherFocusReason: {
        // Its window or page back in front, or the program's own move.
        const FocusRules* rules = focusRules();
        return !rules || !rules->isReturn(event);
    }
    default:
        return true;
    }
}

void SelectTextOnFocusIn(QWidget* field, const QEvent* event)
{
    if (field && IsGoingToFocusIn(event))
        SelectAllText(field);
}

bool IsLeavingFocusOut(const QEvent* event)
{
    if (event->type() != QEvent::FocusOut)
        return false;
    // A window the take opens (a refusal's message box) takes the focus from
    // the box the user went to, who has typed nothing there yet.
    if (TakeRunning())
        return false;
    const Qt::FocusReason reason = static_cast<const QFocusEvent*>(event)->reason();
    // A pop-up opening over the box leaves the focus in it.
    if (reason == Qt::PopupFocusReason)
        return false;
    // A window opened modally over the box's window (a command's file
    // dialog, question or print dialog, one after another) is part of what
    // opened it: the box is the user's again as it closes.
    const QWidget* active = QApplication::activeWindow();
    if (reason == Qt::ActiveWindowFocusReason && active && active == modalWindowInFront())
        return false;
    // Where the focus goes decides: another box or window of the program
    // leaves the box; no box leaves it as it is, until the focus goes on to
    // another box. No box is the menu bar taking the keyboard, a widget that
    // is no box (a window's frame), or no window of the program (a window
    // switch makes the window the focus goes to the active one first: none
    // when the user went to another application; a menu when the window
    // system gives the keyboard to a menu opened over the box).
    QWidget* to = QApplication::focusWidget();
    const bool noBox =
        reason == Qt::MenuBarFocusReason ||
        (reason == Qt::ActiveWindowFocusReason && (!active || active->windowType() == Qt::Popup)) ||
        (to && !isBox(to));
    if (noBox) {
        if (FocusRules* rules = focusRules())
            rules->park(event);
    }
    return !noBox;
}

bool IsUnderModalWindow(const QWidget* widget)
{
    const QWidget* modal = modalWindowInFront();
    return widget && modal && modal != widget->window() && !modal->isAncestorOf(widget);
}

void ForgetBoxWaitingToBeLeft()
{
    if (FocusRules* rules = focusRules())
        rules->forgetParked();
}

void InstallSelectAllOnFocus(QWidget* field)
{
    if (field)
        field->installEventFilter(new SelectAllOnFocus(field));
}

DigitKeyEventFilter::DigitKeyEventFilter(QLineEdit* field, Sign sign) : QObject(field), m_sign(sign)
{
}

bool DigitKeyEventFilter::dropsKey(const QLineEdit* field, const QString& keyText, Sign sign)
{
    if (keyText.size() != 1)
        return false;
    const QChar key = keyText.at(0);
    if (key.unicode() < 32 || key.unicode() == 127)
        return false; // Backspace, Enter and the other control keys
    if (key == QLatin1Char('.') || (key == QLatin1Char('-') && sign == AllowMinus)) {
        // What the field keeps besides the selection that the key replaces.
        QString kept = field->text();
        if (field->hasSelectedText())
            kept.remove(field->selectionStart(), field->selectedText().size());
        return kept.contains(key);
    }
    return DigitKeyFilter(static_cast<qint16>(key.unicode() > 0x7FFF ? 0 : key.unicode())) == 0;
}

bool DigitKeyEventFilter::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    auto* field = qobject_cast<QLineEdit*>(watched);
    return field && handleKeyEvent(field, static_cast<QKeyEvent*>(event), m_sign);
}

bool DigitKeyEventFilter::dropsKeyEvent(const QLineEdit* field, const QKeyEvent* key, Sign sign)
{
    if (key->modifiers() & (Qt::AltModifier | Qt::MetaModifier)) {
        const QString text = key->text();
        return !text.isEmpty() && text.at(0).isPrint();
    }
    // A line edit types nothing for a Ctrl combination; its shortcuts pass.
    if (key->modifiers() & Qt::ControlModifier)
        return false;
    return dropsKey(field, key->text(), sign);
}

bool DigitKeyEventFilter::handleKeyEvent(QLineEdit* field, const QKeyEvent* key, Sign sign)
{
    if (key->matches(QKeySequence::Paste)) {
        typeText(field, QGuiApplication::clipboard()->text(), sign);
        return true;
    }
    return dropsKeyEvent(field, key, sign);
}

void DigitKeyEventFilter::typeText(QLineEdit* field, const QString& text, Sign sign)
{
    if (!field || field->isReadOnly())
        return;
    if (text.isEmpty()) {
        if (field->hasSelectedText())
            field->del();
        return;
    }
    // Each character sees the text as the ones before it left it: the
    // selection replaced, the passed characters in.
    QString kept = field->text();
    if (field->hasSelectedText())
        kept.remove(field->selectionStart(), field->selectedText().size());
    QString typed;
    for (const QChar c : text) {
        if (c.unicode() < 32 || c.unicode() == 127)
            continue; // line breaks of a copied text are no keys of a number
        if (c == QLatin1Char('.') || (c == QLatin1Char('-') && sign == AllowMinus)) {
            if (!kept.contains(c) && !typed.contains(c))
                typed += c;
            continue;
        }
        if (DigitKeyFilter(static_cast<qint16>(c.unicode() > 0x7FFF ? 0 : c.unicode())) != 0)
            typed += c;
    }
    if (!typed.isEmpty())
        field->insert(typed);
}

DigitKeyEventFilter* InstallDigitKeyFilter(QLineEdit* field, DigitKeyEventFilter::Sign sign)
{
    auto* filter = new DigitKeyEventFilter(field, sign);
    field->installEventFilter(filter);
    return filter;
}

namespace {
void setTextWhenChanged(QLineEdit* field, const QString& text)
{
    if (field->text() != text)
        field->setText(text);
}
} // namespace

void FormatDecimalTextBox(QLineEdit* field)
{
    if (!field)
        return;
    setTextWhenChanged(field, DecimalText(field->text()));
}

void FormatWholeNumberTextBox(QLineEdit* field)
{
    if (!field)
        return;
    setTextWhenChanged(field, WholeNumberText(field->text()));
}

namespace {

// Notes that a combo box's drop-down list has just closed: a choice made in
// the list closes it and then activates the box, within the same event.
class ListChoiceWatcher : public QObject
{
public:
    using QObject::QObject;
    bool justClosed = false;

    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Hide && !justClosed) {
            justClosed = true;
            // Closing the list without a choice (Esc, a click elsewhere)
            // activates nothing: the mark goes with the event.
            QTimer::singleShot(0, this, [this] { justClosed = false; });
        }
        return false;
    }
};

} // namespace

void OnChosenFromList(QComboBox* box, std::function<void()> handler)
{
    if (!box || !handler)
        return;
    auto* watcher = new ListChoiceWatcher(box);
    box->view()->installEventFilter(watcher);
    QObject::connect(box, &QComboBox::activated, watcher, [watcher, handler = std::move(handler)] {
        const bool chosen = watcher->justClosed;
        watcher->justClosed = false;
        if (chosen)
            handler();
    });
}

namespace {

// Blocks the user's changes to a combo box that has no edit field of its own
// while it is locked.
class ComboLock : public QObject
{
public:
    using QObject::QObject;
    bool eventFilter(QObject*, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::KeyPress:
        case QEvent::Wheel:
            return true;
        default:
            return false;
        }
    }
};

const char* const LockObjectName = "tallixComboLock";

} // namespace

void SetControlLocked(bool locked, QWidget* field, bool setEnabled, bool setForeColor)
{
    auto* line = qobject_cast<QLineEdit*>(field);
    auto* plain = qobject_cast<QPlainTextEdit*>(field);
    auto* rich = qobject_cast<QTextEdit*>(field);
    auto* combo = qobject_cast<QComboBox*>(field);
    if (!line && !plain && !rich && !combo)
        return;

    if (line)
        line->setReadOnly(locked);
    if (plain)
        plain->setReadOnly(locked);
    if (rich)
        rich->setReadOnly(locked);
    if (combo) {
        if (combo->lineEdit())
            combo->lineEdit()->setReadOnly(locked);
        auto* lock =
            combo->findChild<ComboLock*>(QLatin1String(LockObjectName), Qt::FindDirectChildrenOnly);
        if (locked && !lock) {
            lock = new ComboLock(combo);
            lock->setObjectName(QLatin1String(LockObjectName));
            combo->installEventFilter(lock);
        } else if (!locked && lock) {
            delete lock;
        }
    }

    QPalette palette = field->palette();
    const QColor back = WindowsColorToQColor(locked ? SystemColorButtonFace : SystemColorWindow);
    palette.setColor(QPalette::Base, back);
    if (combo)
        palette.setColor(QPalette::Button, back);
    field->setPalette(palette);

    if (setEnabled)
        field->setEnabled(!locked);

    if (setForeColor) {
        palette = field->palette();
        const QColor fore =
            WindowsColorToQColor(locked ? SystemColorButtonShadow : SystemColorWindowText);
        palette.setColor(QPalette::Text, fore);
        if (combo)
            palette.setColor(QPalette::ButtonText, fore);
        field->setPalette(palette);
    }
}

qint16 SelectedOptionIndex(const QList<QAbstractButton*>& group, qint16 lowestIndex)
{
    for (qsizetype i = 0; i < group.size(); ++i) {
        if (group.at(i) && group.at(i)->isChecked())
            return static_cast<qint16>(lowestIndex + i);
    }
    return lowestIndex;
}

qint16 SelectedOptionIndex(const QButtonGroup* group)
{
    if (!group || group->buttons().isEmpty())
        return 0;
    QList<int> ids;
    for (QAbstractButton* button : group->buttons())
        ids << group->id(button);
    std::sort(ids.begin(), ids.end());
    for (const int id : ids) {
        if (group->button(id)->isChecked())
            return static_cast<qint16>(id);
    }
    return static_cast<qint16>(ids.first());
}
