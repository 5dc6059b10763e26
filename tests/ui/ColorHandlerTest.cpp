/*
 * Checks how a colour scheme travels from Windows colour numbers through an INI section to the
 * widgets of a form. The first test pins the number format that the others rely on when they
 * compare palettes. The settings test works on the shared scheme and the shared INI handler, so it
 * starts from a freshly assigned scheme and runs in a temporary data root. The painting test uses
 * a scheme of its own, gives the kinds of control different colours and reads the palettes back
 * after one call on the form.
 */
#include "ui/ColorHandler.h"

#include "settings/Globals.h"
#include "settings/INIFileHandler.h"
#include "TestEnvironment.h"

#include <QCheckBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

// Windows numbers hold blue in the high byte and red in the low one, the reverse of the usual RGB
// hex. So 0xC0FFFF is red 255, green 255 and blue 0xC0, which is 192. The system colours are
// looked up in the palette passed in, so the odd values 1 to 9 show which palette role each one
// reads.
TEST(ColorHandler, WindowsColoursBecomeQtColoursInOnePlace)
{
    EXPECT_EQ(WindowsColorToQColor(0xC0FFFF), QColor(255, 255, 192));
    EXPECT_EQ(WindowsColorToQColor(0x0000FF), QColor(255, 0, 0));
    EXPECT_EQ(WindowsColorToQColor(0xFF0000), QColor(0, 0, 255));
    EXPECT_EQ(QColorToWindowsColor(QColor(255, 255, 192)), 0xC0FFFF);
    QPalette palette;
    palette.setColor(QPalette::Base, QColor(1, 2, 3));
    palette.setColor(QPalette::Button, QColor(4, 5, 6));
    palette.setColor(QPalette::Text, QColor(7, 8, 9));
    EXPECT_EQ(WindowsColorToQColor(SystemColorWindow, palette), QColor(1, 2, 3));
    EXPECT_EQ(WindowsColorToQColor(SystemColorButtonFace, palette), QColor(4, 5, 6));
    EXPECT_EQ(WindowsColorToQColor(SystemColorWindowText, palette), QColor(7, 8, 9));
}

TEST_F(TallixTest, ColourSchemeDefaultsAndSettings)
{
    ColorHandler& scheme = gvColorHandler();
    // The scheme is shared by the whole program, so colours set by an earlier test would otherwise
    // pass for defaults here. The file handler and section are set after this assignment, because
    // it replaces the whole object.
    scheme = ColorHandler();
    scheme.setINIFileHandler(&gvIniFileHandler());
    scheme.setINIFileColorSection(QStringLiteral("Colors"));

    // No section: every colour its default.
    scheme.GetColorsFromIni();
    EXPECT_EQ(scheme.color(ColorHandler::lblDefault), 0);
    EXPECT_EQ(scheme.color(ColorHandler::LblHelpCaptionBackground), 0xC0FFFF);

    // A system colour must survive saving as its number and not as the colour it stands for at the
    // moment. It is written as a negative decimal, -2147483643.
    scheme.setColorTextText(SystemColorWindow);
    scheme.setColorFrame(0x123456);
    gvShowDefaultColors = false;
    ASSERT_TRUE(scheme.SaveColorsToIni());
    QFile file(gvIniFileName);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The comparison is byte for byte, so the order of the keys, the "\n" line ends and the
    // decimal form are all fixed. Frame, for instance, was set to 0x123456 and is written as
    // 1193046. Colours left at their defaults are written too.
    EXPECT_EQ(file.readAll(), QByteArray("[Colors]\n"
                                         "lblDefault=0\n"
                                         "lblHelpCaptionText=0\n"
                                         "Frame=1193046\n"
                                         "SSCheck=0\n"
                                         "SSOption=0\n"
                                         "Check=0\n"
                                         "Option=0\n"
                                         "lblHelpCaptionBackground=12648447\n"
                                         "TextColor=-2147483643\n"
                                         "ShowDefaultColors=False\n"));

    // A second handler starts with none of the values set above, so what it reports must come from
    // the file. Its Frame default differs from the stored value to tell the two apart.
    ColorHandler reread;
    reread.setINIFileHandler(&gvIniFileHandler());
    reread.setINIFileColorSection(QStringLiteral("Colors"));
    reread.setDefaultColorFrame(0x00FF00);
    reread.GetColorsFromIni();
    EXPECT_EQ(reread.color(ColorHandler::TextText), SystemColorWindow);
    EXPECT_EQ(reread.color(ColorHandler::Frame), 0x123456);
    gvIniFileHandler().MyWriteAppProfileString(QStringLiteral("Colors"), QStringLiteral("Frame"),
                                               QStringLiteral(""));
    // A deleted item falls back to the handler's own default, so Check goes from the stored 0 to
    // 0x0000FF.
    gvIniFileHandler().MyDeleteAppProfileItem(QStringLiteral("Colors"), QStringLiteral("Check"));
    reread.setDefaultColorCheck(0x0000FF);
    reread.GetColorsFromIni();
    EXPECT_EQ(reread.color(ColorHandler::Frame), 0);
    EXPECT_EQ(reread.color(ColorHandler::Check), 0x0000FF);

    // A stored value that is no colour reads as the default.
    for (const char* stored : {"16777216", "-1", "-2147483623"}) {
        // 16777216 is 0x1000000, one above the largest three-byte colour. -2147483623 has the high
        // bit of a system colour but index 25, where SystemColorWindow has index 5.
        gvIniFileHandler().MyWriteAppProfileString(
            QStringLiteral("Colors"), QStringLiteral("Frame"), QString::fromLatin1(stored));
        reread.GetColorsFromIni();
        EXPECT_EQ(reread.color(ColorHandler::Frame), 0x00FF00) << stored;
    }
}

TEST_F(TallixTest, ColourSchemePaintsControlsByKind)
{
    ColorHandler scheme;
    // The nine values differ, so a control painted with another kind's colour fails its check.
    scheme.setColorlblDefault(0x000001);
    scheme.setColorLblHelpCaptionText(0x000002);
    scheme.setColorLblHelpCaptionBackground(0x000003);
    scheme.setColorFrame(0x000004);
    scheme.setColorOption(0x000005);
    scheme.setColorCheck(0x000006);
    scheme.setColorSSOption(0x000007);
    scheme.setColorSSCheck(0x000008);
    scheme.setColorTextText(0x000009);

    QWidget form;
    auto* layout = new QVBoxLayout(&form);
    auto* frame = new QGroupBox(QStringLiteral("Frame"), &form);
    auto* inner = new QVBoxLayout(frame);
    // Puts the control into the group box, two levels below the form, so painting has to reach
    // nested widgets. The layout hands ownership to the frame.
    auto make = [&](QWidget* w, const char* name) {
        w->setObjectName(QLatin1String(name));
        inner->addWidget(w);
        return w;
    };
    auto* plain = make(new QLabel(QStringLiteral("Label")), "lblName");
    // The help caption is recognised by a part of the object name in any letter case. "lblHelpCap"
    // below is too short to match and gets the default label colour.
    auto* help = make(new QLabel(QStringLiteral("Help caption")), "xLBLHELPCAPTIONText");
    auto* partial = make(new QLabel(QStringLiteral("Partial")), "lblHelpCap");
    auto* overlay = make(new QLabel, "lblHelpCaptionText");
    overlay->setProperty(TransparentLabelProperty, true);
    auto* option = make(new QRadioButton(QStringLiteral("Option")), "optA");
    auto* check = make(new QCheckBox(QStringLiteral("Check")), "chkA");
    auto* ssOption = make(new QRadioButton(QStringLiteral("3-D option")), "ssOpt");
    // The class is the same as for the plain option button, so this property alone selects the
    // SSOption colour.
    ssOption->setProperty(ThreeDControlProperty, true);
    auto* ssCheck = make(new QCheckBox(QStringLiteral("3-D check")), "ssChk");
    ssCheck->setProperty(ThreeDControlProperty, true);
    auto* text = make(new QLineEdit(QStringLiteral("Text")), "txtHelpCaption");
    auto* rich = make(new QTextEdit(QStringLiteral("Rich")), "rtfNote");
    auto* button = make(new QPushButton(QStringLiteral("Button")), "btnClose");
    layout->addWidget(frame);
    // Rich-text boxes and push buttons have no colour in the scheme. Their colours are noted
    // before painting to show that it leaves them alone.
    const QColor richTextBefore = rich->palette().color(QPalette::Text);
    const QColor buttonTextBefore = button->palette().color(QPalette::ButtonText);

    scheme.SetFormColorsCLASS(&form);

    // Reads the colour through the widget's own foreground role, so labels and buttons can share
    // one check.
    auto fg = [](QWidget* w) { return w->palette().color(w->foregroundRole()); };
    EXPECT_EQ(frame->palette().color(QPalette::WindowText), WindowsColorToQColor(0x000004));
    EXPECT_EQ(fg(plain), WindowsColorToQColor(0x000001));
    EXPECT_EQ(fg(help), WindowsColorToQColor(0x000002));
    EXPECT_EQ(help->palette().color(QPalette::Window), WindowsColorToQColor(0x000003));
    EXPECT_TRUE(help->autoFillBackground());
    // A transparent click label over a sample takes the colours but lets the
    // sample show through.
    EXPECT_EQ(fg(overlay), WindowsColorToQColor(0x000002));
    EXPECT_FALSE(overlay->autoFillBackground());
    EXPECT_EQ(fg(partial), WindowsColorToQColor(0x000001));
    EXPECT_EQ(fg(option), WindowsColorToQColor(0x000005));
    EXPECT_EQ(fg(check), WindowsColorToQColor(0x000006));
    EXPECT_EQ(fg(ssOption), WindowsColorToQColor(0x000007));
    EXPECT_EQ(fg(ssCheck), WindowsColorToQColor(0x000008));
    EXPECT_EQ(text->palette().color(QPalette::Text), WindowsColorToQColor(0x000009));
    EXPECT_EQ(rich->palette().color(QPalette::Text), richTextBefore);
    EXPECT_EQ(button->palette().color(QPalette::ButtonText), buttonTextBefore);

    QWidget empty;
    // A form without controls and a null form must both pass without a crash.
    scheme.SetFormColorsCLASS(&empty);
    scheme.SetFormColorsCLASS(nullptr);

    form.resize(260, 360);
    // Back to default colours, so the saved picture shows the form as an unchanged scheme paints
    // it.
    scheme = ColorHandler();
    scheme.SetFormColorsCLASS(&form);
    EXPECT_TRUE(form.grab().save(TestPngDirectory() + QStringLiteral("ColorHandler_defaults.png")));
}
