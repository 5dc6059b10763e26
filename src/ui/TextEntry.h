#pragma once

#include <QString>

class QLineEdit;

// Text that reaches a text box other than through the keyboard (dropped on
// it, or pasted with the middle mouse button) is typed into it as keys, so
// the box's own key rule decides what stays: a number box keeps its digits
// and one point, whatever window made it.

// Installs the application-wide filter that does so; once is enough.
void InstallTextEntryFilter();

// Types the text into the box as key presses sent to it (through every
// event filter of the box), the first replacing the selection; line breaks
// and other control characters are left out.
void TypeTextAsKeys(QLineEdit* box, const QString& text);
