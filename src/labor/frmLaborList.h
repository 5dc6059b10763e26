#pragma once

#include "labor/LaborGrid.h"
#include "ui/FormBase.h"

class LaborGridWidget;
class QKeyEvent;
class QLineEdit;
class ViewPort;

// True while the labour list editor is loaded.
extern bool gvLaborListLoaded;

// "Edit/Add Labor List": one named labour list of up to fifteen lines, shown
// from the working labour list and saved into the table "Labor Lists" of the
// price database. It never writes the project.
class frmLaborList : public FormBase
{
    Q_OBJECT
public:
    explicit frmLaborList(QWidget* parent = nullptr);
    ~frmLaborList() override;

    LaborGrid& grid() { return m_grid; }
    LaborGridWidget* gridWidget() const { return m_gridWidget; }
    void setListName(const QString& name);
    QString listName() const;
    // No key was pressed since the list was shown or last saved.
    bool listSaved() const { return m_listSaved; }

    // Shows the working labour list's lines 0 to 14.
    void SetLaborFields();

    // Save List: false (after its message) when the name is blank or
    // reserved or the save failed; the list then does not count as saved.
    bool btnSaveList_Click();
    void btnClear_Click();

protected:
    void Form_Load() override;
    void Form_QueryUnload(bool& cancel) override;
    void Form_Unload(bool& cancel) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    LaborGrid m_grid{true};
    LaborGridWidget* m_gridWidget = nullptr;
    ViewPort* m_viewPort = nullptr;
    QWidget* View = nullptr;
    QLineEdit* txtListName = nullptr;
    bool m_listSaved = true;
};
