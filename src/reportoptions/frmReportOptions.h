#pragma once

#include "report/ReportCanvas.h"
#include "ui/FormBase.h"
#include "reportoptions/ReportFootnoteSide.h"
#include "reportoptions/ReportOptionsState.h"

#include <QFont>
#include <QHash>

#include <array>
#include <functional>
#include <memory>
#include <optional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;
class QTextEdit;
class QToolButton;
class QFrame;
class RichTextToolbarWidget;
class ViewPort;
class ReportOptionsPreview;

// True while the report options window is loaded.
extern bool gvReportOptionsLoaded;

// How the window shows the preview window beside itself; the main window
// installs it (without it the preview window is shown on its own).
struct ReportOptionsWindowHooks
{
    std::function<void(QWidget* window)> showChild;
};
ReportOptionsWindowHooks& ReportOptionsHooks();

// "Report Options": which reports print and what they show (the rows of the
// project summary and the equipment tables, page numbers, date, graphs,
// line spacing, the title-page logo and a custom banner), the three report
// text styles, the project's two footnote lists, named proposal formats, and
// a preview of every selected report beside them. There is no Cancel: the
// options are written to Tallix.ini before every preview and when the window
// closes. The comment ticks and the footnotes are the job's: the window shows
// them as the job holds them (showJob) and takes each change into the job as
// the user makes it.
class frmReportOptions : public FormBase
{
    Q_OBJECT
public:
    explicit frmReportOptions(QWidget* parent = nullptr);
    ~frmReportOptions() override;

    // Shows both footnote lists as the project holds them, no row chosen
    // (after a proposal format changed them).
    void InitializeFootnotes();
    // Shows the comment ticks and the footnote lists as the job holds them;
    // a box keeps the entry it edits, at its place in the list.
    void showJob() override;
    // The colour picker's call-back: the picked colour goes to the sample
    // chosen last.
    Q_INVOKABLE void SetControlColorToWhatWasOnColorSelectForm();
    void Form_Resize();

    // What the controls show, and setting them (as the user would: each box
    // that changes runs its click handling).
    ReportOptionsState controlsState() const;
    void setControls(const ReportOptionsState& state);

    // The settings file takes the dialog's options.
    void SaveReportOptions();
    // Saves the options and draws every selected report into the preview.
    // Returns false when the reports could not be drawn (the user was told)
    // or a drawing is under way already.
    bool RefreshPreview();
    // Saves the options to the settings file, so every output follows what
    // the window shows.
    void WriteBackFields() override;

    bool optionsChanged() const { return m_optionsChanged; }
    void setOptionsChanged(bool changed) { m_optionsChanged = changed; }

    // Handlers the window's controls run (public so tests drive them).
    void OptionBox_Click(const QString& boxName);
    void lblMark_Click(int index);
    void lblClear_Click(int index);
    void btnLogoFileBrowse_Click();
    void btnBannerFileBrowse_Click();
    void txtFileBox_Change(QLineEdit* box);
    void imgCreateWord97SalesReport_Click();
    void PreviewSurface_MouseMove();
    // The preview toolbar's Preview Reports and Print Reports.
    void PreviewReports();
    void PrintReports();
    const ReportCanvas& canvas() const { return m_canvas; }

    // The footnote sides: 0 the sales proposal's, 1 the accessories report's.
    void btnAddNew_Click(int side);
    void btnAddFromDatabase_Click(int side);
    void btnRemove_Click(int side);
    void btnMove_Click(int side, int delta);
    void lstFootnotes_Choose(int side, int row);

    void btnShowDefaultFonts_Click();
    void SelectItemColor(QLabel* sample);
    void SelectItemFont(QLabel* sample);

    void cmbProposalFormats_Click(int index);
    void btnSaveFormat_Click();
    void btnSaveNewFormat_Click();
    void btnDeleteFormat_Click();
    QString currentFormat() const;

    ReportOptionsPreview* preview() const { return m_preview; }
    RichTextToolbarWidget* footnoteToolbar(int side) const { return m_sides[side].toolbar; }

    // Tests choose the font instead of the font dialog (no value: cancelled).
    using FontChooser = std::function<std::optional<QFont>(const QFont& current, QWidget* parent)>;
    static void setFontChooser(FontChooser chooser);

protected:
    void Form_Load() override;
    void Form_Unload(bool& cancel) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct FootnoteSide
    {
        std::unique_ptr<ReportFootnoteSide> model;
        QListWidget* list = nullptr;
        QTextEdit* box = nullptr;
        RichTextToolbarWidget* toolbar = nullptr;
        bool filling = false;
        // The entry's text as the box last showed or stored it: the box is
        // filled again only when the job holds another.
        QString shownText;
    };

    QWidget* buildProposalFormatsTab();
    QWidget* buildFootnoteTab(int side);
    QWidget* buildOtherTab();
    QGroupBox* buildProposalFormatsFrame(QWidget* parent);
    QLabel* buildSample(QWidget* parent, const char* barName, const char* textName,
                        const QString& caption, int top, int width);

    void LoadReportOptions();
    void FillProposalFormatList();
    void setCurrentFormat(const QString& name);
    void refuseCustomFormat();
    // Saves the options and the footnotes as the format of that name and
    // says how it went; the name becomes the current format when asked.
    bool saveFormat(const QString& name, bool makeCurrent = false);
    void applyEnablingRules();
    void setBox(const QString& name, qint16 value);
    qint16 box(const QString& name) const;
    void showSampleStyles(const ReportStyleFormat& styles);
    void readSampleStyles(ReportStyleFormat& styles) const;
    void loadPicture(QLineEdit* box, QLabel* picture);
    void browsePicture(QLineEdit* box);
    // With "Auto Refresh Print Preview" ticked, a change shows at once.
    void refreshWhenAuto();
    void footnoteBox_Change(int side);
    void updateFootnoteBoxState(int side);
    void pageKey(int key);
    void showFootnoteSide(int side);

    QWidget* View = nullptr;
    QFrame* DataPanel = nullptr;
    QTabWidget* TabReports = nullptr;
    QGroupBox* fraProposalFormats = nullptr;
    QFrame* fraPreviewWindow = nullptr;
    QComboBox* cmbProposalFormats = nullptr;
    QPushButton* btnSaveFormat = nullptr;
    QPushButton* btnSaveNewFormat = nullptr;
    QPushButton* btnDeleteFormat = nullptr;
    QLabel* lblCurrentFormat = nullptr;
    QHash<QString, QCheckBox*> m_boxes;
    QList<QGroupBox*> m_optionFrames;
    QLineEdit* txtStartingPageNo = nullptr;
    QLineEdit* txtLineSpacing = nullptr;
    QLabel* lblLogoFileName = nullptr;
    QLineEdit* txtTitlePageLogo = nullptr;
    QPushButton* btnLogoFileBrowse = nullptr;
    QLabel* imgTitlePageLogo = nullptr;
    QLabel* lblBannerFilename = nullptr;
    QLineEdit* txtBannerFile = nullptr;
    QPushButton* btnBannerFileBrowse = nullptr;
    QLabel* imgCustomPageBanner = nullptr;
    QLabel* lblMainHeader = nullptr;
    QLabel* lblMainHeaderText = nullptr;
    QLabel* lblSecondaryHeader = nullptr;
    QLabel* lblSecondaryHeaderText = nullptr;
    QLabel* lblBody = nullptr;
    QLabel* lblBodyText = nullptr;
    QPushButton* btnShowDefaultFonts = nullptr;
    QToolButton* imgCreateWord97SalesReport = nullptr;
    QLabel* lblTallixWord = nullptr;
    std::array<FootnoteSide, 2> m_sides;
    ReportCanvas m_canvas{QStringLiteral("frmReportOptions")};
    ReportOptionsPreview* m_preview = nullptr;
    bool m_refreshing = false;
    QStringList m_problemsShown;
    ViewPort* m_viewPort = nullptr;
    QList<QWidget*> m_refreshSurfaces;

    // The sample the colour picker colours.
    QLabel* m_colorTarget = nullptr;
    // The stored accessories-report choice, kept while the box is disabled.
    qint16 m_accessoriesReport = 1;
    bool m_optionsChanged = false;
    bool m_loading = false;
    bool m_showingJob = false;
    bool m_saveFailureShown = false;
    // The number the style fields held before the boxes were blanked.
    ReportStyleFormat m_styles;
};
