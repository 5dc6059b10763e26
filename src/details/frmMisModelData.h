#pragma once

#include "details/EquipmentWindow.h"
#include "details/RecordFields.h"

class QLabel;

// True while the miscellaneous model data window is loaded.
extern bool gvMisModelDataLoaded;

// "Miscellaneous Model Data": the components, electrical data, dimensions,
// warranties and notes of one system's cooling and heating units. It shows
// the current system, its number after the title, and stores into it each
// box the user typed into as it is left. Closing takes the box the user is
// in and saves the project into its working copy.
class frmMisModelData : public EquipmentWindow
{
    Q_OBJECT
public:
    explicit frmMisModelData(QWidget* parent = nullptr);
    ~frmMisModelData() override;

    // The system number (1 to 5) after the title. Setting it loads the
    // window when needed; an open window shows that system.
    void setTitleNumber(int number);

    // Shows the current system as the job holds it.
    void showJob() override;

    void btnClose_Click();

protected:
    void Form_Load() override;
    void Form_Unload(bool& cancel) override;

    void boxEdited(const QString& name, const QString& text) override;
    void boxLeft(const QString& name, bool typed) override;

private:
    void show(int system);
    // Stores a box's text into the records of the system shown.
    void storeBox(const QString& name);

    QLabel* lblTitleNumber = nullptr;
    FieldTexts m_shown;
    int m_system = 0;
    bool m_closing = false;
};
