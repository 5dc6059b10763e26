#pragma once

#include "ui/FormBase.h"
#include "settings/OptionsSettings.h"

#include <QPointer>

#include <array>
#include <functional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QFrame;
class ViewPort;
class QTabWidget;
class QToolButton;

// What the options dialog asks of the main window; each may be left empty
// (as at start-up, before the main window exists).
struct OptionsHooks
{
    std::function<bool()> toolTipsShown;        // the main window's tool tips are on
    std::function<void(bool)> setToolTipsShown; // switches them
    std::function<void()> drawMainBackground;   // repaints the main window's background
};
void SetOptionsHooks(OptionsHooks hooks);

// The options dialog: general options, default gross margins, the colour
// scheme and the main window's background. [Options] is stored when the
// dialog closes other than by Cancel; the registry values and the recent-files
// length are stored at once; colours and background when applied.
class frmOptions : public FormBase
{
    Q_OBJECT
public:
    explicit frmOptions(QWidget* parent = nullptr);

    // The custom background colour last picked (a Windows colour value).
    qint32 LastCustomWallpaperColor() const { return m_lastCustomColor; }
    void setLastCustomWallpaperColor(qint32 color) { m_lastCustomColor = color; }
    // The background colour of the preview box (a Windows colour value).
    qint32 previewColor() const { return m_previewColor; }

    // Called by the colour picker after a pick.
    Q_INVOKABLE void SetControlColorToWhatWasOnColorSelectForm();
    // Reads [Miscellaneous] into the "Background" tab.
    void MyDataGet();
    // Stores the ten [Options] keys from the controls as they stand.
    void SaveOptions();
    // The text command of the hidden lblCommandDispatcher: "Put" saves the
    // options; any other text does nothing.
    void setCommandDispatcherText(const QString& text);

    // The colour-scheme samples (Windows colour values) as the tab shows them.
    struct ColorSamples
    {
        qint32 labelText = 0;
        qint32 frameText = 0;
        qint32 checkText = 0;
        qint32 optionText = 0;
        qint32 textText = 0;
        qint32 helpCaptionText = 0;
        qint32 helpCaptionBackground = 0x00C0FFFF;
    };
    const ColorSamples& colorSamples() const { return m_samples; }

    // Handlers.
    void cmdOKButton_Click();
    void cmdCancelButton_Click();
    void chkAutoSave_Click();
    void cmbMostRecentlyUsedFiles_Click();
    void cmbMostRecentlySelectedItems_Click();
    void cmdApplyColors_Click();
    void cmdDefaultColors_Click();
    void cmdApplyWallpaper_Click();
    void cmdBrowseForPicture_Click();
    void optPictureOrColor_Click(int index);
    // A click on a colour sample opens the picker for it (by the sample's
    // name: lblLabelText, lblHelpCaption, lblHelpCaptionText, fraColor,
    // chkColor, optColor, txtColor; or lblCustomColor for the background).
    void SampleClick(const QString& sample);

protected:
    void Form_Load() override;
    void Form_QueryUnload(bool& cancel) override;
    void Form_Unload(bool& cancel) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildGeneralTab();
    QWidget* buildDefaultTab();
    QWidget* buildColorsTab();
    QWidget* buildBackgroundTab();
    void ShowColorSelect(QWidget* control, const QString& target, qint32 color);
    void SaveColorScheme();
    void SaveBackground();
    void ApplyColorsAndBackground();
    void EnableApplyBackground();
    void LoadWallpaperDisplayList();
    void DrawPreview();
    void mirrorSamples();
    int selectedBackgroundChoice() const;

    ColorSamples m_samples;
    QString m_colorTarget; // ColorTargetControl, by sample name
    qint32 m_lastCustomColor = 0;
    qint32 m_previewColor = 0;
    bool m_optionsCancelled = false;
    bool m_busyWithPicker = false;

    QFrame* View_Port = nullptr;
    ViewPort* m_viewPort = nullptr;
    QWidget* OptPanel = nullptr;
    QTabWidget* TabOptions = nullptr;
    QPushButton* cmdOKButton = nullptr;
    QPushButton* cmdCancelButton = nullptr;
    QLabel* lblCommandDispatcher = nullptr;

    QComboBox* cmbMostRecentlyUsedFiles = nullptr;
    QComboBox* cmbMostRecentlySelectedItems = nullptr;
    QRadioButton* optExpandProject = nullptr;
    QRadioButton* optOpenProject = nullptr;
    QCheckBox* chkExplorer = nullptr;
    QCheckBox* chkLoadTipsAtStartup = nullptr;
    QCheckBox* chkAutoSave = nullptr;
    QLineEdit* txtAutoSave = nullptr;
    QCheckBox* chkAutoLoad = nullptr;
    QCheckBox* chkOpenLastProject = nullptr;
    QCheckBox* chkShowTitleScreen = nullptr;
    QCheckBox* chkToolbarTips = nullptr;

    std::array<QLineEdit*, 5> marginBoxes{};
    QLineEdit* txtModelGrossMargin = nullptr;
    QLineEdit* txtTaxMatGrossMargin = nullptr;
    QLineEdit* txtNonTaxGrossMargin = nullptr;
    QLineEdit* txtLaborGrossMargin = nullptr;
    QLineEdit* txtTotalGrossMargin = nullptr;

    QGroupBox* fraColor1 = nullptr;
    QLabel* lblLabelText = nullptr;
    QCheckBox* chkColor1 = nullptr;
    QRadioButton* optColor1 = nullptr;
    QLineEdit* txtColor1 = nullptr;
    QLabel* lblHelpCaption = nullptr;
    QLabel* lblHelpCaptionText = nullptr;
    QLabel* fraColor = nullptr;
    QLabel* chkColor = nullptr;
    QLabel* optColor = nullptr;
    QLabel* txtColor = nullptr;
    QPushButton* cmdDefaultColors = nullptr;
    QPushButton* cmdApplyColors = nullptr;

    std::array<QRadioButton*, 3> optPictureOrColor{};
    QLabel* lblCustomColor = nullptr;
    QToolButton* BtnHelp = nullptr;
    QComboBox* cboCenterTileStretchFit = nullptr;
    QLineEdit* txtWallpaperPicture = nullptr;
    QPushButton* cmdBrowseForPicture = nullptr;
    QLabel* imgPreview = nullptr;
    QLabel* picPreview = nullptr;
    QPushButton* cmdApplyWallpaper = nullptr;
};
