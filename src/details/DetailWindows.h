#pragma once

class QWidget;

// Opening the equipment detail windows for the current system. A window
// that is open already shows the current system and comes to the front.
// They are child windows of the main window when it has set the summary
// views' way of showing children.
void ShowDetailedModelData();
void ShowWaterHeaterInformation();
void ShowMiscModelData();

// A unit's model of a system changed outside the miscellaneous model data
// window: an open window shows the new model.
void ModelsChangedElsewhere();
// The detail or water-heater window `source` took a unit's price or
// quantity into the job: the other of the two, when open, shows it.
void UnitPricesChangedIn(const QWidget* source);

// Connects the price summary's "Edit Detailed Model Data" and "Hot Water"
// commands to the windows, and makes the model selection's closing and a
// change of the current system refresh the windows that are open. Called
// once at start-up.
void InstallDetailWindowHooks();
