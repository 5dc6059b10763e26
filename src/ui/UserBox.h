#pragma once

#include <QString>

#include <functional>
#include <optional>

class QEvent;
class QObject;
class QWidget;

// The box the user is in, one for the whole program: the text box the user
// went to and has not left (IsLeavingFocusOut decides a leave; a focus that
// went to no box, a menu or a window a take opened, does not end it), and
// the one box holding what the user typed into it since it was last taken.
//
// Once the user typed into it, that box is the user's: no show and no
// command writes its text, caret or selection. A write of the program asks
// `Keeps` first; a write it keeps is held back (Hold) and made as the user
// leaves the box, so the box shows the job's format only then. A command
// takes the box holding typing (TakeTypedBox) through its window and leaves
// it as typed: what is typed after is typing again. A refusal of the take
// under way puts the box back: its writes go through until the take ends.
namespace UserBox {

// Installs the focus rules (InstallFocusRules), which hand it every focus
// event, and has every refusal put back the box being taken (PutBack);
// every window's base installs it, once is enough.
void Install();
// Follows the focus, as the focus rules hand it each focus event before
// they look at it themselves: a text box gone to is the box the user is in;
// leaving it (IsLeavingFocusOut) ends that, and the box shows what the
// program last wrote into it while the user was there.
void FollowFocus(QObject* watched, QEvent* event);

// The box the user is in; nullptr when the user is in none.
QWidget* Current();

// The user changed the box's text: typed, pasted, or a value the help
// dialog gave.
void TypedInto(QWidget* box);
// The box holding typing not taken yet; nullptr when there is none.
QWidget* Typed();
// The same when that box lies in `area` (a window, a grid of lines);
// nullptr otherwise.
QWidget* TypedIn(const QWidget* area);
// The box is taken (left, or taken by a command) or what it holds is no
// longer to be taken: true when it held typing, which it no longer does.
bool Take(const QWidget* box);

// Whether a write of the program leaves the box as it is: the box holding
// typing, or the box the user is in once they typed into it (a command that
// took it leaves it theirs), unless a refusal put it back. A box the user
// only went to still shows what the program writes.
bool Keeps(const QWidget* box);
// A write kept from the box: `text` is what it would show, `write` shows it
// (run without the box's signals, as no typing). The box shows the last
// write held back as the user leaves it, unless the user typed since.
void Hold(QWidget* box, const QString& text, std::function<void()> write);
// What the last write held back from the box would show, if one is held.
std::optional<QString> HeldText(const QWidget* box);

// The take under way refused what the box being taken holds: it holds no
// typing, shows the last write held back at once, and takes every write
// until the take ends. ShowRefusal tells it as it shows a refusal.
void PutBack();
// A command runs (TakeTypedBox): until it returns to the event loop, the
// focus it moves to another window (the window it opens) does not end the
// box the user is in, which keeps its text, caret and selection.
void CommandRuns();

// The take under way writes the box as the user asked (a file chosen with
// the box's button): its writes go through until the take ends.
void Release(QWidget* box);
// The outermost take has ended and the job is shown (TakeIntoJob).
void TakeEnded();

} // namespace UserBox
