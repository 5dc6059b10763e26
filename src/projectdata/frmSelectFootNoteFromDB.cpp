/*
 * Lets the user browse the footnote library and copy entries into the job. Loading reads the
 * library's rows into m_rows and lists their names; choosing a name reads that row again into
 * m_shown and displays its text, and Select appends m_shown to a footnote list. A list row serves
 * as an index into m_rows, so both must keep the same order. The target list is held as text in a
 * hidden label, which Open writes after showing the window and Select reads back at the click.
 */
#include "projectdata/frmSelectFootNoteFromDB.h"

#include "ui/ListedNames.h"
#include "ui/ViewPort.h"
#include "ui/WindowPlacement.h"

#include "platform/MessageService.h"
#include "projectdata/FootnoteBox.h"
#include "projectdata/RichTextToolbarWidget.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPalette>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

frmSelectFootNoteFromDB::frmSelectFootNoteFromDB(QWidget* parent) : FormBase(parent)
{
    setObjectName(QStringLiteral("frmSelectFootNoteFromDB"));
    setWindowTitle(QStringLiteral("Select Footnote from Database"));

    auto* DataPanel = new QFrame(this);
    DataPanel->setObjectName(QStringLiteral("DataPanel"));
    DataPanel->setFrameShape(QFrame::StyledPanel);
    lblFootnotesInDatabase =
        new QLabel(QStringLiteral("Available Footnotes in Database:"), DataPanel);
    lblFootnotesInDatabase->setObjectName(QStringLiteral("lblFootnotesInDatabase"));
    DBLFootNoteName = new QListWidget(DataPanel);
    DBLFootNoteName->setObjectName(QStringLiteral("DBLFootNoteName"));
    SetUpNameList(DBLFootNoteName);
    Label1 = new QLabel(QStringLiteral("Footnote Text:"), DataPanel);
    Label1->setObjectName(QStringLiteral("Label1"));
    rtxtFootnoteText = new QTextEdit(DataPanel);
    rtxtFootnoteText->setObjectName(QStringLiteral("rtxtFootnoteText"));
    // The text is shown, not edited: what Select copies is the library's own text.
    rtxtFootnoteText->setReadOnly(true);
    QPalette palette = rtxtFootnoteText->palette();
    palette.setColor(QPalette::Base, QColor(0xFF, 0xFF, 0xC0));
    rtxtFootnoteText->setPalette(palette);
    btnSelect = new QPushButton(QStringLiteral("&Select"), DataPanel);
    btnSelect->setObjectName(QStringLiteral("btnSelect"));
    btnOk = new QPushButton(QStringLiteral("&OK"), DataPanel);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnCancel = new QPushButton(QStringLiteral("&Cancel"), DataPanel);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    // Never visible: the label's text is the form's only store of the mode word.
    lblCommandDispatcher = new QLabel(QStringLiteral("Command Dispatcher"), DataPanel);
    lblCommandDispatcher->setObjectName(QStringLiteral("lblCommandDispatcher"));
    lblCommandDispatcher->hide();

    auto* grid = new QGridLayout(DataPanel);
    grid->addWidget(lblFootnotesInDatabase, 0, 0);
    grid->addWidget(Label1, 0, 1);
    grid->addWidget(DBLFootNoteName, 1, 0);
    grid->addWidget(rtxtFootnoteText, 1, 1);
    // Spare width is shared 2 to 1: of 90 extra pixels the text column gets about 60 and the names
    // about 30.
    grid->setColumnStretch(1, 2);
    grid->setColumnStretch(0, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnSelect);
    buttons->addWidget(btnOk);
    buttons->addWidget(btnCancel);
    grid->addLayout(buttons, 2, 0, 1, 2);
    auto* view = new QWidget(this);
    view->setObjectName(QStringLiteral("View"));
    auto* outer = new QVBoxLayout(view);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(DataPanel);
    m_viewPort = InstallViewPort(this, view, 640, 360);
    resize(640, 360);

    // Follows the current row, so moving with the arrow keys shows a text just as a click does.
    connect(DBLFootNoteName, &QListWidget::currentRowChanged, this,
            [this](int row) { DBLFootNoteName_Choose(row); });
    connect(btnSelect, &QPushButton::clicked, this, [this] { btnSelect_Click(); });
    connect(btnOk, &QPushButton::clicked, this, [this] { Unload(); });
    // Closes exactly as OK does: Select has already copied its footnotes, and closing here takes
    // none of them back.
    connect(btnCancel, &QPushButton::clicked, this, [this] { Unload(); });
    PopUpBandOnRightClick(this, DataPanel, QStringLiteral("Project"));
    // A text edit receives its mouse events on its viewport, so the menu is attached there and not
    // to the widget itself.
    attachPopupBand(rtxtFootnoteText->viewport(), QStringLiteral("Edit"));
}

frmSelectFootNoteFromDB* frmSelectFootNoteFromDB::Open(FootnoteListKind kind)
{
    frmSelectFootNoteFromDB* form = Forms::get<frmSelectFootNoteFromDB>();
    form->show();
    form->raise();
    // Written on every call, so a dialog still open for one list is switched to the list now asked
    // for.
    form->setModeWord(FootnoteModeWord(kind));
    return form;
}

void frmSelectFootNoteFromDB::setModeWord(const QString& word)
{
    lblCommandDispatcher->setText(word);
}

QString frmSelectFootNoteFromDB::modeWord() const
{
    return lblCommandDispatcher->text();
}

void frmSelectFootNoteFromDB::Form_Load()
{
    m_viewPort->InitViewPort();
    CenterForm(this);
    FootnoteLibrary library;
    // On a failed read the user is told why, and the method leaves before m_rows or the names are
    // touched.
    const auto rows = library.rows();
    if (!rows) {
        MsgBox(library.errorMessage(), MsgButtons::Ok, MsgIcon::Exclamation, QString(), 0, this);
        return;
    }
    // Kept before the names are listed, because a row change raised while the list fills is looked
    // up in m_rows.
    m_rows = *rows;
    QStringList names;
    for (const LibraryFootnote& row : m_rows)
        names << row.name;
    ListNames(DBLFootNoteName, names, -1);
}

void frmSelectFootNoteFromDB::DBLFootNoteName_Choose(int row)
{
    // Qt reports -1 when no row is current; with three rows only 0 to 2 pass.
    if (row < 0 || row >= static_cast<int>(m_rows.size()))
        return;
    // The row chosen is the row shown, also when another row has its name.
    FootnoteLibrary library;
    // A row that can no longer be read leaves m_shown empty, which blanks the text and makes
    // Select do nothing.
    m_shown = library.readRow(m_rows[static_cast<size_t>(row)].row);
    ShowFootnoteText(rtxtFootnoteText, m_shown ? m_shown->description : QString());
}

void frmSelectFootNoteFromDB::btnSelect_Click()
{
    // Any word other than the AccRpt one, an empty label included, means the Selected list.
    const FootnoteListKind kind =
        modeWord() == kFootnoteModeAccRpt ? FootnoteListKind::AccRpt : FootnoteListKind::Selected;
    const QListWidgetItem* item = DBLFootNoteName->currentItem();
    // A list can have a current item that is not selected, so both are checked, along with a
    // non-empty name and a footnote actually read.
    if (item && item->isSelected() &&
        !ListedName(DBLFootNoteName, DBLFootNoteName->currentRow()).isEmpty() && m_shown)
        TakeIntoJob([this, kind] { AppendFootnote(kind, m_shown->name, m_shown->description); });
}
