#pragma once

#include <QString>

class QWidget;

// The maker's common folder, without a trailing "/". When the recorded folder
// is missing, the user is told and asked to locate the maker's help file
// "CORVANE.HLP"; its folder is then recorded and returned. Returns an empty
// text when the folder could not be found (the user cancelled or chose
// another file): the message saying that the program ends has been shown and
// the caller ends the program.
QString GetCommonDirectory(QWidget* parent = nullptr);
