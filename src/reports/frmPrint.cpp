/*
 * Holds the canvas of the print window and the command that fills and prints it. The command
 * writes the open windows back, draws, reports warnings and then prints; a failed drawing ends it
 * before printing.
 */
#include "reports/frmPrint.h"

#include "platform/MessageService.h"
#include "reports/PageFrame.h"
#include "reports/ReportDrivers.h"
#include "reports/ReportPrinting.h"
#include "ui/FieldHelpers.h"

#include <exception>

frmPrint::frmPrint(QWidget* parent) : FormBase(parent)
{
    setObjectName(QStringLiteral("frmPrint"));
    m_canvas.setNewPageHandler(ReportPageFrameRule);
}

void PrintSelectedReportsCommand(QWidget* parent)
{
    ReportCanvas& canvas = Forms::get<frmPrint>()->canvas();
    BusyCursor();
    // The job is printed with the box typed and not left taken first, in the
    // options Report Options shows.
    WriteBackProjectWindows();
    try {
        PrintSelectedReports(canvas);
    } catch (const std::exception& error) {
        // The normal cursor must return before the message box opens, and this path leaves without
        // reaching the call below.
        NormalCursor();
        MsgBox(QStringLiteral("The reports could not be drawn: ") +
                   QString::fromLocal8Bit(error.what()),
               MsgButtons::Ok, MsgIcon::Exclamation, QString(), 0, parent);
        return;
    }
    NormalCursor();
    if (!canvas.warnings().isEmpty())
        MsgBox(canvas.warnings().join(QLatin1Char('\n')), MsgButtons::Ok, MsgIcon::Exclamation,
               QString(), 0, parent);
    QString error;
    // Warnings do not stop the job: the whole document, from page 1 to the last, is still sent.
    const PrintOutcome outcome =
        PrintReportPages(canvas.pages(), 1, canvas.pageCount(), parent, &error);
    if (outcome == PrintOutcome::Failed)
        MsgBox(QStringLiteral("The reports could not be printed: ") + error, MsgButtons::Ok,
               MsgIcon::Exclamation, QString(), 0, parent);
}
