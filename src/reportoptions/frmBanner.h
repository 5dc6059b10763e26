#pragma once

#include "report/ReportCanvas.h"
#include "ui/FormBase.h"

#include <array>

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class ReportOptionsPreview;
class ViewPort;

// "Customize Default Banner": the banner printed at the head of the sales
// proposal when no custom banner picture is chosen. The company's name,
// address, city line and phone are shown as the program's settings hold
// them; the description, the fax, the two pictures and which parts print
// are kept in [BannerOptions] of Tallix.ini, written before every preview
// and when the window closes.
class frmBanner : public FormBase
{
    Q_OBJECT
public:
    explicit frmBanner(QWidget* parent = nullptr);
    ~frmBanner() override;

    void Form_Resize();

    void LoadBannerOptions();
    void SaveBannerOptions();

    void btnPreviewBanner_Click();
    void btnLeftPictureBrowse_Click();
    void btnRightPictureBrowse_Click();
    void btnClose_Click();

    ReportOptionsPreview* preview() const { return m_preview; }
    const ReportCanvas& canvas() const { return m_canvas; }

protected:
    void Form_Load() override;
    void Form_Unload(bool& cancel) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void browse(QLineEdit* box);
    void showPicture(QLineEdit* box, QLabel* picture);

    QWidget* View = nullptr;
    QFrame* DataPanel = nullptr;
    QLabel* picLeftPicture = nullptr;
    QLabel* picRightPicture = nullptr;
    QLineEdit* txtCompanyName = nullptr;
    QLineEdit* txtDescription = nullptr;
    QLineEdit* txtCompanyAddress = nullptr;
    QLineEdit* txtCityStateZip = nullptr;
    QLineEdit* txtCompanyPhone = nullptr;
    QLineEdit* txtCompanyFax = nullptr;
    QLineEdit* txtLeftPicture = nullptr;
    QLineEdit* txtRightPicture = nullptr;
    QPushButton* btnLeftPictureBrowse = nullptr;
    QPushButton* btnRightPictureBrowse = nullptr;
    std::array<QCheckBox*, 8> m_checks{};
    QPushButton* btnPreviewBanner = nullptr;
    QPushButton* btnClose = nullptr;
    ReportCanvas m_canvas{QStringLiteral("frmBanner")};
    ReportOptionsPreview* m_preview = nullptr;
    ViewPort* m_viewPort = nullptr;
    bool m_loading = false;
    bool m_saveFailureShown = false;
};
