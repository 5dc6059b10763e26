#pragma once

#include "labor/LaborGrid.h"
#include "materials/LaborListItem.h"
#include "materialwindows/WindowControls.h"
#include "project/Project.h"
#include "ui/FormBase.h"

#include <array>

class LaborGridWidget;
class QComboBox;
class QKeyEvent;
class QPushButton;
class QRadioButton;
class ViewPort;

// True while the labour costs window is loaded.
extern bool gvLaborCostsLoaded;

// "Labor Costs for All Systems": the project's fifteen labour lines, whether
// labour is taxed, and the named labour lists that fill the lines at once.
// Each line is taken into the job, summed into the price totals, as its box
// is left; lines whose totals would take a figure of the job beyond the
// largest amount are not taken: the refusal is shown and the window shows
// the lines the job holds. Closing saves the project into its working copy.
class frmLaborCosts : public FormBase
{
    Q_OBJECT
public:
    explicit frmLaborCosts(QWidget* parent = nullptr);
    ~frmLaborCosts() override;

    LaborGrid& grid() { return m_grid; }
    LaborGridWidget* gridWidget() const { return m_gridWidget; }

    // Refills the labour-list box from the price database and shows "(None)";
    // the list manager and the labour list editor call it when they close.
    void SetComboList();

    // Commands.
    void ComboSelectList_Click(const QString& name);
    void btnClear_Click();
    void btnClose_Click();
    void btnEditAddDeleteLaborList_Click();
    void btnTaxLabor_Click();
    void OptTax_Click(bool taxed);

    // Takes the window's box as leaving it would; every other box was
    // taken as it was left.
    void takeBox(QWidget* box) override;
    // Shows the job's lines, each as the window shows it when it opens, and
    // its "Tax Labor?" choice.
    void showJob() override;

protected:
    void Form_Load() override;
    void Form_Unload(bool& cancel) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    // Puts the lines shown, as closing stores them, into `job` with the
    // labour totals.
    void putShownLines(ProjectDocument& job) const;

private:
    void showTaxLabor();
    // The lines shown into the project with the labour totals; the job's
    // refusal of them, when it cannot take them, and then nothing is stored.
    QString storeLines();
    // Takes `lines` into the job in place of its lines (a list applied, the
    // lines cleared), as the window shows them, with the labour totals. A
    // refusal stores nothing and is said, followed by `kept`; false then.
    bool replaceLines(const std::array<LaborListItem, LaborRowCount>& lines, const QString& kept);
    // Why the job cannot take the lines shown, or an empty text.
    QString refusedByJob() const;

    LaborGrid m_grid{false};
    LaborGridWidget* m_gridWidget = nullptr;
    ViewPort* m_viewPort = nullptr;
    QWidget* View = nullptr;
    QRadioButton* OptTaxYes = nullptr;
    QRadioButton* OptTaxNo = nullptr;
    QComboBox* ComboSelectList = nullptr;
    bool m_settingTax = false;
    LinesTaken m_lines{this, QStringLiteral("  The labor lines are not stored."),
                       [this] { return storeLines(); }, [this] { showJob(); }};
};

// The main window's and the summary views' Labor Costs command: shows the
// labour costs window, or brings the open one forward.
void ShowLaborCosts();
