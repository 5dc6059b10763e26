#pragma once

#include "settings/UserCompanyDetails.h"
#include "ui/FormBase.h"

class QLineEdit;
class QPushButton;

// "Your Company": asks for the user's own company (name, two address lines,
// city, state and ZIP, phone), which heads the sales proposal's banner, the
// word-processor proposal and every report page. Save writes them to
// [UserCompany] of Tallix.ini and puts them in use; Skip (also Esc and the
// close box) records that the question was answered without them, so it is
// not asked again.
class frmUserCompany : public FormBase
{
    Q_OBJECT
public:
    frmUserCompany();

    UserCompanyFormat details() const;

    void cmdSave_Click();
    void cmdSkip_Click();

protected:
    void Form_Load() override;
    void Form_Unload(bool& cancel) override;

private:
    QLineEdit* txtName = nullptr;
    QLineEdit* txtAddress1 = nullptr;
    QLineEdit* txtAddress2 = nullptr;
    QLineEdit* txtCityStateZip = nullptr;
    QLineEdit* txtPhone = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdSkip = nullptr;
    bool m_answered = false;
};

// The first start: when Tallix.ini records no company of the user, asks for
// it in frmUserCompany (modal, with the normal pointer).
void AskForUserCompanyWhenNoneRecorded();
