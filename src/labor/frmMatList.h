#pragma once

#include "materialwindows/MaterialPage.h"
#include "ui/FormBase.h"

#include <vector>

class MaterialGrid;
class QCheckBox;
class QComboBox;
class QKeyEvent;
class QLineEdit;
class QPushButton;
class ViewPort;

// True while the material list editor is loaded.
extern bool gvMatListLoaded;

// "Edit/Add Material List": one named material list over every material of
// the material database in use, 15 lines to a page, saved into the table
// "Material Lists" of that database. It works on its own copy of the
// material records, so the project's selections are never touched.
class frmMatList : public FormBase
{
    Q_OBJECT
public:
    static constexpr int kLeastMaterials = 15;

    explicit frmMatList(QWidget* parent = nullptr);
    ~frmMatList() override;

    MaterialPage& page() { return m_page; }
    MaterialGrid* grid() const { return m_grid; }
    const std::vector<MaterialRec>& workingList() const { return m_list; }
    int count() const { return m_count; }

    // The window refused to open (fewer than 15 materials, or a material
    // database that cannot be read); the opener unloads it unshown.
    bool refused() const { return m_refused; }
    // No key was pressed since the list was opened or last saved.
    bool listSaved() const { return m_listSaved; }

    void setListName(const QString& name);
    QString listName() const;
    // Takes a stored list into the working list and shows its first page;
    // a list that cannot be read is reported and nothing is taken.
    void OpenList(const QString& name);

    // Save List: false (after its message) when the name is blank or
    // reserved or the save failed; the list then does not count as saved.
    bool btnSaveAssembly_Click();
    void btnClear_Click();
    void btnSearch_Click();
    void ChkPartNum_Click();

protected:
    void Form_Load() override;
    void Form_QueryUnload(bool& cancel) override;
    void Form_Unload(bool& cancel) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildCommands();
    void layOutView();

    std::vector<MaterialRec> m_list; // entries 0 to m_count - 1 and a spare one
    qint16 m_count = 0;
    MaterialPage m_page;
    bool m_refused = false;
    bool m_listSaved = false;

    QWidget* View = nullptr;
    ViewPort* m_viewPort = nullptr;
    MaterialGrid* m_grid = nullptr;
    QCheckBox* ChkPartNum = nullptr;
    QComboBox* cmbCategory = nullptr;
    QLineEdit* txtListName = nullptr;
    QLineEdit* txtSearch = nullptr;
    QPushButton* btnRepeatSearch = nullptr;
};
