/*
 * Works out where the dialog's value box and buttons go, which option starts selected and what OK
 * hands back, using only the visibility flags, tops and texts held in the model. Placement comes
 * first and preselection second, and selecting an option can rewrite the value text. Positions
 * carry over between calls, so a combination that no layout rule covers keeps whatever setPrompt
 * or the defaults left.
 */
#include "dialogs/HelpInfoModel.h"

HelpInfoModel::HelpInfoModel()
{
    static constexpr int tops[OptionCount] = {1800, 2040, 2280, 2520, 2760};
    for (int i = 0; i < OptionCount; ++i) {
        options[i].caption = QStringLiteral("Option%1").arg(i + 1);
        options[i].top = tops[i];
    }
}

void HelpInfoModel::setPrompt(const QString& text)
{
    if (text == m_prompt)
        return;
    m_prompt = text;
    // A hidden prompt still stores its new text, but nothing moves. With promptTop at 1680 the
    // value box goes to 2180, the buttons to 2680 and the outer height to 3580.
    if (!promptVisible)
        return;
    valueTop = promptTop + 500;
    setButtonsTop(valueTop + 500);
}

void HelpInfoModel::setButtonsTop(int top)
{
    okTop = top;
    cancelTop = top;
    outerHeight = cancelTop + 900;
}

void HelpInfoModel::arrange()
{
    layOut();
    preselect();
}

// The first matching rule wins, so the order matters: the second group of option rules is reached
// only with the value box visible. With options 0 to 2 shown and no check box, the buttons go to
// 2280 + 500 = 2780; if the value box is visible it takes 2780 and the buttons drop to 3280.
void HelpInfoModel::layOut()
{
    const auto shown = [this](int i) { return options[i].visible; };
    if (checkVisible) {
        setButtonsTop(checkTop + 500);
    } else if (shown(1) && !shown(2) && !valueVisible) {
        setButtonsTop(options[1].top + 500);
    } else if (shown(2) && !shown(3) && !valueVisible) {
        setButtonsTop(options[2].top + 500);
    } else if (shown(3) && !shown(4) && !valueVisible) {
        setButtonsTop(options[3].top + 500);
    } else if (shown(4) && !valueVisible) {
        setButtonsTop(options[4].top + 500);
    } else if (shown(1) && !shown(2)) {
        valueTop = options[1].top + 500;
        setButtonsTop(valueTop + 500);
    } else if (shown(2) && !shown(3)) {
        valueTop = options[2].top + 500;
        setButtonsTop(valueTop + 500);
    } else if (shown(3) && !shown(4)) {
        valueTop = options[3].top + 500;
        setButtonsTop(valueTop + 500);
    } else if (notesVisible) {
        okTop = notesTop + notesHeight + 120;
        cancelTop = okTop;
        outerHeight = cancelTop + 900;
    } else if (!valueVisible && !promptVisible) {
        setButtonsTop(helpTextTop + helpTextHeight + 120);
    }
}

// Hidden options are compared too, and the loop runs on after a match, so the last of several
// equal captions ends up selected. The trimmed copy keeps the comparison steady while selectOption
// overwrites value.
void HelpInfoModel::preselect()
{
    const QString wanted = value.trimmed();
    for (int i = 0; i < OptionCount; ++i) {
        if (options[i].caption.trimmed() == wanted)
            selectOption(i);
    }
}

void HelpInfoModel::selectOption(int index)
{
    if (index < 0 || index >= OptionCount)
        return;
    for (int i = 0; i < OptionCount; ++i)
        options[i].selected = (i == index);
    if (valueVisible)
        value = options[index].caption;
}

// A hidden option keeps its selected mark; selectedOption skips it anyway.
void HelpInfoModel::keyInValue()
{
    for (HelpOption& option : options) {
        if (option.visible && option.selected)
            option.selected = false;
    }
}

int HelpInfoModel::selectedOption() const
{
    for (int i = 0; i < OptionCount; ++i) {
        if (options[i].visible && options[i].selected)
            return i;
    }
    return -1;
}

// For a text box the value box outranks a selected option, which outranks the notes. For other
// targets the visible input decides, not the kind: option 0 gives a Tag, otherwise the check box
// gives a Value. If nothing applies, the property stays None.
HelpAnswer HelpInfoModel::answer(HelpTargetKind target) const
{
    HelpAnswer result;
    if (target == HelpTargetKind::TextBox) {
        if (valueVisible) {
            result.property = HelpAnswer::Property::Text;
            result.text = value;
        } else if (const int chosen = selectedOption(); chosen >= 0) {
            result.property = HelpAnswer::Property::Text;
            result.text = options[chosen].caption;
        } else if (notesVisible) {
            result.property = HelpAnswer::Property::Text;
            result.text = notes;
        }
        return result;
    }
    if (options[0].visible) {
        result.property = HelpAnswer::Property::Tag;
        result.text = options[0].selected ? QStringLiteral("True") : QStringLiteral("False");
    } else if (checkVisible) {
        result.property = HelpAnswer::Property::Value;
        result.value = checkValue;
    }
    return result;
}
