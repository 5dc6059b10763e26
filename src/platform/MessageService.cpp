#include "platform/MessageService.h"

#include "values/MessageText.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFontMetrics>
#include <QGridLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScreen>
#include <QStyle>

#include <algorithm>
#include <functional>
#include <utility>

namespace {
MessageScript* g_script = nullptr;

bool pointerBusy()
{
    const QCursor* pointer = QGuiApplication::overrideCursor();
    return pointer && pointer->shape() == Qt::WaitCursor;
}

} // namespace

AnswerPointer::AnswerPointer() : m_pushed(pointerBusy())
{
    if (m_pushed)
        QGuiApplication::setOverrideCursor(Qt::ArrowCursor);
}

AnswerPointer::~AnswerPointer()
{
    if (m_pushed && QGuiApplication::overrideCursor())
        QGuiApplication::restoreOverrideCursor();
}

namespace {

QString titleOrDefault(const QString& title)
{
    return title.isEmpty() ? ApplicationTitle() : title;
}

QList<QMessageBox::StandardButton> buttonList(MsgButtons buttons)
{
    switch (buttons) {
    case MsgButtons::Ok:
        return {QMessageBox::Ok};
    case MsgButtons::OkCancel:
        return {QMessageBox::Ok, QMessageBox::Cancel};
    case MsgButtons::YesNo:
        return {QMessageBox::Yes, QMessageBox::No};
    case MsgButtons::YesNoCancel:
        return {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel};
    case MsgButtons::RetryCancel:
        return {QMessageBox::Retry, QMessageBox::Cancel};
    case MsgButtons::AbortRetryIgnore:
        return {QMessageBox::Abort, QMessageBox::Retry, QMessageBox::Ignore};
    }
    return {QMessageBox::Ok};
}

MsgResult toResult(QMessageBox::StandardButton button)
{
    switch (button) {
    case QMessageBox::Ok:
        return MsgResult::Ok;
    case QMessageBox::Yes:
        return MsgResult::Yes;
    case QMessageBox::No:
        return MsgResult::No;
    case QMessageBox::Retry:
        return MsgResult::Retry;
    case QMessageBox::Abort:
        return MsgResult::Abort;
    case QMessageBox::Ignore:
        return MsgResult::Ignore;
    default:
        return MsgResult::Cancel;
    }
}

QWidget* dialogParent(QWidget* parent)
{
    return parent ? parent : QApplication::activeWindow();
}

// The height a box takes on the screen laid out `width` pixels wide, as it
// lays itself out when it is shown, its title bar counted.
int heightOnScreen(QDialog& box, int width)
{
    QLayout* layout = box.layout();
    if (!layout)
        return 0;
    layout->activate();
    const int height = layout->hasHeightForWidth() ? layout->totalHeightForWidth(width)
                                                   : layout->totalSizeHint().height();
    return height + box.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &box);
}

int screenHeight(const QDialog& box)
{
    const QScreen* screen = box.screen();
    return screen ? screen->availableGeometry().height() : 0;
}

// True when a message box laid out with its text is taller than the screen:
// the box wraps a text wider than half the screen (at most 500 pixels) at
// that width, or at the width of its widest run when that is wider, never
// wider than the screen.
bool tallerThanTheScreen(QMessageBox& box)
{
    auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    const QScreen* screen = box.screen();
    if (!label || !screen || !box.layout())
        return false;
    const int screenWidth = screen->availableGeometry().width();
    const int softLimit = std::min(screenWidth / 2, 500);
    label->setWordWrap(false);
    int width = box.layout()->totalMinimumSize().width();
    if (width > softLimit) {
        label->setWordWrap(true);
        width =
            std::min(std::max(softLimit, box.layout()->totalMinimumSize().width()), screenWidth);
    }
    const bool taller = heightOnScreen(box, width) > screenHeight(box);
    label->setWordWrap(false);
    return taller;
}

// True when an input box laid out with its prompt is taller than the screen.
bool tallerThanTheScreen(QInputDialog& box)
{
    return heightOnScreen(box, box.sizeHint().width()) > screenHeight(box);
}

// A text longer than the screen holds in a box: its first
// paragraph stays the box's text (returned), and the rest (the whole text
// when it has no first paragraph) goes into a read-only pane that scrolls,
// made in the box for the caller to place in its layout.
QString splitLongText(QWidget& box, const QString& text, QPlainTextEdit*& pane)
{
    const qsizetype paragraph = text.indexOf(QStringLiteral("\n\n"));
    pane = new QPlainTextEdit(paragraph > 0 ? text.mid(paragraph + 2) : text, &box);
    pane->setObjectName(QStringLiteral("txtLongMessage"));
    pane->setReadOnly(true);
    const QFontMetrics metrics(pane->font());
    pane->setMinimumSize(metrics.averageCharWidth() * LongMessageLineLength,
                         metrics.lineSpacing() * LongMessageLines);
    return paragraph > 0 ? WrappableText(text.left(paragraph)) : QString();
}

// A message box's pane goes into its grid, above its buttons.
void showLongText(QMessageBox& box, const QString& text)
{
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    auto* buttons = box.findChild<QDialogButtonBox*>();
    if (!grid || !buttons)
        return;
    QPlainTextEdit* pane = nullptr;
    box.setText(splitLongText(box, text, pane));
    grid->removeWidget(buttons);
    const int row = grid->rowCount();
    grid->addWidget(pane, row, 0, 1, grid->columnCount());
    grid->addWidget(buttons, row + 1, 0, 1, grid->columnCount());
}

// An input box's pane goes under its prompt, above the text box.
void showLongText(QInputDialog& box, const QString& text)
{
    // The box makes its layout when it is first measured.
    box.sizeHint();
    auto* column = qobject_cast<QBoxLayout*>(box.layout());
    auto* prompt = box.findChild<QLabel*>();
    if (!column || !prompt || column->indexOf(prompt) < 0)
        return;
    QPlainTextEdit* pane = nullptr;
    const QString head = splitLongText(box, text, pane);
    box.setLabelText(head);
    prompt->setVisible(!head.isEmpty());
    column->insertWidget(column->indexOf(prompt) + 1, pane);
}

// Every text of a box is shown as it is: a file name or a description that
// reads as markup ("<b>", "<img ...>", "<a href=...>") shows its characters
// rather than turning the message bold, into a picture or into a link, and a
// run too long for a line is wrapped rather than cut.
void showAsPlainText(QDialog* box)
{
    for (QLabel* label : box->findChildren<QLabel*>())
        label->setTextFormat(Qt::PlainText);
}
} // namespace

QString ApplicationTitle()
{
    return QStringLiteral("TALLIX");
}

MsgResult MsgBox(const QString& text, MsgButtons buttons, MsgIcon icon, const QString& title,
                 int defaultButton, QWidget* parent)
{
    const QList<QMessageBox::StandardButton> list = buttonList(buttons);
    const int defaultIndex = qBound(0, defaultButton, int(list.size()) - 1);
    const AnswerPointer pointer;
    if (g_script) {
        g_script->m_shown.push_back(
            {ShownMessage::Message, text, titleOrDefault(title), buttons, icon, pointerBusy()});
        if (g_script->onMessage)
            g_script->onMessage(g_script->m_shown.back());
        if (g_script->m_answers.empty())
            return toResult(list.at(defaultIndex));
        const MsgResult result = g_script->m_answers.front();
        g_script->m_answers.pop_front();
        return result;
    }
    QPointer<QMessageBox> box = new QMessageBox(dialogParent(parent));
    box->setWindowTitle(titleOrDefault(title));
    box->setText(WrappableText(text));
    switch (icon) {
    case MsgIcon::None:
        box->setIcon(QMessageBox::NoIcon);
        break;
    case MsgIcon::Critical:
        box->setIcon(QMessageBox::Critical);
        break;
    case MsgIcon::Question:
        box->setIcon(QMessageBox::Question);
        break;
    case MsgIcon::Exclamation:
        box->setIcon(QMessageBox::Warning);
        break;
    case MsgIcon::Information:
        box->setIcon(QMessageBox::Information);
        break;
    }
    QMessageBox::StandardButtons standard;
    for (QMessageBox::StandardButton b : list)
        standard |= b;
    box->setStandardButtons(standard);
    box->setDefaultButton(list.at(defaultIndex));
    showAsPlainText(box);
    if (tallerThanTheScreen(*box))
        showLongText(*box, text);
    const int shown = box->exec();
    const MsgResult result = toResult(static_cast<QMessageBox::StandardButton>(shown));
    delete box.data();
    return result;
}

std::optional<QString> InputBox(const QString& prompt, const QString& title,
                                const QString& defaultText, QWidget* parent, int maxLength)
{
    const AnswerPointer pointer;
    if (g_script) {
        g_script->m_shown.push_back({ShownMessage::Input, prompt, titleOrDefault(title),
                                     MsgButtons::OkCancel, MsgIcon::None, pointerBusy()});
        if (g_script->onMessage)
            g_script->onMessage(g_script->m_shown.back());
        if (g_script->m_inputs.empty())
            return std::nullopt;
        std::optional<QString> value = g_script->m_inputs.front();
        g_script->m_inputs.pop_front();
        // What is typed past the box's width never reaches it.
        if (value && maxLength > 0)
            value->truncate(maxLength);
        return value;
    }
    QPointer<QInputDialog> box = new QInputDialog(dialogParent(parent));
    box->setWindowTitle(titleOrDefault(title));
    box->setInputMode(QInputDialog::TextInput);
    box->setLabelText(WrappableText(prompt));
    if (maxLength > 0) {
        if (auto* line = box->findChild<QLineEdit*>())
            line->setMaxLength(maxLength);
    }
    box->setTextValue(defaultText);
    showAsPlainText(box);
    // A prompt that names something long (a category of 255 characters)
    // wraps, so the box and its buttons stay on the screen; one longer than
    // the screen holds scrolls.
    for (QLabel* label : box->findChildren<QLabel*>())
        label->setWordWrap(true);
    if (tallerThanTheScreen(*box))
        showLongText(*box, prompt);
    const bool ok = box->exec() == QDialog::Accepted;
    if (!box)
        return std::nullopt;
    const QString value = box->textValue();
    delete box.data();
    if (!ok)
        return std::nullopt;
    return value;
}

QString MessageScript::takeFile(ShownMessage::Kind kind, const QString& title)
{
    m_shown.push_back(
        {kind, title, titleOrDefault(title), MsgButtons::OkCancel, MsgIcon::None, pointerBusy()});
    if (onMessage)
        onMessage(m_shown.back());
    if (m_files.empty())
        return QString();
    const QString path = m_files.front();
    m_files.pop_front();
    return path;
}

namespace {

QString startPath(const FileDialogRequest& request)
{
    if (request.fileName.isEmpty())
        return request.directory;
    if (request.directory.isEmpty())
        return request.fileName;
    QString dir = request.directory;
    if (!dir.endsWith(QLatin1Char('/')))
        dir += QLatin1Char('/');
    return dir + request.fileName;
}
} // namespace

QString GetOpenFileName(const FileDialogRequest& request, QWidget* parent)
{
    const AnswerPointer pointer;
    if (g_script)
        return g_script->takeFile(ShownMessage::OpenFile, request.title);
    return QFileDialog::getOpenFileName(dialogParent(parent), request.title, startPath(request),
                                        request.filter);
}

QString GetSaveFileName(const FileDialogRequest& request, QWidget* parent)
{
    const AnswerPointer pointer;
    if (g_script)
        return g_script->takeFile(ShownMessage::SaveFile, request.title);
    QFileDialog dialog(dialogParent(parent), request.title, startPath(request), request.filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !request.confirmOverwrite);
    if (!request.defaultSuffix.isEmpty())
        dialog.setDefaultSuffix(request.defaultSuffix);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}

QString GetExistingDirectory(const QString& title, const QString& directory, QWidget* parent)
{
    const AnswerPointer pointer;
    if (g_script)
        return g_script->takeFile(ShownMessage::Directory, title);
    return QFileDialog::getExistingDirectory(dialogParent(parent), title, directory);
}

MessageScript::MessageScript() : m_previous(g_script)
{
    g_script = this;
}

MessageScript::~MessageScript()
{
    g_script = m_previous;
}

MessageScript* MessageScript::active()
{
    return g_script;
}

QStringList MessageScript::messages() const
{
    QStringList texts;
    for (const ShownMessage& m : m_shown)
        if (m.kind == ShownMessage::Message)
            texts << m.text;
    return texts;
}

bool MessageScript::sawMessage(const QString& part) const
{
    for (const ShownMessage& m : m_shown)
        if (m.kind == ShownMessage::Message && m.text.contains(part))
            return true;
    return false;
}

namespace {
std::function<void()>& refusalListener()
{
    static std::function<void()> listener;
    return listener;
}
} // namespace

void SetRefusalListener(std::function<void()> listener)
{
    refusalListener() = std::move(listener);
}

bool ShowRefusal(const QString& refusal, QWidget* parent)
{
    if (refusal.isEmpty())
        return false;
    if (refusalListener())
        refusalListener()();
    MsgBox(refusal, MsgButtons::Ok, MsgIcon::Exclamation, QString(), 0, parent);
    return true;
}

bool ShowRefusal(const QString& refusal, const QString& kept, QWidget* parent)
{
    return ShowRefusal(refusal.isEmpty() ? refusal : refusal + kept, parent);
}
