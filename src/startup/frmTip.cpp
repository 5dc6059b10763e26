/*
 * Shows a randomly chosen line of a text file as a tip, with a button for another and a box that
 * stores whether tips appear at start-up. Form_Load ticks the box, then LoadTips reads the file
 * through ReadTipLines into m_tips and calls ShowNextTip. ShowNextTip picks a position and
 * DisplayCurrentTip writes that line into the label. The position in m_currentTip counts from 1,
 * while the list counts from 0.
 */
#include "startup/frmTip.h"

#include "settings/Globals.h"
#include "settings/ProgramRegistrySettings.h"
#include "ui/WindowPlacement.h"

#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRandomGenerator>
#include <QVBoxLayout>

namespace {
const QString kTipFile = QStringLiteral("TIPOFDAY.TXT");

// A light bulb: the window's decoration.
QPixmap bulbPicture()
{
    QPixmap pixmap(40, 48);
    // A new pixmap has undefined content, so it is cleared first; transparent lets the white panel
    // show around the bulb.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(120, 100, 20), 1.5));
    p.setBrush(QColor(255, 236, 120));
    // The bulb spans 6 to 34 across and ends at 30 down. The grey base starts at that height and
    // spans 13 to 27, so both are centred on 20; the two lines across it are the screw thread.
    p.drawEllipse(QRectF(6, 2, 28, 28));
    p.setBrush(QColor(170, 170, 170));
    p.drawRect(QRectF(13, 30, 14, 12));
    p.drawLine(QPointF(13, 34), QPointF(27, 34));
    p.drawLine(QPointF(13, 38), QPointF(27, 38));
    return pixmap;
}
} // namespace

// Splits on CR, LF or CR LF, so files from different systems read alike. "A\r\nB\n\nC" gives "A",
// "B", "" and "C": an empty line between others is kept as an entry, and empty content gives an
// empty list.
QStringList ReadTipLines(const QByteArray& content)
{
    QStringList lines;
    const QString text = QString::fromUtf8(content);
    QString current;
    bool pending = false; // text since the last line end
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            lines << current;
            current.clear();
            pending = false;
            // Steps over the LF of a CR LF pair, which would otherwise end a second, empty line.
            if (c == QLatin1Char('\r') && i + 1 < text.size() &&
                text.at(i + 1) == QLatin1Char('\n'))
                ++i;
            continue;
        }
        current += c;
        pending = true;
    }
    // Adds a last line that has no line end. A file that closes with a line end gets no extra
    // empty entry.
    if (pending)
        lines << current;
    return lines;
}

frmTip::frmTip()
{
    setObjectName(QStringLiteral("frmTip"));
    setWindowTitle(QStringLiteral("Tip of the Day"));

    auto* panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("fraTip"));
    panel->setFrameShape(QFrame::StyledPanel);
    // Without this the panel would not paint the Window colour that the palette below sets to
    // white.
    panel->setAutoFillBackground(true);
    QPalette pal = panel->palette();
    pal.setColor(QPalette::Window, Qt::white);
    panel->setPalette(pal);

    Picture1 = new QLabel(panel);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setPixmap(bulbPicture());
    Picture1->setAlignment(Qt::AlignTop);

    Label1 = new QLabel(QStringLiteral("Did you know..."), panel);
    Label1->setObjectName(QStringLiteral("Label1"));
    QFont bold = Label1->font();
    bold.setBold(true);
    bold.setPointSize(bold.pointSize() + 2);
    Label1->setFont(bold);

    lblTipText = new QLabel(panel);
    lblTipText->setObjectName(QStringLiteral("lblTipText"));
    lblTipText->setWordWrap(true);
    lblTipText->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Tips come from a file that can be edited, so characters such as "<" are shown as typed and
    // not read as markup.
    lblTipText->setTextFormat(Qt::PlainText);
    lblTipText->setMinimumHeight(90);

    auto* textLayout = new QVBoxLayout;
    textLayout->addWidget(Label1);
    textLayout->addWidget(lblTipText, 1);
    auto* panelLayout = new QHBoxLayout(panel);
    panelLayout->addWidget(Picture1, 0, Qt::AlignTop);
    panelLayout->addLayout(textLayout, 1);

    chkLoadTipsAtStartup = new QCheckBox(QStringLiteral("&Show Tips at Startup"), this);
    chkLoadTipsAtStartup->setObjectName(QStringLiteral("chkLoadTipsAtStartup"));
    cmdNextTip = new QPushButton(QStringLiteral("&Next Tip"), this);
    cmdNextTip->setObjectName(QStringLiteral("cmdNextTip"));
    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(chkLoadTipsAtStartup);
    buttons->addStretch(1);
    buttons->addWidget(cmdNextTip);
    buttons->addWidget(cmdOK);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(panel, 1);
    layout->addLayout(buttons);
    resize(460, 230);

    // Connected in the constructor, and so before Form_Load ticks the box: the box starts
    // unticked, and that first change has to reach the handler for the setting to be stored.
    connect(cmdNextTip, &QPushButton::clicked, this, &frmTip::cmdNextTip_Click);
    connect(cmdOK, &QPushButton::clicked, this, &frmTip::cmdOK_Click);
    connect(chkLoadTipsAtStartup, &QCheckBox::stateChanged, this,
            &frmTip::chkLoadTipsAtStartup_Click);
}

void frmTip::Form_Load()
{
    // Ticking the box stores "1" through its click handler, as the user's
    // own click would.
    chkLoadTipsAtStartup->setChecked(true);
    // The message completes the "Did you know..." heading above it. It appears when the file is
    // absent or cannot be opened, not when it is merely empty, since LoadTips returns true for
    // that.
    if (!LoadTips(gvProgramDirectory + kTipFile)) {
        lblTipText->setText(
            QStringLiteral("That the ") + kTipFile + QStringLiteral(" file was not found? ") +
            gvCrLf + gvCrLf + QStringLiteral("Create a text file named ") + kTipFile +
            QStringLiteral(" using NotePad with 1 tip per line. ") +
            QStringLiteral("Then place it in the same directory as the application. "));
    }
    CenterForm(this);
}

bool frmTip::LoadTips(const QString& sFile)
{
    if (sFile.isEmpty() || !QFileInfo(sFile).isFile())
        return false;
    QFile file(sFile);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // Adds to the tips already held, so loading a second file extends the choice and does not
    // replace it.
    m_tips << ReadTipLines(file.readAll());
    ShowNextTip();
    return true;
}

// Leaves the label's text alone when the list is empty or the position lies outside 1 to the
// number of tips.
void frmTip::DisplayCurrentTip()
{
    if (!m_tips.isEmpty() && m_currentTip >= 1 && m_currentTip <= m_tips.size())
        lblTipText->setText(m_tips.at(m_currentTip - 1));
}

void frmTip::ShowNextTip()
{
    if (m_tips.isEmpty()) {
        m_currentTip = 1;
        return;
    }
    // bounded(n) gives 0 to n - 1, so with 12 tips a draw of 0 becomes tip 1 and a draw of 11
    // becomes tip 12. Each draw is independent, so the same tip can come up twice running.
    m_currentTip = int(QRandomGenerator::global()->bounded(qint64(m_tips.size()))) + 1;
    DisplayCurrentTip();
}

void frmTip::cmdNextTip_Click()
{
    ShowNextTip();
}

void frmTip::cmdOK_Click()
{
    Unload();
}

// Runs on each change of the box, whether by the user or by Form_Load, and stores the new state at
// once as "1" or "0"; closing the window saves nothing more.
void frmTip::chkLoadTipsAtStartup_Click()
{
    ProgramRegistrySettings::SaveSetting(
        QStringLiteral("Options"), QStringLiteral("Show Tips at Startup"),
        chkLoadTipsAtStartup->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
}
