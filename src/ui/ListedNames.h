#pragma once

#include <QString>
#include <QStringList>

class QComboBox;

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
