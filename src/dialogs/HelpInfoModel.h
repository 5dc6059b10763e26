#pragma once

#include <QString>

#include <array>

// The state of the help-and-input dialog as plain data: which of its inputs
// the caller made visible, their tops (twips from the top of the dialog's
// inside), their texts and the option selection. The layout, the
// preselection and the answer written back to the target are worked out
// here, so they can be tested without a window; frmHelpInfo only mirrors it.

// What kind of control the request's target is.
enum class HelpTargetKind
{
    TextBox,      // takes the answer as its text
    OptionButton, // takes "True"/"False" as its Tag
    CheckBox,     // takes 0/1 as its value
    Other         // any other control: treated like an option button or check box
};

// The answer OK writes into the target.
struct HelpAnswer
{
    enum class Property
    {
        None, // nothing is written
        Text,
        Tag,
        Value
    };
    Property property = Property::None;
    QString text;  // Text or Tag
    int value = 0; // Value
};

struct HelpOption
{
    bool visible = false;
    bool selected = false;
    QString caption;
    int top = 0;
};

class HelpInfoModel
{
public:
    static constexpr int OptionCount = 5;
    // Outer height of the dialog as designed (inside 4035 plus the title bar
    // and borders the layout rules allow for).
    static constexpr int DesignOuterHeight = 4500;
    // Title bar and borders: the layout rules set the outer height to the
    // buttons' top + 900, of which this much lies outside the inside area.
    static constexpr int FrameAllowance = DesignOuterHeight - 4035;

    HelpInfoModel();

    // The prompt above the value box. Changing its text while it is visible
    // moves the value box and the buttons below it.
    void setPrompt(const QString& text);
    const QString& prompt() const { return m_prompt; }
    bool promptVisible = true;
    int promptTop = 1680;

    QString helpText = QStringLiteral("This is Help Info");
    int helpTextTop = 0;
    int helpTextHeight = 1575;

    std::array<HelpOption, OptionCount> options;

    bool checkVisible = false;
    QString checkCaption = QStringLiteral("check caption");
    int checkValue = 0; // 0 unticked, 1 ticked
    int checkTop = 1920;

    bool notesVisible = false;
    QString notes;
    int notesTop = 1800;
    int notesHeight = 1335;

    bool valueVisible = true;
    QString value;
    int valueTop = 3120;

    int okTop = 3600;
    int cancelTop = 3600;
    int outerHeight = DesignOuterHeight;

    // Layout rules, then the preselection; run at every activation.
    void arrange();
    // Selects one option (clearing the others); with the value box visible
    // its text becomes the option's caption.
    void selectOption(int index);
    // A key pressed in the value box: the selected visible option is
    // deselected; the value box keeps its text.
    void keyInValue();
    // The first visible, selected option; -1 when none is.
    int selectedOption() const;

    // What OK writes into a target of the given kind.
    HelpAnswer answer(HelpTargetKind target) const;

private:
    void layOut();
    void preselect();
    void setButtonsTop(int top);

    QString m_prompt = QStringLiteral("Please Enter Amount:");
};
