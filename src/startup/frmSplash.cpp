/*
 * Shows the start-up window and hands over to the main window through a hook. Form_Load takes the
 * instance lock first, then sizes the window from the logo and places the labels in twips. The
 * timer, a key and a mouse press all end in DismissSplash, where m_finishedLoading and
 * m_dismissalAsked decide between showing the main window now and waiting for loading to end. When
 * the lock is refused, m_finishedLoading stays false, so none of these ways can show the main
 * window.
 */
#include "startup/frmSplash.h"

#include "ui/FieldHelpers.h"
#include "settings/Globals.h"
#include "platform/LogoPicture.h"
#include "platform/MessageService.h"
#include "startup/StartupHooks.h"
#include "startup/StartupLock.h"
#include "ui/Twips.h"
#include "ui/WindowPlacement.h"

#include <QApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QTimer>

namespace {
// Design sizes in twips.
constexpr int kLogoWidth = 6720;
constexpr int kDesignLogoHeight = 4035;
constexpr int kDesignInnerWidth = 6825;
constexpr int kDesignInnerHeight = 5535;

// Falls back to the version compiled into the program when gvVersionText has not been filled yet.
QString versionNumbers()
{
    return gvVersionText.isEmpty() ? QStringLiteral(TALLIX_VERSION) : gvVersionText;
}
} // namespace

frmSplash::frmSplash()
{
    setObjectName(QStringLiteral("frmSplash"));
    setWindowFlags(Qt::SplashScreen | Qt::FramelessWindowHint);
    setWindowTitle(QStringLiteral("TALLIX"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);

    imgLogo = new QLabel(this);
    imgLogo->setObjectName(QStringLiteral("imgLogo"));
    imgLogo->setScaledContents(true);

    QFont nameFont(QStringLiteral("Times New Roman"));
    nameFont.setPointSize(36);
    nameFont.setBold(true);
    // The two copies of the name draw on a transparent background (a label
    // fills none); their colours come from their palettes, which costs less
    // at start than a style sheet.
    auto nameLabel = [this, &nameFont](const char* name, QColor colour) {
        auto* label = new QLabel(QStringLiteral("Tallix"), this);
        label->setObjectName(QLatin1String(name));
        label->setFont(nameFont);
        QPalette colours = label->palette();
        colours.setColor(QPalette::WindowText, colour);
        label->setPalette(colours);
        return label;
    };
    lblTallix1 = nameLabel("lblTallix1", Qt::red);
    lblTallix2 = nameLabel("lblTallix2", Qt::black);

    QFont versionFont(QStringLiteral("Arial"));
    versionFont.setPointSize(12);
    versionFont.setBold(true);
    lblVersion = new QLabel(this);
    lblVersion->setObjectName(QStringLiteral("lblVersion"));
    lblVersion->setFont(versionFont);
    lblVersion->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    lblNotice = new QLabel(this);
    lblNotice->setObjectName(QStringLiteral("lblNotice"));
    lblNotice->setWordWrap(true);
    lblNotice->setAlignment(Qt::AlignCenter);
    QFont noticeFont(QStringLiteral("Arial"));
    noticeFont.setPointSize(7);
    lblNotice->setFont(noticeFont);

    // Only set up here. Form_Load starts it as its last step, so the second is counted from a
    // finished window and not from its construction.
    tmrLetUserSeeLogo = new QTimer(this);
    tmrLetUserSeeLogo->setObjectName(QStringLiteral("tmrLetUserSeeLogo"));
    tmrLetUserSeeLogo->setInterval(1000);
    tmrLetUserSeeLogo->setSingleShot(true);
    connect(tmrLetUserSeeLogo, &QTimer::timeout, this, &frmSplash::tmrLetUserSeeLogo_Timer);
}

// Takes its measures in twips, like the constants above, and converts each to pixels. Pass twips
// here, never pixels.
void frmSplash::placeLabel(QLabel* label, int left, int top, int width, int height)
{
    label->setGeometry(TwipsToPixelsX(left), TwipsToPixelsY(top), TwipsToPixelsX(width),
                       TwipsToPixelsY(height));
}

void frmSplash::Form_Load()
{
    // A dismissal asked for before this point is forgotten; one that comes while loading runs is
    // kept and carried out at the end.
    m_finishedLoading = false;
    m_dismissalAsked = false;

    // Comes before all other work, so that a second copy stops with nothing placed and no timer
    // started. The caller learns of it from anotherCopyRunning().
    if (!AcquireInstanceLock()) {
        m_anotherCopyRunning = true;
        MsgBox(QStringLiteral("TALLIX is already running."), MsgButtons::Ok, MsgIcon::Critical);
        return;
    }

    int logoHeight = kDesignLogoHeight;
    int innerWidth = kDesignInnerWidth;
    int innerHeight = kDesignInnerHeight;
    const QImage logo = TakePictureFile(gvProgramDirectory + gvLogoFileName);
    if (!logo.isNull() && logo.width() > 0) {
        // Scales the height to the fixed logo width: a picture of 200 by 120 gives 120 * 6720 /
        // 200 = 4032 twips. The product is taken in 64 bits because it can pass the range of int
        // for a very tall picture, and the width test above keeps the division from zero.
        logoHeight = int(qint64(logo.height()) * kLogoWidth / logo.width());
        innerWidth = kLogoWidth + 100;
        // The 1300 twips below the logo hold the version (100 to 500) and the notice (700 to
        // 1200), which leaves 100 at the bottom. Moving either label means changing this too.
        innerHeight = logoHeight + 1300;
        imgLogo->setPixmap(QPixmap::fromImage(logo));
        placeLabel(imgLogo, 0, 0, kLogoWidth, logoHeight);
        imgLogo->show();
    } else {
        imgLogo->hide();
    }
    setFixedSize(TwipsToPixelsX(innerWidth), TwipsToPixelsY(innerHeight));

    lblVersion->setText(QStringLiteral("Version ") + versionNumbers());
    lblNotice->setText(QStringLiteral(
        "Copyright \u00A9 Corvane Software Development, Inc. All rights reserved. This program "
        "is protected by copyright law and international treaties."));

    // The name's front copy ends at the logo's right edge, halfway down it;
    // the red back copy sits 10 twips up and to the left as its shadow.
    const QFontMetrics nameMetrics(lblTallix2->font());
    // Font metrics are in pixels, so the 4 pixels of slack are added before the conversion to
    // twips.
    const int nameWidth = PixelsToTwipsX(nameMetrics.horizontalAdvance(lblTallix2->text()) + 4);
    const int nameHeight = PixelsToTwipsY(nameMetrics.height());
    const int nameLeft = kLogoWidth - nameWidth;
    const int nameTop = logoHeight / 2 - 200;
    placeLabel(lblTallix2, nameLeft, nameTop, nameWidth, nameHeight);
    placeLabel(lblTallix1, nameLeft - 10, nameTop - 10, nameWidth, nameHeight);
    // Each lower() puts its label beneath all the others, so the order counts: the red copy goes
    // down first, then the logo below it, which leaves the black copy above the red one.
    lblTallix1->lower();
    imgLogo->lower();

    // Without a logo the width is 6825 / 3 - 100 = 2175 and the left edge 6825 - 2175 - 200 =
    // 4450, so the text ends 200 twips short of the right edge.
    const int versionWidth = innerWidth / 3 - 100;
    placeLabel(lblVersion, innerWidth - versionWidth - 200, logoHeight + 100, versionWidth, 400);
    placeLabel(lblNotice, 100, logoHeight + 700, innerWidth - 200, 500);

    CenterForm(this);
    NormalCursor();

    m_finishedLoading = true;
    // An early dismissal is run from the event loop, after this method has returned, so the main
    // window does not start inside the loading of this one.
    if (m_dismissalAsked)
        QTimer::singleShot(0, this, &frmSplash::DismissSplash);
    else
        tmrLetUserSeeLogo->start();
}

void frmSplash::DismissSplash()
{
    tmrLetUserSeeLogo->stop();
    m_dismissalAsked = true;
    if (!m_finishedLoading)
        return;
    // Cleared before the hook is called, so a key, a click or a second call that arrives while the
    // main window starts returns at the test above.
    m_finishedLoading = false;
    ++m_mainWindowShown;
    // The main window's start-up unloads the splash window and ends the
    // start-up, just after the main window's first frame.
    const StartupHooks& hooks = CurrentStartupHooks();
    if (hooks.showMainWindow)
        hooks.showMainWindow();
}

void frmSplash::tmrLetUserSeeLogo_Timer()
{
    DismissSplash();
}

void frmSplash::keyPressEvent(QKeyEvent* event)
{
    event->accept();
    DismissSplash();
}

void frmSplash::mousePressEvent(QMouseEvent* event)
{
    event->accept();
    // A click takes the window away at once, even if loading still has to finish. A key press
    // leaves it up until the start-up unloads it.
    hide();
    DismissSplash();
}
