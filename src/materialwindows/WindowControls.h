#pragma once

#include "values/Values.h"

#include <QList>
#include <QString>

#include <functional>

class FormBase;
class QEvent;
class QLabel;
class QLineEdit;
class QObject;
class QPushButton;
class QToolButton;
class QWidget;
class ViewPort;
struct HelpRequest;

// Builders shared by the material and labour windows, which lay their
// controls out in twips, and the pieces their line grids have in common.

// A plain label 285 twips high.
QLabel* PlacedLabel(QWidget* parent, const QString& name, const QString& text, int x, int y,
                    int width);
// A bold column heading at the grid's top, centred at the foot of its band.
QLabel* ColumnHeading(QWidget* parent, const QString& name, const QString& text, int x, int width);
// A square tool button (a "?" help button, "..."); it never takes the focus.
QToolButton* PlacedToolButton(QWidget* parent, const QString& name, const QString& text,
                              const QString& tip, int x, int y, int size);
// A command button; Enter in a box never presses it.
QPushButton* PlacedCommand(QWidget* parent, const QString& name, const QString& text, int x, int y,
                           int width, int height = 375);

// Ends the building of a window over a view: the "Edit" band pops up on
// editBoxes and the "Project" band on projectArea, every key pressed in the
// view passes the window's key preview first, and the view scrolls in the
// returned view port.
ViewPort* FinishWindowView(FormBase* form, QWidget* view, const QList<QWidget*>& editBoxes,
                           QWidget* projectArea);

// A box of a line grid, 285 twips high, tagged with its line and column so
// that LocateLineBox finds them again.
QLineEdit* LineBox(QWidget* parent, const QString& name, int line, int column, int x, int y,
                   int width);
// The widest texts of the figure columns of the material and labour lines
// (BoxTwipsToShow widens the boxes to them): the largest amount, the largest
// item quantity and the largest hours, as the hours column shows them; the
// widest percentage is WidestPercentText (pricing/PricingFormulas).
QString WidestMoneyText();
QString WidestQuantityText();
QString WidestHoursText();
bool LocateLineBox(const QObject* control, int& line, int& column);
// The line a box of a line grid stands for from now on.
void SetLineBoxLine(QObject* control, int line);
template <typename Column> bool LocateLineBox(const QObject* control, int& line, Column& column)
{
    int which = 0;
    if (!LocateLineBox(control, line, which))
        return false;
    column = static_cast<Column>(which);
    return true;
}
// Shows a line's text in its box when it differs, on one line and in the
// order typed (ShowName); the cursor goes to the end of a box that has the
// focus and to the start of any other. The box the user is in shows it once
// it is left. What the user types is read back by NameIn, so a text left as
// shown stays as stored.
void ShowLineText(QLineEdit* edit, const QString& text);

// A field help whose dialog asks for the field's value.
HelpRequest ValueHelp(const QString& caption, const QString& prompt, const QString& text);
// The field help of the margin boxes, the same in material and labour lines.
HelpRequest GrossMarginHelp();
HelpRequest PriceMarkupHelp();
// The help of the category box of the material windows.
HelpRequest CategoriesHelp();
// The search dialog of the material windows: its answer is the text to find.
HelpRequest MaterialSearchHelp();

// The lines of the material or the labour window as the job takes them:
// whole, when a box of a line held typing (UserBox) as it was taken. A take
// the job refuses puts the window's lines back to those the job holds and
// says so; nothing of what was typed is left to take.
class LinesTaken
{
public:
    // `store` stores the lines shown and gives the job's refusal, empty when
    // it took them; `showJob` shows the lines the job holds again;
    // `notStored` ends the refusal said in `window`.
    LinesTaken(QWidget* window, QString notStored, std::function<QString()> store,
               std::function<void()> showJob);

    // Stores the lines shown; refused, the window shows the job's lines
    // while the refusal is read.
    void take();
    // The window's box `box` was left or taken (UserBox::Take): the lines
    // are taken when it held typing.
    void takeIfTyped(const QWidget* box);

private:
    QWidget* m_window;
    QString m_notStored;
    std::function<QString()> m_store;
    std::function<void()> m_showJob;
};
