#pragma once

#include "report/PageOps.h"

#include <QString>

#include <functional>
#include <vector>

class QPrinter;
class QWidget;

// Printing a drawn document: the print dialog chooses the printer (or, with
// no printer installed, a PDF file) and the pages; the document's own pages
// are drawn on it full-page at Letter size.

enum class PrintOutcome
{
    Printed,
    Cancelled,
    Failed
};

// Shows the print dialog for pages first to last of the document (the whole
// document by default) and prints what the user chose. On failure the error
// text says why.
PrintOutcome PrintReportPages(const std::vector<ReportPage>& pages, int first, int last,
                              QWidget* parent, QString* errorText);

// Writes the document as a PDF file the user names in a save dialog. Returns
// false when the user cancelled or the file could not be written (then the
// error text says why and is not empty).
bool SaveReportAsPdf(const std::vector<ReportPage>& pages, QWidget* parent, QString* errorText,
                     const QString& proposedName = QString());

// The print dialog: true when the user accepted it; the printer then holds
// the choices. Tests replace it (an empty function restores the dialog).
using PrintDialogRunner = std::function<bool(QPrinter& printer, QWidget* parent)>;
void SetPrintDialogRunner(PrintDialogRunner runner);
