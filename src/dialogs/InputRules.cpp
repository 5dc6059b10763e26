#include "dialogs/InputRules.h"

namespace {
bool isDigit(int key)
{
    return key >= '0' && key <= '9';
}

bool isSmall(int key)
{
    return key >= 'a' && key <= 'z';
}

bool isCapital(int key)
{
    return key >= 'A' && key <= 'Z';
}

QString characterOf(int key)
{
    return QString(QChar(char16_t(key)));
}

// The control that a re-check works on: every change of its text runs the
// re-check again before the caller goes on, as the change event does.
struct RecheckedControl
{
    QString text;
    std::optional<int> selStart;
    const InputValidatorRules& rules;

    void setText(const QString& value);
    void cutAt(const QString& original, int i)
    {
        // The caret is read from text after setText returns, because nested checks may have
        // shortened it further.
        setText(original.left(i - 1));
        selStart = int(text.size());
    }
    void clearOrCutAt(const QString& original, int i)
    {
        if (i == 1)
            setText(QString());
        else
            cutAt(original, i);
    }
    void recheck();
};

void RecheckedControl::setText(const QString& value)
{
    // An equal text raises no change, so it starts no nested check.
    if (value == text)
        return;
    text = value;
    recheck();
}

void RecheckedControl::recheck()
{
    // T stays the text as it was on entry, so i remains a valid position in it even when nested
    // checks shorten text. Each write below is a shorter prefix of T, which is what makes the
    // recursion end.
    const QString T = text;
    const int length = int(T.size());
    if (!rules.NumberField) {
        if (!rules.AllowableCharacters.isEmpty()) {
            for (int i = 1; i <= length; ++i) {
                if (rules.AllowableCharacters.contains(T.mid(i - 1, 1)))
                    continue;
                if (i == 1) {
                    setText(QString());
                } else {
                    setText(T.left(i - 1));
                    selStart = int(text.size());
                }
                break;
            }
        }
    } else {
        // The minimum is enforced only when a minus is present, so with a minimum of 10 a lone "1"
        // may stand on the way to "12".
        const bool hasMinus = T.contains(QLatin1Char('-'));
        for (int i = 1; i <= length; ++i) {
            const QChar c = T.at(i - 1);
            if (i == 1) {
                if (LeadingNumberValue(QString(c)) > rules.MaxNumberValue)
                    setText(QString());
                else if (LeadingNumberValue(T) < rules.MinNumberValue && hasMinus)
                    setText(QString());
            } else {
                // Tests the number as it grows: with a maximum of 50, "95" passes at "9", fails at
                // 95 and is cut back to "9".
                const double v = LeadingNumberValue(text.left(i - 1) + c);
                if (v > rules.MaxNumberValue)
                    cutAt(T, i);
                else if (v < rules.MinNumberValue && hasMinus)
                    cutAt(T, i);
            }
            // QChar::isDigit also accepts digits of other scripts, so the range test keeps only
            // ASCII ones.
            if (c.isDigit() && c.unicode() < 128)
                continue;
            if (c == QLatin1Char('.')) {
                if (i > 1 && T.left(i - 1).contains(QLatin1Char('.')))
                    cutAt(T, i);
                if (rules.NumberOfDecimalPlaces == 0)
                    cutAt(T, i);
                continue;
            }
            if (c == QLatin1Char('-')) {
                if (rules.MinNumberValue >= 0) {
                    clearOrCutAt(T, i);
                    break;
                }
                if (i > 1 && T.left(i - 1).contains(QLatin1Char('-')))
                    cutAt(T, i);
                continue;
            }
            clearOrCutAt(T, i);
            break;
        }
    }
    // length is the size on entry, so this can run after a cut above. With a limit of 3 and "!"
    // not allowed, "ab!de" is first cut to "ab", then set to "ab!", and the nested check brings it
    // back to "ab".
    if (rules.MaxTextLength > 0 && length > rules.MaxTextLength) {
        setText(T.left(rules.MaxTextLength));
        selStart = int(text.size());
    }
}
} // namespace

QString NewTextOfKeystroke(const InputFieldState& field, int key)
{
    const QString& t = field.Text;
    // Clamping start first guarantees a valid range for end. In "1234" with SelStart 1 and
    // SelLength 2, typing 9 gives "194".
    const int start = std::clamp(field.SelStart, 0, int(t.size()));
    const int end = std::clamp(field.SelStart + field.SelLength, start, int(t.size()));
    return t.left(start) + characterOf(key) + t.mid(end);
}

double LeadingNumberValue(const QString& text)
{
    int i = 0;
    const int n = int(text.size());
    QString number;
    if (i < n && text.at(i) == QLatin1Char('-'))
        number += text.at(i++);
    bool point = false;
    bool digits = false;
    for (; i < n; ++i) {
        const QChar c = text.at(i);
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            number += c;
            digits = true;
        } else if (c == QLatin1Char('.') && !point) {
            number += c;
            point = true;
        } else {
            break;
        }
    }
    // A lone "-" or "." counts as 0, so a half-typed number can be compared with the limits.
    if (!digits)
        return 0;
    if (number.endsWith(QLatin1Char('.')))
        number.chop(1);
    // Puts a zero before a bare point: "-.5x" is collected as "-.5" and converted as "-0.5".
    if (number.startsWith(QLatin1String("-.")) || number.startsWith(QLatin1Char('.')))
        number.insert(number.indexOf(QLatin1Char('.')), QLatin1Char('0'));
    return number.toDouble();
}

int ApplyProperCase(const InputFieldState& field, int key)
{
    if (field.ShiftPressed)
        return key;
    const QString before = field.Text.left(std::max(0, field.SelStart));
    if (before.isEmpty() || before.endsWith(QLatin1Char(' ')))
        return isSmall(key) ? key - 32 : key;
    // 32 is the distance between capital and small ASCII letters; other characters pass unchanged.
    return isCapital(key) ? key + 32 : key;
}

int ApplyTextRules(const InputFieldState& field, const InputValidatorRules& rules, int key)
{
    if (key == KeyBackspace)
        return key;
    // Built before the case change, which is harmless because only its length is used. Typing over
    // a selection in a full field can therefore still fit.
    const QString newText = NewTextOfKeystroke(field, key);
    if (rules.CaseRestriction == 1) {
        if (isSmall(key))
            key -= 32;
    } else if (rules.CaseRestriction == 3) {
        key = ApplyProperCase(field, key);
    }
    // Checked after the case change, so a typed "a" turned into "A" needs "A" in the list.
    if (!rules.AllowableCharacters.isEmpty() &&
        !rules.AllowableCharacters.contains(characterOf(key)))
        return 0;
    if (rules.MaxTextLength > 0 && newText.size() > rules.MaxTextLength)
        return 0;
    return key;
}

int ApplyNumberRules(const InputFieldState& field, const InputValidatorRules& rules, int key)
{
    const QString& t = field.Text;
    const int len = int(t.size());
    const int s = field.SelStart;
    const int l = field.SelLength;
    if (isDigit(key)) {
        const QString n = NewTextOfKeystroke(field, key);
        const double value = LeadingNumberValue(n);
        // Unlike MaxTextLength, a maximum of 0 is a real limit and refuses any digit that makes
        // the value positive.
        if (value > rules.MaxNumberValue)
            return 0;
        if (value < rules.MinNumberValue && t.contains(QLatin1Char('-')))
            return 0;
        // point is 1-based, 0 meaning none. With two decimal places, "1.253" has point 2 < 5 - 2
        // and is refused, while "1.25" passes.
        const int point = int(n.indexOf(QLatin1Char('.'))) + 1;
        if (point > 0 && point < n.size() - rules.NumberOfDecimalPlaces)
            return 0;
        return key;
    }
    if (key == '.') {
        if (rules.NumberOfDecimalPlaces == 0)
            return 0;
        // A point inside the selection is about to be replaced, so it does not count.
        const QString outside = t.left(s) + t.mid(s + l);
        if (outside.contains(QLatin1Char('.')))
            return 0;
        // Refuses a point that would leave too many digits behind it: with two places, "12345"
        // takes one at caret 3 but not at caret 2. A fully selected text is exempt.
        if (l != len && s < len - rules.NumberOfDecimalPlaces)
            return 0;
        return key;
    }
    if (key == '-') {
        if (s > 0)
            return 0;
        // The caret is at 0 here, so this is the part after the selection; a selected minus may be
        // retyped.
        if (t.right(std::max(0, len - l)).contains(QLatin1Char('-')))
            return 0;
        if (rules.MinNumberValue >= 0)
            return 0;
        return key;
    }
    if (key == KeyBackspace)
        return key;
    return 0;
}

ComboMatch MatchComboListItem(const QString& currentText, const QStringList& entries, QChar typed)
{
    int current = -1;
    int matches = 0;
    const auto startsWith = [typed](const QString& entry) {
        return !entry.isEmpty() && entry.at(0).toUpper() == typed.toUpper();
    };
    // current stays -1 when the text is not in the list, which makes the search below start at the
    // first entry.
    for (int i = 0; i < entries.size(); ++i) {
        if (entries.at(i) == currentText)
            current = i;
        if (startsWith(entries.at(i)))
            ++matches;
    }
    ComboMatch result;
    result.Text = currentText;
    if (matches == 0) {
        result.SelLength = int(currentText.size());
        return result;
    }
    int chosen = -1;
    for (int i = current + 1; i < entries.size() && chosen < 0; ++i) {
        if (startsWith(entries.at(i)))
            chosen = i;
    }
    // Wraps around and includes the current entry, so a sole match is found again. With "Ash",
    // "Birch", "Alder", typing "a" on "Ash" picks "Alder", and once more returns to "Ash". As
    // matches is above 0, chosen is set by now.
    for (int i = 0; i <= current && chosen < 0; ++i) {
        if (startsWith(entries.at(i)))
            chosen = i;
    }
    result.Text = entries.at(chosen);
    result.changed = true;
    result.SelLength = int(result.Text.size());
    return result;
}

RecheckResult RecheckText(const QString& text, const InputValidatorRules& rules)
{
    RecheckedControl control{text, std::nullopt, rules};
    control.recheck();
    return {control.text, control.selStart, control.text != text};
}

KeyPressOutcome ApplyKeyPress(const InputFieldState& field, const InputValidatorRules& rules,
                              int key, const QStringList& listEntries)
{
    KeyPressOutcome outcome;
    // The key stays 0 here even for Backspace, so typing can change the text only through a list
    // match.
    if (rules.AllowOnlyComboFormListItems) {
        outcome.listMatch = MatchComboListItem(field.Text, listEntries, QChar(char16_t(key)));
        return outcome;
    }
    outcome.key =
        rules.NumberField ? ApplyNumberRules(field, rules, key) : ApplyTextRules(field, rules, key);
    return outcome;
}
