#pragma once

class QWidget;

// Opening the equipment detail windows for the current system. A window
// that is open already shows the current system and comes to the front.
// They are child windows of the main window when it has set the summary
// views' way of showing children.
void ShowDetailedModelData();
void ShowWaterHeaterInformation();
void ShowMiscModelData();

// Connects the price summary's "Edit Detailed Model Data" and "Hot Water"
// commands to the windows. Called once at start-up.
void InstallDetailWindowHooks();
