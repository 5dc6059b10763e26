#pragma once

#include <QColor>
#include <QString>

#include <array>

class INIFileHandler;
class QPalette;
class QWidget;

// Windows colour values as the settings keep them: an RGB value &H00BBGGRR, or
// a system colour &H80000000 plus its index. WindowsColorToQColor is the one
// place where they become Qt colours; a system colour follows the
// application's palette.
constexpr qint32 SystemColorWindow = qint32(0x80000005u);     // window background
constexpr qint32 SystemColorWindowText = qint32(0x80000008u); // window text
constexpr qint32 SystemColorButtonFace = qint32(0x8000000Fu);
constexpr qint32 SystemColorButtonShadow = qint32(0x80000010u);

QColor WindowsColorToQColor(qint32 value);
// True for an RGB value &H00BBGGRR or a known system colour (&H80000000 plus
// an index of 0 to 24).
bool IsValidWindowsColor(qint32 value);
QColor WindowsColorToQColor(qint32 value, const QPalette& palette);
// The RGB value &H00BBGGRR of a colour.
qint32 QColorToWindowsColor(const QColor& color);

// Name of the dynamic property that marks a QCheckBox or QRadioButton as a
// three-dimensional one (painted with the SSCheck and SSOption colours).
inline constexpr const char* ThreeDControlProperty = "threeD";
// Name of the dynamic property that marks a label as transparent: it takes
// its colours like any label, but its background colour is never drawn, so
// what lies under it stays visible (a click-catching label over a sample).
inline constexpr const char* TransparentLabelProperty = "transparentBackground";

// Which windows take the colour scheme as they load: the editing windows and
// their dialogs when the user has chosen custom colours (gvShowDefaultColors
// False), the help-and-input and options dialogs always, and every other
// window (the main window, splash, About box, tip of the day, the small
// dialogs) never: they keep their designed colours.
enum class ColorSchemeUse
{
    Never,
    WhenChosen,
    Always
};
// By the window's object name (letter case counts).
ColorSchemeUse ColorSchemeUseOf(const QString& windowName);

// The colour scheme of the program's windows: nine colours with their
// defaults, kept in one section of a settings file and painted onto a
// window's controls by kind.
class ColorHandler
{
public:
    // The nine colours in the order of the settings section.
    enum Color
    {
        lblDefault,
        LblHelpCaptionText,
        Frame,
        SSCheck,
        SSOption,
        Check,
        Option,
        LblHelpCaptionBackground,
        TextText,
        ColorCount
    };

    // Every default is black but the help captions' background, pale yellow
    // (&HC0FFFF); the current colours start as the defaults.
    ColorHandler();

    // The settings key of a colour ("TextColor" for TextText).
    static QString settingsKey(Color color);

    // Writes the nine current colours as decimal text, then
    // "ShowDefaultColors" as "True" or "False" from gvShowDefaultColors.
    // Returns false when a write failed.
    bool SaveColorsToIni();
    // Reads the nine current colours, each defaulting to its default colour.
    void GetColorsFromIni();

    void setINIFileColorSection(const QString& section) { m_section = section; }
    const QString& iniFileColorSection() const { return m_section; }
    INIFileHandler* iniFileHandler() const { return m_ini; }
    void setINIFileHandler(INIFileHandler* handler) { m_ini = handler; }

    // Paints the window's controls with the current colours: group boxes
    // (frames), labels (help captions are labels whose name holds
    // "lblHelpCaption" in any case), radio buttons, check boxes (3-D ones
    // marked by ThreeDControlProperty) and text boxes (QLineEdit,
    // QPlainTextEdit). Everything else, rich-text boxes (QTextEdit) included,
    // is left alone. A help caption marked by TransparentLabelProperty keeps
    // its transparent background.
    void SetFormColorsCLASS(QWidget* form) const;

    qint32 color(Color which) const { return m_current[which]; }
    void setColor(Color which, qint32 value) { m_current[which] = value; }
    qint32 defaultColor(Color which) const { return m_default[which]; }
    void setDefaultColor(Color which, qint32 value) { m_default[which] = value; }

    // The properties under their own names.
    void setColorlblDefault(qint32 v) { setColor(lblDefault, v); }
    void setColorLblHelpCaptionText(qint32 v) { setColor(LblHelpCaptionText, v); }
    void setColorFrame(qint32 v) { setColor(Frame, v); }
    void setColorSSCheck(qint32 v) { setColor(SSCheck, v); }
    void setColorSSOption(qint32 v) { setColor(SSOption, v); }
    void setColorCheck(qint32 v) { setColor(Check, v); }
    void setColorOption(qint32 v) { setColor(Option, v); }
    void setColorLblHelpCaptionBackground(qint32 v) { setColor(LblHelpCaptionBackground, v); }
    void setColorTextText(qint32 v) { setColor(TextText, v); }

    qint32 DefaultColorlblDefault() const { return defaultColor(lblDefault); }
    qint32 DefaultColorLblHelpCaptionText() const { return defaultColor(LblHelpCaptionText); }
    qint32 DefaultColorFrame() const { return defaultColor(Frame); }
    qint32 DefaultColorSSCheck() const { return defaultColor(SSCheck); }
    qint32 DefaultColorSSOption() const { return defaultColor(SSOption); }
    qint32 DefaultColorCheck() const { return defaultColor(Check); }
    qint32 DefaultColorOption() const { return defaultColor(Option); }
    qint32 DefaultColorLblHelpCaptionBackground() const
    {
        return defaultColor(LblHelpCaptionBackground);
    }
    qint32 DefaultColorTextText() const { return defaultColor(TextText); }

    void setDefaultColorlblDefault(qint32 v) { setDefaultColor(lblDefault, v); }
    void setDefaultColorLblHelpCaptionText(qint32 v) { setDefaultColor(LblHelpCaptionText, v); }
    void setDefaultColorFrame(qint32 v) { setDefaultColor(Frame, v); }
    void setDefaultColorSSCheck(qint32 v) { setDefaultColor(SSCheck, v); }
    void setDefaultColorSSOption(qint32 v) { setDefaultColor(SSOption, v); }
    void setDefaultColorCheck(qint32 v) { setDefaultColor(Check, v); }
    void setDefaultColorOption(qint32 v) { setDefaultColor(Option, v); }
    void setDefaultColorLblHelpCaptionBackground(qint32 v)
    {
        setDefaultColor(LblHelpCaptionBackground, v);
    }
    void setDefaultColorTextText(qint32 v) { setDefaultColor(TextText, v); }

private:
    QString m_section;
    std::array<qint32, ColorCount> m_current{};
    std::array<qint32, ColorCount> m_default{};
    INIFileHandler* m_ini = nullptr;
};

// The one shared scheme, section "Colors" of the shared settings handler.
ColorHandler& gvColorHandler();
