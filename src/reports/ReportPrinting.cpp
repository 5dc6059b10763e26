/*
 * Sends drawn pages to a printer or a PDF file. PrintReportPages sets up a Letter printer, lets
 * the dialog change it, narrows the page range to the user's choice and paints; SaveReportAsPdf
 * asks for a file name and writes the document there. The dialog goes through a replaceable runner
 * shared by the whole process.
 */
#include "reports/ReportPrinting.h"

#include "platform/MessageService.h"
#include "report/ReportPainter.h"
#include "settings/Globals.h"

#include <QDir>
#include <QPageLayout>
#include <QPageSize>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>

#include <algorithm>

namespace {

PrintDialogRunner& runner()
{
    static PrintDialogRunner r;
    return r;
}

bool runPrintDialog(QPrinter& printer, QWidget* parent)
{
    if (runner())
        return runner()(printer, parent);
    // The dialog runs its own event loop, in which its parent may be destroyed and take the dialog
    // along; the QPointer is then null and the delete does nothing.
    QPointer<QPrintDialog> dialog = new QPrintDialog(&printer, parent);
    dialog->setOptions(QAbstractPrintDialog::PrintPageRange | QAbstractPrintDialog::PrintToFile);
    const bool accepted = dialog->exec() == QDialog::Accepted;
    delete dialog;
    return accepted;
}

} // namespace

void SetPrintDialogRunner(PrintDialogRunner r)
{
    runner() = std::move(r);
}

PrintOutcome PrintReportPages(const std::vector<ReportPage>& pages, int first, int last,
                              QWidget* parent, QString* errorText)
{
    const int count = static_cast<int>(pages.size());
    // Keeps the range in order and inside the document: 3 to 99 of 5 pages becomes 3 to 5. The
    // upper bound is at least 1 so that the clamp stays valid for an empty document.
    first = std::clamp(first, 1, std::max(1, count));
    last = std::clamp(last, first, std::max(1, count));
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageLayout(
        QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    printer.setFullPage(true);
    printer.setDocName(QStringLiteral("TALLIX Reports"));
    printer.setFromTo(first, last);
    if (printer.outputFormat() == QPrinter::PdfFormat && printer.outputFileName().isEmpty())
        printer.setOutputFileName(
            QDir(gvProjectsDirectory).filePath(QStringLiteral("Reports.pdf")));
    // Cancelling leaves errorText as it was.
    if (!runPrintDialog(printer, parent))
        return PrintOutcome::Cancelled;
    // The user's range can only narrow the one asked for: 4 to 9 within 1 to 5 prints 4 and 5. A
    // last page below the first counts as the first.
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        first = std::max(first, printer.fromPage());
        last = std::min(last, std::max(printer.toPage(), printer.fromPage()));
    }
    // The dialog may have changed the paper; the pages are Letter pages.
    printer.setFullPage(true);
    if (!PaintPages(printer, pages, first, last, errorText))
        return PrintOutcome::Failed;
    return PrintOutcome::Printed;
}

bool SaveReportAsPdf(const std::vector<ReportPage>& pages, QWidget* parent, QString* errorText,
                     const QString& proposedName)
{
    FileDialogRequest request;
    request.title = QStringLiteral("Save as PDF");
    request.directory = gvProjectsDirectory;
    request.fileName = proposedName.isEmpty() ? QStringLiteral("Reports.pdf") : proposedName;
    request.filter = QStringLiteral("PDF Files (*.pdf *.PDF)");
    request.defaultSuffix = QStringLiteral("pdf");
    const QString file = GetSaveFileName(request, parent);
    // An empty error text is how the caller tells a cancelled dialog from a failed write, since
    // both return false.
    if (file.isEmpty()) {
        if (errorText)
            errorText->clear();
        return false;
    }
    // Collected separately so that the reason can be wrapped in a message naming the file, and
    // because errorText may be null.
    QString error;
    if (!WritePdf(pages, file, &error, QStringLiteral("TALLIX Reports"))) {
        if (errorText)
            *errorText = QStringLiteral("The file %1 could not be written: %2")
                             .arg(QDir::toNativeSeparators(file), error);
        return false;
    }
    return true;
}
