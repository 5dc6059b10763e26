#pragma once

#include "dialogs/InputRules.h"

#include <QRect>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

// An input field's uniform behaviour, attached to one entry control: the
// entry rules on every keystroke and change, moving the focus with the arrow
// keys and Return, stepping a scroll bar with Ctrl+Up/Down, a help button
// (and a group help button) that opens a drop-down list window, the units
// and range display while the field has the focus, and a smaller font for
// text that does not fit. It works on the controls only through the
// interfaces below, so it runs without windows.

class EnhancedInput;

// The picture a help button shows, as the owner application hands it out.
struct HelpButtonPicture
{
    int id = 0; // which picture (the caller's own numbering)
    int width = 0;
    int height = 0;
};

// The window that holds the owner control: its font and text measure.
class InputWindow
{
public:
    virtual ~InputWindow() = default;
    virtual bool fontBold() const = 0;
    virtual void setFontBold(bool bold) = 0;
    virtual void setFontName(const QString& name) = 0;
    virtual int textWidth(const QString& text) const = 0; // twips
};

// An entry control, a neighbour or a control-array element.
class InputControl
{
public:
    enum class Kind
    {
        TextBox,
        ComboBox,
        Label,
        Other
    };
    virtual ~InputControl() = default;
    virtual Kind kind() const = 0;
    virtual QString name() const = 0;
    virtual int index() const { return 0; }
    virtual QString text() const = 0;
    virtual void setText(const QString& text) = 0;
    virtual int selStart() const { return 0; }
    virtual void setSelStart(int) {}
    virtual int selLength() const { return 0; }
    virtual void setSelLength(int) {}
    virtual void setLocked(bool) {}
    virtual void setFocus() = 0;
    virtual QRect bounds() const { return {}; } // Left, Top, Width, Height in twips
    virtual const void* container() const { return nullptr; }
    virtual bool multiLine() const { return false; }
    virtual void setMaxLength(int) {}
    virtual int comboStyle() const { return 0; } // 0 drop-down combo, 1 simple, 2 list
    virtual bool dropDownOpen() const { return false; }
    virtual void setFont(bool bold, const QString& name, double size) = 0;
    virtual InputWindow* window() const = 0;
};

// A help button: a picture control beside the owner control.
class HelpButtonControl
{
public:
    virtual ~HelpButtonControl() = default;
    virtual void setPicture(const HelpButtonPicture& picture) = 0;
    virtual bool enabled() const = 0;
    virtual void setEnabled(bool enabled) = 0;
    virtual void refresh() {}
    virtual void setToolTip(const QString& text) = 0;
    virtual int width() const = 0;
    virtual int height() const = 0;
    // Places the button (twips) in a container, shows it and brings it to the
    // front; its picture is left as it is.
    virtual void place(const void* container, const QRect& bounds) = 0;
};

class ScrollBarControl
{
public:
    virtual ~ScrollBarControl() = default;
    virtual bool visible() const = 0;
    virtual int value() const = 0;
    virtual void setValue(int value) = 0;
    virtual int minimum() const = 0;
    virtual int maximum() const = 0;
};

// The drop-down list window a help button opens.
class ComboHelpWindow
{
public:
    virtual ~ComboHelpWindow() = default;
    virtual bool visible() const = 0;
    virtual EnhancedInput* ownerEnhancedInputObject() const = 0;
    virtual void setOwnerEnhancedInputObject(EnhancedInput* field) = 0;
    virtual void Display() = 0;
};

// The list of a combo help window that list-only fields match against.
class ComboListControl
{
public:
    virtual ~ComboListControl() = default;
    virtual QStringList entries() const = 0; // the texts of the current column, in order
};

// What the field shows while it has the focus, and the help-button pictures.
class InputOwnerApplication
{
public:
    virtual ~InputOwnerApplication() = default;
    virtual void ShowUnits(EnhancedInput* field) = 0; // nullptr: the field lost the focus
    virtual void ShowRange(EnhancedInput* field) = 0;
    virtual HelpButtonPicture helpButtonDownImage() const = 0;
    virtual HelpButtonPicture helpButtonUpImage() const = 0;
    virtual HelpButtonPicture helpButtonDisabledImage() const = 0;
};

struct InputValidator
{
    InputValidatorRules rules;
    InputOwnerApplication* ownerApplication = nullptr;
};

// Key codes and modifier bits as the handlers receive them.
namespace InputKeys {
constexpr int Return = 13;
constexpr int Left = 37;
constexpr int Up = 38;
constexpr int Right = 39;
constexpr int Down = 40;
constexpr int Delete = 46;
constexpr int Shift = 1;
constexpr int Ctrl = 2;
constexpr int Alt = 4;
} // namespace InputKeys

class EnhancedInput
{
public:
    EnhancedInput() = default;
    EnhancedInput(const EnhancedInput&) = delete;
    EnhancedInput& operator=(const EnhancedInput&) = delete;

    // Set the validator first, then the owner control, then the buttons and
    // the list: each write reads what was set before it.
    void setInputValidator(InputValidator* validator) { m_validator = validator; }
    InputValidator* inputValidator() const { return m_validator; }
    void setOwnerControl(InputControl* control);
    InputControl* ownerControl() const { return m_owner; }

    void setUpControl(InputControl* c) { m_up = c; }
    void setDownControl(InputControl* c) { m_down = c; }
    void setLeftControl(InputControl* c) { m_left = c; }
    void setRightControl(InputControl* c) { m_right = c; }
    void setReturnControl(InputControl* c) { m_return = c; }
    InputControl* upControl() const { return m_up; }
    InputControl* downControl() const { return m_down; }
    InputControl* leftControl() const { return m_left; }
    InputControl* rightControl() const { return m_right; }
    InputControl* returnControl() const { return m_return; }
    void setReturnControlOnMaxIndex(InputControl* c) { m_returnOnMaxIndex = c; }
    void setHorizontalControlArray(bool horizontal) { m_horizontal = horizontal; }
    void setGoToNextIndexDownOnReturn(bool value) { m_nextIndexDownOnReturn = value; }
    void setScrollControl(ScrollBarControl* scroll) { m_scroll = scroll; }

    // Writing a help button also places it beside the owner control.
    void setHelpButtonControl(HelpButtonControl* button);
    void setGroupHelpButtonControl(HelpButtonControl* button);
    void setComboHelpForm(ComboHelpWindow* form) { m_comboForm = form; }
    void setGroupComboHelpForm(ComboHelpWindow* form) { m_groupComboForm = form; }
    // Writing the list also locks the owner control of a list-only field.
    void setComboFormListBox(ComboListControl* list);

    void setHelpTextIDNumber(int id) { m_helpTextId = id; }
    int helpTextIDNumber() const { return m_helpTextId; }
    void setHelpFormUsesASpecialFillUpList(bool value) { m_specialFillUpList = value; }
    bool helpFormUsesASpecialFillUpList() const { return m_specialFillUpList; }

    // Neighbours of an owner control that is an element of a control array.
    void AdjustDirectionPropertiesForControlArray(const std::vector<InputControl*>& owners,
                                                  const std::vector<InputControl*>& returns = {});

    // Forwarded events. A handled key is consumed by setting it to 0.
    void KeyDown(int& keyCode, int shift);
    void KeyPress(int& keyAscii);
    void Change();
    void GotFocus();
    void LostFocus();
    void HelpButtonClick();
    void HelpButtonMouseDown();
    void HelpButtonMouseMove(int button, double x, double y);
    void HelpButtonMouseUp();
    void HelpButtonDisabled(bool disabled);

    // True for a text box or an editable combo box.
    bool IsATextThing() const;
    // Fits the owner control's font to its text.
    void AdjustFontForBigNumbers();

    bool helpButtonPressed() const { return m_buttons[0].pressed; }

    // Pending window events are let run before Return moves the focus; the
    // owning window installs this (nothing by default).
    void setLetEventsRun(std::function<void()> run) { m_letEventsRun = std::move(run); }

private:
    struct Button
    {
        HelpButtonControl* control = nullptr;
        ComboHelpWindow** form = nullptr;
        bool pressed = false;
        bool formWasShowing = false;
    };
    void placeButton(int which);
    void buttonMouseDown(int which);
    void buttonMouseMove(int which, int button, double x, double y);
    void buttonMouseUp(int which);
    void buttonClick(int which);
    bool listOnly() const;
    void letEventsRun();

    InputValidator* m_validator = nullptr;
    InputControl* m_owner = nullptr;
    InputControl* m_up = nullptr;
    InputControl* m_down = nullptr;
    InputControl* m_left = nullptr;
    InputControl* m_right = nullptr;
    InputControl* m_return = nullptr;
    InputControl* m_returnOnMaxIndex = nullptr;
    bool m_horizontal = false;
    bool m_nextIndexDownOnReturn = false;
    bool m_shiftPressed = false;
    ScrollBarControl* m_scroll = nullptr;
    ComboHelpWindow* m_comboForm = nullptr;
    ComboHelpWindow* m_groupComboForm = nullptr;
    ComboListControl* m_list = nullptr;
    Button m_buttons[2] = {{nullptr, &m_comboForm}, {nullptr, &m_groupComboForm}};
    HelpButtonPicture m_down_image;
    HelpButtonPicture m_up_image;
    HelpButtonPicture m_disabled_image;
    int m_helpTextId = 0;
    bool m_specialFillUpList = false;
    std::function<void()> m_letEventsRun;
};
