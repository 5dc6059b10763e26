/*
 * Tests the helper that gives an input field arrow-key navigation, keystroke rules, help buttons,
 * a list window and font fitting. It reaches its surroundings through small interfaces, so the
 * fakes below only store what they are told and no real widget is created. The fixture joins one
 * field to a validator, an owner holding 1234 and four neighbours, and the tests call the event
 * methods by hand. Key methods take the key by reference and set it to 0 when they use it up or
 * refuse it.
 */
#include "QStringPrinter.h"

#include "ui/Twips.h"
#include "dialogs/EnhancedInput.h"

#include <gtest/gtest.h>

namespace {

struct FakeWindow : InputWindow
{
    bool bold = false;
    QString font;
    int charWidth = 100; // twips per character
    bool fontBold() const override { return bold; }
    void setFontBold(bool b) override { bold = b; }
    void setFontName(const QString& name) override { font = name; }
    // Bold text is wider, 120 twips a character against 100, so 1234 measures 480 in bold and 400
    // without.
    int textWidth(const QString& text) const override
    {
        return int(text.size()) * (bold ? charWidth + 20 : charWidth);
    }
};

struct FakeControl : InputControl
{
    FakeControl(QString n, Kind k = Kind::TextBox, int i = 0)
        : controlName(std::move(n)), k(k), i(i)
    {
    }
    QString controlName;
    Kind k;
    int i;
    QString value;
    int start = 0;
    int length = 0;
    bool locked = false;
    int focusCount = 0;
    int maxLength = 0;
    int style = 0;
    bool dropped = false;
    QRect rect{1000, 2000, 1500, 300};
    bool fontBoldSet = false;
    QString fontName;
    double fontSize = 0;
    FakeWindow* win = nullptr;

    Kind kind() const override { return k; }
    QString name() const override { return controlName; }
    int index() const override { return i; }
    QString text() const override { return value; }
    void setText(const QString& t) override { value = t; }
    int selStart() const override { return start; }
    void setSelStart(int s) override { start = s; }
    int selLength() const override { return length; }
    void setSelLength(int l) override { length = l; }
    void setLocked(bool l) override { locked = l; }
    void setFocus() override { ++focusCount; }
    QRect bounds() const override { return rect; }
    void setMaxLength(int m) override { maxLength = m; }
    int comboStyle() const override { return style; }
    bool dropDownOpen() const override { return dropped; }
    void setFont(bool b, const QString& name, double size) override
    {
        fontBoldSet = b;
        fontName = name;
        fontSize = size;
    }
    InputWindow* window() const override { return win; }
};

struct FakeButton : HelpButtonControl
{
    int picture = 0;
    bool isEnabled = true;
    // Starts as a non-empty text so that a tip cleared by the field can be told from one never
    // touched.
    QString tip = QStringLiteral("unset");
    QRect placed;
    // Only the id is kept; the application below hands out 1 for up, 2 for down and 3 for
    // disabled, so 0 means no picture was set.
    void setPicture(const HelpButtonPicture& p) override { picture = p.id; }
    bool enabled() const override { return isEnabled; }
    void setEnabled(bool e) override { isEnabled = e; }
    void setToolTip(const QString& t) override { tip = t; }
    int width() const override { return 255; }
    int height() const override { return 255; }
    void place(const void*, const QRect& bounds) override { placed = bounds; }
};

struct FakeScroll : ScrollBarControl
{
    int v = 0;
    bool visible() const override { return true; }
    int value() const override { return v; }
    // Stores without clamping, so keeping within 0 to 10 is up to the field.
    void setValue(int value) override { v = value; }
    int minimum() const override { return 0; }
    int maximum() const override { return 10; }
};

struct FakeListWindow : ComboHelpWindow
{
    bool shown = false;
    EnhancedInput* owner = nullptr;
    int displays = 0;
    bool visible() const override { return shown; }
    EnhancedInput* ownerEnhancedInputObject() const override { return owner; }
    void setOwnerEnhancedInputObject(EnhancedInput* f) override { owner = f; }
    void Display() override
    {
        ++displays;
        // Nothing in the fake sets this back, so after the first Display the window reports itself
        // visible for the rest of the test.
        shown = true;
    }
};

struct FakeList : ComboListControl
{
    QStringList items;
    QStringList entries() const override { return items; }
};

struct FakeApplication : InputOwnerApplication
{
    std::vector<EnhancedInput*> units;
    void ShowUnits(EnhancedInput* f) override { units.push_back(f); }
    void ShowRange(EnhancedInput*) override {}
    HelpButtonPicture helpButtonDownImage() const override { return {2, 255, 255}; }
    HelpButtonPicture helpButtonUpImage() const override { return {1, 255, 255}; }
    HelpButtonPicture helpButtonDisabledImage() const override { return {3, 255, 255}; }
};

class EnhancedInputTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        validator.ownerApplication = &application;
        // The validator goes in before the owner, because setOwnerControl is the step that applies
        // its length limit.
        field.setInputValidator(&validator);
        owner.value = QStringLiteral("1234");
        owner.win = &window;
        field.setOwnerControl(&owner);
        field.setLeftControl(&left);
        field.setRightControl(&right);
        field.setUpControl(&up);
        field.setDownControl(&down);
    }
    int keyDown(int key, int shift = 0)
    {
        // Works on the local copy, so the caller gets back 0 when the field used the key and the
        // same key when it did not.
        field.KeyDown(key, shift);
        return key;
    }

    FakeApplication application;
    InputValidator validator;
    FakeWindow window;
    FakeControl owner{QStringLiteral("txtField")};
    FakeControl left{QStringLiteral("left")}, right{QStringLiteral("right")};
    FakeControl up{QStringLiteral("up")}, down{QStringLiteral("down")};
    EnhancedInput field;
};

} // namespace

TEST_F(EnhancedInputTest, ArrowKeysMoveOnlyFromTheEdgesOfTheText)
{
    owner.start = 2;
    EXPECT_EQ(InputKeys::Right, keyDown(InputKeys::Right)); // caret inside: stays
    EXPECT_EQ(0, right.focusCount);
    // Position 4 is the end of 1234, so Right leaves the field and the caret goes back to 0.
    owner.start = 4;
    EXPECT_EQ(0, keyDown(InputKeys::Right));
    EXPECT_EQ(1, right.focusCount);
    EXPECT_EQ(0, owner.start);

    owner.start = 0;
    // The caret is at 0, but the selection reaches the end (0 + 4 = 4), so the text is at both
    // edges and Right as well as Left leaves.
    owner.length = 4; // all selected
    EXPECT_EQ(0, keyDown(InputKeys::Right));
    EXPECT_EQ(2, right.focusCount);
    EXPECT_EQ(0, keyDown(InputKeys::Left));
    EXPECT_EQ(1, left.focusCount);

    // With a modifier held an arrow is no navigation.
    EXPECT_EQ(InputKeys::Down, keyDown(InputKeys::Down, InputKeys::Shift));
    EXPECT_EQ(0, down.focusCount);
    EXPECT_EQ(0, keyDown(InputKeys::Up));
    EXPECT_EQ(1, up.focusCount);
}

TEST_F(EnhancedInputTest, CtrlArrowsStepTheScrollBarWithinItsRange)
{
    FakeScroll scroll;
    field.setScrollControl(&scroll);
    EXPECT_EQ(0, keyDown(InputKeys::Up, InputKeys::Ctrl));
    EXPECT_EQ(0, scroll.v);
    EXPECT_EQ(0, keyDown(InputKeys::Down, InputKeys::Ctrl));
    EXPECT_EQ(1, scroll.v);
    EXPECT_EQ(0, down.focusCount);
}

TEST_F(EnhancedInputTest, OpenComboListKeepsTheKey)
{
    owner.k = InputControl::Kind::ComboBox;
    owner.dropped = true;
    EXPECT_EQ(InputKeys::Down, keyDown(InputKeys::Down));
    EXPECT_EQ(0, down.focusCount);
}

TEST_F(EnhancedInputTest, HelpButtonTogglesTheListWindow)
{
    FakeButton button;
    FakeListWindow list;
    field.setHelpButtonControl(&button);
    field.setComboHelpForm(&list);
    EXPECT_EQ(QString(), button.tip);

    // Alt+Down with a disabled button does nothing.
    button.isEnabled = false;
    keyDown(InputKeys::Down, InputKeys::Alt);
    EXPECT_EQ(0, list.displays);
    button.isEnabled = true;

    field.HelpButtonMouseDown();
    EXPECT_EQ(2, button.picture);
    // The button is 255 wide, so x = 400 is outside and shows the up picture, while x = 10 brings
    // the down picture back.
    field.HelpButtonMouseMove(1, 400, 10); // off the button
    EXPECT_EQ(1, button.picture);
    field.HelpButtonMouseMove(1, 10, 10); // back on
    EXPECT_EQ(2, button.picture);
    field.HelpButtonMouseUp();
    EXPECT_EQ(1, button.picture);
    field.HelpButtonClick();
    EXPECT_EQ(1, list.displays);
    EXPECT_EQ(&field, list.owner);

    // A click while the window shows for this field returns to the field.
    field.HelpButtonMouseDown();
    field.HelpButtonMouseUp();
    field.HelpButtonClick();
    EXPECT_EQ(1, list.displays);
    EXPECT_EQ(1, owner.focusCount);
    // No press comes before this click. The fake still reports itself visible, so the new display
    // shows that the choice hangs on what the last press noted, and that one click uses the note
    // up.
    field.HelpButtonClick();
    EXPECT_EQ(2, list.displays);

    // The shortcut opens it even while it shows.
    field.HelpButtonMouseDown();
    keyDown(InputKeys::Down, InputKeys::Alt);
    EXPECT_EQ(3, list.displays);

    field.HelpButtonDisabled(true);
    EXPECT_EQ(3, button.picture);
    EXPECT_FALSE(button.isEnabled);
}

TEST_F(EnhancedInputTest, HelpButtonsArePlacedBesideTheOwner)
{
    FakeButton help;
    FakeButton group;
    field.setHelpButtonControl(&help);
    field.setGroupHelpButtonControl(&group);
    const int pixel = int(TwipsPerPixelX());
    // The top is centred with integer division: (300 - 255) / 2 = 22. The help button overlaps the
    // owner's right edge by one pixel and the group button ends one pixel before its left edge; at
    // 15 twips per pixel they start at 2485 and 730.
    EXPECT_EQ(QRect(1000 + 1500 - pixel, 2000 + 22, 255, 255), help.placed);
    EXPECT_EQ(QRect(1000 - 255 - pixel, 2000 + 22, 255, 255), group.placed);
    EXPECT_EQ(QStringLiteral("Select From Material Database"), group.tip);
    EXPECT_EQ(QString(), help.tip);
}

TEST_F(EnhancedInputTest, ControlArrayNeighbours)
{
    FakeControl a0(QStringLiteral("txtCell"), InputControl::Kind::TextBox, 0);
    FakeControl a1(QStringLiteral("txtCell"), InputControl::Kind::TextBox, 1);
    FakeControl a2(QStringLiteral("txtCell"), InputControl::Kind::TextBox, 2);
    FakeControl after(QStringLiteral("btnNext"));
    const std::vector<InputControl*> array{&a0, &a1, &a2};

    EnhancedInput first;
    first.setOwnerControl(&a0);
    // With this flag the neighbours are left and right; lastOne below lacks it and gets up and
    // down. An end of the array has no neighbour on that side.
    first.setHorizontalControlArray(true);
    first.AdjustDirectionPropertiesForControlArray(array);
    EXPECT_EQ(nullptr, first.leftControl());
    EXPECT_EQ(&a1, first.rightControl());

    EnhancedInput lastOne;
    lastOne.setOwnerControl(&a2);
    lastOne.setReturnControlOnMaxIndex(&after);
    lastOne.AdjustDirectionPropertiesForControlArray(array);
    EXPECT_EQ(&a1, lastOne.upControl());
    EXPECT_EQ(nullptr, lastOne.downControl());
    EXPECT_EQ(&after, lastOne.returnControl());

    // Return goes to the next row of a second array.
    FakeControl b0(QStringLiteral("txtOther"), InputControl::Kind::TextBox, 0);
    FakeControl b1(QStringLiteral("txtOther"), InputControl::Kind::TextBox, 1);
    EnhancedInput middle;
    middle.setOwnerControl(&a0);
    middle.setGoToNextIndexDownOnReturn(true);
    middle.setReturnControl(&b0);
    // The return control b0 belongs to the second array, and the owner has index 0, so Return
    // leads to index 0 + 1 there, b1.
    middle.AdjustDirectionPropertiesForControlArray(array, {&b0, &b1});
    EXPECT_EQ(&b1, middle.returnControl());
}

TEST_F(EnhancedInputTest, KeystrokesAndChangesFollowTheRules)
{
    // Replaced after the wiring, so the field has to read the rules at each key rather than when
    // the validator was set.
    validator.rules = InputValidatorRules{};
    validator.rules.NumberField = true;
    validator.rules.MaxNumberValue = 500;
    owner.value = QString();
    int key = 'a';
    field.KeyPress(key);
    EXPECT_EQ(0, key);
    key = '5';
    field.KeyPress(key);
    EXPECT_EQ('5', key);

    // 1234 is above 500, so the last digit is dropped; 123 fits, and the caret lands at its end,
    // 3.
    owner.value = QStringLiteral("1234");
    field.Change();
    EXPECT_EQ(QStringLiteral("123"), owner.value);
    EXPECT_EQ(3, owner.start);
}

TEST_F(EnhancedInputTest, ListOnlyFieldIsLockedAndPicksFromTheList)
{
    validator.rules.AllowOnlyComboFormListItems = true;
    FakeListWindow window;
    FakeList list;
    list.items = {QStringLiteral("Apple"), QStringLiteral("Avocado"), QStringLiteral("Banana")};
    field.setComboHelpForm(&window);
    field.setComboFormListBox(&list);
    EXPECT_TRUE(owner.locked);

    owner.value = QStringLiteral("Apple");
    // Matching ignores case and starts after the current entry, so from Apple the letter a goes on
    // to Avocado, selected over its 7 characters.
    int key = 'a';
    field.KeyPress(key);
    EXPECT_EQ(0, key);
    EXPECT_EQ(QStringLiteral("Avocado"), owner.value);
    EXPECT_EQ(7, owner.length);
    EXPECT_EQ(&field, window.owner);

    // Unlocked by hand to show that Delete locks the field again. The key is passed on, so the
    // lock is what keeps the control from erasing text.
    owner.locked = false;
    EXPECT_EQ(InputKeys::Delete, keyDown(InputKeys::Delete));
    EXPECT_TRUE(owner.locked);
    EXPECT_EQ(QStringLiteral("Apple"), owner.value);
}

TEST_F(EnhancedInputTest, FocusSelectsAndShowsUnits)
{
    field.GotFocus();
    EXPECT_EQ(0, owner.start);
    EXPECT_EQ(4, owner.length);
    field.LostFocus();
    EXPECT_EQ(0, owner.length);
    // GotFocus passes the field and LostFocus passes null; both reach the application through the
    // validator.
    ASSERT_EQ(2u, application.units.size());
    EXPECT_EQ(&field, application.units[0]);
    EXPECT_EQ(nullptr, application.units[1]);
}

TEST_F(EnhancedInputTest, DropDownListComboAndFontFitting)
{
    FakeControl combo(QStringLiteral("cboList"), InputControl::Kind::ComboBox);
    // A style 2 combo is not treated as text, so an empty string is measured; the entry's 24
    // characters would need 2880 twips in bold against a width of 300.
    combo.style = 2;
    combo.value = QStringLiteral("A very long entry indeed");
    combo.win = &window;
    combo.rect = QRect(0, 0, 300, 300);
    window.bold = true;
    EnhancedInput list;
    list.setOwnerControl(&combo);
    EXPECT_FALSE(list.IsATextThing());
    list.AdjustFontForBigNumbers(); // measures an empty text
    EXPECT_EQ(QStringLiteral("MS Sans Serif"), combo.fontName);
    EXPECT_EQ(8, combo.fontSize);
    EXPECT_TRUE(combo.fontBoldSet);
    // Measuring may switch the window's bold, so it must be back on afterwards.
    EXPECT_TRUE(window.bold);

    // Too wide even without bold: the small font.
    owner.rect = QRect(0, 0, 300, 300);
    field.AdjustFontForBigNumbers();
    EXPECT_EQ(QStringLiteral("Small Fonts"), owner.fontName);
    EXPECT_EQ(7, owner.fontSize);

    // Written before the validator, the owner gets no length limit.
    InputValidator limited;
    limited.rules.MaxTextLength = 12;
    FakeControl box(QStringLiteral("txtBox"));
    EnhancedInput early;
    early.setOwnerControl(&box);
    early.setInputValidator(&limited);
    EXPECT_EQ(0, box.maxLength);
    early.setOwnerControl(&box);
    EXPECT_EQ(12, box.maxLength);
}
