#pragma once

#include "report/ReportCanvas.h"
#include "ui/FormBase.h"

// The hidden print window: the canvas the print command draws the selected
// reports on before they go to the printer. It is never shown and stays
// loaded when the project windows are closed.
class frmPrint : public FormBase
{
    Q_OBJECT
public:
    explicit frmPrint(QWidget* parent = nullptr);

    ReportCanvas& canvas() { return m_canvas; }

private:
    ReportCanvas m_canvas{QStringLiteral("frmPrint")};
};

// The main window's print command: draws every selected report and prints
// the document through the print dialog (which offers a PDF file when no
// printer is installed). Problems met while drawing and a failed print are
// shown; the hourglass always ends.
void PrintSelectedReportsCommand(QWidget* parent);
