/*
 * Fills the window's controls from the settings file and the company details, writes the editable
 * part back, and shows the resulting banner in a preview beside them. A preview runs in a fixed
 * order: the controls are saved first and the banner is drawn afterwards, because the drawing call
 * is handed the canvas and none of the controls' values. The picture boxes follow the two path
 * boxes through textChanged, whether a path comes from loading or from Browse. The tick boxes have
 * no names of their own in the class: they are reached by index, in one order shared by the name,
 * caption and flag lists.
 */
#include "reportoptions/frmBanner.h"

#include "platform/LogoPicture.h"
#include "platform/MessageService.h"
#include "reportdata/ReportOptionsSettings.h"
#include "reportoptions/PictureField.h"
#include "reportoptions/ReportOptionsPreview.h"
#include "reports/ReportDrivers.h"
#include "settings/Globals.h"
#include "settings/INIFileHandler.h"
#include "settings/UserCompanyDetails.h"
#include "ui/BoxWidths.h"
#include "ui/ColorHandler.h"
#include "ui/FieldHelpers.h"
#include "ui/HelpContext.h"
#include "ui/ListedNames.h"
#include "ui/TextWidth.h"
#include "ui/Twips.h"
#include "ui/ViewPort.h"
#include "ui/WindowPlacement.h"
#include "values/FileHelpers.h"
#include "values/MessageText.h"

#include <QCheckBox>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>

namespace {

// The position in this list is the box's index in m_checks and in the flags arrays of
// LoadBannerOptions and SaveBannerOptions. Index 1 is the description in each of them; a box moved
// in one list alone would save its tick under another option.
const char* const kCheckNames[8] = {"chkPrintCompanyName",    "chkPrintDescription",
                                    "chkPrintCompanyAddress", "chkPrintCityStateZip",
                                    "chkPrintCompanyPhone",   "chkPrintCompanyFax",
                                    "chkPrintLeftPicture",    "chkPrintRightPicture"};
// Runs parallel to kCheckNames. The count 8 is also written in the loops, the flags arrays and the
// type of m_checks, so a ninth box has to be added in each place.
const char* const kCheckCaptions[8] = {
    "Print Company Name",  "Print Description", "Print Company Address", "Print City, State, Zip",
    "Print Company Phone", "Print Company Fax", "Print Left Picture",    "Print Right Picture"};

// Takes a Windows colour value, whose lowest byte is red: 0xC0FFFF is red FF, green FF, blue C0, a
// pale yellow. The palette is copied, changed and set again because a widget hands out its palette
// as read-only.
void setBackground(QLineEdit* box, qint32 color)
{
    QPalette palette = box->palette();
    palette.setColor(QPalette::Base, WindowsColorToQColor(color));
    box->setPalette(palette);
}

} // namespace

frmBanner::frmBanner(QWidget* parent) : FormBase(parent)
{
    setObjectName(QStringLiteral("frmBanner"));
    setWindowTitle(QStringLiteral("Customize Default Banner"));

    // Made without a parent and handed to ViewPort at the end of the constructor. Places are in
    // twips: DataPanel runs from 60 to 60 + 13440 = 13500, which leaves the same margin of 60 in
    // the width of 13560.
    View = Named(new QWidget, QStringLiteral("View"));
    View->setFixedSize(TwipsToPixelsX(13560), TwipsToPixelsY(6585));
    View->setFont(QFont(QStringLiteral("Liberation Sans"), 8));
    DataPanel = Named(new QFrame(View), QStringLiteral("DataPanel"));
    DataPanel->setFrameShape(QFrame::Panel);
    DataPanel->setFrameShadow(QFrame::Raised);
    Twips::place(DataPanel, 60, 60, 13440, 2055);

    const auto picture = [this](const char* name, int left) {
        auto* box = Named(new QLabel(DataPanel), QLatin1String(name));
        box->setFrameShape(QFrame::StyledPanel);
        box->setAlignment(Qt::AlignCenter);
        box->setToolTip(QStringLiteral("Double-click to choose the picture"));
        Twips::place(box, left, 120, 1935, 1815);
        // A QLabel has no signal for a double-click, so eventFilter has to catch it.
        box->installEventFilter(this);
        return box;
    };
    picLeftPicture = picture("picLeftPicture", 60);
    picRightPicture = picture("picRightPicture", 11445);

    // Places a caption and its box side by side: the description's label starts at 2160 and is
    // 1800 wide, so its box starts at 3960 and ends at 11160, short of the right picture at 11445.
    // The label sits 30 twips lower than the box to line up with its text.
    const auto field = [this](const char* labelName, const QString& caption, const char* boxName,
                              int left, int top, int labelWidth, int width, bool editable) {
        auto* label = Named(new QLabel(caption, DataPanel), QLatin1String(labelName));
        Twips::place(label, left, top + 30, labelWidth, 255);
        auto* box = Named(new QLineEdit(DataPanel), QLatin1String(boxName));
        Twips::place(box, left + labelWidth, top, width, 300);
        box->setReadOnly(!editable);
        if (!editable)
            setBackground(box, 0xC0FFFF);
        box->installEventFilter(this);
        // A text the box cuts is whole in its tooltip.
        ShowCutTextWhole(box);
        return box;
    };
    txtCompanyName = field("lblCompanyName", QStringLiteral("Company Name:"), "txtCompanyName",
                           2160, 150, 1800, 7200, false);
    txtDescription = field("lblDescription", QStringLiteral("Description:"), "txtDescription", 2160,
                           510, 1800, 7200, true);
    txtCompanyAddress = field("lblCompanyAddress", QStringLiteral("Company Address:"),
                              "txtCompanyAddress", 2160, 870, 1800, 7200, false);
    txtCityStateZip = field("lblCityStateZip", QStringLiteral("City, State, Zip:"),
                            "txtCityStateZip", 2160, 1230, 1800, 7200, false);
    txtCompanyPhone = field("lblCompanyPhone", QStringLiteral("Company Phone:"), "txtCompanyPhone",
                            2160, 1590, 1800, 2700, false);
    txtCompanyFax = field("Label3", QStringLiteral("Company Fax:"), "txtCompanyFax", 6780, 1590,
                          1380, 3000, true);
    // The fax box is editable, so the field helper gave it no colour; this sets it to white.
    setBackground(txtCompanyFax, 0xFFFFFF);
    // The settings file gives back no more of a value than this.
    KeepTextWithin(txtDescription, ProfileValueWidth);
    KeepTextWithin(txtCompanyFax, ProfileValueWidth);
    // Without this, Tab would follow the order of creation from the description to the company
    // address, and eventFilter sends the focus of that box straight back to the description. The
    // user would not get on to the fax by Tab.
    setTabOrder(txtDescription, txtCompanyFax);

    // The preview shows m_canvas, which btnPreviewBanner_Click draws into. Its toolbar is hidden
    // because this window connects none of the preview's signals; the Preview Banner button does
    // the redrawing.
    m_preview = new ReportOptionsPreview(m_canvas, View);
    m_preview->setToolBarVisible(false);
    Twips::place(m_preview, 60, 2235, 7200, 4290);

    // Hands back two widgets through the references box and browse, so the members are set by the
    // call itself. The path box is read-only: its text comes from LoadBannerOptions or from
    // Browse.
    const auto pictureField = [this](const char* labelName, const QString& caption,
                                     const char* boxName, const char* browseName, int top,
                                     QLineEdit*& box, QPushButton*& browse) {
        auto* label = Named(new QLabel(caption, View), QLatin1String(labelName));
        Twips::place(label, 7440, top + 30, 1140, 255);
        box = Named(new QLineEdit(View), QLatin1String(boxName));
        box->setReadOnly(true);
        setBackground(box, 0xC0FFFF);
        Twips::place(box, 8580, top, 3660, 300);
        box->installEventFilter(this);
        // A picture's path the box cuts is whole in its tooltip.
        ShowCutTextWhole(box);
        browse =
            Named(new QPushButton(QStringLiteral("Browse..."), View), QLatin1String(browseName));
        Twips::place(browse, 12300, top - 15, 1140, 330);
    };
    pictureField("lblLeftPicture", QStringLiteral("Left Picture:"), "txtLeftPicture",
                 "btnLeftPictureBrowse", 2280, txtLeftPicture, btnLeftPictureBrowse);
    pictureField("lblRightPicture", QStringLiteral("Right Picture:"), "txtRightPicture",
                 "btnRightPictureBrowse", 2700, txtRightPicture, btnRightPictureBrowse);

    for (int i = 0; i < 8; ++i) {
        m_checks[size_t(i)] = Named(new QCheckBox(QString::fromLatin1(kCheckCaptions[i]), View),
                                    QLatin1String(kCheckNames[i]));
        Twips::place(m_checks[size_t(i)], 7440, 3180 + 300 * i, 3300, 255);
    }
    btnPreviewBanner = Named(new QPushButton(QStringLiteral("Preview &Banner"), View),
                             QStringLiteral("btnPreviewBanner"));
    Twips::place(btnPreviewBanner, 11040, 5280, 2400, 420);
    btnClose = Named(new QPushButton(QStringLiteral("&Close"), View), QStringLiteral("btnClose"));
    Twips::place(btnClose, 11040, 5820, 2400, 420);

    connect(btnPreviewBanner, &QPushButton::clicked, this, [this] { btnPreviewBanner_Click(); });
    connect(btnClose, &QPushButton::clicked, this, [this] { btnClose_Click(); });
    connect(btnLeftPictureBrowse, &QPushButton::clicked, this,
            [this] { btnLeftPictureBrowse_Click(); });
    connect(btnRightPictureBrowse, &QPushButton::clicked, this,
            [this] { btnRightPictureBrowse_Click(); });
    // textChanged also fires for setText, so the picture follows a path that is loaded as well as
    // one that is browsed for. Setting the path already shown fires nothing, and the picture is
    // not read again.
    connect(txtLeftPicture, &QLineEdit::textChanged, this,
            [this] { showPicture(txtLeftPicture, picLeftPicture); });
    connect(txtRightPicture, &QLineEdit::textChanged, this,
            [this] { showPicture(txtRightPicture, picRightPicture); });

    attachPopupBand(txtDescription, QStringLiteral("Edit"));
    attachPopupBand(txtCompanyFax, QStringLiteral("Edit"));
    attachPopupBand(View, QStringLiteral("Reports"));

    m_viewPort = new ViewPort(this, View);
}

frmBanner::~frmBanner() = default;

// The options must be loaded before the first preview. btnPreviewBanner_Click saves the controls
// before it draws, so run earlier it would write empty boxes over the stored options.
void frmBanner::Form_Load()
{
    m_viewPort->InitViewPort();
    CenterForm(this);
    LoadBannerOptions();
    btnPreviewBanner_Click();
    SetHelpContextIDs(this);
}

// Leaves cancel as it is, so a failed save tells the user but does not keep the window open.
void frmBanner::Form_Unload(bool& cancel)
{
    Q_UNUSED(cancel);
    SaveBannerOptions();
}

void frmBanner::Form_Resize()
{
    m_viewPort->ResizeViewPort();
}

void frmBanner::LoadBannerOptions()
{
    // Setting the two path boxes below runs showPicture at once, and this flag tells it that the
    // path comes from the settings and not from the user.
    m_loading = true;
    const BannerOptions o = ReadBannerOptions(gvIniFileHandler());
    const UserCompanyFormat& company = UserCompanyDetails;
    // Every text shows on one line and never turned around; the two the
    // user may change keep the stored text while left as shown.
    txtCompanyName->setText(OneLineName(company.Name));
    ShowName(txtDescription, o.Description);
    txtCompanyAddress->setText(OneLineName(company.Address1 + QLatin1Char(' ') + company.Address2));
    txtCityStateZip->setText(OneLineName(company.CityStateZip));
    txtCompanyPhone->setText(OneLineName(company.Phone));
    ShowName(txtCompanyFax, o.CompanyFax);
    txtLeftPicture->setText(o.LeftPicture);
    txtRightPicture->setText(o.RightPicture);
    // Must stand in the order of kCheckNames. A stored value of exactly 1 ticks the box; another
    // value, such as -1, shows as clear and is written back as 0 by the next save.
    const qint16 flags[8] = {o.PrintCompanyName,  o.PrintDescription,  o.PrintCompanyAddress,
                             o.PrintCityStateZip, o.PrintCompanyPhone, o.PrintCompanyFax,
                             o.PrintLeftPicture,  o.PrintRightPicture};
    for (int i = 0; i < 8; ++i)
        m_checks[size_t(i)]->setChecked(flags[i] == 1);
    m_loading = false;
}

// Builds a fresh BannerOptions from the controls and writes it whole. A field added to
// BannerOptions has to be filled here too, or the save writes its default over the stored value.
void frmBanner::SaveBannerOptions()
{
    BannerOptions o;
    // NameIn is the counterpart of ShowName in LoadBannerOptions: it gives back the stored text
    // while the box is left as shown, where text() would give the one-line form.
    o.Description = NameIn(txtDescription);
    o.CompanyFax = NameIn(txtCompanyFax);
    o.LeftPicture = txtLeftPicture->text();
    o.RightPicture = txtRightPicture->text();
    qint16* flags[8] = {&o.PrintCompanyName,  &o.PrintDescription,  &o.PrintCompanyAddress,
                        &o.PrintCityStateZip, &o.PrintCompanyPhone, &o.PrintCompanyFax,
                        &o.PrintLeftPicture,  &o.PrintRightPicture};
    for (int i = 0; i < 8; ++i)
        *flags[i] = m_checks[size_t(i)]->isChecked() ? 1 : 0;
    if (WriteBannerOptions(gvIniFileHandler(), o)) {
        m_saveFailureShown = false;
    } else if (!m_saveFailureShown) {
        // A save runs at each preview and again on unload, so the message is given once for a run
        // of failures. After fail, fail, success, fail it appears at the first and the fourth.
        m_saveFailureShown = true;
        MsgBox(QStringLiteral("The banner options could not be saved in %1.")
                   .arg(QuotedName(gvIniFileHandler().appProfileFileName())),
               MsgButtons::Ok, MsgIcon::Exclamation, QString(), 0, this);
    }
}

void frmBanner::btnPreviewBanner_Click()
{
    BusyCursor();
    SaveBannerOptions();
    // This window's name makes the banner printer draw the default banner,
    // whatever custom banner the report options choose.
    PreviewBanner(m_canvas);
    m_preview->documentChanged();
    // The pointer is set back before the warnings, so that message is not answered under the busy
    // cursor. The warnings are shown again at each preview that meets them.
    NormalCursor();
    if (!m_canvas.warnings().isEmpty())
        MsgBox(m_canvas.warnings().join(QLatin1Char('\n')), MsgButtons::Ok, MsgIcon::Exclamation,
               QString(), 0, this);
}

void frmBanner::browse(QLineEdit* box)
{
    const QString chosen = BrowsePictureFile(this);
    // An empty name means nothing was chosen and leaves the old path in place. A new path shows
    // its picture through textChanged and reaches the settings file with the next preview or on
    // unload.
    if (!chosen.isEmpty())
        box->setText(chosen);
}

void frmBanner::btnLeftPictureBrowse_Click()
{
    browse(txtLeftPicture);
}

void frmBanner::btnRightPictureBrowse_Click()
{
    browse(txtRightPicture);
}

void frmBanner::btnClose_Click()
{
    Unload();
}

void frmBanner::showPicture(QLineEdit* box, QLabel* picture)
{
    ShowPictureFile(picture, box->text(), m_loading, this);
}

// Acts on the events it knows and still passes them to the base class, so the widgets go on
// handling them in their usual way.
bool frmBanner::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn) {
        // Only the description and the fax are typed into; the other boxes
        // pass the focus on.
        QWidget* next = nullptr;
        if (watched == txtCompanyName || watched == txtCompanyAddress)
            next = txtDescription;
        else if (watched == txtCityStateZip || watched == txtCompanyPhone)
            next = txtCompanyFax;
        else if (watched == txtLeftPicture)
            next = btnLeftPictureBrowse;
        else if (watched == txtRightPicture)
            next = btnRightPictureBrowse;
        // The focus is moved after the current focus event has been dealt with, not in the middle
        // of it. Naming next as the context drops the call if that widget is destroyed first.
        if (next)
            QTimer::singleShot(0, next, [next] { next->setFocus(Qt::TabFocusReason); });
        else if (watched == txtDescription || watched == txtCompanyFax)
            // The box the user goes to selects its text; the focus coming
            // back keeps what was being typed.
            SelectTextOnFocusIn(static_cast<QWidget*>(watched), event);
    } else if (event->type() == QEvent::MouseButtonDblClick) {
        if (watched == picLeftPicture)
            btnLeftPictureBrowse_Click();
        else if (watched == picRightPicture)
            btnRightPictureBrowse_Click();
    }
    return FormBase::eventFilter(watched, event);
}
