#pragma once

#include <QColor>
#include <QObject>
#include <QString>

#include <functional>

class QAction;
class QComboBox;
class QMenu;
class QTextEdit;
class QTimer;
class QToolBar;
class QWidget;
class FormBase;

// Makes a right click on the control pop up one of the main window's bands
// for the form (through the form's PopUpBand).
void PopUpBandOnRightClick(FormBase* form, QWidget* control, const QString& band);

// The formatting toolbar of a footnote window: the band "Footnotes Toolbar"
// above the rich-text box, the pop-up band "EditBand" on a right click in the
// box, and the 100 ms state timer that keeps the tools in step with the
// selection. Tools carry their keys as objectName ("ToolBold" ...).
class RichTextToolbarWidget : public QObject
{
    Q_OBJECT
public:
    // The editor variant also applies a font box's text when the box itself
    // is clicked.
    enum class Variant
    {
        FootnotesWindow,
        Editor
    };

    RichTextToolbarWidget(FormBase* form, QTextEdit* box, Variant variant);

    QToolBar* toolBar() const { return m_toolBar; }
    // The whole band: the buttons' bar and the two font boxes.
    QWidget* band() const { return m_band; }
    QMenu* editBand() const { return m_editBand; }
    QTimer* timer() const { return m_timer; }
    QAction* tool(const QString& key) const;
    QComboBox* fontsBox() const { return m_fonts; }
    QComboBox* fontSizeBox() const { return m_fontSize; }
    const QString& lastFontName() const { return m_lastFontName; }
    int lastFontSize() const { return m_lastFontSize; }

    // The load set-up: font lists, the box's font, size 8.
    void setUp();

    void ActiveBar_Click(const QString& key);
    void ActiveBar_ComboSelChange(const QString& key);
    void tmrToolbarTimer_Timer();

    // Tests choose the colour instead of the colour dialog.
    using ColorChooser = std::function<QColor(const QColor& current, QWidget* parent)>;
    static void setColorChooser(ColorChooser chooser);

signals:
    // After every tick of the state timer.
    void ticked();
    // After a tool changed the box's content or formatting.
    void edited();

protected:
    // In the editor a click on the font or size box applies the box's text.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void importTextFile();
    void applyFontName(const QString& name);
    void applyFontSize(double size);

    QWidget* m_form;
    QTextEdit* m_box;
    Variant m_variant;
    QToolBar* m_toolBar;
    QWidget* m_band = nullptr;
    QMenu* m_editBand;
    QTimer* m_timer;
    QComboBox* m_fonts = nullptr;
    QComboBox* m_fontSize = nullptr;
    QString m_lastFontName;
    int m_lastFontSize = 8;
};
