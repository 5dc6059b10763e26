#pragma once

#include "values/NumberHelpers.h"

#include <QList>
#include <QObject>
#include <QStringList>
#include <QVariant>

#include <functional>

class QAbstractButton;
class QButtonGroup;
class QComboBox;
class QKeyEvent;
class QLineEdit;
class QWidget;

// Small shared helpers of the windows' event handlers: the hourglass pointer,
// numeric entry fields, locked fields and option groups. The helpers without
// a widget are in values/NumberHelpers.h.

// The application-wide busy pointer: one state, not a stack. BusyCursor shows
// the hourglass until NormalCursor, and one NormalCursor ends it whatever
// number of BusyCursor calls came before (a nested handler ending its work
// ends the hourglass of the outer one too).
void BusyCursor();
void NormalCursor();

// Gives a control built in code its object name and hands it back, so it is
// named where it is made.
template <class T> T* Named(T* widget, const QString& name)
{
    widget->setObjectName(name);
    return widget;
}

// The hourglass for the life of a scope: it ends however the work ends.
class HourglassScope
{
public:
    HourglassScope() { BusyCursor(); }
    ~HourglassScope() { NormalCursor(); }
    HourglassScope(const HourglassScope&) = delete;
    HourglassScope& operator=(const HourglassScope&) = delete;
};

// 0 when b is 0, else a / b. The variant form takes numbers or number texts
// in the fixed notation (an empty value counts as 0); when an operand holds
// anything else it shows "Fix this bug!" and gives 0. Zero results of a zero
// divisor are the integer 0, other results doubles.
QVariant SafeDivide(const QVariant& a, const QVariant& b);

// Whether the object is a text box: a QLineEdit, QPlainTextEdit or
// QTextEdit.
bool IsTextBox(const QObject* object);
// What a text box holds, as plain text; empty for any other widget.
QString TextBoxText(const QWidget* box);

// Selects the whole text of a text box (QLineEdit, QPlainTextEdit, QTextEdit)
// with the caret at its end (a one-line box too narrow for its text: at its
// start, so the box shows the text's beginning); any other control is left
// alone. Called while a
// mouse click gives a one-line box the focus, it selects again after the
// click, so the click does not leave the caret inside the old entry.
void SelectAllText(QWidget* field);

// A focus-out that leaves its box: the focus moved to another box, button or
// window of the program, by the mouse, a key or the Window menu. Where the
// focus goes decides: a focus that goes to no box (the menu bar taking the
// keyboard with Alt or a menu closed with Esc, a window's frame, no window of
// the program as another application takes the keyboard) leaves the box as
// it is, still the user's to go on typing in, and the box is left once the
// focus goes on from there to another box of the program (a command chosen
// from a menu takes it as every command does). A pop-up or menu opening over
// the box, a window a take opens (TakeRunning: a refusal's message box) and
// a window opened modally over the box's window (IsUnderModalWindow) leave
// it as it is too.
bool IsLeavingFocusOut(const QEvent* event);

// Whether a window is open modally over the widget's window: a file dialog,
// a question, a print dialog that a command opened while the user was in the
// widget. It is part of that command: the focus going there and about it
// leaves no box under it, and the box has the focus back as it closes.
bool IsUnderModalWindow(const QWidget* widget);

// A command has taken every box typed and not left: a box whose focus went
// to no box is no longer waiting to be left, so the focus going on from
// there takes nothing again.
void ForgetBoxWaitingToBeLeft();

// Installs the program's focus rules (once is enough; every window's base
// installs them): a click or the wheel on a scroll bar, whoever the bar
// belongs to, gives the focus to nobody, so the box the user is in keeps its
// focus, text and caret while the bar scrolls; and the focus events tell
// IsGoingToFocusIn and IsLeavingFocusOut which box they are for. Each focus
// event goes to the box the user is in (UserBox::FollowFocus) first.
void InstallFocusRules();

// A focus-in that goes to its box: Tab, Backtab, a click, a shortcut (its
// access key) or the program moving the focus there. The focus coming back
// to the box it was in is no going to: its window active again, a menu or
// pop-up over it closed, the menu bar giving the keyboard back, and its
// window or its page of tabs back in front (by a click on the window or the
// tab, the Window menu, Ctrl+Tab), which Qt does by moving the focus back as
// the program would.
bool IsGoingToFocusIn(const QEvent* event);

// What a text box does as it gains the focus: a box the user goes to
// (IsGoingToFocusIn) selects its whole text (SelectAllText), so what is typed
// replaces it; a box the focus comes back to keeps its text, caret and
// selection, so the rest of a half-typed entry goes on after the first part.
void SelectTextOnFocusIn(QWidget* field, const QEvent* event);

// Makes the field select its whole text whenever the user goes to it
// (SelectTextOnFocusIn), also when a mouse click took him there (the
// selection is made after the click has placed the caret).
void InstallSelectAllOnFocus(QWidget* field);

// The key handling of a numeric entry field, installed on a QLineEdit: a typed
// "." (and "-" where allowed) passes unless the text that stays beside the
// selection already holds one; every other typed character goes through
// DigitKeyFilter. Editing and navigation keys and Ctrl shortcuts pass; an Alt
// combination types nothing. A paste (Ctrl+V, Shift+Insert, and the Edit
// menu's Paste, which reaches the field as that key) types the clipboard's
// text through the same rule.
class DigitKeyEventFilter : public QObject
{
public:
    enum Sign
    {
        NoMinus,
        AllowMinus
    };
    explicit DigitKeyEventFilter(QLineEdit* field, Sign sign = NoMinus);

    bool eventFilter(QObject* watched, QEvent* event) override;

    // True when the key of the given text would be dropped from the field.
    static bool dropsKey(const QLineEdit* field, const QString& keyText, Sign sign);
    // The same for a key press: Ctrl shortcuts pass, a key that an Alt
    // combination would type is dropped.
    static bool dropsKeyEvent(const QLineEdit* field, const QKeyEvent* key, Sign sign);
    // Handles a key press of the field: true when the event is done with (a
    // dropped key, or a paste, typed here through the rule); false when the
    // field takes the key itself.
    static bool handleKeyEvent(QLineEdit* field, const QKeyEvent* key, Sign sign);
    // Types the text into the field as keys would: each character the rule
    // passes goes in, the first replacing the selection; the others are
    // dropped. When none passes the field is left as it was; an empty text
    // removes the selection, as pasting nothing does.
    static void typeText(QLineEdit* field, const QString& text, Sign sign);

private:
    Sign m_sign;
};

// Installs a DigitKeyEventFilter (owned by the field) and returns it.
DigitKeyEventFilter*
InstallDigitKeyFilter(QLineEdit* field,
                      DigitKeyEventFilter::Sign sign = DigitKeyEventFilter::NoMinus);

// Rewrites the field's text in the format "###0.00" (text that is no number
// gives "0.00"). The text is only set when it changes.
void FormatDecimalTextBox(QLineEdit* field);
// Rewrites the field's text in the format "###0"; text that is no number, lies
// outside -32768 to 32767 or is negative gives "0".
void FormatWholeNumberTextBox(QLineEdit* field);

// Runs the handler when the user chooses an entry from the combo box's
// drop-down list (a click on it, or Enter while the list is open); a text
// typed into the box and confirmed is no choice.
void OnChosenFromList(QComboBox* box, std::function<void()> handler);

// Locks or unlocks a text box or combo box with the greyed look of button
// faces and shadows; any other control is left alone.
void SetControlLocked(bool locked, QWidget* field, bool setEnabled, bool setForeColor);

// The index of the first checked button, walking up from the lowest index;
// the lowest index when none is checked. For a list, index i is element i
// counted from lowestIndex; for a group, the buttons' ids.
qint16 SelectedOptionIndex(const QList<QAbstractButton*>& group, qint16 lowestIndex = 0);
qint16 SelectedOptionIndex(const QButtonGroup* group);
