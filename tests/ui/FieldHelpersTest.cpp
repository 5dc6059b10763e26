/*
 * Checks the small helpers behind entry fields: number arithmetic, key and paste filtering,
 * formatting, locking, option groups, sorting and the busy pointer. Most tests set up a widget,
 * drive it with a helper or with simulated keys, and compare what it then holds. Filters are
 * tested through key events because they sit between the user and the field, and text set by code
 * does not pass through them. Tests that may raise a message or a dialog create a MessageScript
 * first and then read from it what was shown. The busy pointer is state of the whole application,
 * so tests that use it leave it normal.
 */
#include "ui/FieldHelpers.h"

#include "ui/ColorHandler.h"
#include "platform/MessageService.h"
#include "TestEnvironment.h"

#include <QApplication>
#include <functional>
#include <QButtonGroup>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

TEST(FieldHelpers, BusyCursorIsOneState)
{
    // Clears a pointer that something before this test may have left busy. Qt stacks override
    // cursors, so two plain overrides would need two restores; here one NormalCursor() undoes two
    // BusyCursor() calls, and a further one does no harm.
    NormalCursor();
    BusyCursor();
    BusyCursor();
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    NormalCursor();
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    NormalCursor();
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST(FieldHelpers, MinimaAndMaxima)
{
    EXPECT_EQ(MaxInteger(3, 3), 3);
    EXPECT_EQ(MaxInteger(-2, 5), 5);
    EXPECT_EQ(MinInteger(3, 3), 3);
    EXPECT_EQ(MinInteger(-2, 5), -2);
    // 70000 does not fit in 16 bits, so the long version must not narrow its arguments.
    EXPECT_EQ(MinLong(70000, -70000), -70000);
    EXPECT_EQ(MaxSingle(1.5f, 2.5f), 2.5f);
    // A comparison with NaN is false whichever way round it is made, so the result depends on how
    // the comparison is written. With NaN as the second argument the number is kept.
    EXPECT_EQ(MaxSingle(1.5f, std::nanf("")), 1.5f);
}

TEST(FieldHelpers, SafeDivide)
{
    MessageScript script;
    EXPECT_EQ(SafeDivide(1.0, 0.0), 0.0);
    EXPECT_EQ(SafeDivide(1.0, 4.0), 0.25);
    // Division by zero gives a 16-bit zero in the variant form, so the type of the result differs
    // from that of an ordinary quotient. It shows no message.
    EXPECT_EQ(SafeDivide(QVariant(1), QVariant(0)), QVariant::fromValue<qint16>(0));
    EXPECT_EQ(SafeDivide(QVariant(1), QVariant(QString())), QVariant::fromValue<qint16>(0));
    EXPECT_EQ(SafeDivide(QVariant(QStringLiteral("1")), QVariant(4)).toDouble(), 0.25);
    EXPECT_TRUE(script.shown().empty());

    // Text that is no number also gives zero, but shows a message. The two calls, with the bad
    // text first on one side and then on the other, account for the two messages expected below.
    EXPECT_EQ(SafeDivide(QVariant(QStringLiteral("abc")), QVariant(2)),
              QVariant::fromValue<qint16>(0));
    EXPECT_EQ(SafeDivide(QVariant(2), QVariant(QStringLiteral("abc"))),
              QVariant::fromValue<qint16>(0));
    EXPECT_EQ(script.messages(),
              QStringList({QStringLiteral("Fix this bug!"), QStringLiteral("Fix this bug!")}));
}

TEST(FieldHelpers, DigitKeyFilter)
{
    // Pairs of a key code and the code let through, where 0 swallows the key. 47 and 58 lie just
    // outside the digits 48 to 57 and check both ends of the range.
    const std::pair<qint16, qint16> cases[] = {{8, 8},  {48, 48}, {57, 57}, {46, 0}, {47, 0},
                                               {58, 0}, {45, 0},  {65, 0},  {13, 0}};
    for (const auto& [key, expected] : cases)
        EXPECT_EQ(DigitKeyFilter(key), expected) << key;
}

TEST(FieldHelpers, NumericFieldKeys)
{
    QLineEdit price;
    InstallDigitKeyFilter(&price);
    QLineEdit offset;
    InstallDigitKeyFilter(&offset, DigitKeyEventFilter::AllowMinus);

    // The letter, the second ".", the minus and the space are dropped, which leaves "12.345".
    QTest::keyClicks(&price, QStringLiteral("1a2.3.-4 5"));
    EXPECT_EQ(price.text(), QStringLiteral("12.345"));
    QTest::keyClick(&price, Qt::Key_Backspace);
    // Backspace has left "12.34". Moving left puts the caret before the 4, so Delete removes it
    // and gives "12.3".
    QTest::keyClick(&price, Qt::Key_Left);
    QTest::keyClick(&price, Qt::Key_Delete);
    EXPECT_EQ(price.text(), QStringLiteral("12.3"));

    // A "." typed over a selection that holds the field's "." is let through.
    price.selectAll();
    QTest::keyClicks(&price, QStringLiteral("7.5"));
    EXPECT_EQ(price.text(), QStringLiteral("7.5"));

    // A minus is accepted at the start only. The second minus, the second "." and the "x" are
    // dropped, which gives "-12.5".
    QTest::keyClicks(&offset, QStringLiteral("-1-2.5.x"));
    EXPECT_EQ(offset.text(), QStringLiteral("-12.5"));

    // Alt combinations type nothing; Ctrl shortcuts still work.
    price.setText(QStringLiteral("12"));
    QTest::keyClick(&price, Qt::Key_A, Qt::AltModifier);
    QTest::keyClick(&price, Qt::Key_5, Qt::AltModifier);
    EXPECT_EQ(price.text(), QStringLiteral("12"));
    QTest::keyClick(&price, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(price.selectedText(), QStringLiteral("12"));
}

TEST(FieldHelpers, PasteIntoANumericFieldPassesTheKeyRule)
{
    // One paste: the text and selection before it, the clipboard, the sign rule and the text
    // expected afterwards.
    struct Case
    {
        const char* before;
        int selectFrom, selectLength; // -1: caret at the end
        const char* clipboard;
        DigitKeyEventFilter::Sign sign;
        const char* after;
    };
    // Pasted characters are judged one by one against what stays in the field. "2.5x" after "1.5"
    // loses its "." because the field has one already, which gives "1.525". With the whole of
    // "$1,234.50" selected, the old "." is about to go, so the new one may stay.
    const Case cases[] = {
        {"", -1, 0, "12abc", DigitKeyEventFilter::NoMinus, "12"},
        {"1.5", -1, 0, "2.5x", DigitKeyEventFilter::NoMinus, "1.525"},
        {"$1,234.50", 0, 9, "$1,234.50", DigitKeyEventFilter::NoMinus, "1234.50"},
        {"12", 0, 2, "abc", DigitKeyEventFilter::NoMinus, "12"}, // nothing passes: kept
        {"12", 0, 2, "", DigitKeyEventFilter::NoMinus, ""},      // an empty paste clears
        {"-3", -1, 0, "-4.5-", DigitKeyEventFilter::AllowMinus, "-34.5"},
        {"7", -1, 0, "1\n2", DigitKeyEventFilter::NoMinus, "712"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clipboard);
        QLineEdit field;
        InstallDigitKeyFilter(&field, c.sign);
        // Setting the text from code bypasses the key filter, so a case can start with "$" and
        // ",". It also leaves the caret at the end, where the cases without a selection paste.
        field.setText(QString::fromLatin1(c.before));
        if (c.selectFrom >= 0)
            field.setSelection(c.selectFrom, c.selectLength);
        QGuiApplication::clipboard()->setText(QString::fromLatin1(c.clipboard));
        // Pastes with the shortcut, as a user would, so that the filter sees the key event.
        QTest::keyClick(&field, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(field.text(), QString::fromLatin1(c.after));
    }
    // Shift+Insert is the same paste.
    QLineEdit field;
    InstallDigitKeyFilter(&field);
    QGuiApplication::clipboard()->setText(QStringLiteral("4x2"));
    QTest::keyClick(&field, Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(field.text(), QStringLiteral("42"));
}

TEST(FieldHelpers, FormatTextBoxes)
{
    struct Case
    {
        const char* text;
        const char* decimal;
        const char* whole;
    };
    // Halves round away from zero: 2.5 becomes 3 and 0.125 becomes 0.13. The whole-number form
    // gives 0 for negative input and for 40000, which is above the 16-bit limit of 32767. Text
    // that is no number gives zero in both forms, while a currency sign and thousands separators
    // are accepted.
    const Case cases[] = {
        {"1234.5", "1234.50", "1235"},
        {"-3", "-3.00", "0"},
        {"abc", "0.00", "0"},
        {"", "0.00", "0"},
        {"12", "12.00", "12"},
        {"7.6", "7.60", "8"},
        {"-5", "-5.00", "0"},
        {"-0.5", "-0.50", "0"},
        {"-0.4", "-0.40", "0"},
        {"40000", "40000.00", "0"},
        {"$1,234.567", "1234.57", "1235"},
        {"2.5", "2.50", "3"},
        {"0.125", "0.13", "0"},
    };
    for (const Case& c : cases) {
        QLineEdit field;
        field.setText(QString::fromLatin1(c.text));
        FormatDecimalTextBox(&field);
        EXPECT_EQ(field.text(), QString::fromLatin1(c.decimal)) << c.text;
        // Sets the text again because the decimal format has just rewritten it. Otherwise the
        // second helper would be tested on rounded input.
        field.setText(QString::fromLatin1(c.text));
        FormatWholeNumberTextBox(&field);
        EXPECT_EQ(field.text(), QString::fromLatin1(c.whole)) << c.text;
    }

    // An unchanged text raises no change.
    QLineEdit field;
    field.setText(QStringLiteral("12.00"));
    int changes = 0;
    // Connected after the text is set, so that the count covers the formatting call alone.
    QObject::connect(&field, &QLineEdit::textChanged, [&] { ++changes; });
    FormatDecimalTextBox(&field);
    EXPECT_EQ(changes, 0);
}

TEST(FieldHelpers, SelectAllTextAndLocking)
{
    QLineEdit field;
    field.setText(QStringLiteral("12.50"));
    SelectAllText(&field);
    EXPECT_EQ(field.selectedText(), QStringLiteral("12.50"));
    // The caret ends up behind the last of the five characters.
    EXPECT_EQ(field.cursorPosition(), 5);

    QComboBox combo;
    combo.setEditable(true);
    combo.addItem(QStringLiteral("abc"));
    // Combo boxes are left alone, even editable ones.
    SelectAllText(&combo);
    EXPECT_FALSE(combo.lineEdit()->hasSelectedText());

    SetControlLocked(true, &field, true, true);
    EXPECT_TRUE(field.isReadOnly());
    EXPECT_FALSE(field.isEnabled());
    EXPECT_EQ(field.palette().color(QPalette::Base), WindowsColorToQColor(SystemColorButtonFace));
    EXPECT_EQ(field.palette().color(QPalette::Text), WindowsColorToQColor(SystemColorButtonShadow));
    // With false as the third argument, unlocking lifts read-only and restores the background but
    // does not enable the field again.
    SetControlLocked(false, &field, false, true);
    EXPECT_FALSE(field.isReadOnly());
    EXPECT_FALSE(field.isEnabled());
    EXPECT_EQ(field.palette().color(QPalette::Base), WindowsColorToQColor(SystemColorWindow));

    QComboBox list;
    list.addItems({QStringLiteral("a"), QStringLiteral("b")});
    // A combo box has no read-only state of its own, so locking must keep the arrow key from
    // changing the choice. The same key moves from item 0 to item 1 once the box is unlocked.
    SetControlLocked(true, &list, false, false);
    QTest::keyClick(&list, Qt::Key_Down);
    EXPECT_EQ(list.currentIndex(), 0);
    SetControlLocked(false, &list, false, false);
    QTest::keyClick(&list, Qt::Key_Down);
    EXPECT_EQ(list.currentIndex(), 1);

    QLabel label(QStringLiteral("x"));
    const QPalette before = label.palette();
    // A label is no entry control, so locking changes neither its state nor its colours.
    SetControlLocked(true, &label, true, true);
    EXPECT_TRUE(label.isEnabled());
    EXPECT_EQ(label.palette(), before);
}

TEST(FieldHelpers, FocusSelectsTheWholeText)
{
    QWidget window;
    auto* first = new QLineEdit(QStringLiteral("first"), &window);
    auto* second = new QLineEdit(QStringLiteral("12.50"), &window);
    // Moves the second box clear of the first, so that the click lands on it.
    second->move(0, 40);
    InstallSelectAllOnFocus(second);
    window.show();
    QApplication::setActiveWindow(&window);
    first->setFocus();
    // A mouse press sets the caret and drops a selection, so selecting on focus has to outlast the
    // click that brought the focus. The events are processed before the check so that queued work
    // is done.
    QTest::mouseClick(second, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    QApplication::processEvents();
    EXPECT_TRUE(second->hasFocus());
    EXPECT_EQ(second->selectedText(), QStringLiteral("12.50"));
}

TEST(FieldHelpers, SelectedOptionIndex)
{
    QRadioButton b0, b1, b2, b3;
    // Exclusivity is turned off because two buttons are checked at once below, where the lower
    // index wins.
    for (QRadioButton* b : {&b0, &b1, &b2, &b3})
        b->setAutoExclusive(false);
    const QList<QAbstractButton*> group = {&b0, &b1, &b2, &b3};
    EXPECT_EQ(SelectedOptionIndex(group), 0);
    // With no button checked, the second argument decides the result, which is 0 when it is left
    // out.
    EXPECT_EQ(SelectedOptionIndex(group, 1), 1);
    b1.setChecked(true);
    b3.setChecked(true);
    EXPECT_EQ(SelectedOptionIndex(group), 1);

    QButtonGroup buttons;
    buttons.setExclusive(false);
    QRadioButton r5, r7;
    buttons.addButton(&r7, 7);
    buttons.addButton(&r5, 5);
    // With none checked, a button group gives its lowest id, 5, although the button with id 7 was
    // added first. A checked button gives its own id.
    EXPECT_EQ(SelectedOptionIndex(&buttons), 5);
    r7.setChecked(true);
    EXPECT_EQ(SelectedOptionIndex(&buttons), 7);
}

TEST(FieldHelpers, SortStrings)
{
    QStringList names = {QStringLiteral("b"), QStringLiteral("a"), QStringLiteral("C")};
    // The number is one less than the index of the last string sorted, so 1 covers all three
    // strings here. Capitals sort before small letters, as in character code order.
    SortStrings(names, 1);
    EXPECT_EQ(names, QStringList({QStringLiteral("C"), QStringLiteral("a"), QStringLiteral("b")}));

    const QStringList unsorted = {QStringLiteral("b"), QStringLiteral("a")};
    // With -1 the range holds just the first string, and with -2 it holds none, so the list stays
    // as it was.
    for (const qint16 last : {qint16(-1), qint16(-2)}) {
        QStringList list = unsorted;
        SortStrings(list, last);
        EXPECT_EQ(list, unsorted) << last;
    }

    QStringList partly = {QStringLiteral("d"), QStringLiteral("c"), QStringLiteral("b"),
                          QStringLiteral("a")};
    // With 0 the first two strings are sorted and the rest keep their places: "d", "c" become "c",
    // "d".
    SortStrings(partly, 0);
    EXPECT_EQ(partly, QStringList({QStringLiteral("c"), QStringLiteral("d"), QStringLiteral("b"),
                                   QStringLiteral("a")}));
    QStringList beyond = {QStringLiteral("z"), QStringLiteral("y")};
    // A number past the end is cut back to the list, so both strings are sorted and nothing beyond
    // them is read.
    SortStrings(beyond, 10);
    EXPECT_EQ(beyond, QStringList({QStringLiteral("y"), QStringLiteral("z")}));
}

TEST(FieldHelpers, QuestionsAreAnsweredWithTheNormalPointerAndTheHourglassComesBack)
{
    // Must exist before the first question, since it answers in the user's place and records what
    // was shown.
    MessageScript script;
    const std::function<void()> asks[] = {
        [] { MsgBox(QStringLiteral("Save?"), MsgButtons::YesNo); },
        [] { InputBox(QStringLiteral("Name:"), QString(), QString()); },
        [] { GetOpenFileName(FileDialogRequest{}, nullptr); },
        [] { GetSaveFileName(FileDialogRequest{}, nullptr); },
        [] { GetExistingDirectory(QStringLiteral("Folder"), QString(), nullptr); },
    };
    for (const auto& ask : asks) {
        // Each question starts from a busy pointer, which must be back when the answer returns.
        // NormalCursor() at the end of the round keeps one case from affecting the next.
        BusyCursor();
        ask();
        ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
        NormalCursor();
    }
    // Exactly one record per question, so a dialog that bypassed the script would be noticed. Its
    // busy flag tells whether the hourglass was still up when the question appeared.
    ASSERT_EQ(script.shown().size(), std::size(asks));
    for (const ShownMessage& shown : script.shown())
        EXPECT_FALSE(shown.busy) << shown.text.toStdString();
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}
