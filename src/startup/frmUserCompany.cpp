/*
 * Asks for the company details that head the printed output and stores them through the shared
 * settings handler. The startup function opens the dialog only when nothing is recorded yet, and
 * it returns once the dialog is closed. Saving and skipping both end in close(), and the unload
 * handler uses one flag to tell them apart. Either way something is written, which is what keeps
 * the question from coming back.
 */
#include "startup/frmUserCompany.h"

#include "platform/MessageService.h"
#include "settings/INIFileHandler.h"
#include "ui/WindowPlacement.h"
#include "values/MessageText.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The parent owns the box and deletes it, so callers keep a plain pointer.
QLineEdit* field(QWidget* parent, const char* name, int maxLength)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(QLatin1String(name));
    box->setMaxLength(maxLength);
    return box;
}

} // namespace

frmUserCompany::frmUserCompany()
{
    setObjectName(QStringLiteral("frmUserCompany"));
    setWindowTitle(QStringLiteral("Your Company"));
    setModal(true);

    auto* lblIntro = new QLabel(
        QStringLiteral("Your company's name, address and phone head the sales proposal, the "
                       "word-processor proposal and every report page. Enter them as they are to "
                       "be printed, or skip this for now.\n\nTo change them later, edit the "
                       "section [UserCompany] of Tallix.ini in the program's data folder."),
        this);
    lblIntro->setObjectName(QStringLiteral("lblIntro"));
    lblIntro->setWordWrap(true);

    // The settings file keeps a value to 255 characters.
    txtName = field(this, "txtName", 255);
    txtAddress1 = field(this, "txtAddress1", 255);
    txtAddress2 = field(this, "txtAddress2", 255);
    txtCityStateZip = field(this, "txtCityStateZip", 255);
    txtPhone = field(this, "txtPhone", 255);
    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("Company &name:"), txtName);
    fields->addRow(QStringLiteral("&Address:"), txtAddress1);
    fields->addRow(QStringLiteral("Address, second &line:"), txtAddress2);
    fields->addRow(QStringLiteral("&City, state and ZIP:"), txtCityStateZip);
    fields->addRow(QStringLiteral("&Phone:"), txtPhone);

    auto* buttons = new QDialogButtonBox(this);
    cmdSave = buttons->addButton(QStringLiteral("&Save"), QDialogButtonBox::AcceptRole);
    cmdSave->setObjectName(QStringLiteral("cmdSave"));
    // Enter pressed in one of the boxes therefore saves.
    cmdSave->setDefault(true);
    cmdSkip = buttons->addButton(QStringLiteral("S&kip"), QDialogButtonBox::RejectRole);
    cmdSkip->setObjectName(QStringLiteral("cmdSkip"));
    setEscapeButton(cmdSkip);
    connect(cmdSave, &QPushButton::clicked, this, &frmUserCompany::cmdSave_Click);
    connect(cmdSkip, &QPushButton::clicked, this, &frmUserCompany::cmdSkip_Click);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblIntro);
    layout->addSpacing(6);
    layout->addLayout(fields);
    layout->addSpacing(6);
    layout->addWidget(buttons);
    // The height is taken from the finished layout, so this has to follow the last widget added.
    resize(460, sizeHint().height());
}

// Spaces around each entry are dropped: "  Acme " gives "Acme", and a box of blanks gives an empty
// text. The values are matched by position, and as all five are texts, a swapped pair would still
// compile.
UserCompanyFormat frmUserCompany::details() const
{
    return UserCompanyFormat{txtName->text().trimmed(), txtAddress1->text().trimmed(),
                             txtAddress2->text().trimmed(), txtCityStateZip->text().trimmed(),
                             txtPhone->text().trimmed()};
}

void frmUserCompany::Form_Load()
{
    CenterForm(this);
    txtName->setFocus(Qt::OtherFocusReason);
}

void frmUserCompany::cmdSave_Click()
{
    // Set before close(), or Form_Unload would overwrite the saved details with empty ones.
    m_answered = true;
    const UserCompanyFormat given = details();
    // Assigned before the write, so the details are in use for this run even when the file cannot
    // be written.
    UserCompanyDetails = given;
    if (!WriteUserCompanyDetails(gvIniFileHandler(), given))
        MsgBox(QStringLiteral("Your company's details could not be saved in %1. The reports "
                              "show them until the program ends.")
                   .arg(QuotedName(gvIniFileHandler().appProfileFileName())),
               MsgButtons::Ok, MsgIcon::Exclamation, QString(), 0, this);
    close();
}

// Leaves m_answered false, so Form_Unload does the recording, as for Esc and the close box.
void frmUserCompany::cmdSkip_Click()
{
    close();
}

void frmUserCompany::Form_Unload(bool& cancel)
{
    Q_UNUSED(cancel);
    // Skipped (by the button, Esc or the close box): the empty keys record
    // the answer, so the next start does not ask again.
    if (!m_answered)
        WriteUserCompanyDetails(gvIniFileHandler(), UserCompanyFormat{});
}

void AskForUserCompanyWhenNoneRecorded()
{
    if (UserCompanyRecorded(gvIniFileHandler()))
        return;
    // Needs a name: an unnamed temporary would be gone before exec() runs the dialog.
    const AnswerPointer pointer;
    Forms::get<frmUserCompany>()->exec();
}
