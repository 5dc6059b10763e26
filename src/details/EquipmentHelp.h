#pragma once

#include <QString>
#include <QStringList>

#include <vector>

// The field help buttons of the equipment detail windows. Each opens the
// shared help-and-input dialog for its box with a caption, a help text and
// either a prompt above the value box, suggested values, the notes box, or
// the help text alone.

struct EquipmentHelpEntry
{
    enum class Kind
    {
        Value,    // a prompt and the value box
        Choice,   // suggested values and the value box (the first when the box is empty)
        Notes,    // the notes box
        HelpOnly, // the help text alone
    };
    QString button; // "btnAirHandler"
    QString target; // the box it helps with: "txtAirHandler"
    Kind kind = Kind::Value;
    QString toolTip;
    QString caption; // the dialog's caption
    QString helpText;
    QString prompt;      // Value
    QStringList options; // Choice
};

// The help buttons of the detailed model data window (the system-number
// button first), of the miscellaneous model data window and of the
// water-heater window.
const std::vector<EquipmentHelpEntry>& DetailedModelDataHelp();
const std::vector<EquipmentHelpEntry>& MiscModelDataHelp();
const std::vector<EquipmentHelpEntry>& WaterHeaterHelp();
