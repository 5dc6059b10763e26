#pragma once

#include "ui/FormBase.h"
#include "equipment/ModelApply.h"
#include "equipment/ModelQueries.h"
#include "equipment/ModelRowSet.h"

#include <QPixmap>
#include <QSet>
#include <QString>

#include <array>
#include <memory>
#include <optional>

class ViewPort;
class ModelGridModel;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableView;

// "Model Selection Screen": the modal window in which the user picks the
// cooling unit, heating unit or water heater of the current system from a
// manufacturer's model database, one table per tab, filtered by capacity and
// efficiency and searched by model number.
class frmModelSelection : public FormBase
{
    Q_OBJECT
public:
    explicit frmModelSelection(QWidget* parent = nullptr);
    ~frmModelSelection() override;

    // What a tab lists: its database file and query (the tab's data control).
    struct TabSource
    {
        QString databaseName;
        std::optional<ModelQuery> recordSource;
        ModelRowSet rows;
        ModelGridModel* model = nullptr;
    };

    // Handlers, public so the window can be driven as the user would.
    void TabModelSelection_Click();
    void txtDatabase_Change(int index);
    void btnDB_Click(int index);
    void btnSelectModel_Click();
    void btnClose_Click();
    void btnSetMinCap_Click();
    void btnSetMaxCap_Click();
    void btnSetMinEff_Click();
    void txtMinCap_Change();
    void txtMaxCap_Change();
    void txtMinEff_Change();
    void btnSearch_Click();
    void btnRepeatSearch_Click();
    void txtSearch_Change();
    void Grid_Click(int tab);
    void Grid_RowColChange(int tab);

    // State the tests look at.
    int currentTab() const;
    const TabSource& tabSource(int tab) const { return m_tabs[static_cast<std::size_t>(tab)]; }
    const ModelRowChoice& rowChoice() const { return m_choice; }
    // The current row of a tab's grid, -1 when none.
    int currentRow(int tab) const;
    void setCurrentRow(int tab, int row);
    // Whether the tab's indicator shows the compliant picture.
    bool epaIndicatorCompliant(int tab) const;
    float minCapByTab(int tab) const { return m_minCapByTab[static_cast<std::size_t>(tab)]; }
    float maxCapByTab(int tab) const { return m_maxCapByTab[static_cast<std::size_t>(tab)]; }
    float minEffByTab(int tab) const { return m_minEffByTab[static_cast<std::size_t>(tab)]; }
    QString searchTextByTab(int tab) const
    {
        return m_searchTextByTab[static_cast<std::size_t>(tab)];
    }

    // The file name a tab's data control starts with (public as the other
    // windows of the frame have it).
    static QString CheckToSeeIfDbaseExists(const QString& name);

protected:
    void Form_Load() override;
    void Form_Unload(bool& cancel) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ViewPort* m_viewPort = nullptr;
    void buildWindow();
    QWidget* buildTab(int tab);
    void InitModelSelectionTabs();
    void setTabOnTop(int tab);
    SelectionKind kind() const;
    // Re-reads a tab's rows from its data control; false and the error when
    // the database or the query fails (the tab keeps its rows then).
    bool refresh(int tab, QString* error = nullptr, int* errorNumber = nullptr);
    void afterRowsChanged(int tab);
    void setCaptionCount(const QString& prefix, int tab, const QString& suffix);
    void reportDatabaseFailure(int tab, int errorNumber);
    void restoreDatabaseBox(int tab);
    void writeDatabaseBox(int tab, const QString& text);
    void filterBoxChanged(QLineEdit* box, std::array<float, 7>& values, QPushButton* button,
                          const QString& prefix);
    void ApplyModelFilter();
    void showFilterDialog(QLineEdit* box, const QString& caption, const QString& help,
                          const QString& prompt, float value);
    void hideCostColumnIfChosen(int tab);
    static QPixmap epaPicture(bool compliant);

    std::array<TabSource, ModelTabs::Count> m_tabs;
    std::array<float, 7> m_minCapByTab{};
    std::array<float, 7> m_maxCapByTab{};
    std::array<float, 7> m_minEffByTab{};
    std::array<QString, 7> m_searchTextByTab;
    ModelRowChoice m_choice;
    // A model was applied while the window was open: its prices changed.
    bool m_applied = false;
    std::array<int, ModelTabs::Count> m_epaShown{}; // 0 none, 1 compliant, 2 not
    bool m_settingTab = false;
    bool m_restoringDatabaseBox = false;
    int m_databaseChangeDepth = 0;
    // While the window opens the unit's databases on its own (loading, a tab
    // put on top), a database that cannot be opened is reported once per
    // file while the program runs, however often the window is opened again;
    // a file the user chooses is always reported.
    bool m_openingOwnDatabases = false;

    QTabWidget* TabModelSelection = nullptr;
    std::array<QTableView*, ModelTabs::Count> grid{};
    std::array<QLineEdit*, ModelTabs::Count> txtModelType{};
    std::array<QLineEdit*, ModelTabs::Count> txtDatabase{};
    std::array<QPushButton*, ModelTabs::Count> btnDB{};
    std::array<QLineEdit*, ModelTabs::Count> txtModelDescription{};
    std::array<QLineEdit*, ModelTabs::Count> txtSoundLevel{}; // tabs 0 to 2
    std::array<QLabel*, ModelTabs::Count> imgEPA{};
    QCheckBox* chkWHProvidesHeat = nullptr;
    QPushButton* btnSelectModel = nullptr;
    QPushButton* btnClose = nullptr;
    QPushButton* btnSetMinCap = nullptr;
    QPushButton* btnSetMaxCap = nullptr;
    QPushButton* btnSetMinEff = nullptr;
    QPushButton* btnSearch = nullptr;
    QPushButton* btnRepeatSearch = nullptr;
    QLineEdit* txtMinCap = nullptr;
    QLineEdit* txtMaxCap = nullptr;
    QLineEdit* txtMinEff = nullptr;
    QLineEdit* txtSearch = nullptr;
};
