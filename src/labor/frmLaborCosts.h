#pragma once

#include "labor/LaborGrid.h"
#include "materialwindows/WindowControls.h"
#include "ui/FormBase.h"

#include <functional>

class LaborGridWidget;
struct ProjectDocument;
class QComboBox;
class QKeyEvent;
class QPushButton;
class QRadioButton;
class ViewPort;

// True while the labour costs window is loaded.
extern bool gvLaborCostsLoaded;

// "Labor Costs for All Systems": the project's fifteen labour lines, whether
// labour is taxed, and the named labour lists that fill the lines at once.
// Closing writes the lines into the project, sums them into the price totals,
// refreshes the summary views and saves the project into its working copy.
// Lines whose totals would take a figure of the job beyond the largest amount
// are not written: the refusal is shown and the window stays open with them.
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

    // Takes the box the user is in, as leaving it would; every other box
    // was taken as it was left.
    void WriteBackFields() override;
    void takeFocusedBox() override;
    WriteBackRank writeBackRank() const override { return WriteBackRank::LaborLines; }

protected:
    void Form_Load() override;
    void Form_Unload(bool& cancel) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    // Puts the lines shown, as closing stores them, into `job` with the
    // labour totals.
    void putShownLines(ProjectDocument& job) const;

private:
    void showTaxLabor();
    void SetLaborCosts();
    void GetLaborCosts();
    // The lines shown into the project, the labour totals and the summary
    // views refreshed; the job's refusal of them, when it cannot take them.
    QString storeLines();
    // Why the job cannot take the lines shown with `more` made to it, or an
    // empty text.
    QString refusedByJob(const std::function<void(ProjectDocument&)>& more = {}) const;

    LaborGrid m_grid{false};
    LaborGridWidget* m_gridWidget = nullptr;
    ViewPort* m_viewPort = nullptr;
    QWidget* View = nullptr;
    QRadioButton* OptTaxYes = nullptr;
    QRadioButton* OptTaxNo = nullptr;
    QComboBox* ComboSelectList = nullptr;
    bool m_settingTax = false;
    LinesTaken m_lines{this, QStringLiteral("  The labor lines are not stored."),
                       [this] { return storeLines(); }};
};

// The main window's and the summary views' Labor Costs command: shows the
// labour costs window, or brings the open one forward.
void ShowLaborCosts();
