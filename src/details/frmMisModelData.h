#pragma once

#include "details/EquipmentWindow.h"
#include "details/RecordFields.h"

class QLabel;

// True while the miscellaneous model data window is loaded.
extern bool gvMisModelDataLoaded;

// "Miscellaneous Model Data": the components, electrical data, dimensions,
// warranties and notes of one system's cooling and heating units. It shows
// the system named by its title number and stores into that system only the
// boxes the user changed; when a unit's model changes while it is open, it
// shows the new model. Closing stores and saves the project into its
// working copy.
class frmMisModelData : public EquipmentWindow
{
    Q_OBJECT
public:
    explicit frmMisModelData(QWidget* parent = nullptr);
    ~frmMisModelData() override;

    // The system number (1 to 5) after the title. Setting it loads the
    // window when needed; an open window showing another system stores what
    // was typed for that one and shows this one.
    void setTitleNumber(int number);
    QString titleNumber() const;

    // Records to boxes (the system of the title number); each box is taken
    // back into the records as it is left.
    void SetMiscModelData();
    void GetMiscModelData() { WriteBackFields(); }
    // Takes the box the user is in, as leaving it would.
    void WriteBackFields() override;
    WriteBackRank writeBackRank() const override { return WriteBackRank::MiscUnitDetails; }
    // The current system's models may have changed elsewhere: shows the
    // current system again.
    void RefreshAfterModelChange();

    void btnClose_Click();

protected:
    void Form_Load() override;
    void Form_Unload(bool& cancel) override;

    void boxEdited(const QString& name, const QString& text) override;
    void boxLeft(const QString& name, bool typed) override;

private:
    void show(int system);
    // Takes a box's text into the records of the system shown.
    void takeBox(const QString& name);

    QLabel* lblTitleNumber = nullptr;
    FieldTexts m_shown;
    int m_system = 0;
    bool m_closing = false;
};
