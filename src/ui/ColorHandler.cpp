/*
 * Keeps a colour scheme as Windows colour values and paints it onto Qt controls through their
 * palettes. The values start as defaults, may be replaced from the settings file or by setters,
 * and stay in Windows form until SetFormColorsCLASS converts them against the application's
 * palette. Loading and saving need the settings handler set first; gvColorHandler hands out a
 * shared scheme that has it. ColorSchemeUseOf tells separately, by name, whether a window takes
 * the scheme.
 */
#include "ui/ColorHandler.h"

#include "settings/Globals.h"
#include "settings/INIFileHandler.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QStringList>
#include <QWidget>

namespace {

// The lowest byte is red, so this is red 255, green 255, blue 192.
constexpr qint32 PaleYellow = 0xC0FFFF;

// Maps a system colour index to a palette role. Several indexes can share one: 4 (menu) and 10
// (active border) both give Window, as does any index above 24.
QColor systemColor(int index, const QPalette& palette)
{
    switch (index) {
    case 0:  // scroll bar
    case 15: // button face
        return palette.color(QPalette::Button);
    case 1:  // desktop
    case 4:  // menu
    case 10: // active border
    case 11: // inactive border
        return palette.color(QPalette::Window);
    case 2:  // active caption
    case 13: // highlight
        return palette.color(QPalette::Highlight);
    case 3: // inactive caption
        return palette.color(QPalette::Inactive, QPalette::Highlight);
    case 5: // window background
        return palette.color(QPalette::Base);
    case 6:  // window frame
    case 21: // 3-D dark shadow
        return palette.color(QPalette::Shadow);
    case 7: // menu text
        return palette.color(QPalette::WindowText);
    case 8: // window text
        return palette.color(QPalette::Text);
    case 9:  // caption text
    case 14: // highlighted text
        return palette.color(QPalette::HighlightedText);
    case 12: // application workspace
    case 16: // button shadow
        return palette.color(QPalette::Dark);
    case 17: // grey text
        return palette.color(QPalette::Disabled, QPalette::Text);
    case 18: // button text
        return palette.color(QPalette::ButtonText);
    case 19: // inactive caption text
        return palette.color(QPalette::Disabled, QPalette::WindowText);
    case 20: // button highlight
        return palette.color(QPalette::Light);
    case 22: // 3-D light
        return palette.color(QPalette::Midlight);
    case 23: // tool tip text
        return palette.color(QPalette::ToolTipText);
    case 24: // tool tip background
        return palette.color(QPalette::ToolTipBase);
    default:
        return palette.color(QPalette::Window);
    }
}

// setColor without a colour group covers active, inactive and disabled alike, so a disabled
// control loses its separate greyed colour in these two roles.
void setForeground(QWidget* widget, const QColor& color)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, color);
    palette.setColor(QPalette::ButtonText, color);
    widget->setPalette(palette);
}

} // namespace

QColor WindowsColorToQColor(qint32 value)
{
    return WindowsColorToQColor(value, QApplication::palette());
}

QColor WindowsColorToQColor(qint32 value, const QPalette& palette)
{
    const quint32 bits = static_cast<quint32>(value);
    // The top bit marks a system colour and the low byte holds its index: &H80000005 gives index
    // 5, the Base role. The bits between are ignored here; IsValidWindowsColor is stricter.
    if (bits & 0x80000000u)
        return systemColor(static_cast<int>(bits & 0xFFu), palette);
    return QColor(static_cast<int>(bits & 0xFFu), static_cast<int>((bits >> 8) & 0xFFu),
                  static_cast<int>((bits >> 16) & 0xFFu));
}

// Alpha is dropped and the top byte stays zero, so IsValidWindowsColor accepts the result. A
// system colour converted to QColor and back becomes a fixed RGB value that no longer follows the
// palette.
qint32 QColorToWindowsColor(const QColor& color)
{
    const QColor rgb = color.toRgb();
    return static_cast<qint32>(static_cast<quint32>(rgb.red()) |
                               (static_cast<quint32>(rgb.green()) << 8) |
                               (static_cast<quint32>(rgb.blue()) << 16));
}

ColorHandler::ColorHandler()
{
    m_default.fill(0);
    m_default[LblHelpCaptionBackground] = PaleYellow;
    // Copied last, so that the caption background set above is included. A later setDefaultColor
    // does not reach m_current; GetColorsFromIni brings it in where the file has no usable value.
    m_current = m_default;
}

// Saved colours are found again by these strings, so changing one loses the stored value. They do
// not all match the enumerators: LblHelpCaptionText has a small l in its key. ColorCount is no
// colour and yields a null string.
QString ColorHandler::settingsKey(Color color)
{
    switch (color) {
    case lblDefault:
        return QStringLiteral("lblDefault");
    case LblHelpCaptionText:
        return QStringLiteral("lblHelpCaptionText");
    case Frame:
        return QStringLiteral("Frame");
    case SSCheck:
        return QStringLiteral("SSCheck");
    case SSOption:
        return QStringLiteral("SSOption");
    case Check:
        return QStringLiteral("Check");
    case Option:
        return QStringLiteral("Option");
    case LblHelpCaptionBackground:
        return QStringLiteral("lblHelpCaptionBackground");
    case TextText:
        return QStringLiteral("TextColor");
    case ColorCount:
        break;
    }
    return QString();
}

bool ColorHandler::SaveColorsToIni()
{
    if (!m_ini)
        return false;
    // The &= below evaluates its right side even after a failure, so one failed write does not
    // keep the remaining values from being tried.
    bool written = true;
    for (int i = 0; i < ColorCount; ++i) {
        // The values are signed, so a system colour is written as a negative number: &H80000005
        // becomes -2147483643.
        written &= m_ini->MyWriteAppProfileString(m_section, settingsKey(Color(i)),
                                                  QString::number(m_current[i]));
    }
    written &= m_ini->MyWriteAppProfileString(m_section, QStringLiteral("ShowDefaultColors"),
                                              gvShowDefaultColors ? QStringLiteral("True")
                                                                  : QStringLiteral("False"));
    return written;
}

bool IsValidWindowsColor(qint32 value)
{
    // As unsigned, -1 is &HFFFFFFFF, above the last system colour &H80000018 (index 24), and is
    // refused. &H01000000 lies in the gap between the two ranges and is refused too.
    const quint32 bits = quint32(value);
    if (bits <= 0x00FFFFFFu)
        return true;
    return bits >= 0x80000000u && bits <= 0x80000018u;
}

void ColorHandler::GetColorsFromIni()
{
    // Without a handler the current colours stay as they are; they do not go back to the defaults.
    if (!m_ini)
        return;
    // A stored value that is no colour is taken as the default, so no window
    // is painted with it.
    for (int i = 0; i < ColorCount; ++i) {
        const qint32 stored =
            m_ini->MyGetAppProfileLong(m_section, settingsKey(Color(i)), m_default[i]);
        m_current[i] = IsValidWindowsColor(stored) ? stored : m_default[i];
    }
}

// Reaches the form's descendants at any depth, but not the form itself. System colours are
// resolved at this moment, so after a change of scheme or application palette the method has to
// run again for the window to follow.
void ColorHandler::SetFormColorsCLASS(QWidget* form) const
{
    if (!form)
        return;
    const auto color = [this](Color which) { return WindowsColorToQColor(m_current[which]); };
    const QList<QWidget*> controls = form->findChildren<QWidget*>();
    for (QWidget* control : controls) {
        if (qobject_cast<QGroupBox*>(control)) {
            // The caption only: the button text colour would reach the
            // frame's command buttons, which keep theirs.
            QPalette palette = control->palette();
            palette.setColor(QPalette::WindowText, color(Frame));
            control->setPalette(palette);
        } else if (qobject_cast<QLabel*>(control)) {
            if (control->objectName().toUpper().contains(QLatin1String("LBLHELPCAPTION"))) {
                QPalette palette = control->palette();
                palette.setColor(QPalette::WindowText, color(LblHelpCaptionText));
                palette.setColor(QPalette::Window, color(LblHelpCaptionBackground));
                control->setPalette(palette);
                // A plain QLabel does not fill its background, so the Window colour shows only
                // with this switched on. An unset property reads as false, so an unmarked caption
                // is filled.
                if (!control->property(TransparentLabelProperty).toBool())
                    control->setAutoFillBackground(true);
            } else {
                setForeground(control, color(lblDefault));
            }
        } else if (qobject_cast<QRadioButton*>(control)) {
            const bool threeD = control->property(ThreeDControlProperty).toBool();
            setForeground(control, color(threeD ? SSOption : Option));
        } else if (qobject_cast<QCheckBox*>(control)) {
            const bool threeD = control->property(ThreeDControlProperty).toBool();
            setForeground(control, color(threeD ? SSCheck : Check));
        } else if (qobject_cast<QLineEdit*>(control) || qobject_cast<QPlainTextEdit*>(control)) {
            // The edit field inside a combo or spin box belongs to that box,
            // which keeps its colours.
            QWidget* owner = control->parentWidget();
            if (qobject_cast<QComboBox*>(owner) || qobject_cast<QAbstractSpinBox*>(owner))
                continue;
            QPalette palette = control->palette();
            palette.setColor(QPalette::Text, color(TextText));
            control->setPalette(palette);
        }
    }
}

// Does not look at gvShowDefaultColors: a caller that gets WhenChosen has to test it. A name on
// neither list, an empty one included, gives Never.
ColorSchemeUse ColorSchemeUseOf(const QString& windowName)
{
    static const QStringList whenChosen = {
        QStringLiteral("frmGPD"),
        QStringLiteral("frmSumRptData"),
        QStringLiteral("frmSumModelData"),
        QStringLiteral("frmMisModelData"),
        QStringLiteral("frmModelSelection"),
        QStringLiteral("frmConvertOldTallixInfo"),
        QStringLiteral("frmMatCosts"),
        QStringLiteral("frmDetailModelData"),
        QStringLiteral("frmEditMaterials"),
        QStringLiteral("frmFootnotes"),
        QStringLiteral("frmLaborCosts"),
        QStringLiteral("frmFootnoteNew"),
        QStringLiteral("frmWHInfo"),
        QStringLiteral("frmPreview"),
        QStringLiteral("frmBanner"),
        QStringLiteral("frmReportOptions"),
        QStringLiteral("frmSelectFootNoteFromDB"),
        QStringLiteral("frmPindle"),
        QStringLiteral("frmImportFromTallix"),
        QStringLiteral("frmImportFromHalvorn"),
        QStringLiteral("frmImportFromBrantel"),
    };
    if (windowName == QLatin1String("frmHelpInfo") || windowName == QLatin1String("frmOptions"))
        return ColorSchemeUse::Always;
    return whenChosen.contains(windowName) ? ColorSchemeUse::WhenChosen : ColorSchemeUse::Never;
}

ColorHandler& gvColorHandler()
{
    // Built on the first call and kept until the program ends. Nothing is read from the file here,
    // so the scheme holds its defaults until GetColorsFromIni is called.
    static ColorHandler handler = [] {
        ColorHandler scheme;
        scheme.setINIFileColorSection(QStringLiteral("Colors"));
        scheme.setINIFileHandler(&gvIniFileHandler());
        return scheme;
    }();
    return handler;
}
