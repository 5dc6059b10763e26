/*
 * Shows a help text with an optional value, check box, options or notes, and carries the answer
 * back to the control it was opened for. ShowHelpInfo() closes an earlier dialog, records the
 * target and fills a fresh dialog according to the kind of request. The setters and input handlers
 * change m_model, and mirror() copies the model into the widgets, so the model is what counts when
 * OK is pressed. OK reads the answer, unloads the dialog and then writes to the target. If the
 * target or its form goes away first, the dialog unloads without answering.
 */
#include "dialogs/frmHelpInfo.h"

#include "ui/FieldHelpers.h"
#include "ui/Twips.h"
#include "ui/WindowPlacement.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>

#include <optional>
#include <typeindex>

// A QPointer turns null by itself when the control is destroyed, so a dialog left open never holds
// a dangling target.
QPointer<QWidget> HelpTargetControl;
// Set in Form_Load() and cleared on unload or when the registered dialog is destroyed, which lets
// CloseHelpInfoWindow() return early without looking for a dialog.
bool gvHelpInfoLoaded = false;

namespace {
constexpr int InsideWidth = 4575;

// Clears or sets a radio button without the group's exclusivity getting in
// the way (an exclusive group cannot be emptied otherwise).
void setRadioChecked(QRadioButton* button, bool checked)
{
    if (button->isChecked() == checked)
        return;
    button->setAutoExclusive(false);
    button->setChecked(checked);
    button->setAutoExclusive(true);
}

QWidget* owningForm(QWidget* target)
{
    // The search starts at the parent, so a target that is itself a form yields the form around
    // it. Without one the top-level window is used, which can be the target itself; watchTarget()
    // tests for that.
    if (FormBase* form = FormOf(target->parentWidget()))
        return form;
    return target->window();
}
} // namespace

void CloseHelpInfoWindow()
{
    if (!gvHelpInfoLoaded)
        return;
    // If the flag is set but no dialog is registered, only the flag is corrected.
    if (frmHelpInfo* dialog = Forms::find<frmHelpInfo>())
        dialog->Unload();
    else
        gvHelpInfoLoaded = false;
}

// Builds the widgets without positions or sizes; the closing mirror() call places them from the
// model's initial state. Signals are connected so that user input reaches the model, while changes
// made by mirror() are kept out.
frmHelpInfo::frmHelpInfo(QWidget* parent) : FormBase(parent)
{
    setObjectName(QStringLiteral("frmHelpInfo"));
    setWindowTitle(QStringLiteral("HelpInfo"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setAlwaysApplyColors(true);
    setAutoFillBackground(true);
    QPalette back = palette();
    back.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
    setPalette(back);

    txtHelpCaption = new QPlainTextEdit(this);
    txtHelpCaption->setObjectName(QStringLiteral("txtHelpCaption"));
    txtHelpCaption->setReadOnly(true);
    txtHelpCaption->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtHelpCaption->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QPalette help = txtHelpCaption->palette();
    help.setColor(QPalette::Base, QColor(0xFF, 0xFF, 0xC0));
    txtHelpCaption->setPalette(help);

    lblAmountCaption = new QLabel(this);
    lblAmountCaption->setObjectName(QStringLiteral("lblAmountCaption"));
    lblAmountCaption->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    lblAmountCaption->setWordWrap(true);

    static const char* const optionNames[] = {"optOption1", "optOption2", "optOption3",
                                              "optOption4", "OptOption5"};
    static constexpr int optionWidths[] = {3015, 2895, 2775, 2775, 2775};
    for (int i = 0; i < HelpInfoModel::OptionCount; ++i) {
        optOption[i] = new QRadioButton(this);
        optOption[i]->setObjectName(QString::fromLatin1(optionNames[i]));
        // The width stays in twips on the button itself, since mirror() converts it to pixels anew
        // on each pass.
        optOption[i]->setProperty("designWidth", optionWidths[i]);
        // clicked is emitted for a user's click but not for setChecked(), so the selection made by
        // mirror() does not come back here as a new choice.
        connect(optOption[i], &QRadioButton::clicked, this, [this, i] { optOption_Click(i); });
    }

    chkCheck = new QCheckBox(this);
    chkCheck->setObjectName(QStringLiteral("chkCheck"));
    connect(chkCheck, &QCheckBox::stateChanged, this, [this](int state) {
        // The model keeps the state as a number: 0 unchecked, 1 checked, 2 partially checked.
        // mirror() and btnOk_Click() translate it back the same way.
        if (!m_mirroring)
            m_model.checkValue = state == Qt::Checked ? 1 : (state == Qt::Unchecked ? 0 : 2);
    });

    txtNotes = new QPlainTextEdit(this);
    txtNotes->setObjectName(QStringLiteral("txtNotes"));
    txtNotes->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtNotes->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    txtNotes->installEventFilter(this);
    // setPlainText() in mirror() emits this signal too; the flag keeps such a change from being
    // written back as if the user had typed it.
    connect(txtNotes, &QPlainTextEdit::textChanged, this, [this] {
        if (!m_mirroring)
            m_model.notes = txtNotes->toPlainText();
    });

    txtAmountCaption = new QLineEdit(this);
    txtAmountCaption->setObjectName(QStringLiteral("txtAmountCaption"));
    txtAmountCaption->installEventFilter(this);
    connect(txtAmountCaption, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (!m_mirroring)
            m_model.value = text;
    });

    btnOk = new QPushButton(QStringLiteral("&OK"), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnOk->setDefault(true);
    btnOk->setAutoDefault(true);
    connect(btnOk, &QPushButton::clicked, this, &frmHelpInfo::btnOk_Click);

    btnCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnCancel->setAutoDefault(false);
    connect(btnCancel, &QPushButton::clicked, this, &frmHelpInfo::btnCancel_Click);

    // Tab order of the design: value box, OK, Cancel, option 1, option 2,
    // check box, option 3, notes, option 4, help text, option 5.
    QWidget* order[] = {txtAmountCaption, btnOk,          btnCancel,    optOption[0],
                        optOption[1],     chkCheck,       optOption[2], txtNotes,
                        optOption[3],     txtHelpCaption, optOption[4]};
    // Each call puts one widget directly behind the one before it, so the pairs have to be linked
    // from first to last to form a single chain.
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);

    // The right button pops up the main window's bands: "Project" on the
    // dialog's background, "Edit" on the value and notes boxes.
    txtAmountCaption->setContextMenuPolicy(Qt::NoContextMenu);
    txtNotes->setContextMenuPolicy(Qt::NoContextMenu);
    // Mouse presses in a text edit go to its viewport, while keys and focus go to the edit itself,
    // so the filter is needed on both.
    txtNotes->viewport()->installEventFilter(this);

    mirror();
}

frmHelpInfo::~frmHelpInfo()
{
    // After an unload this dialog is no longer the registered one and a newer one may already be
    // open; the test keeps its late destruction from clearing the newer dialog's flag.
    if (Forms::find<frmHelpInfo>() == this)
        gvHelpInfoLoaded = false;
}

frmHelpInfo* frmHelpInfo::instance()
{
    frmHelpInfo* dialog = Forms::get<frmHelpInfo>();
    dialog->Load();
    return dialog;
}

void frmHelpInfo::Form_Load()
{
    gvHelpInfoLoaded = true;
}

void frmHelpInfo::Form_Unload(bool& cancel)
{
    Q_UNUSED(cancel);
    gvHelpInfoLoaded = false;
    // The next request starts from a fresh dialog in its design state, while
    // this one is destroyed once its events are done.
    if (Forms::find<frmHelpInfo>() == this)
        Forms::detail::store(std::type_index(typeid(frmHelpInfo)), nullptr);
    // The dialog lives on for a while after unloading, so the filter is taken off now; a later
    // hide of that form must not reach it.
    if (m_watchedForm)
        m_watchedForm->removeEventFilter(this);
}

void frmHelpInfo::setHelpText(const QString& text)
{
    // The model is changed first and the widgets follow through mirror(), the pattern of all these
    // setters. They do not call arrange() themselves; that happens in Form_Activate() when the
    // dialog is shown.
    m_model.helpText = text;
    mirror();
}

void frmHelpInfo::setPrompt(const QString& text)
{
    m_model.setPrompt(text);
    mirror();
}

void frmHelpInfo::setPromptVisible(bool visible)
{
    m_model.promptVisible = visible;
    mirror();
}

void frmHelpInfo::setValueText(const QString& text)
{
    m_model.value = text;
    mirror();
}

void frmHelpInfo::setValueVisible(bool visible)
{
    m_model.valueVisible = visible;
    mirror();
}

void frmHelpInfo::setOption(int index, const QString& caption, bool visible)
{
    // An index out of range is ignored, which keeps the access to the model's option array within
    // bounds.
    if (index < 0 || index >= HelpInfoModel::OptionCount)
        return;
    m_model.options[index].caption = caption;
    m_model.options[index].visible = visible;
    mirror();
}

void frmHelpInfo::setOptionSelected(int index)
{
    m_model.selectOption(index);
    mirror();
}

void frmHelpInfo::setCheck(const QString& caption, bool ticked)
{
    // Setting the check box also makes it visible, so a caller needs no separate call; setNotes()
    // does the same for the notes box.
    m_model.checkVisible = true;
    m_model.checkCaption = caption;
    m_model.checkValue = ticked ? 1 : 0;
    mirror();
}

void frmHelpInfo::setNotes(const QString& text)
{
    m_model.notesVisible = true;
    m_model.notes = text;
    mirror();
}

// Copies the whole model into the widgets, in that direction only. It can be called after any
// model change, because it sets everything anew and leaves texts that already match alone.
// Positions in the model are twips of the dialog's inside: at 96 dpi, a left edge of 120 and a
// width of 4335 become 8 and 289 pixels.
void frmHelpInfo::mirror()
{
    // Raised before the first widget changes and lowered after the last, so that no change signal
    // on the way writes into the model while it is being read.
    m_mirroring = true;
    const HelpInfoModel& m = m_model;
    Twips::place(txtHelpCaption, 120, m.helpTextTop, 4335, m.helpTextHeight);
    if (txtHelpCaption->toPlainText() != m.helpText)
        txtHelpCaption->setPlainText(m.helpText);

    Twips::place(lblAmountCaption, 120, m.promptTop, 4335, 495);
    lblAmountCaption->setText(m.prompt());
    lblAmountCaption->setVisible(m.promptVisible);

    for (int i = 0; i < HelpInfoModel::OptionCount; ++i) {
        QRadioButton* button = optOption[i];
        Twips::place(button, 1320, m.options[i].top, button->property("designWidth").toInt(), 240);
        button->setText(m.options[i].caption);
        button->setVisible(m.options[i].visible);
    }
    // Each button is set from its own flag, with exclusivity switched off for the moment. This way
    // a model with no option selected really shows none, and moving from option 2 to option 1
    // clears the old button in the same pass.
    for (int i = 0; i < HelpInfoModel::OptionCount; ++i)
        setRadioChecked(optOption[i], m.options[i].selected);

    Twips::place(chkCheck, 1000, m.checkTop, 3135, 255);
    chkCheck->setText(m.checkCaption);
    chkCheck->setCheckState(m.checkValue == 1   ? Qt::Checked
                            : m.checkValue == 0 ? Qt::Unchecked
                                                : Qt::PartiallyChecked);
    chkCheck->setVisible(m.checkVisible);

    Twips::place(txtNotes, 120, m.notesTop, 4335, m.notesHeight);
    if (txtNotes->toPlainText() != m.notes)
        txtNotes->setPlainText(m.notes);
    txtNotes->setVisible(m.notesVisible);

    Twips::place(txtAmountCaption, 1080, m.valueTop, 2415, 285);
    // setText() moves the cursor to the end, and mirror() runs on each key press in this box;
    // without the comparison the cursor would jump while the user edits in the middle.
    if (txtAmountCaption->text() != m.value)
        txtAmountCaption->setText(m.value);
    txtAmountCaption->setVisible(m.valueVisible);

    Twips::place(btnOk, 1080, m.okTop, 1095, 375);
    Twips::place(btnCancel, 2400, m.cancelTop, 1095, 375);

    // The model counts the height with the window frame, but setFixedSize() sets the inside, so
    // the frame's share is subtracted first. The width is already an inside measure: 4575 twips
    // are 305 pixels at 96 dpi.
    setFixedSize(TwipsToPixelsX(InsideWidth),
                 TwipsToPixelsY(m.outerHeight - HelpInfoModel::FrameAllowance));
    m_mirroring = false;
}

void frmHelpInfo::ArrangeHelpInfo()
{
    m_model.arrange();
    mirror();
}

void frmHelpInfo::Form_Activate()
{
    // Arranging comes before centring because it can change the height, and the centre has to be
    // worked out from the final size.
    ArrangeHelpInfo();
    CenterForm(this);
}

bool frmHelpInfo::event(QEvent* event)
{
    const bool result = FormBase::event(event);
    // Spontaneous show events come from the window system, for instance when a minimized window is
    // restored. They are left out so that the focus is moved only when the program itself shows
    // the dialog.
    if (event->type() == QEvent::Show && !event->spontaneous()) {
        Form_Activate();
        // The value box gets the focus only when it is visible; otherwise OK does, so Enter can
        // answer at once. The Tab reason makes the line edit select its text, ready to be typed
        // over.
        if (m_model.valueVisible)
            txtAmountCaption->setFocus(Qt::TabFocusReason);
        else
            btnOk->setFocus(Qt::TabFocusReason);
    } else if (event->type() == QEvent::WindowActivate) {
        // Runs each time the dialog becomes the active window, so a dialog the user has moved is
        // centred again on returning to it.
        Form_Activate();
    }
    return result;
}

// Serves three kinds of watched objects: the value box, the notes box with its viewport, and the
// form that holds the target. Events not consumed here go on to the base class and then to the
// widget.
bool frmHelpInfo::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent*>(event)->button() == Qt::RightButton &&
        (watched == txtAmountCaption || watched == txtNotes->viewport())) {
        PopUpBand(QStringLiteral("Edit"),
                  static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
        return true;
    }
    if (watched == txtAmountCaption) {
        if (event->type() == QEvent::KeyPress) {
            // The filter sees the key before the box does, so the model reacts and the widgets are
            // updated first. The key is then passed on, and the typed text reaches the model
            // through textChanged.
            m_model.keyInValue();
            mirror();
        } else if (IsGoingToFocusIn(event)) {
            txtAmountCaption->selectAll();
        }
    } else if (watched == txtNotes) {
        if (event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
                // Enter answers the dialog; Ctrl+Enter types a line break.
                if (key->modifiers() & Qt::ControlModifier)
                    txtNotes->insertPlainText(QStringLiteral("\n"));
                else
                    btnOk_Click();
                // Consumes the key in both cases; otherwise the notes box would add a line break
                // of its own.
                return true;
            }
        } else if (IsGoingToFocusIn(event)) {
            txtNotes->selectAll();
        }
    } else if (watched == m_watchedForm && event->type() == QEvent::Hide && !event->spontaneous()) {
        // Only a hide made by the program counts as closing. Minimizing the form sends a
        // spontaneous hide, which leaves the dialog open.
        targetGone();
    }
    return FormBase::eventFilter(watched, event);
}

void frmHelpInfo::keyPressEvent(QKeyEvent* event)
{
    // Esc takes the same path as the Cancel button. With a modifier held it is left to the base
    // class.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        btnCancel_Click();
        return;
    }
    FormBase::keyPressEvent(event);
}

void frmHelpInfo::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::RightButton) {
        PopUpBand(QStringLiteral("Project"), event->globalPosition().toPoint());
        return;
    }
    FormBase::mousePressEvent(event);
}

void frmHelpInfo::optOption_Click(int index)
{
    // The model settles which options are selected, and mirror() then sets all the buttons to
    // match, including the one just clicked.
    m_model.selectOption(index);
    mirror();
}

// Ties the dialog to the life of its target, and has to run before the dialog is shown. Without a
// target there is nothing to watch and the dialog simply stays until it is closed.
void frmHelpInfo::watchTarget()
{
    QWidget* target = HelpTargetControl;
    if (!target)
        return;
    connect(target, &QObject::destroyed, this, &frmHelpInfo::targetGone);
    QWidget* form = owningForm(target);
    // The form is watched separately only if it is another widget than the target, whose
    // destruction is already connected, and never if it is this dialog, whose own hiding must not
    // count as the loss of the target.
    if (form && form != target && form != this) {
        m_watchedForm = form;
        connect(form, &QObject::destroyed, this, &frmHelpInfo::targetGone);
        form->installEventFilter(this);
    }
}

void frmHelpInfo::targetGone()
{
    // The window of the field closed first: the answer has nowhere to go.
    if (isFormLoaded())
        Unload();
}

void frmHelpInfo::Display()
{
    watchTarget();
    show();
    raise();
    activateWindow();
}

void frmHelpInfo::DisplayModal()
{
    watchTarget();
    setWindowModality(Qt::ApplicationModal);
    // exec() returns only after the dialog has closed, so ShowHelpInfo() too comes back only then
    // for a modal request.
    exec();
}

void frmHelpInfo::btnOk_Click()
{
    // Target and answer are copied into locals before the dialog unloads, and nothing after
    // Unload() uses a member of the dialog. The local is again a QPointer, because closing the
    // dialog or moving the focus can destroy the target.
    const QPointer<QWidget> target = HelpTargetControl;
    const std::optional<HelpAnswer> answer =
        target ? std::optional(m_model.answer(HelpTargetKindOf(target))) : std::nullopt;
    // The dialog closes first: its close, as every command, takes the box
    // typed and not left. The answer is then the user's typing of the
    // target, which has the focus, as keys would be; a tag or a value is
    // set before the target is given the focus, which reads it. A target
    // that cannot take the focus (hidden, disabled, on a page not shown)
    // keeps the answer without it.
    Unload();
    if (!target || !answer)
        return;
    // Tests the target anew at the moment of the call, since it may have vanished or been hidden
    // since the answer was read. Its window is activated first so that the focus takes effect
    // there.
    const auto giveFocus = [&target] {
        if (target && target->isVisible() && target->isEnabled()) {
            target->window()->activateWindow();
            target->setFocus(Qt::OtherFocusReason);
        }
    };
    switch (answer->property) {
    case HelpAnswer::Property::Text:
        giveFocus();
        // Taking the focus can run handlers of the target's form, so the pointer is checked once
        // more before the text is written.
        if (!target)
            return;
        // The known input widgets are set through their own functions; any other kind of target
        // gets the answer as a property named "text".
        if (auto* line = qobject_cast<QLineEdit*>(target))
            line->setText(answer->text);
        else if (auto* plain = qobject_cast<QPlainTextEdit*>(target))
            plain->setPlainText(answer->text);
        else if (auto* rich = qobject_cast<QTextEdit*>(target))
            rich->setPlainText(answer->text);
        else if (auto* combo = qobject_cast<QComboBox*>(target))
            combo->setCurrentText(answer->text);
        else
            target->setProperty("text", answer->text);
        // Leaves at once, since the focus was already given before the text was set; the other
        // cases give it after the switch.
        return;
    case HelpAnswer::Property::Tag:
        target->setProperty("Tag", answer->text);
        break;
    case HelpAnswer::Property::Value:
        // The number is read as in the model: 1 checks the box, 0 clears it and anything else
        // makes it partially checked. A target that is no check box gets the number as its "value"
        // property.
        if (auto* check = qobject_cast<QCheckBox*>(target))
            check->setCheckState(answer->value == 1   ? Qt::Checked
                                 : answer->value == 0 ? Qt::Unchecked
                                                      : Qt::PartiallyChecked);
        else
            target->setProperty("value", answer->value);
        break;
    // Nothing is written, but the target still gets the focus after the switch.
    case HelpAnswer::Property::None:
        break;
    }
    giveFocus();
}

void frmHelpInfo::btnCancel_Click()
{
    // No answer is read from the model, so the target keeps its content.
    Unload();
}

HelpTargetKind HelpTargetKindOf(const QWidget* target)
{
    if (!target)
        return HelpTargetKind::Other;
    if (qobject_cast<const QLineEdit*>(target) || qobject_cast<const QPlainTextEdit*>(target) ||
        qobject_cast<const QTextEdit*>(target))
        return HelpTargetKind::TextBox;
    // A combo box counts as a text box only when the user can type into it; one that only offers a
    // list is reported as Other.
    if (auto* combo = qobject_cast<const QComboBox*>(target))
        return combo->isEditable() ? HelpTargetKind::TextBox : HelpTargetKind::Other;
    if (qobject_cast<const QRadioButton*>(target))
        return HelpTargetKind::OptionButton;
    if (qobject_cast<const QCheckBox*>(target))
        return HelpTargetKind::CheckBox;
    return HelpTargetKind::Other;
}

// Reads the text that serves as the starting value in ShowHelpInfo(). A null target fails each
// cast and gives an empty text, as does a widget that holds none of these kinds of text.
QString HelpTargetText(const QWidget* target)
{
    if (auto* line = qobject_cast<const QLineEdit*>(target))
        return line->text();
    if (auto* plain = qobject_cast<const QPlainTextEdit*>(target))
        return plain->toPlainText();
    if (auto* rich = qobject_cast<const QTextEdit*>(target))
        return rich->toPlainText();
    if (auto* combo = qobject_cast<const QComboBox*>(target))
        return combo->currentText();
    return QString();
}

void ShowHelpInfo(QWidget* target, const HelpRequest& request)
{
    // The old dialog must go before the new target is recorded: its unload removes it from the
    // registry, so instance() then starts with a new one instead of reusing leftover texts and
    // options.
    CloseHelpInfoWindow();
    HelpTargetControl = target;
    frmHelpInfo* dialog = frmHelpInfo::instance();
    dialog->setWindowTitle(request.caption);
    dialog->setHelpText(request.helpText);
    // A value in the request goes before the target's own text, even when that value is empty; the
    // target is read only if the request brings none.
    const QString current = request.value ? *request.value : HelpTargetText(target);
    switch (request.kind) {
    case HelpRequestKind::Value:
        dialog->setPrompt(request.prompt);
        dialog->setValueText(current);
        break;
    case HelpRequestKind::HelpOnly:
        dialog->setPromptVisible(false);
        dialog->setValueVisible(false);
        break;
    case HelpRequestKind::Check: {
        dialog->setPromptVisible(false);
        dialog->setValueVisible(false);
        const auto* check = qobject_cast<const QAbstractButton*>(target);
        // A null target, or one that is no button, fails the cast and leaves the box unticked.
        dialog->setCheck(request.checkCaption, check && check->isChecked());
        break;
    }
    case HelpRequestKind::YesNo: {
        dialog->setPromptVisible(false);
        dialog->setValueVisible(false);
        // value() returns an empty text when the list is too short, so a request without captions
        // is still handled; at() would require the entry to exist.
        dialog->setOption(0, request.options.value(0));
        dialog->setOption(1, request.options.value(1));
        const auto* option = qobject_cast<const QAbstractButton*>(target);
        // Option 0 stands for the checked state: a checked target preselects it, while an
        // unchecked one, or a target that is no button, preselects option 1.
        dialog->setOptionSelected(option && option->isChecked() ? 0 : 1);
        break;
    }
    case HelpRequestKind::ChoiceWithValue: {
        dialog->setPromptVisible(false);
        // Limits the loop to the option buttons the dialog has; further entries in the request are
        // not shown.
        const int count = std::min<int>(request.options.size(), HelpInfoModel::OptionCount);
        for (int i = 0; i < count; ++i)
            dialog->setOption(i, request.options.at(i));
        // An empty current value is replaced by the first option, so a target without text starts
        // with that option's caption in the value box. Without any options it stays empty.
        dialog->setValueText(current.isEmpty() && count > 0 ? request.options.at(0) : current);
        break;
    }
    case HelpRequestKind::Notes:
        dialog->setPromptVisible(false);
        dialog->setValueVisible(false);
        dialog->setNotes(current);
        break;
    }
    // Comes last, so that the texts and visible parts are complete when the dialog is arranged on
    // showing.
    if (request.modal)
        dialog->DisplayModal();
    else
        dialog->Display();
}
