#include "ui/UserBox.h"

#include "platform/MessageService.h"
#include "ui/FieldHelpers.h"
#include "ui/FormBase.h"

#include <QApplication>
#include <QEvent>
#include <QLineEdit>
#include <QPointer>
#include <QSignalBlocker>
#include <QTimer>

#include <functional>
#include <utility>

namespace {

// A write of the program that the box did not take while it was the user's.
struct HeldWrite
{
    QPointer<QWidget> box;
    QString text;         // what the box would show
    QString textWhenHeld; // what it showed then: the user typed when it changed
    std::function<void()> write;
};

struct State
{
    QPointer<QWidget> current;
    // The user typed into the box they are in since going to it: it is
    // theirs until they leave it, also once a command took it.
    bool currentTyped = false;
    QPointer<QWidget> typed;
    // The box the take under way takes, and the box a refusal put back.
    QPointer<QWidget> taking;
    QPointer<QWidget> putBack;
    HeldWrite held;
    bool commandRuns = false;
};

State& state()
{
    static State s;
    return s;
}

// Shows the write held back from the box, if one is held for it and the
// user typed nothing since.
void writeHeld(const QWidget* box)
{
    HeldWrite& held = state().held;
    if (!box || held.box != box)
        return;
    HeldWrite write = std::exchange(held, {});
    if (!write.write || TextBoxText(write.box) != write.textWhenHeld || state().typed == box)
        return;
    {
        const QSignalBlocker quiet(write.box);
        write.write();
    }
    // A box the user has left shows its text from its start.
    if (auto* line = qobject_cast<QLineEdit*>(write.box.data()); line && !line->hasFocus())
        line->setCursorPosition(0);
}

// The window a widget belongs to: its FormBase, or its top-level window.
const QWidget* windowOf(const QWidget* widget)
{
    if (const FormBase* form = FormOf(widget))
        return form;
    return widget ? widget->window() : nullptr;
}

// Whether the focus going to `to` is the command under way moving it to
// another window than the box the user is in (or taking it from every
// widget on the way there), or the user answering a window the command
// opened modally over it.
bool commandMovesAway(const QWidget* to)
{
    const State& s = state();
    return (s.commandRuns || IsUnderModalWindow(s.current)) && s.current &&
           (!to || windowOf(to) != windowOf(s.current));
}

} // namespace

namespace UserBox {

void Install()
{
    InstallFocusRules();
    SetRefusalListener([] { PutBack(); });
}

void FollowFocus(QObject* watched, QEvent* event)
{
    State& s = state();
    if (!IsTextBox(watched))
        return;
    auto* box = static_cast<QWidget*>(watched);
    if (event->type() == QEvent::FocusIn) {
        if (commandMovesAway(box) || s.current == box)
            return;
        // The box the user was in is left as the user goes to another.
        if (QWidget* left = s.current)
            writeHeld(left);
        s.current = box;
        s.currentTyped = false;
    } else if (event->type() == QEvent::FocusOut && IsLeavingFocusOut(event)) {
        if (s.current == box && commandMovesAway(QApplication::focusWidget()))
            return;
        if (s.current == box) {
            s.current = nullptr;
            s.currentTyped = false;
        }
        writeHeld(box);
    }
}

QWidget* Current()
{
    return state().current;
}

void TypedInto(QWidget* box)
{
    State& s = state();
    if (!box)
        return;
    s.typed = box;
    if (s.current == box)
        s.currentTyped = true;
    if (s.held.box == box)
        s.held = {};
}

QWidget* Typed()
{
    return state().typed;
}

QWidget* TypedIn(const QWidget* area)
{
    QWidget* typed = Typed();
    return typed && area && area->isAncestorOf(typed) ? typed : nullptr;
}

bool Take(const QWidget* box)
{
    State& s = state();
    if (!box)
        return false;
    // Until the take ends, a refusal puts this box back.
    if (TakeRunning())
        s.taking = const_cast<QWidget*>(box);
    if (s.typed != box)
        return false;
    s.typed = nullptr;
    return true;
}

bool Keeps(const QWidget* box)
{
    const State& s = state();
    return box && box != s.putBack && (box == s.typed || (box == s.current && s.currentTyped));
}

void Hold(QWidget* box, const QString& text, std::function<void()> write)
{
    if (!box)
        return;
    // A write that shows what the box shows already leaves nothing to show.
    if (text == TextBoxText(box)) {
        if (state().held.box == box)
            state().held = {};
        return;
    }
    state().held = {box, text, TextBoxText(box), std::move(write)};
}

std::optional<QString> HeldText(const QWidget* box)
{
    const HeldWrite& held = state().held;
    if (!box || held.box != box || TextBoxText(box) != held.textWhenHeld)
        return std::nullopt;
    return held.text;
}

void CommandRuns()
{
    State& s = state();
    if (s.commandRuns || !qApp)
        return;
    s.commandRuns = true;
    QTimer::singleShot(0, qApp, [] { state().commandRuns = false; });
}

void Release(QWidget* box)
{
    State& s = state();
    if (!box || !TakeRunning())
        return;
    s.putBack = box;
    if (s.typed == box)
        s.typed = nullptr;
}

void PutBack()
{
    State& s = state();
    QWidget* box = s.taking ? s.taking.data() : s.typed.data();
    if (!box || !TakeRunning())
        return;
    Release(box);
    writeHeld(box);
}

void TakeEnded()
{
    State& s = state();
    s.taking = nullptr;
    s.putBack = nullptr;
    // A box left while it still held typing kept the writes of its own
    // leave until its window took it.
    if (QWidget* box = s.held.box; box && !Keeps(box))
        writeHeld(box);
}

} // namespace UserBox
