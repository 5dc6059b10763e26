#pragma once

#include "energyimport/OmberlyImportChoices.h"
#include "ui/FormBase.h"

#include <vector>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QScrollBar;

// "Import From Omberly": the user picks a project file of the maker's
// energy-analysis program, ticks the project, client and company blocks to
// take, and for each of the file's systems whether to take it and into which
// of the open project's systems 1 to 5. Up to six system rows are shown; a
// file with more systems scrolls them. OK imports and closes; Cancel closes.
// A modal dialog over the main window, made anew for each import.
class frmImportFromOmberly6or7 : public FormBase
{
    Q_OBJECT
public:
    static constexpr int MaxRows = 6;

    explicit frmImportFromOmberly6or7(QWidget* owner = nullptr);
    ~frmImportFromOmberly6or7() override;

    // Centres the dialog over its owner and shows it modally; returns when it
    // has closed.
    void ShowImportDialog();

    void txtFileNameOmberly_Change();
    void cmdBrowse_Click();
    void cmdMain_Click(int index);
    void vscSystem_Change();

    // The choices held for the file's systems.
    const OmberlySystemChoices& systemChoices() const { return m_choices; }

protected:
    void Form_Load() override;

private:
    struct Row
    {
        QCheckBox* chkSystem = nullptr;
        QLineEdit* txtSystem = nullptr;
        QComboBox* cboImportTo = nullptr;
    };

    void addRow();
    void SetRowCount(int rows);
    void SetScrollBar(qint32 systemCount);
    void ShowSystemRows();
    void StoreRowChoices();
    void ResetSystemChoices();
    void UpdateOkButton();
    qint32 rowSystem(int row) const;
    void DoOmberlyImport();
    // True when a system of the file is ticked to be imported.
    bool anySystemChosen() const;

    QGroupBox* fraMain = nullptr;
    QLineEdit* txtFileNameOmberly = nullptr;
    QPushButton* cmdBrowse = nullptr;
    QListWidget* lstProject = nullptr;
    QScrollBar* vscSystem = nullptr;
    QPushButton* cmdOk = nullptr;
    QPushButton* cmdCancel = nullptr;
    std::vector<Row> m_rows;

    OmberlySystemChoices m_choices;
    // The number of systems of the file the rows show.
    qint32 m_systemCount = 0;
    // Set while the rows or the scroll bar are being set.
    bool m_suppressScrollEvents = false;
    // The first system shown in the rows is this one plus 1.
    qint32 m_topSystemOffset = 0;
};
