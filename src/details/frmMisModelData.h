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

    // Records to boxes (the system of the title number), and the changed
    // boxes back to records.
    void SetMiscModelData();
    void GetMiscModelData() { WriteBackFields(); }
    // Stores what the user changed into the records of the system shown and
    // marks the project changed when that changed a value.
    void WriteBackFields() override;
    WriteBackRank writeBackRank() const override { return WriteBackRank::MiscUnitDetails; }
    // The current system's models may have changed elsewhere: stores what
    // was typed (for a unit whose model changed only its notes) and shows
    // the current system again.
    void RefreshAfterModelChange();

    void btnClose_Click();

protected:
    void Form_Load() override;
    void Form_Unload(bool& cancel) override;

    void boxEdited(const QString& name, const QString& text) override;
    void boxLeft(const QString& name) override;

private:
    void show(int system);
    void store(const std::function<bool(const QString&)>& take = {});

    QLabel* lblTitleNumber = nullptr;
    FieldTexts m_shown;
    int m_system = 0;
    bool m_closing = false;
};
