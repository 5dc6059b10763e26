#pragma once

#include "ui/FormBase.h"
#include "projectdata/GPDData.h"

#include <map>

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTimer;
class QToolButton;
class ViewPort;

// True while the general project data window is loaded.
extern bool gvGPDLoaded;

// The general project data window: the project, client and company blocks
// of the open project on three tabs. It writes its fields back into the
// records every 5 seconds while it is the active child, on a change of tab,
// when the labour rate or the default database loses the focus, and when it
// closes; closing also saves the project into the working copy.
class frmGPD : public FormBase
{
    Q_OBJECT
public:
    explicit frmGPD(QWidget* parent = nullptr);
    ~frmGPD() override;

    // Records to fields, and fields to records.
    void SetGeneralProjectData();
    void GetGeneralProjectData();
    // GetGeneralProjectData, marking the project changed when a field held
    // something new.
    void WriteBackFields() override;
    // The field values as they stand.
    GPDFields fields() const;

    // Handlers.
    void tmrGPD_Timer();
    void btnLaborRate_Click();
    void btnTaxLabor_Click();
    void btnBrowse_Click();
    void btnClose_Click();
    void OptTaxYes_GotFocus();
    void txtLaborRate_LostFocus();
    void txtDefDB_Change();

protected:
    void Form_Load() override;
    void Form_QueryUnload(bool& cancel) override;
    void Form_Unload(bool& cancel) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* lineEdit(QWidget* page, const QString& name, int maxLength);
    QPlainTextEdit* commentBox(QWidget* page, const QString& name);
    bool isActiveChild() const;
    // The fields into the records, the labour rate as last taken.
    void storeFields();
    // The labour rate typed: taken and shown in its format, or refused aloud
    // and the rate it had shown again. Nothing when it is unchanged.
    void leaveLaborRate();
    // The "Tax Labor?" choice made here (ChooseLaborTax), and the job's
    // choice shown.
    void setTaxLabor(bool yes);
    void showTaxLabor();
    bool handleKey(QWidget* field, QKeyEvent* key);

    QWidget* m_view = nullptr;
    ViewPort* m_viewPort = nullptr;
    QTabWidget* tabMain = nullptr;
    QPushButton* btnClose = nullptr;
    QTimer* tmrGPD = nullptr;
    bool m_fieldsFilled = false; // the write-back runs only once the fields hold the records
    QString m_laborRateKept;     // the labour rate's text as last taken, shown again on a refusal

    std::map<QString, QLineEdit*> m_lines;
    std::map<QString, QPlainTextEdit*> m_comments;
    QLineEdit* txtLaborRate = nullptr;
    QLineEdit* txtDefDB = nullptr;
    QLineEdit* txtImportFile = nullptr;
    QRadioButton* OptTaxYes = nullptr;
    QRadioButton* OptTaxNo = nullptr;
    QRadioButton* OptSingleProp = nullptr;
    QRadioButton* OptMultipleProp = nullptr;
    QCheckBox* chkProjectPrintComment = nullptr;
    QCheckBox* chkClientPrintComment = nullptr;
    QCheckBox* chkCompanyPrintComment = nullptr;
    QCheckBox* chkImportData = nullptr;
    QToolButton* btnLaborRate = nullptr;
    QToolButton* btnTaxLabor = nullptr;
    QPushButton* btnBrowse = nullptr;
};
