#pragma once

#include "materials/MaterialEditing.h"
#include "ui/FormBase.h"

#include <vector>

class MaterialEditorModel;
class QComboBox;
class QKeyEvent;
class QLineEdit;
class QListWidget;
class QMouseEvent;
class QPushButton;
class QTableView;
class QToolButton;
class ViewPort;

// The material database editor "Edit/Add Materials": the Materials rows of
// the material database in use in a grid, written to the file as they are
// edited; its categories; the description search; switching to another
// material database or creating a new one. While it is open it holds the
// material database (gvMaterialDatabaseInUse); closing gives it up and makes
// the material windows read the database again.
class frmEditMaterials : public FormBase
{
    Q_OBJECT
public:
    explicit frmEditMaterials(QWidget* parent = nullptr);

    MaterialEditorModel* model() const { return m_model; }
    // Row selection (F12, right clicks) rather than cell editing.
    bool rowSelection() const { return m_rowSelection; }

    // Commands and events, named after the controls.
    void btnAddMaterial_Click();
    void btnDeleteMaterial_Click();
    void btnNewCategory_Click();
    void btnRenameCategory_Click();
    void btnDeleteCategory_Click();
    void btnCategoryHelp_Click();
    void btnSearch_Click();
    void btnSearchAgain_Click();
    void btnChangeDB_Click();
    void btnCreateNewDatabase_Click();
    void dbcmbCategory_Click();
    void GridMatDB_HeadClick(int column);
    void GridMatDB_ButtonClick();
    void DBLstCategories_Click(const QString& category);

    QLineEdit* txtDBLocation = nullptr;
    QLineEdit* txtSearch = nullptr;
    QTableView* GridMatDB = nullptr;
    QListWidget* DBLstCategories = nullptr;
    QComboBox* dbcmbCategory = nullptr;
    QPushButton* btnNewCategory = nullptr;
    QPushButton* btnRenameCategory = nullptr;
    QPushButton* btnDeleteCategory = nullptr;
    QPushButton* btnAddMaterial = nullptr;
    QPushButton* btnDeleteMaterial = nullptr;
    QPushButton* btnClose = nullptr;

protected:
    void Form_Load() override;
    void Form_Unload(bool& cancel) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildDatabasePanel();
    void buildSearchPanel();
    void buildGrid();
    void buildCategoryPanel();
    void buildCommands();

    void txtDBLocation_Change();
    void GridMatDB_RowColChange();
    bool GridMatDB_KeyDown(QKeyEvent* event);
    bool GridMatDB_MouseDown(QMouseEvent* event);

    // Shows the database at path; the step that failed, if any.
    // why: the reason the file was refused or its rows could not be read.
    SwitchStep switchDatabase(const QString& path, QString* why = nullptr);
    // Lists the database's categories; says so when they cannot be read,
    // and the category commands stay off until they can (and while the
    // editor holds no database).
    void loadCategories();
    void enableCategoryCommands(int fewest);
    // The commands that change the database are off while the editor holds
    // none.
    void enableFileCommands();
    void reloadKeepingCurrent();
    void search(bool partNumbers);
    int currentRow() const;
    void moveTo(int row, int column = -1);
    void setCellEditing();
    void setRowSelection();
    void addToSelection(int row);
    void showPositionCaption();
    void showTotalCaption();
    QString askCategoryName(const QString& prompt, const QString& title);

    MaterialEditorModel* m_model = nullptr;
    QWidget* View = nullptr;
    ViewPort* m_viewPort = nullptr;
    bool m_switching = false;
    bool m_rowSelection = false;
    bool m_categoriesRead = true;
    std::vector<qint64> m_selectionSet; // rowids, in the order they were added
};

// The main window's Edit Material Database command and the material
// selection window's Edit/Add Materials button: brings an open editor
// forward; refuses while the material selection window has the material
// database ("Database already open elsewhere"); otherwise marks the database
// in use and shows the editor. False when refused.
bool OpenMaterialDatabaseEditor();
