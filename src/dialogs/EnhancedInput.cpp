/*
 * Adds keyboard navigation, input checking, help buttons and font fitting to one owner control.
 * The owner's events come in through the handlers: a key press is judged against the validator's
 * rules before it reaches the text, and the text is checked again once it has changed. Both help
 * buttons share one set of mouse handlers, told apart by an index, 0 for help and 1 for the group
 * button. The owner has to be set before the buttons and the list, since those setters place or
 * lock only what is already there.
 */
#include "dialogs/EnhancedInput.h"

#include "platform/MessageService.h"
#include "ui/Twips.h"

namespace {
constexpr const char* SansSerif = "MS Sans Serif";
constexpr const char* SmallFonts = "Small Fonts";
} // namespace

void EnhancedInput::setOwnerControl(InputControl* control)
{
    m_owner = control;
    // The length limit is passed on only if the validator is already present; a limit of 0 leaves
    // the control's own length alone.
    if (m_owner && m_validator && m_owner->kind() == InputControl::Kind::TextBox &&
        m_validator->rules.MaxTextLength > 0)
        m_owner->setMaxLength(m_validator->rules.MaxTextLength);
}

bool EnhancedInput::listOnly() const
{
    return m_validator && m_validator->rules.AllowOnlyComboFormListItems;
}

void EnhancedInput::setComboFormListBox(ComboListControl* list)
{
    m_list = list;
    // Locking stops direct typing in a list-only box; its text then changes through the code in
    // KeyDown and KeyPress.
    if (m_owner)
        m_owner->setLocked(listOnly());
}

bool EnhancedInput::IsATextThing() const
{
    if (!m_owner)
        return false;
    switch (m_owner->kind()) {
    case InputControl::Kind::TextBox:
        return true;
    case InputControl::Kind::ComboBox:
        return m_owner->comboStyle() == 0 || m_owner->comboStyle() == 1;
    default:
        return false;
    }
}

void EnhancedInput::letEventsRun()
{
    if (m_letEventsRun)
        m_letEventsRun();
}

void EnhancedInput::KeyDown(int& keyCode, int shift)
{
    if (!m_owner)
        return;
    if (listOnly())
        m_owner->setLocked(true);
    // KeyPress receives no shift state, so it is kept here for it. It is true only when Shift is
    // held alone, not together with Ctrl or Alt.
    m_shiftPressed = (shift == InputKeys::Shift);

    if (keyCode == InputKeys::Down && shift == InputKeys::Alt && m_buttons[0].control &&
        m_buttons[0].control->enabled()) {
        // Clearing the flag makes the click below open the window; a flag left set would only send
        // the focus back to the owner.
        m_buttons[0].formWasShowing = false;
        HelpButtonClick();
    }
    if (m_owner->kind() == InputControl::Kind::ComboBox && m_owner->dropDownOpen())
        return; // the open list takes the key

    // Ctrl with Up or Down moves the scroll bar one step and stops at its ends. The key is used up
    // even there, so at the maximum a further Ctrl+Down changes nothing.
    if (m_scroll && m_scroll->visible() && shift == InputKeys::Ctrl) {
        if (keyCode == InputKeys::Down) {
            keyCode = 0;
            m_scroll->setValue(std::min(m_scroll->value() + 1, m_scroll->maximum()));
            return;
        }
        if (keyCode == InputKeys::Up) {
            keyCode = 0;
            m_scroll->setValue(std::max(m_scroll->value() - 1, m_scroll->minimum()));
            return;
        }
    }

    const bool plain = (shift & (InputKeys::Shift | InputKeys::Ctrl | InputKeys::Alt)) == 0;
    const int length = int(m_owner->text().size());
    // Leaves the caret at the start of the box being left and clears keyCode, which is passed by
    // reference, so that the caller sees the key as handled.
    const auto moveTo = [this, &keyCode](InputControl* target) {
        m_owner->setSelStart(0);
        target->setFocus();
        keyCode = 0;
    };
    if (plain) {
        switch (keyCode) {
        case InputKeys::Down:
            if (m_down)
                moveTo(m_down);
            return;
        case InputKeys::Up:
            if (m_up)
                moveTo(m_up);
            return;
        // Left leaves a text box only from the start of the text; elsewhere the key stays with the
        // box to move its caret.
        case InputKeys::Left:
            if (m_left && (!IsATextThing() || m_owner->selStart() == 0))
                moveTo(m_left);
            return;
        case InputKeys::Right:
            // Right leaves at the end of the text, or when the whole text is selected. The second
            // case is the state GotFocus creates, so a user can pass through boxes without
            // stepping through their text.
            if (m_right && (!IsATextThing() || m_owner->selStart() == length ||
                            (m_owner->selLength() == length && m_owner->selStart() == 0)))
                moveTo(m_right);
            return;
        case InputKeys::Return:
            if (m_return) {
                letEventsRun();
                if (m_owner->kind() == InputControl::Kind::TextBox) {
                    // The caret goes to the end with nothing selected before the focus moves on.
                    m_owner->setSelStart(int(m_owner->text().size()));
                    m_owner->setSelLength(0);
                    letEventsRun();
                }
                m_return->setFocus();
                keyCode = 0;
            }
            return;
        default:
            break;
        }
    }
    // In a list-only box Delete chooses the first list entry and selects it whole, instead of
    // emptying the text. An empty list leaves the text as it is.
    if (keyCode == InputKeys::Delete && listOnly() && m_comboForm && m_list) {
        m_comboForm->setOwnerEnhancedInputObject(this);
        const QStringList entries = m_list->entries();
        if (!entries.isEmpty()) {
            m_owner->setText(entries.first());
            m_owner->setSelStart(0);
            m_owner->setSelLength(int(entries.first().size()));
        }
    }
}

void EnhancedInput::KeyPress(int& keyAscii)
{
    if (!m_owner || !IsATextThing() || !m_validator)
        return;
    // The rules judge the key against the text and selection as they are before the key takes
    // effect.
    const InputFieldState field{m_owner->text(), m_owner->selStart(), m_owner->selLength(),
                                m_shiftPressed};
    if (listOnly()) {
        if (m_comboForm)
            m_comboForm->setOwnerEnhancedInputObject(this);
        const KeyPressOutcome outcome = ApplyKeyPress(field, m_validator->rules, keyAscii,
                                                      m_list ? m_list->entries() : QStringList());
        // The typed character never goes into a list-only box itself; the matching list entry is
        // written instead. Without a match the text stays unchanged.
        keyAscii = 0;
        if (outcome.listMatch) {
            if (outcome.listMatch->changed) {
                m_owner->setText(outcome.listMatch->Text);
                m_owner->setSelStart(0);
            }
            // The selection length is set even when the text stays the same, because a further
            // matching key can change how much of the entry is selected.
            m_owner->setSelLength(outcome.listMatch->SelLength);
        }
        return;
    }
    keyAscii = ApplyKeyPress(field, m_validator->rules, keyAscii).key;
}

void EnhancedInput::Change()
{
    if (!m_owner)
        return;
    if (m_validator) {
        const RecheckResult result = RecheckText(m_owner->text(), m_validator->rules);
        if (result.changed)
            m_owner->setText(result.Text);
        // The caret is set after the text because its position counts within the corrected text.
        if (result.SelStart)
            m_owner->setSelStart(*result.SelStart);
    }
    AdjustFontForBigNumbers();
}

void EnhancedInput::GotFocus()
{
    if (!m_owner)
        return;
    // Selecting everything lets the first typed character replace the old value.
    if (IsATextThing()) {
        m_owner->setSelStart(0);
        m_owner->setSelLength(int(m_owner->text().size()));
    }
    if (m_validator && m_validator->ownerApplication) {
        m_validator->ownerApplication->ShowUnits(this);
        m_validator->ownerApplication->ShowRange(this);
    }
}

void EnhancedInput::LostFocus()
{
    if (!m_owner)
        return;
    if (IsATextThing())
        m_owner->setSelLength(0);
    if (m_validator && m_validator->ownerApplication) {
        // A null input tells the application that no box has its units or range on display any
        // more.
        m_validator->ownerApplication->ShowUnits(nullptr);
        m_validator->ownerApplication->ShowRange(nullptr);
    }
}

void EnhancedInput::setHelpButtonControl(HelpButtonControl* button)
{
    m_buttons[0].control = button;
    placeButton(0);
}

void EnhancedInput::setGroupHelpButtonControl(HelpButtonControl* button)
{
    m_buttons[1].control = button;
    placeButton(1);
}

void EnhancedInput::placeButton(int which)
{
    HelpButtonControl* button = m_buttons[which].control;
    if (!button || !m_owner)
        return;
    // The pictures are fetched before the placement because the up picture's size sets the
    // button's size. The mouse handlers later use the same stored pictures.
    if (m_validator && m_validator->ownerApplication) {
        m_down_image = m_validator->ownerApplication->helpButtonDownImage();
        m_up_image = m_validator->ownerApplication->helpButtonUpImage();
        m_disabled_image = m_validator->ownerApplication->helpButtonDisabledImage();
    }
    button->setToolTip(which == 1 ? QStringLiteral("Select From Material Database") : QString());
    const QRect owner = m_owner->bounds();
    const int width = m_up_image.width;
    const int height = m_up_image.height;
    // Centres the button on the owner's height: an owner 300 high and a picture 240 high put it 30
    // below the owner's top.
    const int top = owner.top() + int((owner.height() - height) * 0.5);
    const int pixel = int(TwipsPerPixelX());
    // The help button covers the owner's right border; the group button
    // leaves a one-pixel gap before its left border.
    const int left =
        which == 0 ? owner.left() + owner.width() - pixel : owner.left() - width - pixel;
    button->place(m_owner->container(), QRect(left, top, width, height));
}

void EnhancedInput::buttonMouseDown(int which)
{
    Button& b = m_buttons[which];
    if (!b.control)
        return;
    if (!b.pressed) {
        b.control->setPicture(m_down_image);
        b.control->refresh();
        b.pressed = true;
    }
    // Notes before the click arrives whether the window is already open for this very input;
    // buttonClick reads the note. A window open for another input does not count.
    if (ComboHelpWindow* form = *b.form)
        b.formWasShowing = form->visible() && form->ownerEnhancedInputObject() == this;
}

void EnhancedInput::buttonMouseMove(int which, int mouseButton, double x, double y)
{
    Button& b = m_buttons[which];
    if (!b.control)
        return;
    const bool on = x >= 0 && x <= b.control->width() && y >= 0 && y <= b.control->height();
    if (on) {
        // Dragging back onto the button with a mouse button held presses it again, while moving
        // over it with none held changes nothing.
        if (mouseButton >= 1 && !b.pressed) {
            b.control->setPicture(m_down_image);
            b.pressed = true;
        }
    } else if (b.pressed) {
        b.control->setPicture(m_up_image);
        b.pressed = false;
    }
}

void EnhancedInput::buttonMouseUp(int which)
{
    Button& b = m_buttons[which];
    // After a drag off the button the up picture is already back, so there is nothing to restore.
    if (b.control && b.pressed) {
        b.control->setPicture(m_up_image);
        b.pressed = false;
    }
}

void EnhancedInput::buttonClick(int which)
{
    Button& b = m_buttons[which];
    // A click while the window was open for this input gives the focus back to the owner;
    // otherwise the window is bound to this input first and then displayed. The flag is cleared
    // either way, so it counts for one click only.
    if (b.formWasShowing) {
        if (m_owner)
            m_owner->setFocus();
    } else if (ComboHelpWindow* form = *b.form) {
        form->setOwnerEnhancedInputObject(this);
        form->Display();
    }
    b.formWasShowing = false;
}

void EnhancedInput::HelpButtonClick()
{
    buttonClick(0);
}
void EnhancedInput::HelpButtonMouseDown()
{
    buttonMouseDown(0);
}
void EnhancedInput::HelpButtonMouseMove(int b, double x, double y)
{
    buttonMouseMove(0, b, x, y);
}
void EnhancedInput::HelpButtonMouseUp()
{
    buttonMouseUp(0);
}

void EnhancedInput::HelpButtonDisabled(bool disabled)
{
    if (HelpButtonControl* button = m_buttons[0].control) {
        button->setPicture(disabled ? m_disabled_image : m_up_image);
        button->setEnabled(!disabled);
    }
}

// Links the owner to its neighbours in a control array, using left and right for a horizontal
// array and up and down otherwise. With three owners in a row, index 1 gets owner 0 on its left
// and owner 2 on its right. The first and last elements keep whatever neighbour they had on their
// outer side.
void EnhancedInput::AdjustDirectionPropertiesForControlArray(
    const std::vector<InputControl*>& owners, const std::vector<InputControl*>& returns)
{
    if (!m_owner || owners.empty())
        return;
    const int i = m_owner->index();
    const int last = int(owners.size()) - 1;
    if (m_owner->name() == owners.front()->name() && i != 0 && i - 1 <= last) {
        if (m_horizontal)
            m_left = owners[i - 1];
        else
            m_up = owners[i - 1];
    }
    if (m_owner->name() == owners.front()->name() && i != last && i + 1 <= last) {
        if (m_horizontal)
            m_right = owners[i + 1];
        else
            m_down = owners[i + 1];
    }
    // The last element's own Return target takes precedence. For the others, Return moves one
    // element further along the returns array: a target with index 2 becomes returns[3], or stays
    // as it is if the array ends there.
    if (i == last && m_returnOnMaxIndex) {
        m_return = m_returnOnMaxIndex;
    } else if (m_nextIndexDownOnReturn && i != last && !returns.empty() && m_return &&
               m_return->name() == returns.front()->name()) {
        const int next = m_return->index() + 1;
        if (next < int(returns.size()))
            m_return = returns[next];
    }
}

// Chooses the largest of three fonts in which the text fits: size 8 with the window's bold
// setting, size 8 plain, then the small font at size 7. Multi-line text boxes are left alone.
void EnhancedInput::AdjustFontForBigNumbers()
{
    if (!m_owner)
        return;
    InputWindow* window = m_owner->window();
    if (!window)
        return;
    if (m_owner->kind() == InputControl::Kind::TextBox && m_owner->multiLine())
        return;
    QString text;
    switch (m_owner->kind()) {
    case InputControl::Kind::TextBox:
    case InputControl::Kind::Label:
        text = m_owner->text();
        break;
    case InputControl::Kind::ComboBox:
        // For the other combo styles the text stays empty, so only the control's width decides the
        // font.
        if (m_owner->comboStyle() == 0)
            text = m_owner->text();
        break;
    case InputControl::Kind::Other:
        MsgBox(QStringLiteral("Wrong kind of control."));
        return;
    }
    const bool bold = window->fontBold();
    const int width = m_owner->bounds().width();
    // The window's own font serves as the measuring tool, so it is set to the font being tried
    // before textWidth is called. The window's bold setting is put back at the end.
    window->setFontBold(true);
    window->setFontName(QString::fromLatin1(SansSerif));
    // The text is measured in bold even if the window is not bold. The 85 is room kept beside the
    // text: in a control 1000 wide, a text 914 wide still fits and one of 915 does not.
    if (window->textWidth(text) + 85 < width) {
        m_owner->setFont(bold, QString::fromLatin1(SansSerif), 8);
    } else {
        window->setFontBold(false);
        if (window->textWidth(text) + 85 < width)
            m_owner->setFont(false, QString::fromLatin1(SansSerif), 8);
        else
            m_owner->setFont(false, QString::fromLatin1(SmallFonts), 7);
    }
    window->setFontBold(bold);
}
