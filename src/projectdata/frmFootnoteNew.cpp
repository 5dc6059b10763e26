/*
 * Runs the editor window for one new footnote. Open writes a mode word into a hidden label, and
 * lblCommandDispatcher_Change acts on it: the library mode inserts a row at once, while the two
 * project modes append an entry to a project list. Edits then flow out of the two boxes, to the
 * library through writeLibraryEntry when a box is left, or to the project through
 * storeProjectEntry inside TakeIntoJob. Other windows can change the same project list, so the
 * entry is located again by its content before it is stored or shown. Form_Unload settles the
 * library name or offers a copy to the library.
 */
#include "projectdata/frmFootnoteNew.h"
#include "project/Project.h"
#include "ui/TextWidth.h"
#include "ui/FieldHelpers.h"
#include "ui/UserBox.h"
#include "ui/ViewPort.h"

#include "ui/HelpContext.h"
#include "platform/MessageService.h"
#include "richtext/RtfWriter.h"
#include "projectdata/FootnoteBox.h"
#include "projectdata/FootnoteLibrary.h"
#include "projectdata/FootnoteLists.h"
#include "projectdata/RichTextToolbarWidget.h"
#include "projectdata/frmFootnotes.h"
#include "values/MessageText.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QTextDocument>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

#include <utility>

frmFootnoteNew::frmFootnoteNew(QWidget* parent) : FormBase(parent)
{
    setObjectName(QStringLiteral("frmFootnoteNew"));
    setWindowTitle(QStringLiteral("New FootNote"));
    setPlacementSection(QStringLiteral("frmFootnoteNew"), PlacementRestore::PositionOnly);

    auto* DataPanel = new QFrame(this);
    DataPanel->setObjectName(QStringLiteral("DataPanel"));
    DataPanel->setFrameShape(QFrame::StyledPanel);
    lblFootNoteName = new QLabel(QStringLiteral("Name of New Footnote:"), DataPanel);
    lblFootNoteName->setObjectName(QStringLiteral("lblFootNoteName"));
    txtNewFootNoteName = new QLineEdit(DataPanel);
    txtNewFootNoteName->setObjectName(QStringLiteral("txtNewFootNoteName"));
    KeepTextWithin(txtNewFootNoteName, &FootnoteRec::Name);
    rtxtFootnoteText = new QTextEdit(this);
    rtxtFootnoteText->setObjectName(QStringLiteral("rtxtFootnoteText"));
    rtxtFootnoteText->setAcceptRichText(false);
    btnClose = new QPushButton(QStringLiteral("&Close"), this);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    // The mode lives in this hidden label's text. The starting text is not a mode word, so until
    // Open writes one, neither projectMode nor the library tests match.
    lblCommandDispatcher = new QLabel(QStringLiteral("Command Dispatcher"), this);
    lblCommandDispatcher->setObjectName(QStringLiteral("lblCommandDispatcher"));
    lblCommandDispatcher->hide();
    m_toolbar =
        new RichTextToolbarWidget(this, rtxtFootnoteText, RichTextToolbarWidget::Variant::Editor);

    auto* nameRow = new QHBoxLayout(DataPanel);
    nameRow->addWidget(lblFootNoteName);
    nameRow->addWidget(txtNewFootNoteName, 1);
    auto* view = new QWidget(this);
    view->setObjectName(QStringLiteral("View"));
    auto* layout = new QVBoxLayout(view);
    layout->addWidget(DataPanel);
    layout->addWidget(m_toolbar->band());
    layout->addWidget(rtxtFootnoteText, 1);
    auto* closeRow = new QHBoxLayout;
    closeRow->addStretch();
    closeRow->addWidget(btnClose);
    layout->addLayout(closeRow);
    m_viewPort = InstallViewPort(this, view, 1000, 420);
    resize(1000, 420);
    // Arriving in the name box selects the whole name, so typing replaces it.
    InstallSelectAllOnFocus(txtNewFootNoteName);

    connect(btnClose, &QPushButton::clicked, this, [this] { btnClose_Click(); });
    PopUpBandOnRightClick(this, DataPanel, QStringLiteral("Project"));
    attachPopupBand(txtNewFootNoteName, QStringLiteral("Edit"));
    // Leaving either box leaves the library entry: it is written then.
    txtNewFootNoteName->installEventFilter(this);
    rtxtFootnoteText->installEventFilter(this);
    // A project footnote's name is the job's as its box is left, its text at
    // each key.
    connect(txtNewFootNoteName, &QLineEdit::textChanged, this, [this] {
        // Changes made while m_showing is set come from the window itself and are not recorded as
        // typing.
        if (!m_showing)
            UserBox::TypedInto(txtNewFootNoteName);
    });
    // The document also reports formatting changes, so a tool that only turns text bold reaches
    // the handler just as a key does.
    connect(rtxtFootnoteText->document(), &QTextDocument::contentsChanged, this,
            [this] { rtxtFootnoteText_Change(); });
}

bool frmFootnoteNew::eventFilter(QObject* watched, QEvent* event)
{
    // In library mode leaving either box writes the whole row. In the project modes only the name
    // has to be stored here, because the text went in with each change. The event goes on to the
    // base filter in every case.
    if (event->type() == QEvent::FocusOut &&
        (watched == txtNewFootNoteName || watched == rtxtFootnoteText)) {
        if (!IsLeavingFocusOut(event)) {
            // The user is still in the box.
        } else if (lblCommandDispatcher->text() == kFootnoteModeDatabase) {
            UserBox::Take(static_cast<QWidget*>(watched));
            writeLibraryEntry();
        } else if (watched == txtNewFootNoteName) {
            takeBox(txtNewFootNoteName);
        }
    }
    return FormBase::eventFilter(watched, event);
}

frmFootnoteNew* frmFootnoteNew::Open(const QString& modeWord)
{
    frmFootnoteNew* form = Forms::get<frmFootnoteNew>();
    form->show();
    form->raise();
    form->lblCommandDispatcher_Change(modeWord);
    return form;
}

QString frmFootnoteNew::modeWord() const
{
    return lblCommandDispatcher->text();
}

void frmFootnoteNew::Form_Load()
{
    m_viewPort->InitViewPort();
    SetHelpContextIDs(this);
    m_toolbar->setUp();
}

void frmFootnoteNew::lblCommandDispatcher_Change(const QString& word)
{
    // Writing the mode that is already set does nothing, so calling Open twice for the selected
    // footnotes keeps editing the entry appended the first time instead of appending another.
    if (word == lblCommandDispatcher->text())
        return;
    // A new mode leaves the footnote of the old one where that mode put it.
    if (QWidget* typed = UserBox::TypedIn(this))
        takeBox(typed);
    // What was typed has to be stored before the mode word and m_projectPosition are replaced
    // below, since both decide where it goes.
    if (lblCommandDispatcher->text() == kFootnoteModeDatabase)
        writeLibraryEntry();
    // With the position at -1 the first store in a project mode appends. A position kept from the
    // previous mode would point into the other list.
    m_projectPosition = -1;
    lblCommandDispatcher->setText(word);
    if (word == kFootnoteModeDatabase) {
        if (m_row)
            return; // the entry exists already
        FootnoteLibrary library;
        const auto names = library.ListLibraryFootnotes();
        const QString start = names ? DefaultLibraryFootnoteName(*names) : QString();
        // When the names cannot be read no insert is tried, so a failed read and a failed insert
        // both end in the one check that follows.
        const auto row = names ? library.addLibraryFootnote(start, QString()) : std::nullopt;
        if (!row) {
            // Putting the neutral text back lets a later Open with the same word try again; with
            // the mode word left in place, the equality test at the top would return at once.
            lblCommandDispatcher->setText(QStringLiteral("Command Dispatcher"));
            MsgBox(library.errorMessage(), MsgButtons::Ok, MsgIcon::Exclamation, QString(), 0,
                   this);
            return;
        }
        m_row = row;
        txtNewFootNoteName->setText(start);
        if (gvFootnotesFormLoaded)
            Forms::get<frmFootnotes>()->refreshLibrary();
    } else if (word == kFootnoteModeSelected || word == kFootnoteModeAccRpt) {
        // The new footnote is the job's at once, at the end of its list;
        // what is typed goes into it.
        {
            const bool wasShowing = std::exchange(m_showing, true);
            txtNewFootNoteName->setText(
                word == kFootnoteModeSelected ? QStringLiteral("New FootNote") : QString());
            m_showing = wasShowing;
        }
        UserBox::Take(txtNewFootNoteName);
        TakeIntoJob([this] { storeProjectEntry(); });
    }
}

void frmFootnoteNew::btnClose_Click()
{
    // A name with an apostrophe keeps the window open for correction: Owner's note is turned back
    // here, while Owners note goes on to Unload.
    if (txtNewFootNoteName->text().contains(QLatin1Char('\''))) {
        MsgBox(QStringLiteral("Foot Note Names cannot have the character ' in them.  Please choose "
                              "another name."),
               MsgButtons::Ok, MsgIcon::None, QString(), 0, this);
        return;
    }
    Unload();
}

void frmFootnoteNew::takeBox(QWidget* box)
{
    if (box != txtNewFootNoteName && box != rtxtFootnoteText)
        return;
    if (lblCommandDispatcher->text().trimmed() == kFootnoteModeDatabase) {
        UserBox::Take(box);
        writeLibraryEntry();
    } else if (projectMode() && box == txtNewFootNoteName) {
        // The test runs inside the take, at the moment of storing, so the entry is written only
        // while the name box is still the one recorded as typed into.
        TakeIntoJob([this] {
            if (UserBox::Typed() == txtNewFootNoteName)
                storeProjectEntry();
        });
    }
}

bool frmFootnoteNew::projectMode() const
{
    const QString word = lblCommandDispatcher->text().trimmed();
    return word == kFootnoteModeSelected || word == kFootnoteModeAccRpt;
}

bool frmFootnoteNew::accessories() const
{
    // False does not by itself mean the selected list, because it is also false in library mode
    // and without a mode. The list choices in showJob and storeProjectEntry rely on projectMode
    // having been settled first.
    return lblCommandDispatcher->text().trimmed() == kFootnoteModeAccRpt;
}

void frmFootnoteNew::rtxtFootnoteText_Change()
{
    // Filling the box from showJob also fires this handler. Without the guard, showing the job
    // would store the text straight back into it.
    if (m_showing)
        return;
    // A library row is written as the box is left or by a command; a
    // project footnote's text is the job's at each key.
    if (!projectMode()) {
        UserBox::TypedInto(rtxtFootnoteText);
        return;
    }
    TakeIntoJob([this] { storeProjectEntry(); });
}

void frmFootnoteNew::showEntryName(const QString& name)
{
    // While the box is kept for the user, the name is handed over with a callback that runs this
    // method again later. The callback copies the name because it can outlive this call.
    if (UserBox::Keeps(txtNewFootNoteName)) {
        UserBox::Hold(txtNewFootNoteName, name, [this, name] { showEntryName(name); });
        return;
    }
    // Setting even the same text in a line edit would move the cursor to the end and drop the undo
    // history.
    if (txtNewFootNoteName->text() == name)
        return;
    // The earlier value is restored instead of plain false, because showJob calls this with
    // m_showing already set and still needs it for the text that follows.
    const bool wasShowing = std::exchange(m_showing, true);
    txtNewFootNoteName->setText(name);
    m_showing = wasShowing;
}

void frmFootnoteNew::showJob()
{
    if (!projectMode())
        return;
    const FootnoteList list =
        ProjectFootnoteList(accessories() ? FootnoteListKind::AccRpt : FootnoteListKind::Selected);
    // After this call a position that is not negative lies below list.count, which is what makes
    // the index below valid.
    followProjectEntry(list);
    if (m_projectPosition < 0)
        return;
    const FootnoteRec& entry = list.entries[static_cast<size_t>(m_projectPosition)];
    const bool wasShowing = std::exchange(m_showing, true);
    // The name the user is typing stays theirs until the box is left.
    showEntryName(entry.Name.trimmed());
    // storeProjectEntry records the RTF it stores in m_shownText, so the editor's own typing does
    // not come back and refill the box under the cursor. Only a text changed elsewhere does.
    if (entry.Description != m_shownText) {
        m_shownText = entry.Description;
        ShowFootnoteText(rtxtFootnoteText, m_shownText);
    }
    m_showing = wasShowing;
}

void frmFootnoteNew::writeLibraryEntry()
{
    if (!m_row)
        return;
    const QString name = txtNewFootNoteName->text();
    const QString rtf = DocumentToRtf(*rtxtFootnoteText->document());
    // The two remembered strings mean something only after a first successful write, hence the
    // flag. Later calls with the same name and text leave the library alone.
    if (m_libraryWritten && name == m_libraryName && rtf == m_libraryText)
        return;
    FootnoteLibrary library;
    const auto stored = library.readRow(*m_row);
    // An empty result has two meanings. With an error string the read failed, and the row is kept
    // for another try; without one the row is gone.
    if (!stored && !library.errorString().isEmpty()) {
        MsgBox(library.errorMessage(), MsgButtons::Ok, MsgIcon::Exclamation, QString(), 0, this);
        return;
    }
    // The row is forgotten before the question appears, because the message can take the focus
    // from a box and bring the event filter back here; with no row that second call returns at
    // once. After a No the editor stays without a row and writes nothing more to the library.
    if (!stored) {
        // Deleted from the library while it was being written here: the
        // user says whether it goes back in.
        m_row.reset();
        const QString shown = name.trimmed().isEmpty() ? m_libraryName.trimmed() : name.trimmed();
        if (MsgBox(QStringLiteral("The footnote %1 has been deleted from the footnote library "
                                  "while you were writing it.  Do you want to add it to the "
                                  "library again?")
                       .arg(QuotedName(shown)),
                   MsgButtons::YesNo, MsgIcon::Question, QString(), 0, this) != MsgResult::Yes)
            return;
        const auto row = library.addLibraryFootnote(name, rtf);
        if (!row) {
            MsgBox(library.errorMessage(), MsgButtons::Ok, MsgIcon::Exclamation, QString(), 0,
                   this);
            return;
        }
        m_row = row;
    } else if (!library.WriteLibraryFootnote(*m_row, rtf) ||
               !library.RenameLibraryFootnote(*m_row, name)) {
        MsgBox(library.errorMessage(), MsgButtons::Ok, MsgIcon::Exclamation, QString(), 0, this);
        return;
    }
    // Reached only when the write succeeded. A failure returns earlier with the old values in
    // place, so the next time a box is left the write is tried again.
    m_libraryName = name;
    m_libraryText = rtf;
    m_libraryWritten = true;
    if (gvFootnotesFormLoaded)
        Forms::get<frmFootnotes>()->refreshLibrary();
}

void frmFootnoteNew::followProjectEntry(const FootnoteList& list)
{
    const auto holdsEntry = [&list, this](int position) {
        return position >= 0 && position < list.count &&
               list.entries[static_cast<size_t>(position)] == m_projectEntry;
    };
    // Suppose the entry stood at position 2 of 5. Moved up by another window, it is found at 1 by
    // its content. Edited in place, it is found nowhere, but the count is still 5, so position 2
    // is kept. Removed, it leaves a count of 4 and no match, and the position becomes -1.
    if (m_projectPosition >= 0 && !holdsEntry(m_projectPosition)) {
        // Another window moved the entries: the entry is where its content
        // is. One that changed it in place left the list as long as it was;
        // one that removed it, shorter.
        int found = -1;
        // Searching from the end picks the last of several identical entries, which suits an entry
        // that was appended there.
        for (int position = list.count - 1; position >= 0 && found < 0; --position) {
            if (holdsEntry(position))
                found = position;
        }
        if (found < 0 && list.count == m_projectCount && m_projectPosition < list.count)
            found = m_projectPosition;
        m_projectPosition = found;
    }
    // The snapshot is renewed on each call, so a change made in place elsewhere becomes the
    // content to look for next time.
    m_projectCount = list.count;
    if (m_projectPosition >= 0)
        m_projectEntry = list.entries[static_cast<size_t>(m_projectPosition)];
}

void frmFootnoteNew::storeProjectEntry()
{
    const FootnoteList list =
        ProjectFootnoteList(accessories() ? FootnoteListKind::AccRpt : FootnoteListKind::Selected);
    // The position must be brought up to date before the write, or the text could land on a
    // different footnote that has moved into the old place.
    followProjectEntry(list);
    const QString name = txtNewFootNoteName->text();
    const QString rtf = DocumentToRtf(*rtxtFootnoteText->document());
    // If the append is refused the position stays at -1, and the next store tries to append again.
    if (m_projectPosition < 0) {
        // The editor's footnote is not in the list (yet, or another window
        // removed it): it goes in at the end.
        if (!AppendFootnote(list, name, rtf))
            return;
        // This relies on list.count already including the new entry: 3 entries before the append
        // make 4, and the footnote stands at position 3.
        m_projectPosition = list.count - 1;
    } else {
        SetFootnoteEntry(list, m_projectPosition, name, rtf);
    }
    UserBox::Take(txtNewFootNoteName);
    m_shownText = rtf;
    m_projectCount = list.count;
    // The entry is read back from the list and not built from name and rtf, because the name is
    // kept in a fixed width and followProjectEntry compares the stored form.
    m_projectEntry = list.entries[static_cast<size_t>(m_projectPosition)];
}

void frmFootnoteNew::storeDatabaseEntry()
{
    // Only the name is settled here; the text reaches the row through writeLibraryEntry. An editor
    // without a row has nothing to settle.
    if (!m_row)
        return;
    FootnoteLibrary library;
    const QString typed = txtNewFootNoteName->text();
    const auto rows = library.rows();
    if (!rows) {
        MsgBox(library.errorMessage(), MsgButtons::Ok, MsgIcon::Exclamation, QString(), 0, this);
        return;
    }
    QStringList otherNames;
    for (const LibraryFootnote& row : *rows) {
        // The editor's own row is left out by its row number. Leaving it out by name would also
        // hide another row that has the same name.
        if (row.row != *m_row)
            otherNames << row.name;
    }
    const FinalFootnoteName final = FinalLibraryFootnoteName(otherNames, typed);
    for (const QString& message : final.messages)
        MsgBox(message, MsgButtons::Ok, MsgIcon::None, QString(), 0, this);
    if (!library.RenameLibraryFootnote(*m_row, final.name))
        MsgBox(library.errorMessage(), MsgButtons::Ok, MsgIcon::Exclamation, QString(), 0, this);
}

void frmFootnoteNew::askToCopyIntoLibrary()
{
    // The list may have changed since the last store, so the entry is located once more; if it is
    // gone, nothing is asked.
    followProjectEntry(ProjectFootnoteList(FootnoteListKind::AccRpt));
    const int position = m_projectPosition;
    if (position < 0)
        return;
    if (MsgBox(QStringLiteral("Do you want to add this footnote to the database?"),
               MsgButtons::YesNo, MsgIcon::None, QString(), 0, this) != MsgResult::Yes)
        return;
    FootnoteLibrary library;
    const FootnoteRec& entry = AccRptFootNotes[static_cast<size_t>(position)];
    if (!library.addLibraryFootnote(entry.Name.trimmed(), entry.Description.trimmed()))
        MsgBox(library.errorMessage(), MsgButtons::Ok, MsgIcon::Exclamation, QString(), 0, this);
}

void frmFootnoteNew::Form_Unload(bool& cancel)
{
    Q_UNUSED(cancel);
    // A tick must not work on the text box while the window is closing.
    m_toolbar->timer()->stop();
    // The footnote is the job's already: its name was taken as the closing
    // began.
    const QString word = lblCommandDispatcher->text().trimmed();
    if (word == kFootnoteModeDatabase)
        storeDatabaseEntry();
    else if (word == kFootnoteModeAccRpt)
        askToCopyIntoLibrary();
    // This comes last so that the list in the footnotes window shows the final name or the row
    // just copied.
    if (gvFootnotesFormLoaded)
        Forms::get<frmFootnotes>()->refreshLibrary();
}
