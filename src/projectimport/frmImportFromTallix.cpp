/*
 * Builds and runs the dialog that previews another project file and imports the parts ticked in
 * it. A path reaches it from the recent-file proposal, the browse button or the typed box, and
 * takeSource stores it in gvImportSourcePath before txtTallixProject_Change reads the preview and
 * showPreview fills the boxes and grids. m_shownSource holds the trimmed path whose preview is on
 * show, so an unchanged path is not read or complained about twice. The check boxes colour and
 * enable their previews while the dialog is up, and choices() turns them into ImportChoices when
 * the import runs. The import takes its path from the text box, closes the other project windows
 * first, and closes the dialog after success.
 */
#include "projectimport/frmImportFromTallix.h"

#include "materialwindows/WindowControls.h"
#include "platform/MessageService.h"
#include "settings/Globals.h"
#include "ui/BoxWidths.h"
#include "ui/ColorHandler.h"
#include "ui/FieldHelpers.h"
#include "ui/HelpContext.h"
#include "ui/Twips.h"
#include "ui/ViewPort.h"
#include "ui/WindowPlacement.h"
#include "values/FileHelpers.h"
#include "values/MessageText.h"

#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QToolButton>

#include <algorithm>
#include <initializer_list>

namespace {

// Positions and sizes are in twips and become pixels when a widget is placed. The previews share a
// right edge at 1680 + 4815 = 6495, which the browse button (6240 + 255) and the accessory
// footnotes grid (4800 + 1695) also reach.
constexpr int kViewWidth = 6855;
constexpr int kViewHeight = 6615;
constexpr int kChoiceLeft = 240;
constexpr int kChoiceWidth = 1395;
constexpr int kPreviewLeft = 1680;
constexpr int kPreviewWidth = 4815;

// The system colours of a preview that is taken (the tool tip background)
// and of one that is not (the scroll bars).
constexpr qint32 kChosenColor = qint32(0x80000018u);
constexpr qint32 kClearedColor = qint32(0x80000000u);

// Makes a one-line, read-only box 285 twips high. The source path uses it too and is made editable
// afterwards by the constructor.
QLineEdit* lockedBox(QWidget* parent, const char* name, int left, int top, int width)
{
    auto* box = Named(new QLineEdit(parent), QString::fromLatin1(name));
    box->setReadOnly(true);
    // The source's path, or its project, client or company, is whole in the
    // tooltip where the box cuts it.
    ShowCutTextWhole(box);
    Twips::place(box, left, top, width, 285);
    return box;
}

QTableWidget* previewGrid(QWidget* parent, const char* name, int left, int top, int width,
                          int height)
{
    auto* grid = Named(new QTableWidget(parent), QString::fromLatin1(name));
    // The grids show the source; nothing in them can be changed.
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->verticalHeader()->hide();
    // This height is in pixels, unlike the twips passed to Twips::place below.
    grid->verticalHeader()->setDefaultSectionSize(18);
    grid->horizontalHeader()->setHighlightSections(false);
    grid->setWordWrap(false);
    MarkFiguresTooWide(grid);
    // A name or a line its column cuts is whole in its tooltip.
    ShowCutTextWhole(grid);
    Twips::place(grid, left, top, width, height);
    return grid;
}

// Replaces the whole content of a grid, captions included. The column count has to be set before
// the captions, because labels beyond the existing columns are ignored. The grid owns the items it
// is given and deletes them at the next clear.
void fillGrid(QTableWidget* grid, const PreviewGrid& data)
{
    grid->clear();
    grid->setColumnCount(static_cast<int>(data.captions.size()));
    grid->setHorizontalHeaderLabels(data.captions);
    grid->setRowCount(static_cast<int>(data.rows.size()));
    for (int r = 0; r < grid->rowCount(); ++r) {
        const QStringList& row = data.rows[static_cast<std::size_t>(r)];
        // A row shorter than the captions leaves its last cells empty, and values beyond the last
        // column are dropped.
        for (int c = 0; c < row.size() && c < grid->columnCount(); ++c)
            grid->setItem(r, c, new QTableWidgetItem(OneLineName(row[c])));
    }
    grid->resizeColumnsToContents();
}

} // namespace

// The previews are created before the check boxes because addChoice colours and enables the
// preview it is handed. m_viewPort is set last, and resizeEvent does nothing while it is null.
frmImportFromTallix::frmImportFromTallix(QWidget* parent) : FormBase(parent)
{
    setObjectName(QStringLiteral("frmImportFromTallix"));
    setWindowTitle(QStringLiteral("Import from TALLIX for Windows"));

    auto* View = Named(new QWidget, QStringLiteral("View"));
    View->setFixedSize(TwipsToPixelsX(kViewWidth), TwipsToPixelsY(kViewHeight));
    auto* DataPanel = Named(new QFrame(View), QStringLiteral("DataPanel"));
    Twips::place(DataPanel, 0, 0, kViewWidth, kViewHeight);
    auto* frame = Named(new QGroupBox(DataPanel), QStringLiteral("fraFormFrame"));
    Twips::place(frame, 0, 0, kViewWidth, kViewHeight);

    PlacedLabel(frame, QStringLiteral("lblTallixProject"), QStringLiteral("TALLIX Project:"),
                kChoiceLeft, 360, kChoiceWidth);
    // The source is browsed for or typed; a typed path is taken when the box
    // is left or Enter is pressed.
    txtTallixProject = lockedBox(frame, "txtTallixProject", kPreviewLeft, 360, 4575);
    txtTallixProject->setReadOnly(false);
    btnSelectProject = Named(new QToolButton(frame), QStringLiteral("btnSelectProject"));
    btnSelectProject->setText(QStringLiteral("..."));
    btnSelectProject->setToolTip(QStringLiteral("Choose the project file to import from"));
    Twips::place(btnSelectProject, 6240, 360, 255, 285);

    txtProject = lockedBox(frame, "txtProject", kPreviewLeft, 720, kPreviewWidth);
    txtClient = lockedBox(frame, "txtClient", kPreviewLeft, 1080, kPreviewWidth);
    txtCompany = lockedBox(frame, "txtCompany", kPreviewLeft, 1440, kPreviewWidth);
    DBGridMaterials = previewGrid(frame, "DBGridMaterials", kPreviewLeft, 1800, kPreviewWidth, 975);
    DBGridLabor = previewGrid(frame, "DBGridLabor", kPreviewLeft, 2880, kPreviewWidth, 975);
    DBGridFootnotes = previewGrid(frame, "DBGridFootnotes", kPreviewLeft, 3960, 1695, 735);
    DBGridAccessoryFootnote = previewGrid(frame, "DBGridAccessoryFootnote", 4800, 3960, 1695, 735);
    DBGridSystems = previewGrid(frame, "DBGridSystems", kPreviewLeft, 4800, kPreviewWidth, 1575);

    // The order of the calls below fixes each box's index in m_choices, and choices() reads the
    // boxes by that index: 0 is the project, 7 the systems. A box added or moved here needs the
    // same change there.
    int k = 0;
    const auto choice = [&](const char* name, const QString& caption, QWidget* preview, int left,
                            int top, int width) {
        m_choices[static_cast<std::size_t>(k++)] = {
            addChoice(frame, name, caption, preview, left, top, width), preview};
    };
    choice("chkProject", QStringLiteral("Project:"), txtProject, kChoiceLeft, 720, kChoiceWidth);
    choice("chkClient", QStringLiteral("Client:"), txtClient, kChoiceLeft, 1080, kChoiceWidth);
    choice("chkCompany", QStringLiteral("Company:"), txtCompany, kChoiceLeft, 1440, kChoiceWidth);
    choice("chkMaterials", QStringLiteral("Materials:"), DBGridMaterials, kChoiceLeft, 1800,
           kChoiceWidth);
    choice("chkLabor", QStringLiteral("Labor:"), DBGridLabor, kChoiceLeft, 2880, kChoiceWidth);
    choice("chkFootnotes", QStringLiteral("Project Footnotes:"), DBGridFootnotes, kChoiceLeft, 3960,
           kChoiceWidth);
    choice("chkAccessoryFootnotes", QStringLiteral("Accessory Footnotes:"), DBGridAccessoryFootnote,
           3480, 3960, 1320);
    choice("chkSystems", QStringLiteral("Systems:"), DBGridSystems, kChoiceLeft, 4800,
           kChoiceWidth);

    btnImport = PlacedCommand(frame, QStringLiteral("btnImport"), QStringLiteral("&Import"),
                              kChoiceLeft, 5520, 1335);
    btnCancel = PlacedCommand(frame, QStringLiteral("btnCancel"), QStringLiteral("&Cancel"),
                              kChoiceLeft, 6000, 1335);

    // editingFinished comes both on Enter and on loss of focus, so one typed path can raise it
    // twice; the handler ignores the repeat.
    connect(txtTallixProject, &QLineEdit::editingFinished, this,
            [this] { txtTallixProject_Typed(); });
    connect(btnSelectProject, &QToolButton::clicked, this, [this] { btnSelectProject_Click(); });
    connect(btnImport, &QPushButton::clicked, this, [this] { btnImport_Click(); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { Unload(); });

    m_viewPort = new ViewPort(this, View);
}

frmImportFromTallix::~frmImportFromTallix() = default;

// Creates a ticked check box and ties it to its preview, so that a toggle restyles the preview at
// once. The caller stores the returned box in m_choices.
QCheckBox* frmImportFromTallix::addChoice(QWidget* parent, const char* name, const QString& caption,
                                          QWidget* preview, int left, int top, int width)
{
    auto* box = Named(new QCheckBox(caption, parent), QString::fromLatin1(name));
    box->setChecked(true);
    Twips::place(box, left, top, width, 285);
    // As the designed boxes do, a caption wider than its box goes on on a
    // second line.
    if (box->sizeHint().width() > box->width() && caption.contains(QLatin1Char(' '))) {
        QString wrapped = caption;
        // The last space becomes the line break, so "Accessory Footnotes:" turns into "Accessory"
        // above "Footnotes:". The box then grows in height if the two lines need it, while its
        // width stays.
        wrapped[caption.lastIndexOf(QLatin1Char(' '))] = QLatin1Char('\n');
        box->setText(wrapped);
        box->resize(box->width(), std::max(box->height(), box->sizeHint().height()));
    }
    // The box was ticked before the signal is connected, so the first state has to be applied by
    // hand.
    showPreviewState({box, preview});
    // The boxes are read only when the import runs.
    connect(box, &QCheckBox::toggled, this, [this, box, preview] {
        showPreviewState({box, preview});
    });
    return box;
}

// Shows whether a part will be imported: a cleared choice disables its preview and gives it the
// other background, but the content stays so that it can be ticked again without a new read. The
// colour is set for every palette group, so it also holds while the widget is disabled.
void frmImportFromTallix::showPreviewState(const Choice& choice)
{
    const bool chosen = choice.box->isChecked();
    choice.preview->setEnabled(chosen);
    QPalette palette = choice.preview->palette();
    palette.setColor(QPalette::Base, WindowsColorToQColor(chosen ? kChosenColor : kClearedColor));
    choice.preview->setPalette(palette);
}

// Proposes the most recently used project file and previews it straight away; with no such file
// the path stays empty and nothing is read.
void frmImportFromTallix::Form_Load()
{
    m_viewPort->InitViewPort();
    CenterForm(this);
    SetHelpContextIDs(this);
    const QString source = DefaultImportSource();
    if (!source.isEmpty())
        takeSource(source);
}

// Sizes the systems grid's columns to their text, then fits them into the grid. Starting again
// from the full text widths lets columns narrowed earlier widen when the grid has grown. Room for
// the vertical scroll bar is set aside whether or not it is showing.
void frmImportFromTallix::fitSystemColumns()
{
    // A text the narrowed columns cut shows whole in its tooltip.
    DBGridSystems->resizeColumnsToContents();
    // The style has to be applied before the frame and scroll bar are measured, or the widths
    // could come from the wrong metrics.
    DBGridSystems->ensurePolished();
    FitColumnsToWidth(DBGridSystems, DBGridSystems->width() - 2 * DBGridSystems->frameWidth() -
                                         DBGridSystems->verticalScrollBar()->sizeHint().width());
}

void frmImportFromTallix::resizeEvent(QResizeEvent* event)
{
    FormBase::resizeEvent(event);
    if (!m_viewPort)
        return;
    // Maximised, the previews that span the window (the project's boxes and
    // the materials, labour and systems grids) take the room the window has,
    // so that the systems show every column at once; otherwise the window
    // keeps its designed size.
    const auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget());
    // Inside an MDI area the subwindow around the form carries the maximised state, so the form's
    // own state counts only without one.
    const bool maximised = (frame ? frame->windowState() : windowState()) & Qt::WindowMaximized;
    const int designed = TwipsToPixelsX(kViewWidth);
    const int width = maximised ? std::max(designed, this->width()) : designed;
    QWidget* view = m_viewPort->view();
    // A change of height alone, or a resize that leaves the window unmaximised, ends here without
    // laying out again.
    if (view->width() == width)
        return;
    view->setFixedWidth(width);
    // The group box lies inside the panel and is not a direct child of the view, so it is widened
    // separately below.
    for (QWidget* panel : view->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        panel->resize(width, panel->height());
    if (auto* group = view->findChild<QGroupBox*>(QStringLiteral("fraFormFrame")))
        group->resize(width, group->height());
    // The previews gain exactly what the view gains, which keeps the right margin. At 15 twips to
    // the pixel the view is designed 457 wide and a preview 321; in a window 1000 wide the
    // previews become 321 + 1000 - 457 = 864.
    const int previewWidth = TwipsToPixelsX(kPreviewWidth) + width - designed;
    for (QWidget* preview : std::initializer_list<QWidget*>{
             txtProject, txtClient, txtCompany, DBGridMaterials, DBGridLabor, DBGridSystems})
        preview->resize(previewWidth, preview->height());
    fitSystemColumns();
    m_viewPort->ResizeViewPort();
}

// Refuses to close while m_keepOpen is set, which btnImport_Click does around its closing of the
// project windows, so that this dialog survives it.
void frmImportFromTallix::Form_QueryUnload(bool& cancel)
{
    if (m_keepOpen)
        cancel = true;
}

// The indices follow the order in which the constructor created the boxes.
ImportChoices frmImportFromTallix::choices() const
{
    const auto chosen = [this](std::size_t k) { return m_choices[k].box->isChecked(); };
    ImportChoices c;
    c.project = chosen(0);
    c.client = chosen(1);
    c.company = chosen(2);
    c.materials = chosen(3);
    c.labor = chosen(4);
    c.footnotes = chosen(5);
    c.accessoryFootnotes = chosen(6);
    c.systems = chosen(7);
    return c;
}

// A cancelled file dialog returns an empty name and leaves the present source and preview alone.
void frmImportFromTallix::btnSelectProject_Click()
{
    FileDialogRequest request;
    request.directory = gvProjectsDirectory;
    request.filter = QStringLiteral("TALLIX Project File (*.tlw *.TLW)");
    request.defaultSuffix = QStringLiteral("tlw");
    const QString chosen = GetOpenFileName(request, this);
    if (chosen.isEmpty())
        return;
    takeSource(chosen);
}

void frmImportFromTallix::txtTallixProject_Typed()
{
    const QString typed = txtTallixProject->text().trimmed();
    if (typed == m_shownSource)
        return;
    // An emptied box goes on to takeSource, which clears the preview without a message. A name
    // that is not text goes there too, since the preview read has its own message for it.
    if (!typed.isEmpty() && !FileExists(typed) && !HasUnreadableFileName(typed)) {
        // Nothing of the file shown before stands beside a name that names
        // no file.
        gvImportSourcePath = typed;
        // Recorded before the message box opens, because losing the focus to it can raise
        // editingFinished again; the handler then finds the path unchanged and returns.
        m_shownSource = typed;
        showPreview(ReadImportPreview(QString()));
        MsgBox(QStringLiteral("The file %1 cannot be found.").arg(QuotedName(typed)),
               MsgButtons::Ok, MsgIcon::None, QString(), 0, this);
        return;
    }
    takeSource(typed);
}

// Makes a path the current source. The text is compared as well, so choosing the file already
// shown still restores its path when the box holds something else. gvImportSourcePath must be set
// before txtTallixProject_Change runs, which reads the path from there and not from the box.
void frmImportFromTallix::takeSource(const QString& path)
{
    // The same file again is not read again.
    if (path == m_shownSource && txtTallixProject->text() == path)
        return;
    gvImportSourcePath = path;
    {
        const QSignalBlocker quiet(txtTallixProject);
        txtTallixProject->setText(path);
    }
    txtTallixProject_Change();
}

// Reads and shows the current source. The path counts as shown even when the read fails, so
// leaving the box again does not repeat the message.
void frmImportFromTallix::txtTallixProject_Change()
{
    m_shownSource = gvImportSourcePath.trimmed();
    if (m_shownSource.isEmpty()) {
        showPreview(ReadImportPreview(QString()));
        return;
    }
    ImportPreview preview;
    {
        // The scope ends before any message, so the busy pointer is gone when the user has to
        // answer.
        HourglassScope busy;
        preview = ReadImportPreview(gvImportSourcePath.trimmed());
    }
    showPreview(preview);
    if (!preview.readable)
        MsgBox(preview.error, MsgButtons::Ok, MsgIcon::None, QString(), 0, this);
}

// Fills every preview from one read, an unreadable file included.
void frmImportFromTallix::showPreview(const ImportPreview& preview)
{
    // A file that cannot be read shows nothing, so no line or row of the file
    // shown before stands beside its name.
    txtProject->setText(OneLineName(preview.project));
    txtClient->setText(OneLineName(preview.client));
    txtCompany->setText(OneLineName(preview.company));
    fillGrid(DBGridMaterials, preview.materials);
    fillGrid(DBGridLabor, preview.labor);
    fillGrid(DBGridFootnotes, preview.footnotes);
    fillGrid(DBGridAccessoryFootnote, preview.accessoryFootnotes);
    fillGrid(DBGridSystems, preview.systems);
    // fillGrid has just set the columns to their full text width, so the systems have to be fitted
    // again.
    fitSystemColumns();
    // Setting a text leaves the cursor at its end, which would scroll a long line out of view;
    // this shows its beginning.
    for (QLineEdit* line : {txtProject, txtClient, txtCompany})
        line->setCursorPosition(0);
}

// Checks the source, closes the project windows, imports and then reports. A missing file stops it
// before any window is closed.
void frmImportFromTallix::btnImport_Click()
{
    const QString source = txtTallixProject->text().trimmed();
    if (!FileExists(source)) {
        MsgBox(QStringLiteral("Please specify a filename in the TALLIX Project textbox."),
               MsgButtons::Ok, MsgIcon::None, QString(), 0, this);
        return;
    }
    ImportResult result;
    {
        HourglassScope busy;
        // The box typed and not left is taken, and the project windows opened
        // while this one was up close, before the import goes into the job.
        m_keepOpen = true;
        // m_keepOpen is set just for this call; it has to be false again before the final Unload,
        // or the dialog would refuse to close.
        UnloadProjectWindows();
        m_keepOpen = false;
        // The import is one take: every window still open shows the job
        // once it has ended.
        TakeIntoJob([&] {
            result = ImportProjectFileData(source, choices());
            TellOnceShown(result.note);
        });
    }
    // On failure the dialog stays open with its choices, so another file or other parts can be
    // tried.
    if (!result) {
        MsgBox(result.error, MsgButtons::Ok, result.refused ? MsgIcon::Exclamation : MsgIcon::None,
               QString(), 0, this);
        return;
    }
    // A material database that fails to load does not undo the import: its message comes first,
    // and the completion message still follows.
    if (result.materialsAttempted && !result.materials.ok)
        MsgBox(MaterialDatabaseErrorMessage(result.materials), MsgButtons::Ok, MsgIcon::None,
               QString(), 0, this);
    const QString complete =
        QStringLiteral("Import from Tallix Project %1 complete.").arg(QuotedName(source));
    // When units, lines or the tax rate did not come in as the source held them, the account of it
    // is added to the completion message, which then appears as a warning.
    if (result.read.isEmpty())
        MsgBox(complete, MsgButtons::Ok, MsgIcon::None, QString(), 0, this);
    else
        MsgBox(complete + QStringLiteral("\n\n") + result.read, MsgButtons::Ok,
               MsgIcon::Exclamation, QString(), 0, this);
    Unload();
}
