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
class QToolButton;
class ViewPort;

// True while the general project data window is loaded.
extern bool gvGPDLoaded;

// The general project data window: the project, client and company blocks
// of the open project on three tabs. Each field is taken into the job as it
// is left, each check box as it is ticked; the labour rate is refused aloud
// beyond the largest amount. The window stores its fields once as it loads
// (the records' normalisations) and saves the project into the working copy
// as it closes.
class frmGPD : public FormBase
{
    Q_OBJECT
public:
    explicit frmGPD(QWidget* parent = nullptr);
    ~frmGPD() override;

    // Takes the window's field as leaving it would; every other field was
    // taken as it was left.
    void takeBox(QWidget* box) override;
    // Shows the job's records in the fields, writing only what differs; the
    // field the user is in shows them once it is left.
    void showJob() override;
    // The field values as they stand.
    GPDFields fields() const;

    // Handlers.
    void btnLaborRate_Click();
    void btnTaxLabor_Click();
    void btnBrowse_Click();
    void btnClose_Click();
    void OptTaxYes_GotFocus();
    void txtDefDB_Change();

protected:
    void Form_Load() override;
    void Form_QueryUnload(bool& cancel) override;
    void Form_Unload(bool& cancel) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // A box of the table of text boxes (GPDTextBoxes), taking no more than
    // its record keeps.
    QLineEdit* lineEdit(QWidget* page, const QString& name);
    QPlainTextEdit* commentBox(QWidget* page, const QString& name);
    // Records to fields, and one field to its record (the default database
    // handed to every system that names none).
    void showFields(const GPDFields& f);
    void storeField(QWidget* field);
    // A text box and a check box by name.
    QWidget* textBox(const char* name) const;
    QCheckBox* checkBox(const char* name) const;
    // Takes one field or check box into the job as it is left or ticked: the
    // job's records with that field as it stands; a text box left without
    // typing takes nothing. The labour rate typed is
    // taken and shown in its format, or refused aloud and the rate it had
    // shown again.
    void takeField(QWidget* field);
    // The labour rate as the box shows it, or as it shows once the user
    // leaves it.
    QString laborRateShown() const;
    // The "Tax Labor?" choice made here (ChooseLaborTax), and the job's
    // choice shown.
    void setTaxLabor(bool yes);
    void showTaxLabor();
    bool handleKey(QWidget* field, QKeyEvent* key);

    QWidget* m_view = nullptr;
    ViewPort* m_viewPort = nullptr;
    QTabWidget* tabMain = nullptr;
    QPushButton* btnClose = nullptr;
    bool m_fieldsFilled = false; // the fields are stored only once they hold the records
    bool m_showing = false;      // the window writes its fields: no typing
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
