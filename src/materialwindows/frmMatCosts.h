#pragma once

#include "materialwindows/MaterialSelection.h"
#include "materialwindows/WindowControls.h"
#include "ui/FormBase.h"

class MaterialGrid;
class QCheckBox;
class QComboBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class ViewPort;

// The material selection window "Select Material Costs": the material
// database in use, 15 lines to a page with the project's selections, each
// line priced by quantity, gross margin, mark-up, list discount and sale
// price. Each line is taken into the job as its box is left or its check
// box ticked; closing saves the project into its working copy.
class frmMatCosts : public FormBase
{
    Q_OBJECT
public:
    explicit frmMatCosts(QWidget* parent = nullptr);
    ~frmMatCosts() override;

    MaterialSelection& selection() { return m_selection; }
    MaterialPage& page() { return m_selection.page(); }
    MaterialGrid* grid() const { return m_grid; }

    // Refills the material-list box from the material database in use and
    // shows "(None)"; the list manager calls it when it closes.
    void SetComboList();

    // Commands.
    void btnChangeDB_Click();
    void btnClear_Click();
    void btnClose_Click();
    void btnEditAddMaterials_Click();
    void btnEditAddAssembly_Click();
    void btnEditLaborCosts_Click();
    void btnSearch_Click();
    void ComboSelectMatList_Click(const QString& name);
    void cmbCategory_Click(const QString& category);
    void ChkPartNum_Click();

    // Takes the window's field as leaving it would; every other field was
    // taken as it was left.
    void takeBox(QWidget* box) override;
    // Shows the lines the job holds (MaterialSelection::ShowJob).
    void showJob() override;

protected:
    void Form_Load() override;
    void Form_Unload(bool& cancel) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildOptions();
    void buildCommands(int top);
    void txtDBLocation_Change();
    void updateCaption();
    void layOutView();
    // The selections into the project with the material totals; the job's
    // refusal of them, when it cannot take them.
    QString storeLines();

    MaterialSelection m_selection;
    bool m_changingDatabase = false;
    LinesTaken m_lines{this, QStringLiteral("  The material lines are not stored."),
                       [this] { return storeLines(); }, [this] { m_selection.ShowJob(); }};

    QWidget* View = nullptr;
    ViewPort* m_viewPort = nullptr;
    MaterialGrid* m_grid = nullptr;
    QLineEdit* txtDBLocation = nullptr;
    QComboBox* ComboSelectMatList = nullptr;
    QComboBox* cmbCategory = nullptr;
    QCheckBox* ChkPartNum = nullptr;
    QLineEdit* txtSearch = nullptr;
    QPushButton* btnRepeatSearch = nullptr;
    QPushButton* btnClose = nullptr;
    QList<QWidget*> m_commands; // the controls below the grid
};

// The main window's and the summary views' Material Costs command: brings an
// open selection window forward; refuses while the material database editor
// has the material database ("Database already open elsewhere"); otherwise
// marks the database in use and shows the window. False when refused.
bool OpenMaterialCosts();
