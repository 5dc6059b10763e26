#pragma once

#include <QString>

class QWidget;

// The file dialog of the model-database buttons: the database files
// ("*.mdb") of the model-database folder under "TALLIX Database". Returns the
// chosen file with its folder, or an empty text when the user cancelled.
QString ChooseModelDatabaseFile(QWidget* parent, const QString& title);
