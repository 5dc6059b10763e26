#include "wordproposal/WordProposalCommand.h"

#include "platform/DocumentOpener.h"
#include "platform/MessageService.h"
#include "project/Project.h"
#include "settings/Globals.h"
#include "settings/INIFileHandler.h"
#include "startup/frmTempFile.h"
#include "ui/FieldHelpers.h"
#include "ui/FormBase.h"
#include "values/MessageText.h"
#include "wordproposal/WordProposal.h"

#include <QLabel>
#include <QPointer>
#include <QProgressBar>

QString CreateWordSalesProposal(QWidget* parent)
{
    // The document (and the name it is offered under) shows the job with the
    // box typed and not left taken first, in the options Report Options shows.
    WriteBackProjectWindows();
    FileDialogRequest request;
    request.title = QStringLiteral("Save Sales Proposal");
    request.directory = gvProjectsDirectory;
    request.fileName = SuggestedProposalFileName(GPDProjectFormat.Title.text());
    request.filter = QStringLiteral("Word Documents (*.docx *.DOCX)");
    request.defaultSuffix = QStringLiteral("docx");
    const QString path = GetSaveFileName(request, parent);
    if (path.isEmpty())
        return QString();

    BusyCursor();
    QPointer<frmStatus> status = Forms::get<frmStatus>();
    status->Load();
    status->show();
    // The window is drawn at once: the export does not return to the event
    // loop until it is done.
    const WordProposalProgress progress = [status](const QString& caption, int value) {
        if (!status)
            return;
        if (!caption.isEmpty())
            status->lblStatus->setText(caption);
        if (value >= 0)
            status->ProgressBar->setValue(value);
        status->DrawNow();
    };

    const WordProposalInput input{gvProject, gvIniFileHandler(), ReportStyleSettings,
                                  UserCompanyDetails};
    QString error;
    const bool written = WriteWordSalesProposal(input, path, progress, &error);
    if (status)
        status->Unload();
    NormalCursor();

    if (!written) {
        MsgBox(QStringLiteral("The sales proposal could not be created.\n\n") + error,
               MsgButtons::Ok, MsgIcon::Critical, QString(), 0, parent);
        return QString();
    }
    // Where no program opens the document (no word processor installed),
    // the user learns where it is.
    if (!OpenWithAssociatedProgram(path)) {
        MsgBox(QStringLiteral("The sales proposal was saved as %1, but no program to open it "
                              "was found.")
                   .arg(QuotedName(path)),
               MsgButtons::Ok, MsgIcon::Information, QString(), 0, parent);
    }
    return path;
}
