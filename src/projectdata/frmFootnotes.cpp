/*
 * Drives the footnotes window, where a list of library footnotes and a list of the project's
 * selected footnotes share one rich-text box. m_projectState says which side the box belongs to,
 * and m_shownLibraryRow or m_projectEntry identifies the footnote in it. Library edits only raise
 * m_libraryDirty and wait for flushLibraryEdit, which must run before the box moves to another
 * footnote; project edits go into the job at each change through TakeIntoJob. m_synchronising and
 * m_fillingBox keep the window's own updates of the lists and the box from being handled as the
 * user's.
 */
#include "projectdata/frmFootnotes.h"
#include "project/Project.h"
#include "ui/ViewPort.h"

#include "settings/Globals.h"
#include "ui/HelpContext.h"
#include "ui/FieldHelpers.h"
#include "ui/ListedNames.h"
#include "ui/UserBox.h"
#include "platform/MessageService.h"
#include "richtext/RtfWriter.h"
#include "dialogs/WorkingCopySave.h"
#include "project/WorkingCopy.h"
#include "projectdata/FootnoteBox.h"
#include "projectdata/FootnoteLists.h"
#include "projectdata/RichTextToolbarWidget.h"
#include "projectdata/frmFootnoteNew.h"
#include "values/MessageText.h"

#include <QEvent>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPalette>
#include <QPushButton>
#include <QTextEdit>
#include <QToolBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

// Set from Form_Load until the end of Form_Unload. The editor for new footnotes tests it before
// asking this window to refresh its library list.
bool gvFootnotesFormLoaded = false;

namespace {

// The width a project and the footnote library keep a footnote's name in.
constexpr int kNameWidth = static_cast<int>(decltype(FootnoteRec::Name)::Width);

// Handing the widget back lets it be created, named and assigned in one expression while keeping
// its own type.
template <class T> T* named(T* widget, const char* name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

} // namespace

frmFootnotes::frmFootnotes(QWidget* parent) : FormBase(parent)
{
    setObjectName(QStringLiteral("frmFootnotes"));
    setWindowTitle(QStringLiteral("Footnotes..."));
    setPlacementSection(QStringLiteral("frmFootnotes"), PlacementRestore::PositionOnly);

    auto* DataPanel = named(new QFrame(this), "DataPanel");
    DataPanel->setFrameShape(QFrame::StyledPanel);
    lblFootnotesInDatabase =
        named(new QLabel(QStringLiteral("Available Footnotes in Database:"), DataPanel),
              "lblFootnotesInDatabase");
    DBLFootNoteName = named(new QListWidget(DataPanel), "DBLFootNoteName");
    btnNew = named(new QPushButton(QStringLiteral("New"), DataPanel), "btnNew");
    btnRename = named(new QPushButton(QStringLiteral("Rename"), DataPanel), "btnRename");
    btnDelete = named(new QPushButton(QStringLiteral("Delete"), DataPanel), "btnDelete");
    btnAddToList = named(new QToolButton(DataPanel), "btnAddToList");
    btnAddToList->setArrowType(Qt::RightArrow);
    btnAddToList->setToolTip(QStringLiteral("Add to the selected footnotes"));
    lblSelectedFootnotes =
        named(new QLabel(QStringLiteral("Selected Footnotes:"), DataPanel), "lblSelectedFootnotes");
    lstSelectedFootnotes = named(new QListWidget(DataPanel), "lstSelectedFootnotes");
    SetUpNameList(DBLFootNoteName);
    SetUpNameList(lstSelectedFootnotes);
    btnSelectedNew = named(new QPushButton(QStringLiteral("Add New"), DataPanel), "btnSelectedNew");
    btnSelectedRename =
        named(new QPushButton(QStringLiteral("Rename"), DataPanel), "btnSelectedRename");
    btnSelectedDelete =
        named(new QPushButton(QStringLiteral("Remove"), DataPanel), "btnSelectedDelete");
    btnSelectedMoveUp = named(new QToolButton(DataPanel), "btnSelectedMoveUp");
    btnSelectedMoveUp->setArrowType(Qt::UpArrow);
    btnSelectedMoveDown = named(new QToolButton(DataPanel), "btnSelectedMoveDown");
    btnSelectedMoveDown->setArrowType(Qt::DownArrow);
    rtxtFootnoteText = named(new QTextEdit(DataPanel), "rtxtFootnoteText");
    rtxtFootnoteText->installEventFilter(this);
    rtxtFootnoteText->setAcceptRichText(false); // pasting brings plain text only
    btnClose = named(new QPushButton(QStringLiteral("&Close"), DataPanel), "btnClose");
    lblCommandDispatcher =
        named(new QLabel(QStringLiteral("Command Dispatcher"), DataPanel), "lblCommandDispatcher");
    lblCommandDispatcher->hide();
    // The toolbar is given the text box, so the box has to exist first; the toolbar's band is
    // placed in the grid further down.
    m_toolbar = new RichTextToolbarWidget(this, rtxtFootnoteText,
                                          RichTextToolbarWidget::Variant::FootnotesWindow);

    auto* grid = new QGridLayout(DataPanel);
    grid->addWidget(lblFootnotesInDatabase, 0, 0);
    grid->addWidget(lblSelectedFootnotes, 0, 2);
    grid->addWidget(DBLFootNoteName, 1, 0);
    auto* middle = new QVBoxLayout;
    middle->addStretch();
    middle->addWidget(btnAddToList);
    middle->addStretch();
    grid->addLayout(middle, 1, 1);
    auto* right = new QHBoxLayout;
    right->addWidget(lstSelectedFootnotes, 1);
    auto* moves = new QVBoxLayout;
    moves->addStretch();
    moves->addWidget(btnSelectedMoveUp);
    moves->addWidget(btnSelectedMoveDown);
    moves->addStretch();
    right->addLayout(moves);
    grid->addLayout(right, 1, 2);
    auto* libraryButtons = new QHBoxLayout;
    libraryButtons->addWidget(btnNew);
    libraryButtons->addWidget(btnRename);
    libraryButtons->addWidget(btnDelete);
    grid->addLayout(libraryButtons, 2, 0);
    auto* projectButtons = new QHBoxLayout;
    projectButtons->addWidget(btnSelectedNew);
    projectButtons->addWidget(btnSelectedRename);
    projectButtons->addWidget(btnSelectedDelete);
    grid->addLayout(projectButtons, 2, 2);
    grid->addWidget(m_toolbar->band(), 3, 0, 1, 3);
    grid->addWidget(rtxtFootnoteText, 4, 0, 1, 3);
    auto* closeRow = new QHBoxLayout;
    closeRow->addStretch();
    closeRow->addWidget(btnClose);
    grid->addLayout(closeRow, 5, 0, 1, 3);
    grid->setRowStretch(1, 1);
    grid->setRowStretch(4, 2);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(2, 1);
    auto* view = new QWidget(this);
    view->setObjectName(QStringLiteral("View"));
    auto* outer = new QVBoxLayout(view);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(DataPanel);
    // Whole beside the toolbar of the main window on a screen 1024 pixels
    // wide, the toolbar aligned left or right.
    m_viewPort = InstallViewPort(this, view, 960, 580);
    resize(960, 580);

    // This signal also fires when code fills or clears the list, and it carries -1 when no row is
    // current. The two tests leave only rows the user moved to. The project list below is wired
    // the same way.
    connect(DBLFootNoteName, &QListWidget::currentRowChanged, this, [this](int row) {
        if (!m_synchronising && row >= 0)
            DBLFootNoteName_Choose(row);
    });
    // The first click of the pair has already made the row current and shown it, so the handler
    // finds its footnote ready to add.
    connect(DBLFootNoteName, &QListWidget::itemDoubleClicked, this,
            [this] { btnAddToList_Click(); });
    connect(lstSelectedFootnotes, &QListWidget::currentRowChanged, this, [this](int row) {
        if (!m_synchronising && row >= 0)
            lstSelectedFootnotes_Choose(row);
    });
    connect(btnAddToList, &QToolButton::clicked, this, [this] { btnAddToList_Click(); });
    connect(btnNew, &QPushButton::clicked, this, [this] { btnNew_Click(); });
    connect(btnSelectedNew, &QPushButton::clicked, this, [this] { btnSelectedNew_Click(); });
    connect(btnRename, &QPushButton::clicked, this, [this] { btnRename_Click(); });
    connect(btnDelete, &QPushButton::clicked, this, [this] { btnDelete_Click(); });
    connect(btnSelectedDelete, &QPushButton::clicked, this, [this] { btnSelectedDelete_Click(); });
    connect(btnSelectedMoveUp, &QToolButton::clicked, this, [this] { btnSelectedMoveUp_Click(); });
    connect(btnSelectedMoveDown, &QToolButton::clicked, this,
            [this] { btnSelectedMoveDown_Click(); });
    connect(btnSelectedRename, &QPushButton::clicked, this, [this] { btnSelectedRename_Click(); });
    connect(btnClose, &QPushButton::clicked, this, [this] { btnClose_Click(); });
    connect(rtxtFootnoteText->document(), &QTextDocument::contentsChanged, this,
            [this] { rtxtFootnoteText_Change(); });
    // Polling on the tick catches selection changes that bypass the two Choose methods, such as a
    // list being refilled while m_synchronising is set.
    connect(m_toolbar, &RichTextToolbarWidget::ticked, this, [this] { updateBoxState(); });

    PopUpBandOnRightClick(this, DataPanel, QStringLiteral("Project"));
}

void frmFootnotes::takeBox(QWidget* box)
{
    // A project entry's text is the job's at each key; a library edit is
    // written when the box leaves its row, as the box is left, and by every
    // command.
    if (box == rtxtFootnoteText)
        flushLibraryEdit();
}

bool frmFootnotes::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == rtxtFootnoteText && IsLeavingFocusOut(event)) {
        UserBox::Take(rtxtFootnoteText);
        flushLibraryEdit();
    }
    return FormBase::eventFilter(watched, event);
}

void frmFootnotes::showJob()
{
    showProjectList();
}

void frmFootnotes::showProjectList()
{
    const FootnoteList list = ProjectFootnoteList(FootnoteListKind::Selected);
    // The box stays on the place of the entry it edits; an entry gone from
    // the list lets it go.
    if (m_projectState && m_projectEntry >= list.count) {
        // With 4 entries left the valid places are 0 to 3, so an m_projectEntry of 4 or more is
        // let go here. The remembered text goes with it, or it would be compared with a later
        // entry's text.
        m_projectEntry = -1;
        m_shownProjectText.clear();
        showInBox(QString());
    }
    // Refilling the list changes its current row. Without the guard that would run
    // lstSelectedFootnotes_Choose and refill the box in the middle of an edit.
    m_synchronising = true;
    ListNames(lstSelectedFootnotes, FootnoteNames(list), m_projectState ? m_projectEntry : -1);
    m_synchronising = false;
    if (m_projectState && m_projectEntry >= 0) {
        const QString& text = list.entries[static_cast<size_t>(m_projectEntry)].Description;
        // Typing updates m_shownProjectText before it is stored, so the comparison finds no
        // difference after the user's own keys and the cursor stays where it is. A text changed in
        // another window does differ and is shown.
        if (text != m_shownProjectText) {
            m_shownProjectText = text;
            showInBox(text.trimmed());
        }
    }
    updateBoxState();
}

void frmFootnotes::Form_Load()
{
    gvFootnotesFormLoaded = true;
    m_viewPort->InitViewPort();
    // A library that cannot be read is named as the window opens, not only
    // once it is refreshed.
    fillLibraryList(true);
    m_toolbar->setUp();
    showProjectList();
    SetHelpContextIDs(this);
}

void frmFootnotes::Form_Unload(bool& cancel)
{
    Q_UNUSED(cancel);
    // The timer stops first so that no tick works on a closing window, and the pending library
    // edit is written while the box still holds it.
    m_toolbar->timer()->stop();
    flushLibraryEdit();
    // The project entries are in the job already, so saving needs nothing more from the box. It is
    // skipped when no working copy is named or its file is not there.
    if (!gvWorkingFileName.isEmpty() && QFileInfo::exists(gvWorkingFileName))
        SaveWorkingCopyReportingFailure(this);
    gvFootnotesFormLoaded = false;
}

void frmFootnotes::reportLibraryError(const FootnoteLibrary& library)
{
    MsgBox(library.errorMessage(), MsgButtons::Ok, MsgIcon::Exclamation, QString(), 0, this);
}

void frmFootnotes::fillLibraryList(bool reportWhileHidden)
{
    FootnoteLibrary library;
    const auto rows = library.rows();
    // Row i of the list on screen is m_libraryRows[i], and the handlers index by that. Both are
    // rebuilt together, and after a failed read both are empty, so no old row can be reached.
    m_libraryRows.clear();
    QStringList names;
    if (rows) {
        m_libraryRows = *rows;
        for (const LibraryFootnote& row : m_libraryRows)
            names << row.name;
    }
    m_synchronising = true;
    ListNames(DBLFootNoteName, names, -1);
    m_synchronising = false;
    // The message comes after the list has been emptied, so window and rows agree while it is up.
    // A hidden window stays silent unless the caller asks otherwise, as Form_Load does.
    if (!rows && (reportWhileHidden || isVisible()))
        reportLibraryError(library);
}

void frmFootnotes::refreshLibrary()
{
    // The pending edit belongs to the row shown now, so it is written before that row may be let
    // go below.
    flushLibraryEdit();
    fillLibraryList();
    // The shown row may have been renamed or deleted.
    if (m_shownLibraryRow) {
        FootnoteLibrary library;
        if (!library.readRow(*m_shownLibraryRow)) {
            // The box is emptied only when it belongs to the library side. In the project state it
            // shows a project entry, which a change in the library does not touch.
            m_shownLibraryRow.reset();
            if (!m_projectState)
                showInBox(QString());
        }
    }
}

namespace {

// The list's current row when it is selected, else -1.
int chosenRow(const QListWidget* list)
{
    // A list widget can keep a current item after its selection has been cleared, so being current
    // is not enough to count as chosen.
    const QListWidgetItem* item = list->currentItem();
    return item && item->isSelected() ? list->currentRow() : -1;
}

} // namespace

QString frmFootnotes::libraryText() const
{
    return ListedName(DBLFootNoteName, chosenRow(DBLFootNoteName));
}

QString frmFootnotes::selectedText() const
{
    return ListedName(lstSelectedFootnotes, chosenRow(lstSelectedFootnotes));
}

void frmFootnotes::showInBox(const QString& rtf)
{
    // Setting the text fires contentsChanged before the call returns. With the flag up,
    // rtxtFootnoteText_Change ignores it, so merely showing a footnote neither marks the library
    // row as edited nor stores anything in the job.
    m_fillingBox = true;
    ShowFootnoteText(rtxtFootnoteText, rtf);
    m_fillingBox = false;
}

void frmFootnotes::flushLibraryEdit()
{
    if (!m_libraryDirty || !m_shownLibraryRow)
        return;
    // The flag drops before the write because the error message can take the focus from the box
    // and lead back here; the second call then finds nothing to do. After a failure the next
    // change in the box raises the flag again.
    m_libraryDirty = false;
    FootnoteLibrary library;
    const QString rtf = DocumentToRtf(*rtxtFootnoteText->document());
    // On success the remembered text matches the row again, and btnAddToList_Click can copy it
    // without converting the box.
    if (library.WriteLibraryFootnote(*m_shownLibraryRow, rtf))
        m_shownLibraryText = rtf;
    else
        reportLibraryError(library);
}

void frmFootnotes::rtxtFootnoteText_Change()
{
    if (m_fillingBox)
        return;
    if (m_projectState) {
        // The text is the job's at each key.
        if (m_projectEntry >= 0)
            TakeIntoJob([this] {
                // The remembered text is set before the job is changed, so a showProjectList that
                // follows sees the same text and does not refill the box while the user types.
                m_shownProjectText = DocumentToRtf(*rtxtFootnoteText->document());
                SetFootnoteDescription(ProjectFootnoteList(FootnoteListKind::Selected),
                                       m_projectEntry, m_shownProjectText);
            });
    } else if (m_shownLibraryRow) {
        // Marking is enough at this point: the row is written by flushLibraryEdit, which saves a
        // library write for each key.
        m_libraryDirty = true;
        UserBox::TypedInto(rtxtFootnoteText);
    }
}

void frmFootnotes::DBLFootNoteName_Choose(int row)
{
    if (row < 0 || row >= static_cast<int>(m_libraryRows.size()))
        return;
    // The box still holds the previous row's text, and m_shownLibraryRow still names that row.
    // Both are replaced below, so the edit has to be written now.
    flushLibraryEdit();
    // The row chosen is the row shown, also when another row has its name.
    FootnoteLibrary library;
    const auto entry = library.readRow(m_libraryRows[static_cast<size_t>(row)].row);
    // Nothing has been switched yet, so a row that failed to load or has been deleted leaves the
    // box and its state as they were. Only a real read error is reported.
    if (!entry) {
        if (!library.errorString().isEmpty())
            reportLibraryError(library);
        return;
    }
    m_projectState = false;
    m_projectEntry = -1;
    m_shownProjectText.clear();
    m_shownLibraryRow = entry->row;
    m_shownLibraryText = entry->description;
    showInBox(entry->description);
    // Only one list may show a choice, because the two share the box. The guard stops the clearing
    // from being handled as a choice.
    if (lstSelectedFootnotes->currentRow() >= 0) {
        m_synchronising = true;
        lstSelectedFootnotes->setCurrentRow(-1);
        lstSelectedFootnotes->clearSelection();
        m_synchronising = false;
    }
    updateBoxState();
}

void frmFootnotes::lstSelectedFootnotes_Choose(int row)
{
    if (row < 0 || row >= gvNumOfFootnotes)
        return;
    flushLibraryEdit();
    // m_shownLibraryRow keeps its value in this state, so it is m_projectState that says whom the
    // box belongs to, and rtxtFootnoteText_Change tests it first.
    m_projectState = true;
    m_projectEntry = row;
    // The untrimmed text is remembered although the box gets it trimmed. showProjectList compares
    // with the stored text, and a trimmed copy would differ from an entry with trailing blanks
    // each time.
    m_shownProjectText = FootNotes[static_cast<size_t>(row)].Description;
    showInBox(m_shownProjectText.trimmed());
    m_synchronising = true;
    DBLFootNoteName->setCurrentRow(-1);
    DBLFootNoteName->clearSelection();
    m_synchronising = false;
    updateBoxState();
}

void frmFootnotes::btnAddToList_Click()
{
    const int row = chosenRow(DBLFootNoteName);
    if (row < 0 || row >= static_cast<int>(m_libraryRows.size()))
        return;
    // The row's own name, as the library keeps it.
    const QString name = m_libraryRows[static_cast<size_t>(row)].name;
    // A successful flush brings m_shownLibraryText level with the box, so the copy made below
    // carries the latest typing.
    flushLibraryEdit();
    // The shown row's own RTF, unless the box has been changed since.
    const QString rtf = !m_projectState && m_shownLibraryRow && !m_libraryDirty
                            ? m_shownLibraryText
                            : DocumentToRtf(*rtxtFootnoteText->document());
    // The lambda holds name and rtf by reference, so it depends on being run before this method
    // returns.
    TakeIntoJob([&name, &rtf] { AppendFootnote(FootnoteListKind::Selected, name, rtf); });
}

void frmFootnotes::btnNew_Click()
{
    flushLibraryEdit();
    frmFootnoteNew::Open(kFootnoteModeDatabase);
}

void frmFootnotes::btnSelectedNew_Click()
{
    frmFootnoteNew::Open(kFootnoteModeSelected);
}

void frmFootnotes::btnRename_Click()
{
    // The rename applies to the row last shown in the box, not to the list's current choice.
    if (!m_shownLibraryRow)
        return;
    flushLibraryEdit();
    QString answer = InputBox(QStringLiteral("Please enter a new name for the footnote."),
                              QStringLiteral("Footnote Name"), QString(), this, kNameWidth)
                         .value_or(QString());
    // Cancelling this prompt gives an empty answer, which has no apostrophe and ends the loop. The
    // blank test before the rename then keeps it from becoming a name.
    while (answer.contains(QLatin1Char('\''))) {
        answer = InputBox(QStringLiteral("Footnote Names cannot have the character ' in them.  "
                                         "Please choose another name."),
                          QStringLiteral("Please choose another Footnote Name"), QString(), this,
                          kNameWidth)
                     .value_or(QString())
                     .trimmed();
    }
    FootnoteLibrary library;
    const auto inUse = library.LibraryFootnoteNameInUse(answer);
    // The lookup has three outcomes: no value for a failed read, true for a name already taken and
    // false for a free one. A failure must not pass for a free name.
    if (!inUse) {
        reportLibraryError(library);
        return;
    }
    if (*inUse) {
        MsgBox(QStringLiteral("You are already using the name, %1.  Please select another name")
                   .arg(QuotedName(answer)),
               MsgButtons::Ok, MsgIcon::None, QString(), 0, this);
        return;
    }
    if (!answer.trimmed().isEmpty() &&
        !library.RenameLibraryFootnote(*m_shownLibraryRow, answer.trimmed()))
        reportLibraryError(library);
    // The list is read again even after a refused rename, so it shows what the library holds. The
    // refill leaves no row chosen.
    fillLibraryList();
}

void frmFootnotes::btnDelete_Click()
{
    if (MsgBox(QStringLiteral("Are you sure you want to delete this footnote?"), MsgButtons::YesNo,
               MsgIcon::None, QString(), 0, this) != MsgResult::Yes)
        return;
    // Writing the edit first also lowers the dirty flag. Otherwise the flush inside refreshLibrary
    // would try to write to a row that has just been deleted.
    flushLibraryEdit();
    FootnoteLibrary library;
    // The footnote is picked by the chosen name. A negative result means failure, while zero
    // passes without a message.
    if (library.DeleteLibraryFootnotes(libraryText()) < 0)
        reportLibraryError(library);
    refreshLibrary();
}

void frmFootnotes::btnSelectedDelete_Click()
{
    if (MsgBox(QStringLiteral("Are you sure you want to remove this footnote?"), MsgButtons::YesNo,
               MsgIcon::None, QString(), 0, this) != MsgResult::Yes)
        return;
    const int p = lstSelectedFootnotes->currentRow();
    if (lstSelectedFootnotes->count() == 0 || p < 0)
        return;
    TakeIntoJob([this, p] {
        if (!RemoveFootnoteAt(ProjectFootnoteList(FootnoteListKind::Selected), p))
            return;
        // The box never stays tied to an entry that is gone.
        if (m_projectState) {
            // With the box on entry 4, removing entry 2 makes it entry 3, removing entry 4 empties
            // the box, and removing entry 5 changes nothing. This happens in the same take as the
            // removal, so the index is never left pointing at the wrong entry.
            if (m_projectEntry == p) {
                m_projectEntry = -1;
                m_shownProjectText.clear();
                showInBox(QString());
            } else if (m_projectEntry > p) {
                --m_projectEntry;
            }
        }
        if (gvNumOfFootnotes == 0)
            showInBox(QString());
    });
}

void frmFootnotes::moveSelected(int delta)
{
    const int p = lstSelectedFootnotes->currentRow();
    const int target = p + delta;
    // In a list of 5, moving row 0 up gives target -1 and moving row 4 down gives target 5; both
    // are refused, as is a move with no current row.
    if (p < 0 || target < 0 || target >= lstSelectedFootnotes->count())
        return;
    // The moved entry stays chosen, also when another entry has its name.
    TakeIntoJob([this, p, target] {
        if (!SwapFootnotes(ProjectFootnoteList(FootnoteListKind::Selected), p, target))
            return;
        // A swap moves two entries, so the box follows whichever it is on. Moving 2 up to 1 takes
        // a box on 2 to 1, and a box on 1 to 2.
        if (m_projectState) {
            if (m_projectEntry == p)
                m_projectEntry = target;
            else if (m_projectEntry == target)
                m_projectEntry = p;
        }
    });
}

void frmFootnotes::btnSelectedMoveUp_Click()
{
    moveSelected(-1);
}

void frmFootnotes::btnSelectedMoveDown_Click()
{
    moveSelected(1);
}

void frmFootnotes::btnSelectedRename_Click()
{
    const int p = lstSelectedFootnotes->currentRow();
    if (lstSelectedFootnotes->count() == 0 || p < 0)
        return;
    const QString answer = InputBox(QStringLiteral("Please enter a new name for the footnote."),
                                    QString(), QString(), this, kNameWidth)
                               .value_or(QString());
    // The position identifies the entry, so of two footnotes with the same name the chosen one is
    // renamed.
    TakeIntoJob([p, &answer] {
        RenameFootnoteAt(ProjectFootnoteList(FootnoteListKind::Selected), p, answer);
    });
}

void frmFootnotes::btnClose_Click()
{
    Unload();
}

void frmFootnotes::updateBoxState()
{
    // With nothing chosen in either list the box is disabled, so the user cannot type text that
    // belongs to no footnote.
    const bool chosen = chosenRow(DBLFootNoteName) >= 0 || chosenRow(lstSelectedFootnotes) >= 0;
    rtxtFootnoteText->setEnabled(chosen);
    QPalette palette = rtxtFootnoteText->palette();
    const QColor background = chosen ? QColor(0xFF, 0xFF, 0xFF) : QColor(0xC0, 0xC0, 0xC0);
    // A disabled box draws from the Disabled group and one in a background window from the
    // Inactive group. Setting all three keeps the colour tied to the choice alone: white with a
    // footnote, grey without.
    palette.setColor(QPalette::Active, QPalette::Base, background);
    palette.setColor(QPalette::Inactive, QPalette::Base, background);
    palette.setColor(QPalette::Disabled, QPalette::Base, background);
    rtxtFootnoteText->setPalette(palette);
}
