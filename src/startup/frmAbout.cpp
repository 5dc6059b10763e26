/*
 * Builds and fills a modal window with a logo, a description, the user's company and the program
 * version. The constructor creates the widgets and layouts; Form_Load then fills in what depends
 * on gvProgramDirectory, UserCompanyDetails and gvVersionText, so these must be set before the
 * window loads. A click on the web address arrives through the event filter, goes on to
 * lblWebAddress_Click, and from there to an opener shared by the whole program or, when none is
 * installed, to the desktop.
 */
#include "startup/frmAbout.h"

#include "values/FileHelpers.h"
#include "ui/FieldHelpers.h"
#include "ui/ListedNames.h"
#include "settings/Globals.h"
#include "platform/LogoPicture.h"
#include "settings/UserCompanyDetails.h"
#include "ui/WindowPlacement.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

namespace {
// Holds the one opener that the setter and the click handler share. As a static inside the
// function it is built on the first call, so it does not depend on the order in which other
// statics are built, and it is empty until one is installed.
frmAbout::AssociatedProgramOpener& opener()
{
    static frmAbout::AssociatedProgramOpener installed;
    return installed;
}

// The parent owns the label and deletes it. The object name is read as Latin-1, so plain ASCII
// names are the ones to pass.
QLabel* makeLabel(QWidget* parent, const char* name, const QString& text = QString())
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    return label;
}
} // namespace

void frmAbout::setAssociatedProgramOpener(AssociatedProgramOpener installed)
{
    // Replaces the earlier opener for every later click; passing an empty function brings back the
    // desktop's own handling.
    opener() = std::move(installed);
}

frmAbout::frmAbout()
{
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QStringLiteral("About TALLIX"));
    setModal(true);

    auto* fraAboutMain = new QFrame(this);
    fraAboutMain->setObjectName(QStringLiteral("fraAboutMain"));
    fraAboutMain->setFrameShape(QFrame::StyledPanel);
    fraAboutMain->setFrameShadow(QFrame::Sunken);

    picLogoPic = makeLabel(fraAboutMain, "picLogoPic");
    // The label keeps this size with or without a picture, so the layout does not move when the
    // logo is absent. A picture of other proportions than 200 by 120 is stretched to fill it.
    picLogoPic->setFixedSize(200, 120);
    picLogoPic->setScaledContents(true);

    auto* fraAboutProgram = new QGroupBox(QStringLiteral("About TALLIX"), fraAboutMain);
    fraAboutProgram->setObjectName(QStringLiteral("fraAboutProgram"));
    lblAboutProgramDescription = makeLabel(fraAboutProgram, "lblAboutProgramDescription");
    lblAboutProgramDescription->setWordWrap(true);
    lblAboutProgramDescription->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblAboutProgramDescription->setMinimumHeight(120);
    auto* programLayout = new QVBoxLayout(fraAboutProgram);
    programLayout->addWidget(lblAboutProgramDescription);

    auto* companyLayout = new QVBoxLayout;
    companyLayout->setSpacing(2);
    // Five labels for the five lines that Form_Load builds. The count is also in the header's
    // array and in Form_Load's loop, and the three must change together.
    for (int i = 0; i < 5; ++i) {
        lblHeadLabel[i] = new QLabel(fraAboutMain);
        lblHeadLabel[i]->setObjectName(QStringLiteral("lblHeadLabel_%1").arg(i));
        companyLayout->addWidget(lblHeadLabel[i]);
    }
    QFont bold = lblHeadLabel[0]->font();
    bold.setBold(true);
    lblHeadLabel[0]->setFont(bold);

    lblCorvaneSoft = makeLabel(fraAboutMain, "lblCorvaneSoft",
                               QStringLiteral("Corvane Software Development, Inc."));
    lblCorvaneSoft->setFont(bold);
    lblVersionLabel = makeLabel(fraAboutMain, "lblVersionLabel");
    lblWebSite = makeLabel(fraAboutMain, "lblWebSite", QStringLiteral("Web Site:"));
    lblWebAddress = makeLabel(fraAboutMain, "lblWebAddress",
                              QStringLiteral("http://www.corvanesoftware.example/"));
    lblWebAddress->setStyleSheet(QStringLiteral("color: blue;"));
    lblWebAddress->setToolTip(QStringLiteral("Corvane Software Home Page"));
    lblWebAddress->setCursor(Qt::PointingHandCursor);
    // A QLabel has no clicked signal, so the window watches the label's events and picks out the
    // click in eventFilter.
    lblWebAddress->installEventFilter(this);

    auto* top = new QHBoxLayout;
    top->addWidget(picLogoPic, 0, Qt::AlignTop);
    top->addWidget(fraAboutProgram, 1);

    auto* webLayout = new QHBoxLayout;
    webLayout->addWidget(lblWebSite);
    webLayout->addWidget(lblWebAddress);
    // The stretch takes the spare width, so the address label stays about as wide as its text and
    // the empty space beside it does not react to clicks.
    webLayout->addStretch(1);

    auto* mainLayout = new QVBoxLayout(fraAboutMain);
    mainLayout->addLayout(top);
    mainLayout->addSpacing(6);
    mainLayout->addLayout(companyLayout);
    mainLayout->addSpacing(6);
    mainLayout->addWidget(lblCorvaneSoft);
    mainLayout->addWidget(lblVersionLabel);
    mainLayout->addLayout(webLayout);

    cmdOKButton = new QPushButton(QStringLiteral("OK"), this);
    cmdOKButton->setObjectName(QStringLiteral("cmdOKButton"));
    cmdOKButton->setDefault(true);
    connect(cmdOKButton, &QPushButton::clicked, this, &frmAbout::cmdOKButton_Click);

    auto* outer = new QVBoxLayout(this);
    outer->addWidget(fraAboutMain);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdOKButton);
    outer->addLayout(buttons);
    resize(640, 470);
}

void frmAbout::Form_Load()
{
    CenterFormOver(this, FindMainWindow());
    lblAboutProgramDescription->setText(QStringLiteral(
        "Tallix automates the estimating of heating, ventilating and air-conditioning "
        "installations and creates professional sales proposals.  It looks up feature and "
        "pricing data for all kinds of HVAC equipment and materials.  With it a contractor "
        "determines the real cost of a job, so that a competitive and profitable selling price "
        "can be set."));

    // The file name is appended as it stands, so gvProgramDirectory has to end with a separator.
    const QImage logo = LoadPictureFile(gvProgramDirectory + QStringLiteral("tallogo.wmf"));
    if (!logo.isNull())
        picLogoPic->setPixmap(QPixmap::fromImage(logo));
    else
        picLogoPic->clear();

    setWindowTitle(QStringLiteral("About TALLIX"));

    // The company's texts as typed, each on one line: "&" shows as itself,
    // and a name too long for its line is cut and whole in its tooltip.
    const UserCompanyFormat& company = UserCompanyDetails;
    QStringList lines{company.Name, company.Address1};
    // Both branches bring the list to five entries. An empty second address line is left out and a
    // blank goes to the end instead, so no gap shows in the middle: name, address, city, phone,
    // blank.
    if (company.Address2.isEmpty())
        lines << company.CityStateZip << company.Phone << QString();
    else
        lines << company.Address2 << company.CityStateZip << company.Phone;
    // lines.at(i) needs an entry for each label, so a line added to or dropped from one branch
    // above must be balanced in the other.
    for (int i = 0; i < 5; ++i)
        ShowName(lblHeadLabel[i], lines.at(i));

    lblVersionLabel->setText(QStringLiteral(" Version ") + gvVersionText);
}

void frmAbout::showEvent(QShowEvent* event)
{
    FormBase::showEvent(event);
    NormalCursor();
}

bool frmAbout::eventFilter(QObject* watched, QEvent* event)
{
    // The type is tested before the cast, because only a mouse event may be read as a QMouseEvent.
    // A left release is used up here by returning true; other events go on to the base class.
    if (watched == lblWebAddress && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        lblWebAddress_Click();
        return true;
    }
    return FormBase::eventFilter(watched, event);
}

void frmAbout::cmdOKButton_Click()
{
    Unload();
}

void frmAbout::lblWebAddress_Click()
{
    // The target is the label's own text, so the address that is shown and the one that is opened
    // cannot differ.
    const QString target = lblWebAddress->text();
    if (opener())
        opener()(this, target);
    else
        QDesktopServices::openUrl(QUrl(target));
}
