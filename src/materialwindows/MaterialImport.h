#pragma once

class QWidget;

// The main window's "Convert Material Database from Excel" command: closes
// the project windows, asks for a spreadsheet workbook (.xls) and whether its
// materials replace those of the material database in use or are added to
// them, reads and checks the whole first sheet (in the workbook reading
// process, which a damaged workbook may crash without harm), then writes the
// materials in one transaction. A workbook that cannot be read, or a write that fails,
// leaves the Materials table as it was and says so; a cancelled file dialog
// ends the command without a message.
void ImportMaterialsFromExcel(QWidget* parent = nullptr);
