#pragma once

#include "ui/FormBase.h"

#include <functional>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

// How the conversion window shows itself and the folder browser as children
// of the main window; the main window installs it (without it they are shown
// on their own).
struct DosConversionWindowHooks
{
    std::function<void(QWidget* window)> showChild;
};
DosConversionWindowHooks& DosConversionHooks();

// Gives a child window of the main window a fixed frame: a title and a close
// box, no minimise or maximise button.
void KeepChildFrameFixed(QWidget* window);

// "Convert DOS Tallix Databases...": the user names the folder of the DOS
// edition's price files, by typing or through the folder browser, and
// Convert makes them the new price database "tallix.mdb" of the program
// folder (DosPriceConversion), keeping the old one as a dated backup. The
// folder is remembered from one run to the next. Convert is enabled only
// while the folder holds the material file; Convert and Close are disabled
// and the window stays open while a conversion runs.
class frmConvertOldTallixInfo : public FormBase
{
    Q_OBJECT
public:
    explicit frmConvertOldTallixInfo(QWidget* parent = nullptr);

    void txtTallixPath_Change();
    void btnBrowse_Click();
    void btnConvert_Click();
    void btnClose_Click();

    bool isConverting() const { return m_converting; }

protected:
    void Form_Load() override;
    void Form_QueryUnload(bool& cancel) override;
    void Form_Unload(bool& cancel) override;
    void showEvent(QShowEvent* event) override;

private:
    void folderVisited(const QString& folder);
    void setStatus(const QString& text);
    // The conversion proper; false when it stopped before the end.
    bool convert(const QString& folder, const QString& target);

    QFrame* pnlFormPanel = nullptr;
    QLabel* lblTallixDir = nullptr;
    QLineEdit* txtTallixPath = nullptr;
    QPushButton* btnBrowse = nullptr;
    QLabel* lblConversionStatus = nullptr;
    QPushButton* btnConvert = nullptr;
    QPushButton* btnClose = nullptr;
    bool m_converting = false;
};
