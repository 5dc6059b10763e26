#pragma once

#include <QString>
#include <QStringList>

class QListWidget;

// A list of footnote names as the footnote windows show it: each name on one
// line and in the order typed (OneLineName), without the blanks a stored name
// is padded with, and whole in a tooltip where the list cuts it. Each row
// keeps the name itself, by which it is looked up.

// Sets the list up to show names so (once, as the window is built).
void SetUpFootnoteNameList(QListWidget* list);

// Shows the names in the list, row for row, and makes `current` its current
// and only selected row (none for -1), without the list's signals: a row
// whose name is shown already is left as it is.
void ShowFootnoteNames(QListWidget* list, const QStringList& names, int current);

// The name a row stands for, as it was given; empty where there is no such
// row.
QString ListedFootnoteName(const QListWidget* list, int row);
