#pragma once

#include <QString>
#include <QStringList>

#include <deque>
#include <functional>
#include <optional>

class QWidget;

// Message boxes, input boxes and file dialogs of the whole program go through
// here, so tests can script the answers and check what was shown.
enum class MsgButtons
{
    Ok,
    OkCancel,
    YesNo,
    YesNoCancel,
    RetryCancel,
    AbortRetryIgnore
};
enum class MsgIcon
{
    None,
    Critical,
    Question,
    Exclamation,
    Information
};
enum class MsgResult
{
    Ok,
    Cancel,
    Yes,
    No,
    Retry,
    Abort,
    Ignore
};

struct FileDialogRequest
{
    QString title;
    QString directory;     // start folder
    QString fileName;      // proposed file name
    QString filter;        // Qt filter text, e.g. "Project Files (*.tlw *.TLW)"
    QString defaultSuffix; // without the dot
    // Save dialogs: the dialog itself asks before an existing file is chosen;
    // false when the caller asks its own question.
    bool confirmOverwrite = true;
};

// A box without a title of its own shows the application title "TALLIX".
// Its text is shown as plain text, never as markup, and a run of text too
// long for a line of the box (a long file name) is wrapped, not cut.
// defaultButton: 0 = first button, 1 = second, 2 = third. A text that, laid
// out as the box lays it out, would make the box taller than the screen
// shows its first paragraph as the box's text and the rest in a read-only
// pane that scrolls, LongMessageLines lines of LongMessageLineLength
// characters, so that the box stays on the screen and every line can be read.
constexpr int LongMessageLines = 20;
constexpr int LongMessageLineLength = 72;
MsgResult MsgBox(const QString& text, MsgButtons buttons = MsgButtons::Ok,
                 MsgIcon icon = MsgIcon::None, const QString& title = QString(),
                 int defaultButton = 0, QWidget* parent = nullptr);

// Shows why an entry or a command cannot be taken (a refusal of the price
// limits and rules), followed by what the box or the job keeps ("  The unit
// keeps its quantity."), in a message box when there is one (a text that is
// not empty); true when it was shown.
bool ShowRefusal(const QString& refusal, QWidget* parent = nullptr);
bool ShowRefusal(const QString& refusal, const QString& kept, QWidget* parent = nullptr);
// Runs as each refusal is about to be shown, before the box opens: the
// windows put back the box whose entry is refused, so that the user reads
// the refusal beside what the box had. An empty function runs nothing.
void SetRefusalListener(std::function<void()> listener);

// A question is answered with the normal pointer: while a box, a file dialog
// or a question window of the program is up, the hourglass of the work around
// it gives way, and it comes back when the question is gone.
class AnswerPointer
{
public:
    AnswerPointer();
    ~AnswerPointer();
    AnswerPointer(const AnswerPointer&) = delete;
    AnswerPointer& operator=(const AnswerPointer&) = delete;

private:
    bool m_pushed;
};

// Returns no value when the user cancelled. A prompt longer than the screen
// holds shows as a long message does (MsgBox). With a `maxLength` the box
// takes no more characters than that (a name a file keeps in a fixed width).
std::optional<QString> InputBox(const QString& prompt, const QString& title = QString(),
                                const QString& defaultText = QString(), QWidget* parent = nullptr,
                                int maxLength = 0);

// Return the chosen path, or an empty text when the user cancelled.
QString GetOpenFileName(const FileDialogRequest& request, QWidget* parent = nullptr);
QString GetSaveFileName(const FileDialogRequest& request, QWidget* parent = nullptr);
QString GetExistingDirectory(const QString& title, const QString& directory,
                             QWidget* parent = nullptr);

// What a box showed, as a test sees it.
struct ShownMessage
{
    enum Kind
    {
        Message,
        Input,
        OpenFile,
        SaveFile,
        Directory
    };
    Kind kind = Message;
    QString text;  // message text, input prompt or dialog title
    QString title; // the title shown (the application title when none was given)
    MsgButtons buttons = MsgButtons::Ok;
    MsgIcon icon = MsgIcon::None;
    bool busy = false; // the hourglass pointer was up while it was shown
};

// Test scripting: while scripted, no box is shown; each call takes the next
// queued answer of its kind (a message box without one answers its default
// button, an input or file dialog without one answers "cancelled") and is
// recorded in shown().
class MessageScript
{
public:
    MessageScript();  // starts scripting and clears the queues
    ~MessageScript(); // ends scripting

    MessageScript(const MessageScript&) = delete;
    MessageScript& operator=(const MessageScript&) = delete;

    void answer(MsgResult result) { m_answers.push_back(result); }
    void input(std::optional<QString> text) { m_inputs.push_back(std::move(text)); }
    void file(const QString& path) { m_files.push_back(path); } // empty = cancel

    // Called as each box or dialog is shown (a message box, an input box, a
    // file dialog), before it is answered, so a test can look at the windows
    // behind it as the user sees them.
    std::function<void(const ShownMessage&)> onMessage;

    const std::vector<ShownMessage>& shown() const { return m_shown; }
    // The texts of the message boxes shown, in order.
    QStringList messages() const;
    // True when a message box whose text contains the given text was shown.
    bool sawMessage(const QString& part) const;

    static MessageScript* active();

private:
    friend MsgResult MsgBox(const QString&, MsgButtons, MsgIcon, const QString&, int, QWidget*);
    friend std::optional<QString> InputBox(const QString&, const QString&, const QString&, QWidget*,
                                           int);
    friend QString GetOpenFileName(const FileDialogRequest&, QWidget*);
    friend QString GetSaveFileName(const FileDialogRequest&, QWidget*);
    friend QString GetExistingDirectory(const QString&, const QString&, QWidget*);

    QString takeFile(ShownMessage::Kind kind, const QString& title);

    std::deque<MsgResult> m_answers;
    std::deque<std::optional<QString>> m_inputs;
    std::deque<QString> m_files;
    std::vector<ShownMessage> m_shown;
    MessageScript* m_previous = nullptr;
};

// The application title shown by boxes that give none.
QString ApplicationTitle();
