/*
 * Lays out one system's cooling and heating model data from a table of box positions and moves
 * their texts between the boxes and the job's records. Showing a system fills the boxes and keeps
 * the same texts in m_shown, which later stores compare against. Leaving a box checks and tidies a
 * number first, then stores that box alone if it was typed into. Closing sets m_closing before the
 * project is saved, and from then on neither a box left nor a refresh of the job has any effect.
 */
#include "details/frmMisModelData.h"

#include "details/MiscModelData.h"
#include "dialogs/WorkingCopySave.h"
#include "pricing/PricingRecords.h"
#include "ui/FieldHelpers.h"
#include "ui/HelpContext.h"
#include "settings/Globals.h"
#include "ui/Twips.h"
#include "ui/ViewPort.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

// Set as the form loads; cleared after the save on unload, and again by the destructor.
bool gvMisModelDataLoaded = false;

namespace {
// Where each box goes: its label, position and width (twips), and whether
// its help button sits at its left end (the notes) instead of its right.
struct BoxPlace
{
    const char* box;
    const char* label;
    int labelX;
    int labelWidth;
    int x;
    int width;
    int row;
};

constexpr int kRowTop = 420;
constexpr int kRowPitch = 290;

// Each box name must match a field of MiscModelFields(), which decides whether the box is
// read-only. Boxes sharing a row number stand side by side: txtCLGHT and txtCLGLen are both in row
// 10, at 420 + 10 * 290 = 3320 twips. The two notes boxes span several lines and are placed
// separately by the constructor.
const BoxPlace kPlaces[] = {
    {"txtCLGModelNum", "CLG Model Num:", 120, 2280, 2400, 2040, 0},
    {"txtCLGModelType", "Model Type:", 120, 2280, 2400, 2040, 1},
    {"txtCLGSoundLevel", "Sound Level (dB):", 120, 2280, 2400, 2040, 2},
    {"txtCLGCompressorStartKit", "Compressor Start Kit:", 120, 2280, 2400, 2040, 3},
    {"txtCLGCrankcaseHeater", "Crankcase Heater:", 120, 2280, 2400, 2040, 4},
    {"txtCLGCondensateRemoval", "Condensate Removal:", 120, 2280, 2400, 2040, 5},
    {"txtCLGHILOPressure", "HI/LO Pressure SWT:", 120, 2280, 2400, 2040, 6},
    {"txtCLGSupportForCondenser", "Support for Condenser:", 120, 2280, 2400, 2040, 7},
    {"txtCLGElectrical", "Electrical:", 120, 2280, 2400, 2040, 8},
    {"txtCLGRefrigTubing", "Refrig. Tubing Max Len:", 120, 2280, 2400, 2040, 9},
    {"txtCLGHT", "HT:", 120, 600, 720, 1380, 10},
    {"txtCLGLen", "Len:", 2400, 600, 3000, 1440, 10},
    {"txtCLGWID", "WID:", 120, 600, 720, 1380, 11},
    {"txtCLGWT", "WT:", 2400, 600, 3000, 1440, 11},
    {"txtCLGWarranty", "Warranty on Microproc:", 120, 2280, 2400, 2040, 12},
    {"txtCLGComp", "Comp:", 120, 600, 720, 1380, 13},
    {"txtCLGParts", "Parts:", 2400, 600, 3000, 1440, 13},
    {"txtCLGCoil", "Coil:", 120, 600, 720, 1380, 14},
    {"txtCLGLabor", "Labor:", 2400, 600, 3000, 1440, 14},
    {"txtHTGModelNum", "HTG Model Num:", 4800, 2280, 7080, 2160, 0},
    {"txtHTGModelType", "Model Type:", 4800, 2280, 7080, 2160, 1},
    {"txtHTGConfiguration", "Configuration:", 4800, 2280, 7080, 2160, 2},
    {"txtHTGFuelType", "Fuel Type:", 4800, 2280, 7080, 2160, 3},
    {"txtHTGHeatExchangerType", "Heat Exchanger Type:", 4800, 2280, 7080, 2160, 4},
    {"txtHTGCondensateRemoval", "Condensate Removal:", 4800, 2280, 7080, 2160, 5},
    {"txtHTGIgnitionSystemType", "Ignition System Type:", 4800, 2280, 7080, 2160, 6},
    {"txtHTGExhaustVentType", "Exhaust Vent Type:", 4800, 2280, 7080, 2160, 7},
    {"txtHTGCFMRate", "CFM Rate:", 4800, 2280, 7080, 2160, 8},
    {"txtHTGHT", "HT:", 4800, 600, 5400, 1380, 10},
    {"txtHTGLen", "Len:", 7080, 600, 7680, 1560, 10},
    {"txtHTGWID", "WID:", 4800, 600, 5400, 1380, 11},
    {"txtHTGWT", "WT:", 7080, 600, 7680, 1560, 11},
    {"txtHTGWarranty", "Warranty on Heat Exchanger:", 4800, 2280, 7080, 2160, 12},
    {"txtHTGParts", "Parts:", 7080, 600, 7680, 1560, 13},
    {"txtHTGLabor", "Labor:", 7080, 600, 7680, 1560, 14},
};

// The help button of a box: "btn" in place of "txt" (the cooling height's
// is "BtnCLGHT").
QString helpButtonOf(const QString& box)
{
    if (box == QLatin1String("txtCLGHT"))
        return QStringLiteral("BtnCLGHT");
    // Dropping the first three characters relies on the "txt" prefix: "txtCLGComp" gives
    // "btnCLGComp".
    return QStringLiteral("btn") + box.mid(3);
}
} // namespace

frmMisModelData::frmMisModelData(QWidget* parent)
    : EquipmentWindow(QStringLiteral("pnlFormPanel"), 9615, 6375, parent)
{
    setObjectName(QStringLiteral("frmMisModelData"));
    setWindowTitle(QStringLiteral("Miscellaneous Model Data"));
    setPlacementSection(QStringLiteral("frmMisModelData"), PlacementRestore::PositionOnly);

    QFrame* p = panel();
    auto* lblTitle =
        addLabel(p, QStringLiteral("Miscellaneous Model Data for System Number:"), 2400, 90, 4200);
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    lblTitle->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The "1" stands only until a system is shown or setTitleNumber writes its number.
    lblTitleNumber = addLabel(p, QStringLiteral("1"), 6660, 90, 600);
    lblTitleNumber->setObjectName(QStringLiteral("lblTitleNumber"));

    for (const BoxPlace& place : kPlaces) {
        const QString name = QString::fromLatin1(place.box);
        const int y = kRowTop + place.row * kRowPitch;
        addLabel(p, QString::fromLatin1(place.label), place.labelX, y, place.labelWidth);
        // A box with no matching field stays editable.
        bool readOnly = false;
        for (const RecordField& field : MiscModelFields()) {
            if (field.box == name)
                readOnly = field.readOnly();
        }
        QLineEdit* box = addBox(p, name, place.x, y, place.width, readOnly);
        if (!readOnly)
            addHelpButton(p, helpButtonOf(name), place.x + place.width - 15, y);
        // The same test in boxLeft decides which boxes are checked as numbers, so the key filter
        // and the check cover the same boxes.
        if (IsMiscNumberBox(name))
            InstallDigitKeyFilter(box);
    }
    // The last table row is 14, so the notes start one row further down plus a gap: 420 + 15 * 290
    // + 60 = 4830. At 1020 high they end at 5850, just above the Close button at 5880.
    const int notesTop = kRowTop + 15 * kRowPitch + 60;
    addLabel(p, QStringLiteral("Notes:"), 120, notesTop, 495);
    addNotes(p, QStringLiteral("txtCLGNotes"), 855, notesTop, 3585, 1020);
    addHelpButton(p, QStringLiteral("btnCLGNotes"), 615, notesTop);
    addLabel(p, QStringLiteral("Notes:"), 4800, notesTop, 495);
    addNotes(p, QStringLiteral("txtHTGNotes"), 5535, notesTop, 3705, 1020);
    addHelpButton(p, QStringLiteral("btnHTGNotes"), 5295, notesTop);
    connect(addCommand(p, QStringLiteral("btnClose"), QStringLiteral("&Close"), 4080, 5880, 1455),
            &QPushButton::clicked, this, &frmMisModelData::btnClose_Click);

    passFocus(QStringLiteral("txtCLGModelNum"), QStringLiteral("txtCLGSoundLevel"));
    passFocus(QStringLiteral("txtCLGModelType"), QStringLiteral("txtCLGSoundLevel"));
    passFocus(QStringLiteral("txtCLGWarranty"), QStringLiteral("txtCLGComp"));
    passFocus(QStringLiteral("txtHTGModelNum"), QStringLiteral("txtHTGConfiguration"));
    passFocus(QStringLiteral("txtHTGModelType"), QStringLiteral("txtHTGConfiguration"));

    // Tab order: the cooling column's editable boxes row by row, then the
    // heating column's.
    QWidget* previous = nullptr;
    // Within each column the order is that of MiscModelFields(), not of kPlaces. As previous
    // carries over between the two passes, the last cooling box leads to the first heating box.
    for (const char* prefix : {"txtCLG", "txtHTG"}) {
        for (const RecordField& field : MiscModelFields()) {
            if (field.readOnly() || !field.box.startsWith(QLatin1String(prefix)))
                continue;
            // The notes are plain text edits rather than line edits, hence the second lookup by
            // object name.
            QWidget* next = lineBox(field.box);
            if (!next)
                next = findChild<QPlainTextEdit*>(field.box);
            if (previous)
                QWidget::setTabOrder(previous, next);
            previous = next;
        }
    }
    attachPopupBand(p, QStringLiteral("Project"));
    KeepBoxesWithinFields(this, MiscModelFields());
    finishWiring(MiscModelDataHelp(), MiscModelDataKeyMap());
}

frmMisModelData::~frmMisModelData()
{
    gvMisModelDataLoaded = false;
}

// Takes the number as the user reads it, counted from 1, while records are indexed from 0: number
// 3 is system 2.
void frmMisModelData::setTitleNumber(int number)
{
    const int system = number - 1;
    if (!isFormLoaded()) {
        // Must be set before Load(), because Form_Load shows whatever m_system holds.
        m_system = system;
        lblTitleNumber->setText(QString::number(number));
        Load();
        return;
    }
    if (system != m_system)
        show(system);
}

void frmMisModelData::Form_Load()
{
    gvMisModelDataLoaded = true;
    m_viewPort->InitViewPort();
    SetHelpContextIDs(this);
    show(m_system);
}

void frmMisModelData::Form_Unload(bool& cancel)
{
    Q_UNUSED(cancel);
    // A second unload does nothing, so the project is saved once. The cancel flag is left as it
    // came, so this window does not hold up the closing.
    if (m_closing)
        return;
    m_closing = true;
    // The fields were written back as the window began to close.
    SaveWorkingCopyReportingFailure(this);
    gvMisModelDataLoaded = false;
}

void frmMisModelData::show(int system)
{
    // The job shown again leaves the box being typed as it is; another
    // system's records are no longer what was typed over.
    if (system != m_system)
        forgetTyping();
    // An index outside the job's systems falls back to the first: -1 becomes 0 and the title reads
    // 1.
    m_system = system < 0 || system >= NumberOfSystems ? 0 : system;
    lblTitleNumber->setText(QString::number(m_system + 1));
    m_shown = ShowRecordFields(MiscModelFields(), m_system);
    for (const auto& [box, text] : m_shown)
        showText(box, text);
}

// Hands over the texts of all boxes, but the filter lets only the named one through, so edits
// elsewhere wait until their own box is left.
void frmMisModelData::storeBox(const QString& name)
{
    const FieldTexts now = boxTexts();
    StoreChangedFields(MiscModelFields(), m_system, m_shown, now,
                       [&name](const QString& box) { return box == name; });
    // The stored text becomes the new basis for comparison, and what a refused number is put back
    // to. The count test keeps a name that was not shown from being added to the map.
    if (m_shown.count(name))
        m_shown[name] = now.at(name);
}

void frmMisModelData::showJob()
{
    if (!m_closing)
        show(Rec::currentSystem());
}

void frmMisModelData::btnClose_Click()
{
    close();
}

void frmMisModelData::boxEdited(const QString& name, const QString& text)
{
    Q_UNUSED(name);
    Q_UNUSED(text);
}

// The order matters: a refused number returns before anything is stored, and an accepted one is
// rewritten by DecimalText before storeBox reads the box, so the record gets the tidied text.
void frmMisModelData::boxLeft(const QString& name, bool typed)
{
    if (m_closing)
        return;
    if (IsMiscNumberBox(name)) {
        // Text that is no number is not read as one: it is refused and the
        // box shows what it had.
        if (putBackUnlessNumber(name, m_shown[name], UnitFigureKept(name)))
            return;
        showText(name, DecimalText(boxText(name)));
    }
    // A box merely passed through may have its number tidied on screen, but its record is left
    // alone.
    if (typed)
        storeBox(name);
}
