#pragma once

#include <QString>
#include <QStringList>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;

// A drop-down list of names (lists of lines, fonts) as the user sees it: each
// name on one line and never turned around (OneLineName), so that a name with
// a line break or a direction mark in it neither breaks the list nor turns
// the text around it. Each entry keeps the name itself, by which it is
// found.

// Lists the names in the box in place of what it listed.
void ListNames(QComboBox* box, const QStringList& names);

// The name listed at `index`; empty where there is none.
QString ListedName(const QComboBox* box, int index);

// Every name listed, in order.
QStringList ListedNames(const QComboBox* box);

// The name the box holds: the name of the entry whose text it shows, or else
// the text typed into it.
QString ChosenName(const QComboBox* box);

// A list of names shown in rows (lists of footnotes): each name on one line
// and in the order typed (OneLineName), without the blanks a stored name is
// padded with, and whole in a tooltip where the list cuts it. Each row keeps
// the name itself, by which it is looked up.

// Sets the list up to show names so (once, as the window is built).
void SetUpNameList(QListWidget* list);

// Shows the names in the list, row for row, and makes `current` its current
// and only selected row (none for -1), without the list's signals: a row
// whose name is shown already is left as it is.
void ListNames(QListWidget* list, const QStringList& names, int current);

// The name a row stands for, as it was given; empty where there is no such
// row.
QString ListedName(const QListWidget* list, int row);

// A one-line box in which the user may change a stored name or text (a
// list's name, a description, a client's address) shows it as a list does,
// on one line and never turned around, and keeps the text itself: a text the
// user leaves as shown is the stored text, not what the box shows of it, so
// only what the user edited is written back. A box that stands for the text
// already (NameIn, LinesIn) is left as it is by a show, its caret too, and so
// is the box the user is in (UserBox::Keeps): it shows the text once the
// user leaves it.

// Shows the name in the box in place of its text; true when the box was
// written.
bool ShowName(QLineEdit* box, const QString& name);

// The name the box holds: the name it was given while it shows it as
// given, or else the text typed into it.
QString NameIn(const QLineEdit* box);

// A box of several lines (a comment, a unit's notes) shows its text as a
// document prints it (LinesAsTyped): its lines kept, each on its line and
// never turned around. True when the box was written.
bool ShowLines(QPlainTextEdit* box, const QString& text);

// The text the box holds: the text it was given while it shows it as given,
// or else the text typed into it, its lines ended by "\n".
QString LinesIn(const QPlainTextEdit* box);

// A label that shows a name or a line read from a file (a company's name, a
// format's name, why a file cannot be read) shows it on one line and never
// turned around (OneLineName); where the label is too narrow for it, it is
// cut with "…" at its end. Where the label does not show it as it is, its
// tooltip names it whole. The label takes the width its window gives it, so
// a long name never widens the window.
void ShowName(QLabel* label, const QString& name);

// The name the label was given.
QString NameIn(const QLabel* label);
