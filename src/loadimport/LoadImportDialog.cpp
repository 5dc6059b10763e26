/*
 * Lets the user pick a load program's project file, shows what it holds and starts the import of
 * the ticked parts. Form_Load and cmdSelect_Click both go through takeAndShow, which ends in
 * showPreview or showNoFile; these two set the labels, the matrix and the window height together,
 * so nothing of an earlier file remains. m_matrix holds the ticks of the systems and m_view draws
 * them, which is why changes to the matrix are followed by rebuild() or sync(). cmdImport_Click
 * passes the ticks, the pairs and m_sourceRows to ImportFile. Closing releases the file and stores
 * the choices.
 */
#include "loadimport/LoadImportDialog.h"

#include "platform/MessageService.h"
#include "ui/FieldHelpers.h"
#include "ui/Twips.h"
#include "ui/WindowPlacement.h"
#include "values/FileHelpers.h"
#include "values/MessageText.h"

#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QResizeEvent>

#include <algorithm>

namespace {

// Positions and sizes are in twips, 1440 to the inch, and are converted to pixels where they are
// applied.
constexpr int kDesignedWidth = 7950;
constexpr int kDesignedHeight = 5280;
// The height the designs give without a listing.
constexpr int kHeightWithoutFile = 5040;
// Below the grid.
constexpr int kMarginBelowGrid = 600;
// The designed heights count the window's title bar and borders; Qt sizes
// the inside.
constexpr int kFrameHeight = 330;

// kFrameTop is measured on the panel, while the three below are measured inside the group box,
// whose children are placed relative to it.
constexpr int kFrameTop = 1230;
constexpr int kChoiceLeft = 120;
constexpr int kSummaryLeft = 1440;
constexpr int kSummaryWidth = 4695;

QPushButton* command(QWidget* parent, const char* name, const QString& caption, int left, int top)
{
    auto* button = Named(new QPushButton(caption, parent), QString::fromLatin1(name));
    // In a QDialog an auto-default button is pressed by Enter when it has the focus; here it takes
    // a click, the space bar or its access key.
    button->setAutoDefault(false);
    Twips::place(button, left, top, 1335, 375);
    return button;
}

} // namespace

LoadImportDialog::LoadImportDialog(const LoadImportDialogDesign& design, QWidget* parent)
    : FormBase(parent), m_design(design), m_matrix(design.clickDefaults)
{
    setObjectName(design.objectName);
    setWindowTitle(design.caption);
    resize(TwipsToPixelsX(kDesignedWidth), TwipsToPixelsY(kDesignedHeight));

    m_panel = Named(new QFrame(this), QStringLiteral("PnlFormPanel"));
    m_panel->setGeometry(rect());

    auto* heading = Named(new QLabel(design.fileHeading, m_panel),
                          QStringLiteral("lbl%1File").arg(design.programName));
    Twips::place(heading, 120, 120, 4800, 225);
    m_fileName = Named(new QLabel(QStringLiteral("(none)"), m_panel), design.fileNameName);
    // The file's name, the note and the summaries show what the files hold,
    // never as markup.
    m_fileName->setTextFormat(Qt::PlainText);
    m_fileName->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    m_fileName->setIndent(4);
    Twips::place(m_fileName, 120, 360, 4800, 345);
    lblNote = Named(new QLabel(m_panel), QStringLiteral("lblNote"));
    lblNote->setTextFormat(Qt::PlainText);
    lblNote->setWordWrap(true);
    Twips::place(lblNote, 120, 735, 6255, 450);
    lblNote->hide();

    cmdSelect = command(m_panel, "cmdSelect", QStringLiteral("&Select File..."), 5040, 345);
    cmdImport = command(m_panel, "cmdImport", QStringLiteral("&Import"), 6480, 345);
    // Stays disabled until EnableImportButton finds a readable file and something ticked.
    cmdImport->setEnabled(false);
    cmdClose = command(m_panel, "cmdClose", QStringLiteral("&Cancel"), 6480, 825);

    auto* frame = Named(new QGroupBox(QStringLiteral("Type of Data To Import"), m_panel),
                        QStringLiteral("fraTypeOfData"));
    Twips::place(frame, 120, kFrameTop, 6255, 2190);
    chkProject = choiceBox(frame, "chkProject", QStringLiteral("&Project:"), 270);
    lblProject = summaryLabel(frame, "lblProject", 270);
    chkClient = choiceBox(frame, "chkClient", QStringLiteral("C&lient:"), 750);
    lblClient = summaryLabel(frame, "lblClient", 750);
    chkContractor = choiceBox(frame, "chkContractor", QStringLiteral("Co&mpany:"), 1230);
    lblCompany = summaryLabel(frame, "lblCompany", 1230);
    chkImportSystems =
        Named(new QCheckBox(
                  QStringLiteral("&HVAC Equipment (Select systems to import below) . . ."), frame),
              QStringLiteral("chkImportSystems"));
    Twips::place(chkImportSystems, kChoiceLeft, 1740, 6000, 285);

    // The view gets the equipment check box and a matrix that this dialog also changes directly.
    // Its changed callback keeps the Import button up to date, so the box is missing from the
    // toggled connections further down.
    m_view = new SystemMatrixView(m_panel, chkImportSystems, m_matrix, design.matrix);
    m_view->changed = [this] { EnableImportButton(); };
    // Wide enough for the five columns of boxes the style draws.
    m_designedWidth = TwipsToPixelsX(std::max(kDesignedWidth, m_view->rightEdge() + 150));
    resize(m_designedWidth, height());

    connect(cmdSelect, &QPushButton::clicked, this, [this] { cmdSelect_Click(); });
    connect(cmdImport, &QPushButton::clicked, this, [this] { cmdImport_Click(); });
    connect(cmdClose, &QPushButton::clicked, this, [this] { cmdClose_Click(); });
    for (QCheckBox* box : {chkProject, chkClient, chkContractor})
        connect(box, &QCheckBox::toggled, this, [this] { EnableImportButton(); });
}

QCheckBox* LoadImportDialog::choiceBox(QWidget* parent, const char* name, const QString& caption,
                                       int top)
{
    auto* box = Named(new QCheckBox(caption, parent), QString::fromLatin1(name));
    Twips::place(box, kChoiceLeft, top, kSummaryLeft - kChoiceLeft, 285);
    return box;
}

QLabel* LoadImportDialog::summaryLabel(QWidget* parent, const char* name, int top)
{
    auto* label = Named(new QLabel(parent), QString::fromLatin1(name));
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // A summary fills the space down to the next row: the project's starts at 270 + 30 = 300 and
    // ends at 300 + 450 = 750, where the client's box begins. A taller label would overlap the
    // next one.
    Twips::place(label, kSummaryLeft, top + 30, kSummaryWidth, 450);
    return label;
}

LoadImportChoices LoadImportDialog::choices() const
{
    LoadImportChoices c;
    c.project = chkProject->isChecked();
    c.client = chkClient->isChecked();
    c.contractor = chkContractor->isChecked();
    // Taken from the matrix and not from the check box, because the matrix holds the state that
    // the view shows.
    c.systems = m_matrix.masterTicked();
    return c;
}

void LoadImportDialog::Form_Load()
{
    QString error;
    {
        // The scope ends before the message box at the end, so the busy cursor does not stay up
        // while the user reads the error.
        HourglassScope busy;
        QString note;
        // A file proposed beforehand takes precedence; the load program's most recent file is
        // looked up only when there is none.
        if (m_proposed.isEmpty())
            m_proposed = MostRecentFile(note);
        if (FileExists(m_proposed)) {
            error = takeAndShow(m_proposed);
        } else {
            // showNoFile clears the note, so the note explaining why no recent file is offered has
            // to be set after it.
            showNoFile();
            setNote(note);
        }
        // Runs after the preview, which puts the matrix at its defaults; the stored choices then
        // replace them.
        RestoreImportChoices();
        if (m_design.centreOverMainWindow)
            CenterFormOver(this, FindMainWindow());
        else
            CenterForm(this);
    }
    if (!error.isEmpty())
        MsgBox(error, MsgButtons::Ok, MsgIcon::Exclamation, QString(), 0, this);
}

void LoadImportDialog::RestoreImportChoices()
{
    const QString& section = m_design.choicesSection;
    chkProject->setChecked(ReadLoadImportChoice(section, QStringLiteral("Project")));
    chkClient->setChecked(ReadLoadImportChoice(section, QStringLiteral("Client")));
    chkContractor->setChecked(ReadLoadImportChoice(section, QStringLiteral("Contractor")));
    // Starts the matrix from a known state, unticked and then at its defaults, before the stored
    // values are applied.
    if (m_matrix.masterEnabled()) {
        m_matrix.setMasterTicked(false);
        m_matrix.setDefaults();
    }
    // Each stored value in turn, each change running the box's handling.
    for (const QString& key : m_design.systemsKeys)
        m_matrix.setMasterTicked(ReadLoadImportChoice(section, key));
    m_view->sync();
    EnableImportButton();
}

QString LoadImportDialog::takeAndShow(const QString& path)
{
    LoadPreview preview;
    QString message;
    // Returns the text for the user, empty when there is nothing to say. A file that was taken can
    // still come with a message: its preview is shown and the caller reports the message as well.
    if (!TakeFile(path, preview, message)) {
        showNoFile();
        return message;
    }
    showPreview(preview);
    return message;
}

void LoadImportDialog::showPreview(const LoadPreview& preview)
{
    // The old boxes go before the rows and the source count change, since they belong to the
    // previous listing. New boxes are arranged and given their defaults once the new count is set
    // and the matrix is enabled.
    m_matrix.removeBoxes();
    // The caption is kept as the file gave it for the closing message; the label gets a one-line
    // form.
    m_fileCaption = preview.fileCaption;
    m_fileName->setText(OneLineName(preview.fileCaption));
    m_view->setRows(preview.rows);
    // Has to change together with the rows. The matrix knows a system by its place in the listing,
    // and this list turns that place into the file's own number when the import runs.
    m_sourceRows = preview.sourceRows;
    m_matrix.setSourceCount(static_cast<int>(preview.rows.size()));
    m_matrix.setMasterEnabled(true);
    // The grid's bottom is asked for after setRows(), so the window height follows the new
    // listing.
    setHeightTwips(m_view->gridBottom() + kMarginBelowGrid);
    // An empty text hides the note, so one left by an earlier file disappears here too.
    setNote(preview.moreSystems
                ? QStringLiteral("The file holds more systems than these %1; only these can be "
                                 "imported.")
                      .arg(preview.rows.size())
                : QString());
    m_matrix.arrangeBoxes(true);
    m_matrix.setDefaults();
    m_view->rebuild();
    for (auto [label, text] :
         {std::pair{lblProject, preview.project}, std::pair{lblClient, preview.client},
          std::pair{lblCompany, preview.company}}) {
        // What the file holds shows on one line, wrapped where the label
        // is too narrow for it, and never turned around.
        label->setText(OneLineName(text));
        label->setToolTip(PlainToolTip(OneLineName(text)));
    }
    m_view->sync();
    EnableImportButton();
}

void LoadImportDialog::showNoFile()
{
    // Nothing of a file read before stays beside "(none)".
    m_matrix.removeBoxes();
    m_matrix.setSourceCount(0);
    m_sourceRows.clear();
    m_fileCaption.clear();
    m_fileName->setText(QStringLiteral("(none)"));
    m_view->setRows({});
    // The equipment box is disabled and also unticked, so choices() does not report systems while
    // no file is shown.
    m_matrix.setMasterEnabled(false);
    m_matrix.setMasterTicked(false);
    setHeightTwips(kHeightWithoutFile);
    setNote(QString());
    for (QLabel* label : {lblProject, lblClient, lblCompany}) {
        label->clear();
        label->setToolTip(QString());
    }
    m_view->rebuild();
    m_view->sync();
    EnableImportButton();
}

void LoadImportDialog::setNote(const QString& note)
{
    lblNote->setText(note);
    lblNote->setVisible(!note.isEmpty());
}

void LoadImportDialog::setHeightTwips(int height)
{
    // Takes a height that includes the title bar and borders: 5040 without a file gives an inside
    // height of 5040 - 330 = 4710 twips.
    resize(width(), TwipsToPixelsY(height - kFrameHeight));
}

void LoadImportDialog::resizeEvent(QResizeEvent* event)
{
    FormBase::resizeEvent(event);
    m_panel->setGeometry(rect());
    // A resize can arrive before the constructor has made the view.
    if (!m_view)
        return;
    // Maximised, the grid of systems takes the room the dialog has beyond
    // its designed width, so that its figures and names show whole.
    const auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget());
    // As an MDI child the dialog is maximised through its subwindow, so that window's state
    // counts; otherwise its own does.
    const bool maximised = (frame ? frame->windowState() : windowState()) & Qt::WindowMaximized;
    // With a designed width of 800 pixels, a maximised width of 1000 gives the grid 200 more. Any
    // other window state takes the extra room back to 0.
    m_view->setExtraWidth(maximised ? std::max(0, width() - m_designedWidth) : 0);
}

void LoadImportDialog::EnableImportButton()
{
    // The whole condition is worked out afresh on each call, so callers need not know which part
    // of it changed. Code that changes a tick, the matrix or the loaded file has to end here.
    cmdImport->setEnabled(ImportCommandEnabled(FileReadable(), choices(), m_matrix));
}

void LoadImportDialog::cmdSelect_Click()
{
    FileDialogRequest request;
    request.title = m_design.fileDialogTitle;
    request.defaultSuffix = m_design.fileExtension;
    // Both spellings of the extension are listed for file systems that tell case apart: "hlv"
    // gives "*.hlv *.HLV".
    request.filter = QStringLiteral("%1 (*.%2 *.%3)")
                         .arg(m_design.fileType, m_design.fileExtension.toLower(),
                              m_design.fileExtension.toUpper());
    request.fileName = ExtractFileName(m_proposed);
    // The starting folder is that of the proposed file while it exists, then the load program's
    // projects folder, and the folder last chosen from when neither is there.
    if (FileExists(m_proposed)) {
        request.directory = ParentPath(m_proposed);
    } else if (const QString projects = ProjectsDirectory(); DirExists(projects)) {
        request.directory = projects;
    } else {
        request.directory = m_lastDirectory;
    }
    const QString chosen = GetOpenFileName(request, this);
    // Cancelling leaves the file shown so far and its ticks untouched.
    if (chosen.isEmpty())
        return;
    QString error;
    {
        HourglassScope busy;
        // Remembered before the file is read, so the folder is kept even when the file turns out
        // to be unreadable.
        m_lastDirectory = ParentPath(chosen);
        error = takeAndShow(chosen);
    }
    if (!error.isEmpty())
        MsgBox(error, MsgButtons::Ok, MsgIcon::Exclamation, QString(), 0, this);
}

void LoadImportDialog::cmdImport_Click()
{
    LoadImportResult result;
    {
        HourglassScope busy;
        // The box typed and not left is taken, and the project windows opened
        // while this one was up close, before the import goes into the job.
        m_keepOpen = true;
        // While m_keepOpen is set, Form_QueryUnload refuses to close this dialog. Otherwise,
        // closing the project windows could take it along and release the file before ImportFile
        // has read it.
        UnloadProjectWindows();
        m_keepOpen = false;
        // The import is one take: every window still open shows the job
        // once it has ended.
        TakeIntoJob([&] {
            // The braces fill LoadImportRequest by position, so the order must stay choices,
            // pairs, sourceRows.
            result = ImportFile({choices(), m_matrix.pairs(), m_sourceRows});
            TellOnceShown(result.note);
        });
    }
    // After a failure the dialog stays open with its file and ticks, so the user can change the
    // selection and try again.
    if (!result) {
        MsgBox(result.error, MsgButtons::Ok, MsgIcon::Exclamation, QString(), 0, this);
        return;
    }
    MsgBox(QStringLiteral("Import from %1 Project %2 complete.")
               .arg(m_design.programName, QuotedName(m_fileCaption)),
           MsgButtons::Ok, MsgIcon::None, QString(), 0, this);
    Unload();
}

void LoadImportDialog::cmdClose_Click()
{
    Unload();
}

void LoadImportDialog::Form_QueryUnload(bool& cancel)
{
    // Leaves before the file is released or anything is stored, so a refused close has no side
    // effects.
    if (m_keepOpen) {
        cancel = true;
        return;
    }
    // Nothing here asks how the dialog was closed, so the ticks are remembered after Cancel as
    // well as after an import.
    ReleaseFile();
    WriteLoadImportChoices(m_design.choicesSection, choices(), m_design.systemsKeys);
}
