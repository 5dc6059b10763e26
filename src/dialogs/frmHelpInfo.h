#pragma once

#include "ui/FormBase.h"
#include "dialogs/HelpInfoModel.h"

#include <QPointer>
#include <QStringList>

#include <array>
#include <optional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

// The control the current help request is about. Callers set it before they
// fill the dialog; the next request replaces it. Held through a guarded
// pointer, so a target that is destroyed reads as null and receives nothing.
extern QPointer<QWidget> HelpTargetControl;
// True while the help-and-input dialog is loaded.
extern bool gvHelpInfoLoaded;

// Unloads the help-and-input dialog when it is loaded; does nothing otherwise.
// Every help button calls it before it fills the dialog for its own field.
void CloseHelpInfoWindow();

// The one dialog behind every field help button: shows a help text for the
// target field and, by request, takes a typed value, one of up to five
// suggested values, a tick or free notes, and writes the answer back into
// the target on OK. Its layout and answer come from HelpInfoModel.
class frmHelpInfo : public FormBase
{
    Q_OBJECT
public:
    explicit frmHelpInfo(QWidget* parent = nullptr);
    ~frmHelpInfo() override;

    // The instance for a new request: a freshly loaded dialog in its design
    // state, or the open one when CloseHelpInfoWindow was not called first.
    static frmHelpInfo* instance();

    HelpInfoModel& model() { return m_model; }
    const HelpInfoModel& model() const { return m_model; }

    // What a caller fills in (each mirrors its control at once).
    void setHelpText(const QString& text);
    void setPrompt(const QString& text);    // lblAmountCaption caption
    void setPromptVisible(bool visible);    // lblAmountCaption
    void setValueText(const QString& text); // txtAmountCaption text
    void setValueVisible(bool visible);     // txtAmountCaption
    void setOption(int index, const QString& caption, bool visible = true); // optOption1..5
    void setOptionSelected(int index);
    void setCheck(const QString& caption, bool ticked); // chkCheck, made visible
    void setNotes(const QString& text);                 // txtNotes, made visible

    // Modeless.
    void Display();
    // Modal: returns when the dialog has closed.
    void DisplayModal();

    // Handlers.
    void btnOk_Click();
    void btnCancel_Click();
    void Form_Activate();
    void ArrangeHelpInfo();

protected:
    void Form_Load() override;
    void Form_Unload(bool& cancel) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void optOption_Click(int index);
    void watchTarget();
    void targetGone();
    void mirror();

    HelpInfoModel m_model;
    bool m_mirroring = false;
    QPointer<QWidget> m_watchedForm;

    QPlainTextEdit* txtHelpCaption = nullptr;
    QLabel* lblAmountCaption = nullptr;
    std::array<QRadioButton*, HelpInfoModel::OptionCount> optOption{};
    QCheckBox* chkCheck = nullptr;
    QPlainTextEdit* txtNotes = nullptr;
    QLineEdit* txtAmountCaption = nullptr;
    QPushButton* btnOk = nullptr;
    QPushButton* btnCancel = nullptr;
};

// The kinds of help request a field help button makes.
enum class HelpRequestKind
{
    Value,           // a prompt and a value box
    HelpOnly,        // the help text alone
    Check,           // a check box for a check-box target
    YesNo,           // two option buttons for an option-button target
    ChoiceWithValue, // two to five suggested values and the value box
    Notes            // a free-notes box
};

struct HelpRequest
{
    HelpRequestKind kind = HelpRequestKind::HelpOnly;
    QString caption; // window caption, e.g. "Labor Rate Help"
    QString helpText;
    QString prompt; // Value: the text above the value box
    // Value / ChoiceWithValue: the text shown in the value box; without it,
    // the target's current text.
    std::optional<QString> value;
    QStringList options;  // YesNo: the two captions; ChoiceWithValue: 2 to 5
    QString checkCaption; // Check
    bool modal = false;   // the search and filter-limit requests
};

// A field help button's whole protocol: closes an open help dialog, makes
// the target HelpTargetControl, fills the dialog for the request and shows
// it. A modal request returns after the dialog closed (the answer, if any,
// is then in the target).
void ShowHelpInfo(QWidget* target, const HelpRequest& request);

// The kind of control a target is, as the write-back sees it.
HelpTargetKind HelpTargetKindOf(const QWidget* target);
// The current text of a text-like target ("" for others).
QString HelpTargetText(const QWidget* target);
