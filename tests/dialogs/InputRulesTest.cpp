/*
 * Runs the keystroke filter and the whole-text recheck over tables of rules, field state and
 * expected result, so the behaviour of a field is pinned without any widget. ApplyKeyPress judges
 * one key against the text, caret and selection as they stand before the key, and answers with the
 * character to insert or 0. RecheckText takes text that is already in the field, as after a paste,
 * and cuts it back to a beginning that obeys the rules. Two further tests cover stepping through
 * list entries by letter and reading the number at the start of a text.
 */
#include "QStringPrinter.h"

#include "dialogs/InputRules.h"

#include <gtest/gtest.h>

namespace {

// Sets the number rules alone; everything else keeps the defaults of InputValidatorRules, so a row
// tests the range and the decimals without a length or character limit.
InputValidatorRules number(double min, double max, int decimals)
{
    InputValidatorRules r;
    r.NumberField = true;
    r.MinNumberValue = min;
    r.MaxNumberValue = max;
    r.NumberOfDecimalPlaces = decimals;
    return r;
}

// The tables below use caseRule 1 for capitals and 3 for proper case. An empty allowed list
// accepts any character, and maxLength 0 means no limit.
InputValidatorRules text(int caseRule = 0, QStringList allowed = {}, int maxLength = 0)
{
    InputValidatorRules r;
    r.CaseRestriction = caseRule;
    r.AllowableCharacters = std::move(allowed);
    r.MaxTextLength = maxLength;
    return r;
}

struct KeyCase
{
    const char* name;
    InputValidatorRules rules;
    const char* text;
    // Caret position before the key. With selLength above 0 the key replaces that many characters
    // from here.
    int selStart;
    int selLength;
    bool shift;
    // An int because character codes and control codes share it: 8 is backspace, 22 another
    // control character.
    int key;
    int expected; // 0: refused
};

} // namespace

TEST(InputRulesTest, KeystrokeTable)
{
    const InputValidatorRules upTo100 = number(0, 100, 0);
    const InputValidatorRules minus50 = number(-50, 1000, 0);
    const InputValidatorRules twoPlaces = number(-1000, 1000, 2);
    const InputValidatorRules yesNo = text(1, {QStringLiteral("Y"), QStringLiteral("N")});
    // Each key is judged by the text it would produce. With a minimum of -50, "-4" plus 9 gives
    // -49 and passes, while "-5" plus 1 gives -51 and is refused, since more digits only lead
    // further away. A 5 under a minimum of 10 passes because it can still grow to 50. A point at
    // position 0 of "123" would leave three decimals, at position 1 only two. The allowed set is
    // checked after the case change, so 'y' becomes 'Y' and passes.
    const KeyCase cases[] = {
        {"'0' after '10' gives 100", upTo100, "10", 2, 0, false, '0', '0'},
        {"a further '0' exceeds the maximum", upTo100, "100", 3, 0, false, '0', 0},
        {"-4 then 9 stays above the minimum", minus50, "-4", 2, 0, false, '9', '9'},
        {"-5 then 1 is below the minimum", minus50, "-5", 2, 0, false, '1', 0},
        {"a positive entry may pass below the minimum", number(10, 100, 0), "", 0, 0, false, '5',
         '5'},
        {"third decimal digit accepted up to the places", twoPlaces, "1.2", 3, 0, false, '3', '3'},
        {"one more decimal digit refused", twoPlaces, "1.23", 4, 0, false, '4', 0},
        {"point with three digits after it refused", twoPlaces, "123", 0, 0, false, '.', 0},
        {"point with two digits after it accepted", twoPlaces, "123", 1, 0, false, '.', '.'},
        {"second point outside the selection refused", twoPlaces, "12.5", 0, 1, false, '.', 0},
        {"point over the whole text accepted", twoPlaces, "12.5", 0, 4, false, '.', '.'},
        {"no decimals refuses every point", upTo100, "", 0, 0, false, '.', 0},
        {"minus after the first position refused", twoPlaces, "5", 1, 0, false, '-', 0},
        {"minus refused with a minimum of 0", upTo100, "", 0, 0, false, '-', 0},
        {"minus into -5 refused", twoPlaces, "-5", 0, 0, false, '-', 0},
        {"minus over a selected -5 accepted", twoPlaces, "-5", 0, 2, false, '-', '-'},
        {"backspace always passes a number", upTo100, "100", 3, 0, false, 8, 8},
        {"letter refused in a number", upTo100, "1", 1, 0, false, 'a', 0},
        {"control character refused in a number", upTo100, "1", 1, 0, false, 22, 0},
        {"capitals rule", text(1), "", 0, 0, false, 'a', 'A'},
        {"proper case at the start", text(3), "", 0, 0, false, 'j', 'J'},
        {"proper case after a space", text(3), "John ", 5, 0, false, 's', 'S'},
        {"caps lock inside a word becomes small", text(3), "Jo", 2, 0, false, 'H', 'h'},
        {"shift held inside a word keeps the capital", text(3), "Mc", 2, 0, true, 'D', 'D'},
        {"allowed character after case change", yesNo, "", 0, 0, false, 'y', 'Y'},
        {"character outside the allowed set", yesNo, "", 0, 0, false, 'x', 0},
        {"control character outside the allowed set", yesNo, "", 0, 0, false, 22, 0},
        {"backspace passes with an allowed set", yesNo, "Y", 1, 0, false, 8, 8},
        {"typed over a selection within the length", text(0, {}, 3), "abc", 1, 1, false, 'x', 'x'},
        {"typed beyond the length", text(0, {}, 3), "abc", 3, 0, false, 'x', 0},
        {"no length limit", text(0, {}, 0), "abcdefgh", 8, 0, false, 'x', 'x'},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.name);
        const InputFieldState field{QString::fromLatin1(c.text), c.selStart, c.selLength, c.shift};
        EXPECT_EQ(c.expected, ApplyKeyPress(field, c.rules, c.key).key);
    }
}

TEST(InputRulesTest, RecheckTable)
{
    struct Case
    {
        const char* name;
        InputValidatorRules rules;
        const char* text;
        const char* expected;
        int caret; // -1: caret not moved
    };
    // The text is cut at the first place where it breaks a rule and the caret goes to the end of
    // what is left: 1234 is above 500, 123 is not, so the caret lands at 3. If nothing is left, no
    // caret is reported.
    const Case cases[] = {
        {"pasted number above the maximum is cut", number(0, 500, 0), "1234", "123", 3},
        {"letter inside a number cuts", number(0, 500, 0), "12a4", "12", 2},
        {"letter first clears", number(0, 500, 0), "a12", "", -1},
        {"minus after a digit stays", number(-100, 100, 0), "5-3", "5-3", -1},
        {"second minus is cut", number(-100, 100, 0), "-5-3", "-5", 2},
        {"minus with a minimum of 0 clears", number(0, 100, 0), "-5", "", -1},
        {"second point is cut", number(0, 1000, 2), "1.2.3", "1.2", 3},
        {"point with no decimals is cut", number(0, 1000, 0), "12.5", "12", 2},
        {"valid number unchanged", number(-10, 10, 1), "-9.5", "-9.5", -1},
        {"character outside the allowed digits",
         text(0, QString("0123456789").split(QString(), Qt::SkipEmptyParts)), "12x9", "12", 2},
        {"too long a text", text(0, {}, 3), "abcd", "abc", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const RecheckResult result = RecheckText(QString::fromLatin1(c.text), c.rules);
        EXPECT_EQ(QString::fromLatin1(c.expected), result.Text);
        // A missing position becomes -1 here, which cannot equal an expected caret of 0 or more,
        // so the row fails instead of throwing.
        if (c.caret >= 0)
            EXPECT_EQ(c.caret, result.SelStart.value_or(-1));
        else
            EXPECT_FALSE(result.SelStart.has_value());
    }
}

TEST(InputRulesTest, ListOnlyFieldStepsThroughTheEntriesOfTheTypedLetter)
{
    InputValidatorRules listOnly;
    listOnly.AllowOnlyComboFormListItems = true;
    const QStringList entries{QStringLiteral("Apple"), QStringLiteral("Avocado"),
                              QStringLiteral("Banana")};
    InputFieldState field{QStringLiteral("Apple"), 0, 0, false};

    // The search starts after the current entry and ignores case: from Apple, 'a' leads to
    // Avocado, with all 7 letters selected.
    KeyPressOutcome outcome = ApplyKeyPress(field, listOnly, 'a', entries);
    EXPECT_EQ(0, outcome.key); // the key never reaches the control
    ASSERT_TRUE(outcome.listMatch);
    EXPECT_EQ(QStringLiteral("Avocado"), outcome.listMatch->Text);
    EXPECT_EQ(7, outcome.listMatch->SelLength);

    // The outcome does not alter the field passed in, so the test copies the match back as the
    // control would.
    field.Text = outcome.listMatch->Text;
    outcome = ApplyKeyPress(field, listOnly, 'a', entries);
    EXPECT_EQ(QStringLiteral("Apple"), outcome.listMatch->Text); // wraps around

    // No entry begins with c. The key is still swallowed, and the match carries the old text,
    // fully selected, with changed left false.
    outcome = ApplyKeyPress({QStringLiteral("Apple")}, listOnly, 'c', entries);
    EXPECT_EQ(0, outcome.key);
    EXPECT_FALSE(outcome.listMatch->changed);
    EXPECT_EQ(QStringLiteral("Apple"), outcome.listMatch->Text);
    EXPECT_EQ(5, outcome.listMatch->SelLength);

    EXPECT_EQ(QStringLiteral("Banana"), MatchComboListItem(QString(), entries, 'B').Text);
}

// Reading stops at the first character that cannot continue the number, and a text without digits
// counts as 0. The values used have exact binary forms, so comparing doubles with EXPECT_EQ holds.
TEST(InputRulesTest, LeadingNumberValue)
{
    EXPECT_EQ(12.0, LeadingNumberValue(QStringLiteral("12.")));
    EXPECT_EQ(0.0, LeadingNumberValue(QStringLiteral("-")));
    EXPECT_EQ(0.0, LeadingNumberValue(QString()));
    EXPECT_EQ(-4.5, LeadingNumberValue(QStringLiteral("-4.5x")));
    EXPECT_EQ(5.0, LeadingNumberValue(QStringLiteral("5-3")));
}
