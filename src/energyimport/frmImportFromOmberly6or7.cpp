/*
 * Lets the user pick a project file and what to take from it, then runs the import. At most six
 * rows of controls act as a window on m_choices, which holds the ticks and targets of the file's
 * systems; m_topSystemOffset tells which system the first row stands for. A new path or a scroll
 * first writes the rows back to m_choices under the old offset, then refills them. OK writes them
 * back too, before path, blocks and choices go to ImportOmberlyProject.
 */
#include "energyimport/frmImportFromOmberly6or7.h"

#include "platform/MessageService.h"
#include "project/Project.h"
#include "ui/BoxWidths.h"
#include "ui/FieldHelpers.h"
#include "ui/Twips.h"
#include "ui/WindowPlacement.h"
#include "values/FileHelpers.h"
#include "values/MessageText.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>

#include <algorithm>
#include <array>

namespace {

// The frame and the rows, in twips as designed.
constexpr int kFrameLeft = 120;
constexpr int kFrameTop = 120;
constexpr int kFrameWidth = 7455;
constexpr int kFrameHeight = 3615;
constexpr int kButtonTop = 3840;
constexpr int kButtonHeight = 375;
constexpr int kRowTop = 1380;
constexpr int kRowHeight = 315;
// Rows repeat every 315 + 60 = 375 twips, so the sixth ends at 1380 + 5 * 375 + 315 = 3570, just
// inside the frame's 3615.
constexpr int kRowGap = 60;

QLabel* label(QWidget* parent, const QString& name, const QString& text, QWidget* buddy, int left,
              int top, int width, int height)
{
    auto* l = Named(new QLabel(text, parent), name);
    l->setBuddy(buddy);
    l->setWordWrap(true);
    Twips::place(l, left, top, width, height);
    return l;
}

} // namespace

frmImportFromOmberly6or7::frmImportFromOmberly6or7(QWidget* owner) : FormBase(owner)
{
    setObjectName(QStringLiteral("frmImportFromOmberly6or7"));
    setWindowTitle(QStringLiteral("Import From Omberly"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    fraMain = Named(new QGroupBox(this), QStringLiteral("fraMain"));
    Twips::place(fraMain, kFrameLeft, kFrameTop, kFrameWidth, kFrameHeight);

    txtFileNameOmberly = Named(new QLineEdit(fraMain), QStringLiteral("txtFileNameOmberly"));
    Twips::place(txtFileNameOmberly, 180, 600, 5775, 315);
    InstallSelectAllOnFocus(txtFileNameOmberly);
    // A path the box cuts is whole in its tooltip.
    ShowCutTextWhole(txtFileNameOmberly);
    label(fraMain, QStringLiteral("lblRowTitle"), QStringLiteral("OMBERLY &Filename:"),
          txtFileNameOmberly, 240, 360, 1815, 255);
    cmdBrowse =
        Named(new QPushButton(QStringLiteral("&Browse..."), fraMain), QStringLiteral("cmdBrowse"));
    cmdBrowse->setAutoDefault(false);
    Twips::place(cmdBrowse, 6060, 540, 1215, 375);

    lstProject = Named(new QListWidget(fraMain), QStringLiteral("lstProject"));
    Twips::place(lstProject, 180, 1380, 1395, 960);
    // The order matters: DoOmberlyImport reads items 0, 1 and 2 as the project, client and company
    // blocks.
    for (const char* item : {"Project", "Client", "Company"}) {
        auto* entry = new QListWidgetItem(QString::fromLatin1(item), lstProject);
        entry->setFlags(entry->flags() | Qt::ItemIsUserCheckable);
        entry->setCheckState(Qt::Checked);
    }
    label(fraMain, QStringLiteral("lblColTitle_0"), QStringLiteral("&Project Data"), lstProject,
          240, 1140, 1755, 255);

    // Made before the labels, two of which take its controls as buddies. The row stays as long as
    // the dialog, since SetRowCount gets at least 1 and deletes from the end.
    addRow();
    label(fraMain, QStringLiteral("lblColTitle_1"), QStringLiteral("&HVAC Equipment Data"),
          m_rows[0].chkSystem, 1740, 1140, 2835, 255);
    label(fraMain, QStringLiteral("lblColTitle_2"), QStringLiteral("&Import To System"),
          m_rows[0].cboImportTo, 6060, 960, 1155, 435)
        ->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);

    vscSystem = Named(new QScrollBar(Qt::Vertical, fraMain), QStringLiteral("vscSystem"));
    Twips::place(vscSystem, 7020, 1380, 255, 2115);
    vscSystem->hide();

    cmdOk = Named(new QPushButton(QStringLiteral("&OK"), this), QStringLiteral("cmdMain_0"));
    Twips::place(cmdOk, 5280, kButtonTop, 1095, kButtonHeight);
    cmdOk->setDefault(true);
    cmdCancel = Named(new QPushButton(QStringLiteral("Cancel"), this), QStringLiteral("cmdMain_1"));
    Twips::place(cmdCancel, 6480, kButtonTop, 1095, kButtonHeight);
    cmdCancel->setAutoDefault(false);
    setEscapeButton(cmdCancel);

    // The window is as wide as the frame with equal margins, and as high as
    // the buttons with the frame's gap to them below them too.
    const int gap = kButtonTop - (kFrameTop + kFrameHeight);
    setFixedSize(TwipsToPixelsX(kFrameWidth + 2 * kFrameLeft),
                 TwipsToPixelsY(kButtonTop + kButtonHeight + gap));

    // Connected last, so that filling the controls above runs no handler while some of them do not
    // exist yet.
    connect(txtFileNameOmberly, &QLineEdit::textChanged, this,
            [this] { txtFileNameOmberly_Change(); });
    connect(cmdBrowse, &QPushButton::clicked, this, [this] { cmdBrowse_Click(); });
    connect(lstProject, &QListWidget::itemChanged, this, [this] { UpdateOkButton(); });
    connect(vscSystem, &QScrollBar::valueChanged, this, [this] { vscSystem_Change(); });
    connect(cmdOk, &QPushButton::clicked, this, [this] { cmdMain_Click(0); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdMain_Click(1); });
}

frmImportFromOmberly6or7::~frmImportFromOmberly6or7() = default;

// Appends a row below the last; the number of rows so far is its index. Index 2, for example, lies
// at 1380 + 2 * 375 = 2130 twips.
void frmImportFromOmberly6or7::addRow()
{
    const int index = static_cast<int>(m_rows.size());
    const int top = kRowTop + index * (kRowHeight + kRowGap);
    Row row;
    row.chkSystem = Named(new QCheckBox(fraMain), QStringLiteral("chkSystem_%1").arg(index));
    Twips::place(row.chkSystem, 1740, top, 555, kRowHeight);
    row.txtSystem = Named(new QLineEdit(fraMain), QStringLiteral("txtSystem_%1").arg(index));
    // It shows the system; nothing typed there would be used. A system too
    // long for it is whole in its tooltip.
    row.txtSystem->setReadOnly(true);
    ShowCutTextWhole(row.txtSystem);
    Twips::place(row.txtSystem, 2280, top, 3915, kRowHeight);
    row.cboImportTo = Named(new QComboBox(fraMain), QStringLiteral("cboImportTo_%1").arg(index));
    for (int target = 1; target <= NumberOfSystems; ++target)
        row.cboImportTo->addItem(QString::number(target));
    Twips::place(row.cboImportTo, 6300, top, 615, kRowHeight);
    // Each row keys on after the one above it: box, text, list.
    QWidget* before = index == 0 ? static_cast<QWidget*>(lstProject) : m_rows.back().cboImportTo;
    setTabOrder(before, row.chkSystem);
    setTabOrder(row.chkSystem, row.txtSystem);
    setTabOrder(row.txtSystem, row.cboImportTo);
    // The defaults: ticked, into the system of the row's number.
    row.chkSystem->setChecked(true);
    // Held to the last target: with five systems the sixth row, index 5, gets list index 4, which
    // is system 5.
    row.cboImportTo->setCurrentIndex(std::min(index, NumberOfSystems - 1));
    // Connected after the defaults are set: the constructor makes the first row before cmdOk
    // exists, and UpdateOkButton uses cmdOk.
    connect(row.chkSystem, &QCheckBox::toggled, this, [this] { UpdateOkButton(); });
    connect(row.cboImportTo, &QComboBox::currentIndexChanged, this, [this] { UpdateOkButton(); });
    // Qt keeps a child hidden when it is added to a parent already on screen, as happens when a
    // new path brings more rows.
    for (QWidget* control :
         {static_cast<QWidget*>(row.chkSystem), static_cast<QWidget*>(row.txtSystem),
          static_cast<QWidget*>(row.cboImportTo)})
        control->show();
    m_rows.push_back(row);
}

void frmImportFromOmberly6or7::ShowImportDialog()
{
    Load();
    CenterFormOver(this, parentWidget());
    NormalCursor();
    exec();
}

void frmImportFromOmberly6or7::Form_Load()
{
    lstProject->setCurrentRow(0);
    // The file the energy-analysis program used last; its change shows its
    // systems.
    txtFileNameOmberly->setText(OmberlyDataImporter::GetMostRecentOmberlyFilename());
    // The path's handler leaves added systems unticked, so the defaults have to come from here. It
    // follows setText because it reads the path from the box.
    ResetSystemChoices();
    UpdateOkButton();
}

// Turns a row counted from 0 into a system counted from 1: with an offset of 3, row 0 is system 4
// and row 5 is system 9.
qint32 frmImportFromOmberly6or7::rowSystem(int row) const
{
    return m_topSystemOffset + row + 1;
}

// Runs at each change of the text, so also for a half-typed path. Choices are kept by system
// number, not by file: going from 8 systems to 4 drops those of 5 to 8, and going back to 8 adds
// them unticked.
void frmImportFromOmberly6or7::txtFileNameOmberly_Change()
{
    StoreRowChoices();
    OmberlyDataImporter importer;
    {
        HourglassScope busy;
        importer.setFileNameOmberly(txtFileNameOmberly->text());
    }
    m_systemCount = importer.NumberOfOmberlySystems();
    // Choices are held for exactly the file's systems, so none is taken
    // for a system the choices were not made for.
    m_choices.resize(m_systemCount);
    // Rows, scroll bar, contents, in this order: the bar's range is worked out from the row count
    // and the contents from the bar's value. A count of 0 still gives one row, 4 gives four and 9
    // gives six.
    SetRowCount(std::clamp(m_systemCount, 1, MaxRows));
    SetScrollBar(m_systemCount);
    ShowSystemRows();
    UpdateOkButton();
}

void frmImportFromOmberly6or7::SetRowCount(int rows)
{
    while (static_cast<int>(m_rows.size()) > rows) {
        const Row row = m_rows.back();
        m_rows.pop_back();
        delete row.chkSystem;
        delete row.txtSystem;
        delete row.cboImportTo;
    }
    while (static_cast<int>(m_rows.size()) < rows)
        addRow();
}

// Fits the bar to the file. With 9 systems and 6 rows the range is 0 to 3, so the lowest position
// shows systems 4 to 9 and no row runs past the end.
void frmImportFromOmberly6or7::SetScrollBar(qint32 systemCount)
{
    const QSignalBlocker quiet(vscSystem);
    m_suppressScrollEvents = true;
    const int rows = static_cast<int>(m_rows.size());
    if (systemCount <= MaxRows) {
        vscSystem->hide();
        vscSystem->setValue(0);
    } else {
        vscSystem->setRange(0, systemCount - rows);
        vscSystem->setPageStep(rows);
        vscSystem->setSingleStep(1);
        vscSystem->show();
    }
    // Read back from the bar, because setRange pulls a value into the new range: 7 becomes 3 when
    // the range ends at 3.
    m_topSystemOffset = vscSystem->value();
    m_suppressScrollEvents = false;
}

// Overwrites what the controls held with m_choices and the file's texts, so ticks worth keeping
// must have been stored before.
void frmImportFromOmberly6or7::ShowSystemRows()
{
    HourglassScope busy;
    m_suppressScrollEvents = true;
    OmberlyDataImporter importer;
    importer.setFileNameOmberly(txtFileNameOmberly->text());
    m_topSystemOffset = vscSystem->value();
    for (int r = 0; r < static_cast<int>(m_rows.size()); ++r) {
        const Row& row = m_rows[static_cast<std::size_t>(r)];
        const qint32 s = rowSystem(r);
        const bool held = s <= m_choices.count();
        const QSignalBlocker quietBox(row.chkSystem);
        const QSignalBlocker quietList(row.cboImportTo);
        row.chkSystem->setText(QString::number(s));
        row.chkSystem->setChecked(m_choices.chosen(s));
        const qint32 target = m_choices.target(s);
        // Targets 1 to 5 become list index 0 to 4. Target 0 becomes -1, a blank list, which
        // StoreRowChoices turns back into 0.
        row.cboImportTo->setCurrentIndex(target >= 1 && target <= NumberOfSystems ? target - 1
                                                                                  : -1);
        QString name, cooling, heating;
        if (held)
            importer.SetSystemNameAndModel(s, name, cooling, heating);
        row.txtSystem->setText(OneLineName(SystemRowText(name, cooling, heating)));
        row.txtSystem->setCursorPosition(0);
        // A row past the file's systems (the one row of a file without any)
        // offers no choice.
        for (QWidget* control :
             {static_cast<QWidget*>(row.chkSystem), static_cast<QWidget*>(row.txtSystem),
              static_cast<QWidget*>(row.cboImportTo)})
            control->setEnabled(held);
    }
    m_suppressScrollEvents = false;
}

// Writes each row to the system it stands for under the present m_topSystemOffset, so it must run
// before that offset moves. The lone row of a file without systems is passed too, and is ignored.
void frmImportFromOmberly6or7::StoreRowChoices()
{
    if (m_suppressScrollEvents)
        return;
    for (int r = 0; r < static_cast<int>(m_rows.size()); ++r) {
        const Row& row = m_rows[static_cast<std::size_t>(r)];
        m_choices.set(rowSystem(r), row.chkSystem->isChecked(),
                      row.cboImportTo->currentIndex() + 1);
    }
}

void frmImportFromOmberly6or7::ResetSystemChoices()
{
    {
        HourglassScope busy;
        OmberlyDataImporter importer;
        importer.setFileNameOmberly(txtFileNameOmberly->text());
        m_choices.reset(importer);
    }
    // No StoreRowChoices before this: it would write the old ticks over the fresh defaults.
    ShowSystemRows();
}

void frmImportFromOmberly6or7::UpdateOkButton()
{
    cmdOk->setEnabled(FileExists(txtFileNameOmberly->text()));
}

void frmImportFromOmberly6or7::vscSystem_Change()
{
    if (m_suppressScrollEvents)
        return;
    // The bar has moved already but m_topSystemOffset has not. Scrolling from 0 to 2 stores the
    // rows as systems 1 to 6, then refills them with 3 to 8.
    StoreRowChoices();
    ShowSystemRows();
}

void frmImportFromOmberly6or7::cmdBrowse_Click()
{
    FileDialogRequest request;
    request.title = QStringLiteral("Select Omberly Project File");
    request.directory = ParentPath(OmberlyDataImporter::GetMostRecentOmberlyFilename());
    request.filter = QStringLiteral("OMBERLY Projects (*.omb *.OMB)");
    request.defaultSuffix = QStringLiteral("omb");
    const QString chosen = GetOpenFileName(request, this);
    if (chosen.isEmpty())
        return;
    // Sets off the path's handler, which fits rows and choices to the new file. Picking the path
    // already in the box sends no signal, but the defaults are still restored below.
    txtFileNameOmberly->setText(chosen);
    if (FileExists(chosen))
        ResetSystemChoices();
}

void frmImportFromOmberly6or7::cmdMain_Click(int index)
{
    if (index == 0)
        DoOmberlyImport();
    else
        Unload();
}

bool frmImportFromOmberly6or7::anySystemChosen() const
{
    for (qint32 s = 1; s <= m_choices.count(); ++s) {
        if (m_choices.chosen(s))
            return true;
    }
    return false;
}

void frmImportFromOmberly6or7::DoOmberlyImport()
{
    // Ticks changed since the last scroll or change of path are still only in the controls.
    StoreRowChoices();
    std::array<bool, 3> blocks{};
    for (int i = 0; i < 3; ++i)
        blocks[static_cast<std::size_t>(i)] = lstProject->item(i)->checkState() == Qt::Checked;
    OmberlyImportResult result;
    {
        HourglassScope busy;
        // The import is one take: every open window shows the job once it
        // has ended, as imported or, refused, as it was.
        TakeIntoJob([&] {
            result = ImportOmberlyProject(txtFileNameOmberly->text(), blocks, m_choices);
            TellOnceShown(result.note);
        });
    }
    // What came in at $0.00 is told with what was imported.
    const QString setAside =
        result.changed && !result.read.isEmpty() ? QStringLiteral("\n\n") + result.read : QString();
    if (!result) {
        MsgBox(result.error + setAside, MsgButtons::Ok, MsgIcon::Exclamation, QString(), 0, this);
        // Nothing was taken: the user may pick another file.
        if (!result.changed)
            return;
    } else if (std::find(blocks.begin(), blocks.end(), true) != blocks.end() || anySystemChosen()) {
        // An import that took something says it is complete; OK with nothing
        // ticked imports nothing and says nothing.
        MsgBox(QStringLiteral("Import from Omberly Project ") +
                   QuotedName(txtFileNameOmberly->text()) + QStringLiteral(" complete.") + setAside,
               MsgButtons::Ok, setAside.isEmpty() ? MsgIcon::None : MsgIcon::Exclamation, QString(),
               0, this);
    }
    // Reached after a success, after OK with nothing ticked, and after an error that came with a
    // change. Only an error that changed nothing leaves the dialog open.
    Unload();
}
