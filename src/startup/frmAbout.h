#pragma once

#include "ui/FormBase.h"

#include <array>
#include <functional>

class QGroupBox;
class QLabel;
class QPushButton;

// What the program is, its version, the user's company and the maker's name
// and web page. Shown modally by the main window's About command.
class frmAbout : public FormBase
{
    Q_OBJECT
public:
    frmAbout();

    // How the web page is opened: installed by the main window (its
    // OpenAssociatedProgram); without one the desktop's browser opens it.
    using AssociatedProgramOpener = std::function<void(QWidget* owner, const QString& target)>;
    static void setAssociatedProgramOpener(AssociatedProgramOpener opener);

    void cmdOKButton_Click();
    void lblWebAddress_Click();

protected:
    void Form_Load() override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLabel* lblAboutProgramDescription = nullptr;
    QLabel* picLogoPic = nullptr;
    std::array<QLabel*, 5> lblHeadLabel{};
    QLabel* lblCorvaneSoft = nullptr;
    QLabel* lblVersionLabel = nullptr;
    QLabel* lblWebSite = nullptr;
    QLabel* lblWebAddress = nullptr;
    QPushButton* cmdOKButton = nullptr;
};
