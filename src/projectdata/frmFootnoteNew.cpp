#include "projectdata/frmFootnoteNew.h"
#include "ui/FieldHelpers.h"
#include "ui/ViewPort.h"

#include "ui/HelpContext.h"
#include "platform/MessageService.h"
#include "richtext/RtfWriter.h"
#include "projectdata/FootnoteLibrary.h"
#include "projectdata/FootnoteLists.h"
#include "projectdata/RichTextToolbarWidget.h"
#include "projectdata/frmFootnotes.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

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
    rtxtFootnoteText = new QTextEdit(this);
    rtxtFootnoteText->setObjectName(QStringLiteral("rtxtFootnoteText"));
    rtxtFootnoteText->setAcceptRichText(false);
    btnClose = new QPushButton(QStringLiteral("&Close"), this);
    btnClose->setObjectName(QStringLiteral("btnClose"));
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
    PopUpBandOnRightClick(this, txtNewFootNoteName, QStringLiteral("Edit"));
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
    if (word == lblCommandDispatcher->text())
        return;
    lblCommandDispatcher->setText(word);
    if (word == kFootnoteModeDatabase) {
        if (m_row)
            return; // the entry exists already
        FootnoteLibrary library;
        const auto names = library.ListLibraryFootnotes();
        const QString start = names ? DefaultLibraryFootnoteName(*names) : QString();
        const auto row = names ? library.addLibraryFootnote(start, QString()) : std::nullopt;
        if (!row) {
            lblCommandDispatcher->setText(QStringLiteral("Command Dispatcher"));
            MsgBox(library.errorString(), MsgButtons::Ok, MsgIcon::Exclamation, QString(), 0, this);
            return;
        }
        m_row = row;
        txtNewFootNoteName->setText(start);
        if (gvFootnotesFormLoaded)
            Forms::get<frmFootnotes>()->refreshLibrary();
    } else if (word == kFootnoteModeSelected) {
        txtNewFootNoteName->setText(QStringLiteral("New FootNote"));
    }
}

void frmFootnoteNew::btnClose_Click()
{
    if (txtNewFootNoteName->text().contains(QLatin1Char('\''))) {
        MsgBox(QStringLiteral("Foot Note Names cannot have the character ' in them.  Please choose "
                              "another name."),
               MsgButtons::Ok, MsgIcon::None, QString(), 0, this);
        return;
    }
    Unload();
}

void frmFootnoteNew::storeDatabaseEntry()
{
    if (!m_row)
        return;
    FootnoteLibrary library;
    const QString typed = txtNewFootNoteName->text();
    const QString rtf = DocumentToRtf(*rtxtFootnoteText->document());
    const auto rows = library.rows();
    if (!rows) {
        MsgBox(library.errorString(), MsgButtons::Ok, MsgIcon::Exclamation, QString(), 0, this);
        return;
    }
    QStringList otherNames;
    for (const LibraryFootnote& row : *rows) {
        if (row.row != *m_row)
            otherNames << row.name;
    }
    const FinalFootnoteName final = FinalLibraryFootnoteName(otherNames, typed);
    for (const QString& message : final.messages)
        MsgBox(message, MsgButtons::Ok, MsgIcon::None, QString(), 0, this);
    if (!library.WriteLibraryFootnote(*m_row, rtf) ||
        !library.RenameLibraryFootnote(*m_row, final.name))
        MsgBox(library.errorString(), MsgButtons::Ok, MsgIcon::Exclamation, QString(), 0, this);
}

void frmFootnoteNew::storeProjectEntry(bool accessories)
{
    const QString name = txtNewFootNoteName->text();
    const QString rtf = DocumentToRtf(*rtxtFootnoteText->document());
    const FootnoteListKind kind =
        accessories ? FootnoteListKind::AccRpt : FootnoteListKind::Selected;
    if (!AppendFootnote(kind, name, rtf))
        return;
    if (!accessories) {
        if (gvFootnotesFormLoaded)
            Forms::get<frmFootnotes>()->addSelectedFootnoteName(name);
        return;
    }
    if (MsgBox(QStringLiteral("Do you want to add this footnote to the database?"),
               MsgButtons::YesNo, MsgIcon::None, QString(), 0, this) != MsgResult::Yes)
        return;
    FootnoteLibrary library;
    const FootnoteRec& entry = AccRptFootNotes[static_cast<size_t>(gvNumOfAccRptFootnotes - 1)];
    if (!library.addLibraryFootnote(entry.Name.trimmed(), entry.Description.trimmed()))
        MsgBox(library.errorString(), MsgButtons::Ok, MsgIcon::Exclamation, QString(), 0, this);
}

void frmFootnoteNew::Form_Unload(bool& cancel)
{
    Q_UNUSED(cancel);
    m_toolbar->timer()->stop();
    const QString word = lblCommandDispatcher->text().trimmed();
    if (word == kFootnoteModeDatabase)
        storeDatabaseEntry();
    else if (word == kFootnoteModeSelected)
        storeProjectEntry(false);
    else if (word == kFootnoteModeAccRpt)
        storeProjectEntry(true);
    if (gvFootnotesFormLoaded)
        Forms::get<frmFootnotes>()->refreshLibrary();
    RefreshReportOptionsFootnotes(ReportOptionsListClear::None);
}
