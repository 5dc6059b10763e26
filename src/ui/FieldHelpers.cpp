#include "ui/FieldHelpers.h"

#include "ui/BoxWidths.h"
#include "ui/ColorHandler.h"
#include "ui/FormBase.h"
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
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollBar>
#include <QStatusBar>
#include <QTabBar>
#include <QAbstractSpinBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>
#include <QTimer>

#include <algorithm>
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
    return qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QPlainTextEdit*>(widget) ||
           qobject_cast<const QTextEdit*>(widget) || qobject_cast<const QComboBox*>(widget) ||
           qobject_cast<const QAbstractSpinBox*>(widget) ||
           qobject_cast<const QAbstractButton*>(widget) ||
           qobject_cast<const QAbstractItemView*>(widget) ||
           qobject_cast<const QAbstractSlider*>(widget) || qobject_cast<const QTabBar*>(widget);
}

// The box whose focus went to no box (the menu bar, a window's frame, or no
// widget of the program: another application): it is not left. The focus
// coming back to it is no leave either; the focus going on from there to any
// other box of the program leaves it then.
class ParkedFocus : public QObject
{
public:
    explicit ParkedFocus(QObject* parent) : QObject(parent)
    {
        connect(qApp, &QApplication::focusChanged, this, &ParkedFocus::focusChanged);
    }

    // The focus-out under way leaves its box for no box.
    void parkNext() { m_parkNext = true; }
    void forget()
    {
        m_box = nullptr;
        m_parkNext = false;
    }

private:
    void focusChanged(QWidget* old, QWidget* now)
    {
        if (std::exchange(m_parkNext, false) && old && !m_box) {
            m_box = old;
            return;
        }
        if (!m_box || !isBox(now))
            return;
        const QPointer<QWidget> left = m_box;
        m_box = nullptr;
        if (now == left)
            return;
        QFocusEvent out(QEvent::FocusOut, Qt::OtherFocusReason);
        QCoreApplication::sendEvent(left, &out);
    }

    QPointer<QWidget> m_box;
    bool m_parkNext = false;
};

ParkedFocus* parkedFocus()
{
    static QPointer<ParkedFocus> parked;
    if (!parked && qApp)
        parked = new ParkedFocus(qApp);
    return parked;
}

// A frame, a panel, a label or a scroll bar takes no focus by the mouse, so a
// click on it leaves the focus, the text and the caret of the box the user is
// in where they were. A child window's frame and title bar would take it
// (and hand it back to the box as a box gone to); a scroll bar that a window
// made to take it keeps it for the keyboard only.
class NoFocusByClick : public QObject
{
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Polish)
            return false;
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!widget || !(widget->focusPolicy() & Qt::ClickFocus))
            return false;
        if (qobject_cast<QMdiSubWindow*>(widget) || qobject_cast<QMdiArea*>(widget) ||
            qobject_cast<QScrollBar*>(widget) || qobject_cast<QStatusBar*>(widget))
            widget->setFocusPolicy((widget->focusPolicy() & Qt::TabFocus) ? Qt::TabFocus
                                                                          : Qt::NoFocus);
        return false;
    }
};
} // namespace

void InstallFocusRules()
{
    static QPointer<NoFocusByClick> rule;
    if (!rule && qApp) {
        rule = new NoFocusByClick(qApp);
        qApp->installEventFilter(rule);
    }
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
    // Where the focus goes decides: another box or window of the program
    // leaves the box; no box leaves it as it is, until the focus goes on to
    // another box. No box is the menu bar taking the keyboard, a widget that
    // is no box (a window's frame), or no window of the program (a window
    // switch makes the window the focus goes to the active one first: none
    // when the user went to another application; a menu when the window
    // system gives the keyboard to a menu opened over the box).
    QWidget* to = QApplication::focusWidget();
    const QWidget* active = QApplication::activeWindow();
    const bool noBox =
        reason == Qt::MenuBarFocusReason ||
        (reason == Qt::ActiveWindowFocusReason && (!active || active->windowType() == Qt::Popup)) ||
        (to && !isBox(to));
    if (noBox) {
        if (ParkedFocus* parked = parkedFocus())
            parked->parkNext();
    }
    return !noBox;
}

void ForgetBoxWaitingToBeLeft()
{
    if (ParkedFocus* parked = parkedFocus())
        parked->forget();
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
