#pragma once

#include "details/EquipmentHelp.h"
#include "details/EquipmentNavigation.h"
#include "ui/FormBase.h"

#include <QString>

#include <map>
#include <vector>

class FieldNavigator;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;
class ViewPort;

// The widest quantity of units a quantity box shows.
QString WidestUnitQuantityText();

// What the equipment detail windows share: a scrolling content panel laid
// out in twips, boxes found by name, read-only boxes on a light-yellow
// ground that hand the focus on, help buttons showing a small triangle, the
// arrow and Enter key map, and the box the user types into taken as it is
// left or by a command (UserBox). Each window says what its boxes do.
class EquipmentWindow : public FormBase
{
    Q_OBJECT
public:
    // A box by its control name; nullptr when the window has none.
    QLineEdit* lineBox(const QString& name) const;

protected:
    // contentWidth x contentHeight twips of content on the panel "panelName".
    EquipmentWindow(const QString& panelName, int contentWidth, int contentHeight, QWidget* parent);

    QFrame* panel() const { return m_panel; }
    // Widens the content and its panel by that many twips (boxes that widened
    // to show their figures whole).
    void widenContent(int twips);
    // How many twips wider than designed a box of the panel must be to show
    // text whole in the face the window is drawn in; 0 when it shows it.
    int wideningToShow(const QString& text, int designedTwips) const;

    QLineEdit* addBox(QWidget* parent, const QString& name, int x, int y, int width,
                      bool readOnly = false);
    QPlainTextEdit* addNotes(QWidget* parent, const QString& name, int x, int y, int width,
                             int height);
    QLabel* addLabel(QWidget* parent, const QString& text, int x, int y, int width,
                     int height = 255);
    QToolButton* addHelpButton(QWidget* parent, const QString& name, int x, int y,
                               int height = 255);
    QPushButton* addCommand(QWidget* parent, const QString& name, const QString& caption, int x,
                            int y, int width, int height = 375);
    // A read-only box gives the focus to another box whenever it receives it.
    void passFocus(const QString& from, const QString& to);

    // Connects the help buttons of the list to their boxes, the key map,
    // the "Edit" band of the editable boxes and the key preview; call last.
    void finishWiring(const std::vector<EquipmentHelpEntry>& help,
                      const std::vector<NavigationEntry>& keyMap);

    // The user changed a box's text (typed, pasted, the help dialog).
    virtual void boxEdited(const QString& name, const QString& text) = 0;
    // The focus left a box (IsLeavingFocusOut), or a command takes the box
    // the user is in as leaving it would: its leave step, and, when the user
    // typed into it since it was last taken (`typed`), what it holds is
    // taken into the job, even when it shows what it showed. It runs within
    // the take of the leave (TakeIntoJob).
    virtual void boxLeft(const QString& name, bool typed) = 0;
    // A key pressed in a box before the box sees it; true consumes it.
    virtual bool boxKey(const QString& name, int key)
    {
        Q_UNUSED(name);
        Q_UNUSED(key);
        return false;
    }

    // Writes a box as the program (no edit of the user); the box the user
    // is in shows it once the user leaves it (UserBox).
    void showText(const QString& name, const QString& text);
    // The text of a box as the program last wrote it or the user typed it:
    // what the box the user is in shows once it is left.
    QString boxText(const QString& name) const;
    // The texts of every box of the window (line and notes boxes), as
    // boxText gives them.
    std::map<QString, QString> boxTexts() const;
    // Takes the window's box as leaving it would.
    void takeBox(QWidget* box) override;
    // The window shows other records: what was typed and not taken is no
    // longer to be taken.
    void forgetTyping();
    // The window's box that holds typing not taken yet; empty when there is
    // none.
    QString typedBox() const;
    // Text that is no number in a figure box is never read as one: it is
    // refused (RefusedFigureText, ended by `kept`, what the box keeps), the
    // box shows `had` again and nothing of it is to be taken. True when the
    // box was put back. A blank box is a number, 0.
    bool putBackUnlessNumber(const QString& name, const QString& had, const QString& kept);
    // "This option is not yet available in this program."
    void showNotAvailable();
    // Gives a box the focus when it is visible.
    void focusBox(const QString& name);

    bool eventFilter(QObject* watched, QEvent* event) override;

    ViewPort* m_viewPort = nullptr;

private:
    void helpButton_Click(const EquipmentHelpEntry& entry);
    void leaveBox(const QString& name);
    // The window's box of that name, a line or notes box; nullptr when none.
    QWidget* anyBox(const QString& name) const;

    QWidget* m_view = nullptr;
    QFrame* m_panel = nullptr;
    FieldNavigator* m_navigator = nullptr;
    std::map<QString, QLineEdit*> m_lines;
    std::map<QString, QPlainTextEdit*> m_notes;
    std::map<QString, QString> m_passFocus;
    bool m_mirroring = false;
};
