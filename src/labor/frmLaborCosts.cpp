#include "labor/frmLaborCosts.h"

#include "dialogs/WorkingCopySave.h"
#include "dialogs/frmHelpInfo.h"
#include "labor/LaborGridWidget.h"
#include "labor/LaborWindowLayout.h"
#include "labor/frmListAddDelete.h"
#include "materials/NamedLists.h"
#include "materialwindows/MaterialSelection.h"
#include "materialwindows/MaterialWindowHooks.h"
#include "pricing/JobTotals.h"
#include "pricing/PriceLimits.h"
#include "materialwindows/WindowControls.h"
#include "materialwindows/frmMatCosts.h"
#include "platform/MessageService.h"
#include "pricesummary/LaborTax.h"
#include "project/Project.h"
#include "project/WorkingCopy.h"
#include "settings/Globals.h"
#include "ui/BoxWidths.h"
#include "ui/FieldHelpers.h"
#include "ui/HelpContext.h"
#include "ui/ListedNames.h"
#include "ui/RecentlyUsedList.h"
#include "ui/Twips.h"
#include "ui/UserBox.h"
#include "ui/ViewPort.h"
#include "values/Values.h"

#include <QComboBox>
#include <QFile>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

bool gvLaborCostsLoaded = false;

using LaborWindowLayout::FitView;
using LaborWindowLayout::FootCommand;
using LaborWindowLayout::kGridTop;
using LaborWindowLayout::MakeView;

namespace {

// Whether line k of a grid, whatever its hours, holds what was typed on it:
// a rate other than the project's or a description. A line without hours
// keeps them, and prices nothing.
bool holdsTyping(const LaborGrid& grid, int k)
{
    const auto rateText = [](Money rate) {
        return FormatNumber(rate, QStringLiteral("$#,##0.00"));
    };
    const LaborListItem shown = grid.Line(k);
    return rateText(shown.LaborPerHour) != rateText(grid.laborRate ? grid.laborRate() : 0.0) ||
           !shown.LaborDescription.trimmed().isEmpty();
}

// The lines a grid shows into the project's lines 0 to 14, as the labour
// costs window stores them.
void storeShownLaborLines(const LaborGrid& grid, std::array<LaborListItem, LaborRowCount>& lines)
{
    for (int k = 0; k < kLaborLines; ++k) {
        LaborListItem& stored = lines[static_cast<std::size_t>(k)];
        const LaborListItem shown = grid.Line(k);
        if (shown.QtyHrs != 0.0) {
            stored = shown;
            continue;
        }
        const bool kept = holdsTyping(grid, k);
        // A line that was empty and still is keeps its record: an empty line
        // shows the project's rate, not its own.
        if (!kept && stored.QtyHrs == 0.0 && !stored.KeptWithoutHours)
            continue;
        LaborListItem blank;
        blank.LaborDescription = shown.LaborDescription;
        blank.LaborPerHour = shown.LaborPerHour;
        blank.KeptWithoutHours = kept;
        stored = blank;
    }
}

} // namespace

frmLaborCosts::frmLaborCosts(QWidget* parent) : FormBase(parent)
{
    setObjectName(QStringLiteral("frmLaborCosts"));
    setWindowTitle(QStringLiteral("Labor Costs for All Systems"));
    setPlacementSection(QStringLiteral("frmLaborCosts"), PlacementRestore::PositionOnly);

    QFrame* pnlFormPanel = MakeView(View);

    PlacedLabel(pnlFormPanel, QStringLiteral("lblTaxLabor"), QStringLiteral("Tax Labor?"), 120, 150,
                975);
    OptTaxYes = new QRadioButton(QStringLiteral("Yes"), pnlFormPanel);
    OptTaxYes->setObjectName(QStringLiteral("OptTaxYes"));
    Twips::place(OptTaxYes, 1140, 150, 735, 285);
    OptTaxNo = new QRadioButton(QStringLiteral("No"), pnlFormPanel);
    OptTaxNo->setObjectName(QStringLiteral("optTaxNo"));
    Twips::place(OptTaxNo, 1920, 150, 735, 285);
    connect(OptTaxYes, &QRadioButton::clicked, this, [this] { OptTax_Click(true); });
    connect(OptTaxNo, &QRadioButton::clicked, this, [this] { OptTax_Click(false); });
    auto* btnTaxLabor =
        PlacedToolButton(pnlFormPanel, QStringLiteral("btnTaxLabor"), QStringLiteral("?"),
                         QStringLiteral("Tax Labor? Help"), 2700, 150, 285);
    connect(btnTaxLabor, &QToolButton::clicked, this, &frmLaborCosts::btnTaxLabor_Click);

    PlacedLabel(pnlFormPanel, QStringLiteral("lblLaborList"), QStringLiteral("Labor List:"), 3240,
                150, 975);
    ComboSelectList = new QComboBox(pnlFormPanel);
    ComboSelectList->setObjectName(QStringLiteral("ComboSelectList"));
    ComboSelectList->setEditable(true);
    ComboSelectList->setInsertPolicy(QComboBox::NoInsert);
    Twips::place(ComboSelectList, 4260, 120, 3255, 315);
    ShowCutTextWhole(ComboSelectList);
    connect(ComboSelectList, &QComboBox::activated, this,
            [this](int index) { ComboSelectList_Click(ListedName(ComboSelectList, index)); });
    auto* btnSelectMaterialList =
        PlacedToolButton(pnlFormPanel, QStringLiteral("btnSelectMaterialList"), QStringLiteral("?"),
                         QStringLiteral("Labor List Help"), 7560, 135, 285);
    connect(btnSelectMaterialList, &QToolButton::clicked, this, [this] {
        HelpRequest request;
        request.caption = QStringLiteral("Labor List Help");
        request.helpText = QStringLiteral(
            "Labor Lists can be used to speed up the entry of your project by making TALLIX "
            "automatically enter common Labor tasks for you!  All you have to do is define a "
            "Labor List once and let TALLIX do the rest of the work!  Once a Labor List has been "
            "entered and saved, select which Labor List you want to use, and TALLIX will "
            "automatically enter all of the Labor entries within that List for you!");
        ShowHelpInfo(ComboSelectList, request);
    });
    auto* btnEditAddDeleteLaborList =
        PlacedCommand(pnlFormPanel, QStringLiteral("btnEditAddDeleteLaborList"),
                      QStringLiteral("Edit/Add/Delete Labor Lists"), 7920, 90, 3240);
    connect(btnEditAddDeleteLaborList, &QPushButton::clicked, this,
            &frmLaborCosts::btnEditAddDeleteLaborList_Click);

    m_grid.laborRate = [] { return GPDProjectFormat.LaborRate; };
    // An entry the job cannot take is refused as its box is left.
    m_grid.linesRefused = [this] { return refusedByJob(); };
    m_gridWidget = new LaborGridWidget(m_grid, pnlFormPanel, 0, kGridTop);
    m_gridWidget->onHelp = [](QWidget* target, const HelpRequest& request) {
        ShowHelpInfo(target, request);
    };
    m_gridWidget->onEdited = [](QWidget* box) { UserBox::TypedInto(box); };
    // A line is taken into the job as its box is left; an entry refused was
    // put back, and leaves nothing to take.
    m_grid.onEntryRefused = [] { UserBox::PutBack(); };
    m_gridWidget->onLeft = [this](QWidget* box) { m_lines.takeIfTyped(box); };
    const int viewWidth = FitView(View, pnlFormPanel, m_gridWidget);

    auto* btnClear = FootCommand(pnlFormPanel, QStringLiteral("btnClear"), QStringLiteral("C&lear"),
                                 viewWidth - 4350);
    connect(btnClear, &QPushButton::clicked, this, &frmLaborCosts::btnClear_Click);
    auto* btnClose = FootCommand(pnlFormPanel, QStringLiteral("btnClose"), QStringLiteral("&Close"),
                                 viewWidth - 2295);
    connect(btnClose, &QPushButton::clicked, this, &frmLaborCosts::btnClose_Click);

    m_viewPort = FinishWindowView(this, View, m_gridWidget->entryFields(), pnlFormPanel);
}

frmLaborCosts::~frmLaborCosts()
{
    gvLaborCostsLoaded = false;
}

void frmLaborCosts::Form_Load()
{
    gvLaborCostsLoaded = true;
    m_grid.clearPercentValuesChanged();
    m_viewPort->InitViewPort();
    SetHelpContextIDs(this);
    SetComboList();
    showJob();
    // The window opens in its first box, the first line's hours, where its
    // tab order starts.
    m_gridWidget->field(0, LaborField::QtyHrs)->setFocus();
}

void frmLaborCosts::showTaxLabor()
{
    m_settingTax = true;
    (GPDProjectFormat.TaxLabor ? OptTaxYes : OptTaxNo)->setChecked(true);
    m_settingTax = false;
}

void frmLaborCosts::showJob()
{
    showTaxLabor();
    // The line of the box typed into and not yet taken keeps what was typed.
    int typedLine = -1;
    LaborField typedField = LaborField::QtyHrs;
    if (QWidget* typed = UserBox::TypedIn(m_gridWidget))
        LocateLineBox(typed, typedLine, typedField);
    // Each line shows what a window opened now would show. Only the boxes
    // whose texts differ are written.
    LaborGrid job(false);
    job.laborRate = m_grid.laborRate;
    for (int k = 0; k < kLaborLines; ++k) {
        if (k == typedLine)
            continue;
        job.ShowProjectLine(k, Labor[static_cast<std::size_t>(k)]);
        m_grid.showTexts(k, job.texts(k));
    }
}

void frmLaborCosts::putShownLines(ProjectDocument& job) const
{
    storeShownLaborLines(m_grid, job.Labor);
    PutLaborTotals(job);
}

QString frmLaborCosts::refusedByJob() const
{
    return TryPriceChange(gvProject, [this](ProjectDocument& job) { putShownLines(job); }).refusal;
}

bool frmLaborCosts::replaceLines(const std::array<LaborListItem, LaborRowCount>& lines,
                                 const QString& kept)
{
    // The lines as the window shows them, stored over the lines as given.
    LaborGrid shown(false);
    shown.laborRate = m_grid.laborRate;
    for (int k = 0; k < kLaborLines; ++k)
        shown.ShowProjectLine(k, lines[static_cast<std::size_t>(k)]);
    const PriceChangeCheck check = StoreDerivedFigures(gvProject, [&](ProjectDocument& job) {
        job.Labor = lines;
        storeShownLaborLines(shown, job.Labor);
        PutLaborTotals(job);
    });
    TellOnceShown(check.note);
    // The lines typed over are replaced: what was typed is no longer to be
    // taken.
    UserBox::Take(UserBox::TypedIn(m_gridWidget));
    return !ShowRefusal(check.refusal, kept, this);
}

void frmLaborCosts::SetComboList()
{
    QStringList names;
    const ListResult read = ReadListNames(PriceDatabasePath(), ListTable::Labor, names);
    if (!read) {
        MsgBox(LaborListsErrorText(read), MsgButtons::Ok, MsgIcon::None, QString(), 0, this);
        return;
    }
    for (QString& name : names)
        name = name.trimmed();
    ListNames(ComboSelectList, names);
    GetMostRecentlyUsedFileList(ComboSelectList);
    ComboSelectList->setCurrentIndex(-1);
    ComboSelectList->setCurrentText(NoListText());
}

void frmLaborCosts::ComboSelectList_Click(const QString& name)
{
    // The separator and "(None)" name no list: choosing them changes nothing.
    if (IsReservedListName(name)) {
        ComboSelectList->setCurrentText(NoListText());
        return;
    }
    // A line without hours that holds a rate or description typed on it is
    // an entry the list would overwrite too.
    bool anyEntry = false;
    for (int k = 0; k < kLaborLines; ++k)
        anyEntry = anyEntry || SafeSingle(m_grid.text(k, LaborField::QtyHrs)) > 0.0 ||
                   holdsTyping(m_grid, k);
    const bool apply =
        !anyEntry ||
        MsgBox(QStringLiteral("Selecting a Labor list will overwrite all of your current labor "
                              "entries.  Are you sure you want to do this?"),
               MsgButtons::YesNo, MsgIcon::None, QString(), 0, this) == MsgResult::Yes;
    if (apply && !name.isEmpty()) {
        BusyCursor();
        // The list is read before any line is replaced: a list that cannot
        // be read leaves the lines as they are.
        std::array<LaborListItem, LaborRowCount> lines = Labor;
        const ListResult applied =
            LoadLaborList(PriceDatabasePath(), name, lines, GPDProjectFormat.LaborRate);
        NormalCursor();
        if (applied || applied.errorNumber == ListError::SubscriptOutOfRange) {
            // A list whose lines, as the window would show and store them,
            // take a figure of the job beyond the largest amount is not
            // applied. A list chosen is the job's at once.
            bool taken = false;
            TakeIntoJob([&] {
                taken = replaceLines(lines, QStringLiteral("  The labor list is not applied."));
            });
            if (!taken) {
                SaveMostRecentlyUsedFileList(ComboSelectList);
                return;
            }
        }
        if (!applied)
            MsgBox(LaborListsErrorText(applied), MsgButtons::Ok, MsgIcon::None, QString(), 0, this);
    }
    SaveMostRecentlyUsedFileList(ComboSelectList);
}

void frmLaborCosts::btnClear_Click()
{
    if (MsgBox(QStringLiteral("You have chosen to clear the labor costs.  Are you sure you want to "
                              "do this?"),
               MsgButtons::YesNo, MsgIcon::None, QString(), 0, this) != MsgResult::Yes)
        return;
    // Cleared lines are the job's at once.
    std::array<LaborListItem, LaborRowCount> cleared = Labor;
    for (LaborListItem& line : cleared)
        ClearLaborLine(line);
    bool taken = false;
    TakeIntoJob([&] {
        taken = replaceLines(cleared, QStringLiteral("  The labor lines are not stored."));
    });
    if (!taken)
        return;
    ComboSelectList->setCurrentText(NoListText());
}

void frmLaborCosts::btnClose_Click()
{
    close();
}

void frmLaborCosts::btnEditAddDeleteLaborList_Click()
{
    OpenListManager(ListKind::Labor, QStringLiteral("frmLaborCosts"));
}

void frmLaborCosts::btnTaxLabor_Click()
{
    HelpRequest request;
    request.kind = HelpRequestKind::YesNo;
    request.caption = QStringLiteral("Tax Labor Help");
    request.helpText = QStringLiteral(
        "This field is used to specify if the labor cost is taxable or non-taxable.  Select Yes "
        "for a taxable labor cost and No for a tax exempt labor cost.  TALLIX does not permit "
        "proposals to have a mix of taxable and tax exempt labor items.  This means that all "
        "labor items are either taxable or tax exempt.");
    request.options = {QStringLiteral("Yes, tax labor."), QStringLiteral("No, do not tax labor.")};
    ShowHelpInfo(OptTaxYes, request);
}

void frmLaborCosts::OptTax_Click(bool taxed)
{
    if (!m_settingTax)
        ChooseLaborTax(taxed, this);
}

void frmLaborCosts::takeBox(QWidget* box)
{
    // The box counts as left.
    if (!box || !m_gridWidget->isAncestorOf(box))
        return;
    TakeIntoJob([this, box] {
        m_gridWidget->leaveField(box);
        m_lines.takeIfTyped(box);
    });
}

QString frmLaborCosts::storeLines()
{
    const PriceChangeCheck check =
        StoreDerivedFigures(gvProject, [this](ProjectDocument& job) { putShownLines(job); });
    TellOnceShown(check.note);
    return check.refusal;
}

void frmLaborCosts::Form_Unload(bool& cancel)
{
    Q_UNUSED(cancel);
    CloseHelpInfoWindow();
    // Only a project that has a working copy is saved into it.
    if (!gvWorkingFileName.isEmpty() && QFile::exists(gvWorkingFileName))
        SaveWorkingCopyReportingFailure(this);
    gvLaborCostsLoaded = false;
    if (gvMatCostsLoaded)
        ShowMaterialWindow(Forms::get<frmMatCosts>());
}

bool frmLaborCosts::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        if (m_gridWidget->handleKey(qobject_cast<QWidget*>(watched),
                                    static_cast<QKeyEvent*>(event)))
            return true;
    } else if (event->type() == QEvent::FocusIn && watched == OptTaxYes) {
        // The tax help's answer arrives as the Yes option's tag.
        const QString tag = OptTaxYes->property("Tag").toString().trimmed();
        if (!tag.isEmpty()) {
            OptTaxYes->setProperty("Tag", QString());
            OptTax_Click(tag != QLatin1String("False"));
        }
    }
    return FormBase::eventFilter(watched, event);
}

void ShowLaborCosts()
{
    BusyCursor();
    ShowMaterialWindow(Forms::get<frmLaborCosts>());
    NormalCursor();
}
