#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// The entry rules of an input field: which keystrokes a text, number or
// list-only field accepts, and how its whole text is re-checked after a
// change. Pure functions over the field's state, so they run without a
// window; EnhancedInput reads the state from its control and applies them.

// The rules a field's validator sets.
struct InputValidatorRules
{
    bool NumberField = false;
    double MaxNumberValue = 0;
    double MinNumberValue = 0;
    int NumberOfDecimalPlaces = 0;
    QStringList AllowableCharacters; // empty: any character
    int MaxTextLength = 0;           // 0: no limit
    bool AllowOnlyComboFormListItems = false;
    int CaseRestriction = 0; // 1 capitals; 3 proper case; else as typed
};

// The field as a keystroke sees it.
struct InputFieldState
{
    QString Text;
    int SelStart = 0;
    int SelLength = 0;
    bool ShiftPressed = false; // the last key-down held exactly Shift
};

constexpr int KeyBackspace = 8;

// The text a keystroke would leave: the key's character replaces the
// selection.
QString NewTextOfKeystroke(const InputFieldState& field, int key);

// The value of the longest leading part of a text that reads as a decimal
// number (optional leading minus, digits, at most one point); 0 when none.
double LeadingNumberValue(const QString& text);

// Keystroke rules of a field that is not list-only: return the key to pass
// on (possibly changed in case) or 0 to refuse it.
int ApplyTextRules(const InputFieldState& field, const InputValidatorRules& rules, int key);
int ApplyNumberRules(const InputFieldState& field, const InputValidatorRules& rules, int key);
// Proper case: a capital at the start and after a space, small letters
// elsewhere; Shift held leaves the key as typed.
int ApplyProperCase(const InputFieldState& field, int key);

// A typed character in a list-only field picks the next entry of the list
// that starts with it (capitals and small letters alike), wrapping around.
struct ComboMatch
{
    QString Text;         // the control's text afterwards
    bool changed = false; // Text was set (the caret goes to its start)
    int SelLength = 0;    // the whole text is selected
};
ComboMatch MatchComboListItem(const QString& currentText, const QStringList& entries, QChar typed);

// The result of re-checking a whole text after a change.
struct RecheckResult
{
    QString Text;
    std::optional<int> SelStart; // set when a cut put the caret at the end
    bool changed = false;
};
// Re-checks the text as the control's change handler does. Every change of
// the control's text raises the change again, so the nested re-checks run
// inside the first one, as they would on a real control.
RecheckResult RecheckText(const QString& text, const InputValidatorRules& rules);

// A keystroke in any field: a list-only field hands the character to the
// list and refuses the key; other fields apply the number or text rules.
struct KeyPressOutcome
{
    int key = 0;
    std::optional<ComboMatch> listMatch;
};
KeyPressOutcome ApplyKeyPress(const InputFieldState& field, const InputValidatorRules& rules,
                              int key, const QStringList& listEntries = {});
