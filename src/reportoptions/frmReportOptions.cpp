/*
 * Runs the window in which the reports are chosen and styled, with a preview beside the options.
 * Options travel from the settings file into a ReportOptionsState and on into the controls;
 * controlsState reads them back for a save, a proposal format or a redraw. Comment ticks and
 * footnotes belong to the open job instead and go into it through TakeIntoJob. Because controls
 * signal changes made by code as well as by the user, m_loading, m_showingJob and a footnote
 * side's filling flag mark the code's own changes. m_optionsChanged tells that the preview is
 * behind the controls.
 */
#include "reportoptions/frmReportOptions.h"

#include "platform/LogoPicture.h"
#include "platform/MessageService.h"
#include "richtext/RtfWriter.h"
#include "settings/Globals.h"
#include "settings/INIFileHandler.h"
#include "ui/BoxWidths.h"
#include "ui/ColorHandler.h"
#include "ui/FieldHelpers.h"
#include "ui/HelpContext.h"
#include "ui/ListedNames.h"
#include "ui/Twips.h"
#include "ui/ViewPort.h"
#include "ui/WindowPlacement.h"
#include "dialogs/frmColorSelect.h"
#include "projectdata/FootnoteBox.h"
#include "projectdata/RichTextToolbar.h"
#include "projectdata/RichTextToolbarWidget.h"
#include "projectdata/frmFootnoteNew.h"
#include "projectdata/frmSelectFootNoteFromDB.h"
#include "reportoptions/ProposalFormats.h"
#include "reportoptions/PictureField.h"
#include "reportoptions/ReportOptionsPreview.h"
#include "report/ReportPrimitives.h"
#include "reports/PageFrame.h"
#include "reports/ProjectReports.h"
#include "reports/ReportDrivers.h"
#include "reports/ReportPrinting.h"
#include "reports/frmPreview.h"
#include "wordproposal/WordProposalCommand.h"
#include "values/FileHelpers.h"
#include "values/MessageText.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabWidget>
#include <QTextEdit>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <exception>
#include <utility>

// Up from the start of Form_Load until Form_Unload has saved the options.
bool gvReportOptionsLoaded = false;

// One set of hooks for the whole program, made at the first call and returned by reference so that
// a caller can fill it in. PreviewReports uses showChild when it is set and otherwise shows the
// preview window itself.
ReportOptionsWindowHooks& ReportOptionsHooks()
{
    static ReportOptionsWindowHooks hooks;
    return hooks;
}

namespace {

// Holds a replacement for the font dialog, shared by all instances of the window. It starts empty,
// and SelectItemFont then uses QFontDialog.
frmReportOptions::FontChooser& fontChooser()
{
    static frmReportOptions::FontChooser chooser;
    return chooser;
}

// Page offsets: the designed tops count from the tab control's top edge,
// whose strip of tabs the pages leave out.
constexpr int TabStrip = 360;

// Name of the dynamic property in which a sample label keeps its colour as a Windows value.
// Reading it back from there spares a conversion from the palette's QColor.
const char* const kWindowsColor = "windowsColor";

// A label whose colour was not set yet has no such property, and toInt then gives 0, which is
// black.
qint32 sampleColor(const QLabel* label)
{
    return label->property(kWindowsColor).toInt();
}

// Colours a sample: its text or its background, in a Windows colour value.
void setSampleColor(QLabel* label, qint32 color, bool text)
{
    label->setProperty(kWindowsColor, color);
    QPalette palette = label->palette();
    palette.setColor(text ? QPalette::WindowText : QPalette::Window, WindowsColorToQColor(color));
    label->setPalette(palette);
    // The text label lies on top of its bar. Filling its background would hide the bar's colour,
    // so just the bar is filled.
    label->setAutoFillBackground(!text);
}

// A box's column is as wide as the design made it, and the faces at hand run
// wider than the one it was drawn for: a caption that would be cut is drawn
// a little smaller, down to 6.5 points, so it can always be read whole.
void FitCaptionToWidth(QCheckBox* check)
{
    // The size hint is measured again after each step, as setFont changes it. An 8-point caption
    // can go to 7.5, 7 and 6.5, where the loop stops whatever the width still is.
    QFont font = check->font();
    while (check->sizeHint().width() > check->width() && font.pointSizeF() > 6.5) {
        font.setPointSizeF(font.pointSizeF() - 0.5);
        check->setFont(font);
    }
}

// A point size must be above zero for Qt, so a stored size of 0 or less becomes 1.
// readSampleStyles then reads that 1 back, and the next save stores it.
QFont styleFont(const QString& family, qint16 size, bool bold, bool italic)
{
    QFont font(family);
    font.setPointSizeF(size > 0 ? size : 1);
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

// What differs between the two footnote tabs: the list they edit and the names and captions of
// their controls. buildFootnoteTab is written once and takes the rest from here.
struct SideNames
{
    FootnoteListKind kind;
    const char* tab;
    const char* label;
    const char* labelCaption;
    const char* list;
    const char* box;
    const char* toolbar;
    const char* fonts;
    const char* sizes;
    const char* fontLabel;
    const char* sizeLabel;
    const char* addNew;
    const char* addFromDatabase;
    const char* remove;
    const char* moveUp;
    const char* moveDown;
};

// Index 0 is the sales proposal and index 1 the accessories report, the same index as in m_sides
// and in the side argument of the handlers. The entries are filled by position and are nearly all
// strings, so two swapped names would still compile.
const SideNames kSides[2] = {
    {FootnoteListKind::Selected, "Footnotes - Sales Proposal", "lblSelectedFootnotes",
     "Sales Proposal Footnotes (in order of appearance):", "lstSelectedFootnotes",
     "rtxtFootnoteText", "FootnoteActiveBar", "cmbFont", "cmbSize", "lblFont", "lblSize",
     "btnAddNew", "btnAddFromDatabase", "btnRemove", "btnSelectedMoveUp", "btnSelectedMoveDown"},
    {FootnoteListKind::AccRpt, "Footnotes - Accessories", "lblOptAccessoriesReportFootnotes",
     "Optional Accessories Report Footnotes (in order of appearance):", "lstOptSelectedFootnotes",
     "rtxtOptFootnoteText", "OptFootnoteActiveBar", "cmbOptFont", "cmbOptSize", "lblOptFont",
     "lblFontSize", "btnOptAddNew", "btnOptAddFromDatabase", "btnOptRemove", "btnOptSelectedMoveUp",
     "btnOptSelectedMoveDown"},
};

// The place at which the constructor adds the accessories footnotes: formats 0, sales footnotes 1,
// accessories 2, other 3. LoadReportOptions enables and disables the tab by this number, so it has
// to follow a change in the order of the addTab calls.
constexpr int AccessoriesTab = 2;

} // namespace

// Passing an empty function brings the ordinary font dialog back.
void frmReportOptions::setFontChooser(FontChooser chooser)
{
    fontChooser() = std::move(chooser);
}

// The order of building matters. The tab builders fill m_boxes, which the caption fitting then
// walks through, and the event filter is installed near the end because findChildren finds just
// the widgets that exist by then. A control added to View after that loop would need its own
// filter to be seen by eventFilter.
frmReportOptions::frmReportOptions(QWidget* parent) : FormBase(parent)
{
    setObjectName(QStringLiteral("frmReportOptions"));
    setWindowTitle(QStringLiteral("Report Options"));

    // Made without a parent and given to ViewPort as the last step. Inside it DataPanel runs from
    // 45 to 45 + 10575 = 10620, which leaves 45 free on the right as on the left.
    View = Named(new QWidget, QStringLiteral("View"));
    View->setFixedSize(TwipsToPixelsX(10665), TwipsToPixelsY(7410));
    // The boxes stand in the columns they were designed for in an 8-point
    // sans-serif face.
    View->setFont(QFont(QStringLiteral("Liberation Sans"), 8));
    DataPanel = Named(new QFrame(View), QStringLiteral("DataPanel"));
    DataPanel->setFrameShape(QFrame::Panel);
    DataPanel->setFrameShadow(QFrame::Raised);
    Twips::place(DataPanel, 45, 45, 10575, 7215);

    TabReports = Named(new QTabWidget(DataPanel), QStringLiteral("TabReports"));
    Twips::place(TabReports, 120, 120, 7125, 6900);
    TabReports->addTab(buildProposalFormatsTab(), QStringLiteral("Proposal Formats"));
    TabReports->addTab(buildFootnoteTab(0), QString::fromLatin1(kSides[0].tab));
    TabReports->addTab(buildFootnoteTab(1), QString::fromLatin1(kSides[1].tab));
    TabReports->addTab(buildOtherTab(), QStringLiteral("Other"));
    // Measured in the window's own face, which the boxes take from here on.
    for (QCheckBox* check : std::as_const(m_boxes))
        FitCaptionToWidth(check);

    fraProposalFormats = buildProposalFormatsFrame(DataPanel);
    Twips::place(fraProposalFormats, 7280, 120, 3255, 1935);

    fraPreviewWindow = Named(new QFrame(DataPanel), QStringLiteral("fraPreviewWindow"));
    fraPreviewWindow->setFrameShape(QFrame::StyledPanel);
    Twips::place(fraPreviewWindow, 7280, 2120, 3255, 4860);
    // Each page of the preview starts with the running header (not the
    // first) and in the body style.
    m_canvas.setNewPageHandler([](ReportCanvas& canvas) {
        ReportPageFrameRule(canvas);
        ApplyBodyStyle(canvas);
    });
    m_preview = new ReportOptionsPreview(m_canvas, fraPreviewWindow);
    auto* previewLayout = new QVBoxLayout(fraPreviewWindow);
    previewLayout->setContentsMargins(TwipsToPixelsX(120), TwipsToPixelsY(60), TwipsToPixelsX(120),
                                      TwipsToPixelsY(120));
    previewLayout->addWidget(m_preview);
    // The preview's own refresh request redraws at once, while pageMouseMoved goes through
    // refreshWhenAuto and so depends on the Auto Refresh box and on a change being pending.
    connect(m_preview, &ReportOptionsPreview::refreshRequested, this, [this] { RefreshPreview(); });
    connect(m_preview, &ReportOptionsPreview::previewReportsRequested, this,
            [this] { PreviewReports(); });
    connect(m_preview, &ReportOptionsPreview::printRequested, this, [this] { PrintReports(); });
    connect(m_preview, &ReportOptionsPreview::pageMouseMoved, this,
            [this] { PreviewSurface_MouseMove(); });

    // The free surfaces over which a mouse move brings the preview up to date.
    m_refreshSurfaces = {fraPreviewWindow, fraProposalFormats, TabReports->tabBar()};
    for (int i = 0; i < TabReports->count(); ++i)
        m_refreshSurfaces << TabReports->widget(i);
    // Without mouse tracking Qt reports moves only while a button is held down, and passing over
    // the surface would not refresh the preview.
    for (QWidget* surface : m_refreshSurfaces)
        surface->setMouseTracking(true);

    attachPopupBand(DataPanel, QStringLiteral("Reports"));
    attachPopupBand(TabReports->tabBar(), QStringLiteral("Reports"));

    // Every key pressed in the window passes here first (page keys); mouse
    // moves are watched on the surfaces above.
    for (QWidget* child : View->findChildren<QWidget*>())
        child->installEventFilter(this);

    m_viewPort = new ViewPort(this, View);
}

frmReportOptions::~frmReportOptions() = default;

// Builds the frames from the table OptionFrames(), so a new box in a frame needs no code here.
// Each box is entered in m_boxes under its name, the key by which controlsState and setControls
// find its value through CheckBoxFlag.
QWidget* frmReportOptions::buildProposalFormatsTab()
{
    auto* page = Named(new QWidget, QStringLiteral("tabProposalFormats"));
    // The two arrays are read with the frame's index and need an entry for each frame of
    // OptionFrames(). The tops still count the tab strip: 480 - 360 puts the first frame at 120 on
    // the page, and it ends 60 above the second.
    const int tops[] = {480, 2160, 3120, 4920, 5880};
    const int heights[] = {1620, 900, 1740, 900, 900};
    int index = 0;
    for (const OptionFrame& def : OptionFrames()) {
        auto* frame =
            Named(new QGroupBox(QString::fromLatin1(def.caption), page), QLatin1String(def.name));
        Twips::place(frame, 120, tops[index] - TabStrip, 6855, heights[index]);
        m_optionFrames << frame;
        for (size_t b = 0; b < def.boxes.size(); ++b) {
            const OptionBox& box = def.boxes[b];
            const QString name = QLatin1String(box.name);
            auto* check = Named(new QCheckBox(QString::fromLatin1(box.caption), frame), name);
            // A box may reach as far as the next box to its right in the same row, less a gap of
            // 60. With boxes at 120 and 2400 the first is 2400 - 120 - 60 = 2220 wide; the last in
            // a row reaches towards 6800, just inside the frame's 6855.
            int right = 6800;
            for (const OptionBox& other : def.boxes) {
                if (other.row == box.row && other.left > box.left)
                    right = std::min(right, other.left);
            }
            Twips::place(check, box.left, 240 + 280 * box.row, right - box.left - 60, 255);
            m_boxes.insert(name, check);
            // stateChanged also fires when code sets the box, so Mark, Clear and a loaded format
            // take the same path as a click.
            connect(check, &QCheckBox::stateChanged, this, [this, name] { OptionBox_Click(name); });
        }
        const auto link = [&](const QString& text, int left, bool mark) {
            auto* label = Named(new QLabel(QStringLiteral("<u>%1</u>").arg(text), frame),
                                mark ? QStringLiteral("lblMark") : QStringLiteral("lblClear"));
            // The labels have the same object names in every frame. This property tells
            // eventFilter which frame was meant.
            label->setProperty("index", index);
            label->setCursor(Qt::PointingHandCursor);
            label->setToolTip(mark ? QStringLiteral("Print every item of this group")
                                   : QStringLiteral("Print no item of this group"));
            Twips::place(label, left, 0, 600, 240);
            // The constructor later installs the same filter on all children. Qt keeps a filter
            // once per object, so a click is still handled once.
            label->installEventFilter(this);
        };
        link(QStringLiteral("Mark"), 5400, true);
        link(QStringLiteral("Clear"), 6120, false);
        ++index;
    }

    // The word-processor button under the report boxes.
    QGroupBox* sales = m_optionFrames.front();
    // Stands in whichever frame comes first in OptionFrames(), at a fixed place below its boxes.
    // Putting another frame first would move the button there.
    auto* PnlWord97 = Named(new QFrame(sales), QStringLiteral("PnlWord97"));
    Twips::place(PnlWord97, 480, 1140, 325, 325);
    imgCreateWord97SalesReport =
        Named(new QToolButton(PnlWord97), QStringLiteral("imgCreateWord97SalesReport"));
    imgCreateWord97SalesReport->setAutoRaise(true);
    imgCreateWord97SalesReport->setText(QStringLiteral("W"));
    imgCreateWord97SalesReport->setToolTip(
        QStringLiteral("Generate Sales Proposal in Microsoft Word"));
    auto* wordLayout = new QHBoxLayout(PnlWord97);
    wordLayout->setContentsMargins(0, 0, 0, 0);
    wordLayout->addWidget(imgCreateWord97SalesReport);
    lblTallixWord = Named(
        new QLabel(QStringLiteral("<---Click here to Generate Sales Proposal in Microsoft Word"),
                   sales),
        QStringLiteral("lblTallixWord"));
    lblTallixWord->setToolTip(
        QStringLiteral("Generate Sales Proposal in Microsoft Word (Word must be installed!)"));
    lblTallixWord->setCursor(Qt::PointingHandCursor);
    Twips::place(lblTallixWord, 900, 1180, 5800, 255);
    // Makes the caption work like the button beside it: a QLabel has no clicked signal, so
    // eventFilter turns a mouse release on it into the same call.
    lblTallixWord->installEventFilter(this);
    connect(imgCreateWord97SalesReport, &QToolButton::clicked, this,
            [this] { imgCreateWord97SalesReport_Click(); });
    return page;
}

// Builds the tab for one side and fills m_sides[side] with its model, list, text box and toolbar.
// The handlers get the side number captured in their connections, so both tabs share one set of
// methods.
QWidget* frmReportOptions::buildFootnoteTab(int side)
{
    const SideNames& n = kSides[side];
    FootnoteSide& s = m_sides[side];
    // Each side has a model of its own, which knows the entry being edited. It has to exist before
    // the signals below are connected, as their handlers use it without a test.
    s.model = std::make_unique<ReportFootnoteSide>(n.kind);
    auto* page = Named(new QWidget, side == 0 ? QStringLiteral("tabSalesFootnotes")
                                              : QStringLiteral("tabAccessoriesFootnotes"));
    auto* label =
        Named(new QLabel(QString::fromLatin1(n.labelCaption), page), QLatin1String(n.label));
    s.list = Named(new QListWidget(page), QLatin1String(n.list));
    SetUpNameList(s.list);
    auto* addNew = Named(new QPushButton(QStringLiteral("Add New"), page), QLatin1String(n.addNew));
    auto* addFromDatabase = Named(new QPushButton(QStringLiteral("Add from Database"), page),
                                  QLatin1String(n.addFromDatabase));
    auto* remove = Named(new QPushButton(QStringLiteral("Remove"), page), QLatin1String(n.remove));
    auto* moveUp = Named(new QToolButton(page), QLatin1String(n.moveUp));
    moveUp->setArrowType(Qt::UpArrow);
    moveUp->setToolTip(QStringLiteral("Move Up"));
    auto* moveDown = Named(new QToolButton(page), QLatin1String(n.moveDown));
    moveDown->setArrowType(Qt::DownArrow);
    moveDown->setToolTip(QStringLiteral("Move Down"));
    s.box = Named(new QTextEdit(page), QLatin1String(n.box));
    s.box->setAcceptRichText(false); // pasting brings plain text only
    s.toolbar = new RichTextToolbarWidget(this, s.box, RichTextToolbarWidget::Variant::Editor);
    // Both tabs create the same toolbar widget with the same inner names, so its parts are renamed
    // for their side. The size label becomes lblSize on the sales side and keeps the name
    // lblFontSize on the accessories side.
    s.toolbar->toolBar()->setObjectName(QLatin1String(n.toolbar));
    s.toolbar->fontsBox()->setObjectName(QLatin1String(n.fonts));
    s.toolbar->fontSizeBox()->setObjectName(QLatin1String(n.sizes));
    if (auto* fontLabel = s.toolbar->band()->findChild<QLabel*>(QStringLiteral("lblFont")))
        fontLabel->setObjectName(QLatin1String(n.fontLabel));
    if (auto* sizeLabel = s.toolbar->band()->findChild<QLabel*>(QStringLiteral("lblFontSize")))
        sizeLabel->setObjectName(QLatin1String(n.sizeLabel));
    s.toolbar->band()->setParent(page);

    auto* layout = new QVBoxLayout(page);
    layout->addWidget(label);
    auto* listRow = new QHBoxLayout;
    listRow->addWidget(s.list, 1);
    auto* moves = new QVBoxLayout;
    moves->addStretch();
    moves->addWidget(moveUp);
    moves->addWidget(moveDown);
    moves->addStretch();
    listRow->addLayout(moves);
    // The list row and the text box share the spare height in the ratio 2 to 3, by the stretch
    // given here and where the box is added.
    layout->addLayout(listRow, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(addNew);
    buttons->addWidget(addFromDatabase);
    buttons->addWidget(remove);
    buttons->addStretch();
    layout->addLayout(buttons);
    // The tab is narrower than the footnote window the band was laid out
    // for: the tools take a row of their own, and the paragraph and
    // placeholder tools stand beside the font boxes.
    QToolBar* tools = s.toolbar->toolBar();
    // The steps below rely on the band having a box layout, because the second toolbar and a
    // stretch are inserted into it by position.
    auto* bandLayout = qobject_cast<QBoxLayout*>(s.toolbar->band()->layout());
    bandLayout->removeWidget(tools);
    tools->setParent(page);
    auto* moreTools =
        Named(new QToolBar(s.toolbar->band()), QLatin1String(n.toolbar) + QLatin1Char('2'));
    // Turns true at the action ToolBullets and stays so, which moves that action and those after
    // it to the second bar. The loop runs over the list returned by actions(), a copy, so removing
    // from the bar does not disturb it. The same QAction objects are moved, and what is connected
    // to them goes on working.
    bool second = false;
    for (QAction* action : tools->actions()) {
        second = second || action->objectName() == QLatin1String("ToolBullets");
        if (second) {
            tools->removeAction(action);
            moreTools->addAction(action);
        }
    }
    for (QToolBar* bar : {tools, moreTools}) {
        bar->setStyleSheet(QStringLiteral("QToolButton { padding: 0px 1px; font-size: 8pt; }"));
        bar->setMovable(false);
        bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    }
    // The second bar goes to the front and the stretch directly after it, which pushes the font
    // boxes to the right.
    bandLayout->insertWidget(0, moreTools);
    bandLayout->insertStretch(1);
    layout->addWidget(tools);
    layout->addWidget(s.toolbar->band());
    layout->addWidget(s.box, 3);

    connect(addNew, &QPushButton::clicked, this, [this, side] { btnAddNew_Click(side); });
    connect(addFromDatabase, &QPushButton::clicked, this,
            [this, side] { btnAddFromDatabase_Click(side); });
    connect(remove, &QPushButton::clicked, this, [this, side] { btnRemove_Click(side); });
    // The last argument is the step in the list: -1 moves the entry up, 1 moves it down.
    connect(moveUp, &QToolButton::clicked, this, [this, side] { btnMove_Click(side, -1); });
    connect(moveDown, &QToolButton::clicked, this, [this, side] { btnMove_Click(side, 1); });
    connect(s.list, &QListWidget::currentRowChanged, this,
            [this, side](int row) { lstFootnotes_Choose(side, row); });
    // contentsChanged is raised by ShowFootnoteText as well as by typing. The filling flag lets
    // footnoteBox_Change tell the two apart.
    connect(s.box->document(), &QTextDocument::contentsChanged, this,
            [this, side] { footnoteBox_Change(side); });
    // Setting the box's state at each tick as well catches a change of the chosen entry that came
    // through none of the handlers here.
    connect(s.toolbar, &RichTextToolbarWidget::ticked, this,
            [this, side] { updateFootnoteBoxState(side); });
    return page;
}

// A sample is two labels, one inside the other: the bar carries the background colour, the text
// label the font and the text colour. The text starts 60 twips in, so a strip of the bar stays
// free on its left. eventFilter opens the colour choice for the bar and the font choice for the
// text. The bar is returned, and the caller finds the text by its name.
QLabel* frmReportOptions::buildSample(QWidget* parent, const char* barName, const char* textName,
                                      const QString& caption, int top, int width)
{
    auto* bar = Named(new QLabel(parent), QLatin1String(barName));
    Twips::place(bar, 120, top, width, 375);
    bar->setCursor(Qt::PointingHandCursor);
    bar->setToolTip(QStringLiteral("Click to change the color"));
    bar->installEventFilter(this);
    auto* text = Named(new QLabel(caption, bar), QLatin1String(textName));
    text->setGeometry(TwipsToPixelsX(60), 0, TwipsToPixelsX(width - 60), TwipsToPixelsY(375));
    text->setCursor(Qt::PointingHandCursor);
    text->setToolTip(QStringLiteral("Click to change the font"));
    text->installEventFilter(this);
    return bar;
}

// Boxes made here come into m_boxes in two ways: pictureFrame enters its own, and the loop near
// the end finds the other five by name. The last loop then connects all seven, so it has to follow
// both.
QWidget* frmReportOptions::buildOtherTab()
{
    auto* page = Named(new QWidget, QStringLiteral("tabOther"));

    auto* fraFontsAndColors = Named(new QGroupBox(QStringLiteral("Fonts && Colors"), page),
                                    QStringLiteral("fraFontsAndColors"));
    Twips::place(fraFontsAndColors, 120, 480 - TabStrip, 4095, 2415);
    auto* pic = Named(new QFrame(fraFontsAndColors), QStringLiteral("picFontsAndColors"));
    Twips::place(pic, 60, 240, 3975, 1815);
    auto* lblInstructions = Named(
        new QLabel(QStringLiteral("Click on an item below to change its font or color."), pic),
        QStringLiteral("lblInstructions"));
    Twips::place(lblInstructions, 120, 60, 3800, 255);
    lblMainHeader = buildSample(pic, "lblMainHeader", "lblMainHeaderText",
                                QStringLiteral("Main Header"), 360, 3735);
    lblMainHeaderText = lblMainHeader->findChild<QLabel*>(QStringLiteral("lblMainHeaderText"));
    lblSecondaryHeader = buildSample(pic, "lblSecondaryHeader", "lblSecondaryHeaderText",
                                     QStringLiteral("Secondary Header"), 840, 3735);
    lblSecondaryHeaderText =
        lblSecondaryHeader->findChild<QLabel*>(QStringLiteral("lblSecondaryHeaderText"));
    lblBody = buildSample(pic, "lblBody", "lblBodyText", QStringLiteral("Body"), 1320, 2400);
    lblBodyText = lblBody->findChild<QLabel*>(QStringLiteral("lblBodyText"));
    btnShowDefaultFonts = Named(new QPushButton(QStringLiteral("&Show Default"), pic),
                                QStringLiteral("btnShowDefaultFonts"));
    Twips::place(btnShowDefaultFonts, 2640, 1320, 1215, 375);
    connect(btnShowDefaultFonts, &QPushButton::clicked, this,
            [this] { btnShowDefaultFonts_Click(); });
    auto* colorGraphs = Named(new QCheckBox(QStringLiteral("Color Graphs"), fraFontsAndColors),
                              QStringLiteral("chkColorGraphs"));
    Twips::place(colorGraphs, 180, 2100, 2000, 255);

    auto* fraGeneral =
        Named(new QGroupBox(QStringLiteral("General"), page), QStringLiteral("fraGeneral"));
    Twips::place(fraGeneral, 4320, 480 - TabStrip, 2655, 2415);
    const struct
    {
        const char* name;
        const char* caption;
    } general[] = {{"chkAutoRefresh", "Auto Refresh Print Preview"},
                   {"chkPageNumbers", "Print Page numbers"},
                   {"chkDate", "Print Date"},
                   {"chkGraphs", "Print Graphs"}};
    // The four boxes stand at 240, 540, 840 and 1140; the last ends at 1395, above the number
    // boxes that start at 1500.
    int top = 240;
    for (const auto& g : general) {
        auto* check =
            Named(new QCheckBox(QString::fromLatin1(g.caption), fraGeneral), QLatin1String(g.name));
        Twips::place(check, 120, top, 2460, 255);
        top += 300;
    }
    const auto numberBox = [&](const char* labelName, const QString& caption, const char* boxName,
                               int at) {
        auto* label = Named(new QLabel(caption, fraGeneral), QLatin1String(labelName));
        Twips::place(label, 120, at + 30, 1500, 255);
        auto* box = Named(new QLineEdit(fraGeneral), QLatin1String(boxName));
        Twips::place(box, 1680, at, 735, 300);
        // setText raises this as well, so filling the boxes marks the options changed.
        // LoadReportOptions therefore clears the mark after it has filled the controls.
        connect(box, &QLineEdit::textChanged, this, [this] { m_optionsChanged = true; });
        box->installEventFilter(this);
        return box;
    };
    txtStartingPageNo = numberBox("lblStartingPageNo", QStringLiteral("Starting page no.:"),
                                  "txtStartingPageNo", 1500);
    txtLineSpacing =
        numberBox("lblLineSpacing", QStringLiteral("Line spacing:"), "txtLineSpacing", 1900);

    // Each picture's "Filename" label has an access key of its own.
    const auto pictureFrame = [&](const char* frameName, const char* boxName,
                                  const QString& caption, const char* labelName,
                                  const QString& labelCaption, const char* fileName,
                                  const char* browseName, const char* pictureName, int frameTop,
                                  int height, QLabel*& label, QLineEdit*& file,
                                  QPushButton*& browse, QLabel*& picture) {
        // The group box has no title; the check box is placed at its top edge in the title's
        // stead.
        auto* frame = Named(new QGroupBox(page), QLatin1String(frameName));
        Twips::place(frame, 120, frameTop - TabStrip, 6855, height);
        auto* check = Named(new QCheckBox(caption, frame), QLatin1String(boxName));
        Twips::place(check, 120, 0, 3000, 255);
        label = Named(new QLabel(labelCaption, frame), QLatin1String(labelName));
        Twips::place(label, 120, 420, 900, 255);
        file = Named(new QLineEdit(frame), QLatin1String(fileName));
        file->setReadOnly(true);
        QPalette yellow = file->palette();
        yellow.setColor(QPalette::Base, WindowsColorToQColor(0xC0FFFF));
        file->setPalette(yellow);
        Twips::place(file, 1020, 390, 3000, 300);
        // The access key in the label gives the focus to its buddy, the path box. As that box is
        // read-only, eventFilter passes the focus on to its Browse button, so the key leads there.
        label->setBuddy(file);
        browse = Named(new QPushButton(QStringLiteral("Browse"), frame), QLatin1String(browseName));
        Twips::place(browse, 4080, 390, 900, 300);
        picture = Named(new QLabel(frame), QLatin1String(pictureName));
        picture->setFrameShape(QFrame::StyledPanel);
        picture->setAlignment(Qt::AlignCenter);
        // The height leaves 120 twips below the picture: in the logo frame 1455 - 360 = 1095, from
        // 240 down to 1335.
        Twips::place(picture, 5100, 240, 1635, height - 360);
        file->installEventFilter(this);
        // A picture's path the box cuts is whole in its tooltip.
        ShowCutTextWhole(file);
        connect(file, &QLineEdit::textChanged, this, [this, file] { txtFileBox_Change(file); });
        m_boxes.insert(QLatin1String(boxName), check);
    };
    pictureFrame("fraTitlePicture", "chkPrintLogo", QStringLiteral("Print Logo on Title Report"),
                 "lblLogoFileName", QStringLiteral("F&ilename"), "txtTitlePageLogo",
                 "btnLogoFileBrowse", "imgTitlePageLogo", 3000, 1455, lblLogoFileName,
                 txtTitlePageLogo, btnLogoFileBrowse, imgTitlePageLogo);
    pictureFrame("fraCustomBanner", "chkUseCustomBanner", QStringLiteral("Use Custom Page Banner"),
                 "lblBannerFilename", QStringLiteral("Filena&me"), "txtBannerFile",
                 "btnBannerFileBrowse", "imgCustomPageBanner", 4560, 1935, lblBannerFilename,
                 txtBannerFile, btnBannerFileBrowse, imgCustomPageBanner);
    connect(btnLogoFileBrowse, &QPushButton::clicked, this, [this] { btnLogoFileBrowse_Click(); });
    connect(btnBannerFileBrowse, &QPushButton::clicked, this,
            [this] { btnBannerFileBrowse_Click(); });

    // pictureFrame has already entered its two boxes in m_boxes. These five are added by name so
    // that the loop below, controlsState and setControls find them too.
    for (const char* name :
         {"chkColorGraphs", "chkAutoRefresh", "chkPageNumbers", "chkDate", "chkGraphs"})
        m_boxes.insert(QLatin1String(name), page->findChild<QCheckBox*>(QLatin1String(name)));
    for (const char* name : {"chkColorGraphs", "chkAutoRefresh", "chkPageNumbers", "chkDate",
                             "chkGraphs", "chkPrintLogo", "chkUseCustomBanner"}) {
        const QString boxName = QLatin1String(name);
        connect(m_boxes.value(boxName), &QCheckBox::stateChanged, this,
                [this, boxName] { OptionBox_Click(boxName); });
    }
    return page;
}

// Builds the frame that picks, saves and deletes named formats. The name in force is kept in
// lblCurrentFormat, not in the combo box, whose selection is cleared whenever the list is filled.
QGroupBox* frmReportOptions::buildProposalFormatsFrame(QWidget* parent)
{
    auto* frame = Named(new QGroupBox(QStringLiteral("Proposal Formats"), parent),
                        QStringLiteral("fraProposalFormats"));
    cmbProposalFormats = Named(new QComboBox(frame), QStringLiteral("cmbProposalFormats"));
    // A name its list cuts is whole in its tooltip.
    ShowCutTextWhole(cmbProposalFormats);
    btnSaveFormat = Named(new QPushButton(QStringLiteral("Save Current Proposal Format"), frame),
                          QStringLiteral("btnSaveFormat"));
    btnSaveNewFormat = Named(new QPushButton(QStringLiteral("Save as New Proposal Format"), frame),
                             QStringLiteral("btnSaveNewFormat"));
    btnDeleteFormat =
        Named(new QPushButton(QStringLiteral("Delete Current Proposal Format"), frame),
              QStringLiteral("btnDeleteFormat"));
    auto* label = Named(new QLabel(QStringLiteral("Current Format:"), frame),
                        QStringLiteral("lblCurrentFormatLabel"));
    lblCurrentFormat = Named(new QLabel(frame), QStringLiteral("lblCurrentFormat"));
    lblCurrentFormat->setAutoFillBackground(true);
    QPalette yellow = lblCurrentFormat->palette();
    yellow.setColor(QPalette::Window, WindowsColorToQColor(0xC0FFFF));
    lblCurrentFormat->setPalette(yellow);
    lblCurrentFormat->setFrameShape(QFrame::StyledPanel);
    lblCurrentFormat->installEventFilter(this);
    // ShowName goes with NameIn, which currentFormat uses to read the name back. Until a format is
    // chosen or saved under a new name, the window stands on kCustomFormat.
    ShowName(lblCurrentFormat, kCustomFormat);

    auto* layout = new QVBoxLayout(frame);
    layout->setSpacing(2);
    layout->addWidget(cmbProposalFormats);
    layout->addWidget(btnSaveFormat);
    layout->addWidget(btnSaveNewFormat);
    layout->addWidget(btnDeleteFormat);
    auto* current = new QHBoxLayout;
    current->addWidget(label);
    current->addWidget(lblCurrentFormat, 1);
    layout->addLayout(current);

    // activated is raised when the user picks an entry, not when code sets the index. Filling the
    // list therefore loads no format, and picking the same entry again loads it again.
    connect(cmbProposalFormats, &QComboBox::activated, this,
            [this](int index) { cmbProposalFormats_Click(index); });
    connect(btnSaveFormat, &QPushButton::clicked, this, [this] { btnSaveFormat_Click(); });
    connect(btnSaveNewFormat, &QPushButton::clicked, this, [this] { btnSaveNewFormat_Click(); });
    connect(btnDeleteFormat, &QPushButton::clicked, this, [this] { btnDeleteFormat_Click(); });
    return frame;
}

// ---- Opening and closing

void frmReportOptions::Form_Load()
{
    gvReportOptionsLoaded = true;
    m_viewPort->InitViewPort();
    SetHelpContextIDs(this);
    for (FootnoteSide& side : m_sides)
        side.toolbar->setUp();
    // Has to come before RefreshPreview. A refresh saves the controls first, and saving them
    // before they are loaded would overwrite the stored options with empty ones.
    LoadReportOptions();
    FillProposalFormatList();
    InitializeFootnotes();
    RefreshPreview();
}

// The toolbar timers are stopped before the save, so no tick works on a window that is closing.
// cancel is not touched: a failed save is reported but does not hold the window open.
void frmReportOptions::Form_Unload(bool& cancel)
{
    Q_UNUSED(cancel);
    for (FootnoteSide& side : m_sides)
        side.toolbar->timer()->stop();
    SaveReportOptions();
    gvReportOptionsLoaded = false;
}

void frmReportOptions::Form_Resize()
{
    m_viewPort->ResizeViewPort();
}

// ---- The options and the settings file

void frmReportOptions::LoadReportOptions()
{
    // While this is up, OptionBox_Click takes no comment tick into the job and a picture path is
    // shown quietly.
    m_loading = true;
    const ReportOptionsState state = ReadReportOptionsState(gvIniFileHandler(), gvProject);
    ReportStyleSettings = state.options.Styles;

    // The accessories report can be chosen only for a project with an
    // optional accessory; otherwise its stored choice is kept as it is.
    const bool accessories = ProjectHasAccessory(gvProject);
    m_boxes.value(QStringLiteral("chkPrintOptionalAccessoriesRpt"))->setEnabled(accessories);
    TabReports->setTabEnabled(AccessoriesTab, accessories);
    // Comes after the accessories box has been enabled or disabled, because setControls asks the
    // box for that state to decide what it shows.
    setControls(state);
    // Called here because stateChanged is raised only by a box that changes. If the stored values
    // equal what the boxes already show, OptionBox_Click does not run and the dependent controls
    // would keep their old state.
    applyEnablingRules();
    // Cleared last, as setting the controls has just raised the signals that set it.
    m_optionsChanged = false;
    m_loading = false;
}

// Reads the whole window into one state, for SaveReportOptions, for a proposal format and for the
// default styles. It starts from m_styles, the styles last shown or saved, so style fields that
// have no control here keep their values.
ReportOptionsState frmReportOptions::controlsState() const
{
    ReportOptionsState state;
    state.options.Styles = m_styles;
    for (auto it = m_boxes.constBegin(); it != m_boxes.constEnd(); ++it) {
        if (qint16* flag = CheckBoxFlag(state, it.key()))
            *flag = box(it.key());
    }
    // Without an optional accessory in the project the box is disabled and shown clear, which says
    // nothing about the stored choice. If 1 was stored, the box shows 0 and 1 is still what gets
    // saved.
    if (!m_boxes.value(QStringLiteral("chkPrintOptionalAccessoriesRpt"))->isEnabled())
        state.options.PrintOptionalAccessoriesRpt = m_accessoriesReport;
    ReportOptions& o = state.options;
    o.StartingPageNoText = txtStartingPageNo->text();
    o.LineSpacingText = txtLineSpacing->text();
    // The text goes along as typed, while the number changes only if WholeNumberSetting finds one
    // in it. If it finds none, the last good number stays: with 3 in m_styles, the starting page
    // remains 3.
    o.Styles.StartingPageNo =
        WholeNumberSetting(o.StartingPageNoText).value_or(m_styles.StartingPageNo);
    o.Styles.LineSpacing = WholeNumberSetting(o.LineSpacingText).value_or(m_styles.LineSpacing);
    o.TitlePageLogo = txtTitlePageLogo->text();
    o.BannerFile = txtBannerFile->text();
    readSampleStyles(o.Styles);
    return state;
}

// Shows a state in the controls and remembers the two things controlsState cannot read back from
// them: the styles and the accessories choice. Setting a box raises OptionBox_Click, so when a
// format is loaded its comment ticks reach the job this way.
void frmReportOptions::setControls(const ReportOptionsState& state)
{
    // CheckBoxFlag hands out pointers for writing and needs a state that is not const, hence the
    // copy.
    ReportOptionsState values = state;
    m_styles = state.options.Styles;
    m_accessoriesReport = state.options.PrintOptionalAccessoriesRpt;
    for (auto it = m_boxes.constBegin(); it != m_boxes.constEnd(); ++it) {
        const qint16* flag = CheckBoxFlag(values, it.key());
        if (!flag)
            continue;
        if (it.key() == QLatin1String("chkPrintOptionalAccessoriesRpt") && !it.value()->isEnabled())
            setBox(it.key(), 0);
        else
            setBox(it.key(), *flag);
    }
    txtStartingPageNo->setText(state.options.StartingPageNoText);
    txtLineSpacing->setText(state.options.LineSpacingText);
    txtTitlePageLogo->setText(state.options.TitlePageLogo);
    txtBannerFile->setText(state.options.BannerFile);
    showSampleStyles(state.options.Styles);
}

void frmReportOptions::SaveReportOptions()
{
    const ReportOptionsState state = controlsState();
    // Makes the numbers just read the ones controlsState falls back on next time. The global
    // styles are set even if the file cannot be written, which is why the message can say that the
    // reports use the options shown.
    m_styles = state.options.Styles;
    ReportStyleSettings = state.options.Styles;
    // The settings file takes the options; the comment ticks are the job's,
    // taken as they are made.
    if (WriteReportOptions(gvIniFileHandler(), state.options)) {
        m_saveFailureShown = false;
    } else if (!m_saveFailureShown) {
        // Saving happens at each refresh, so a file that cannot be written is reported once and
        // again only after a save has worked in between.
        m_saveFailureShown = true;
        MsgBox(QStringLiteral("The report options could not be saved in %1. The reports use "
                              "the options shown here until the program ends.")
                   .arg(QuotedName(gvIniFileHandler().appProfileFileName())),
               MsgButtons::Ok, MsgIcon::Exclamation, QString(), 0, this);
    }
}

// Gives 0 for a clear box and also for a name not in m_boxes, so a misspelt name reads as an
// option that is off.
qint16 frmReportOptions::box(const QString& name) const
{
    const QCheckBox* check = m_boxes.value(name);
    return check && check->checkState() == Qt::Checked ? 1 : 0;
}

// Only the value 1 ticks the box; -1 or 2 clear it. An unknown name is passed over.
void frmReportOptions::setBox(const QString& name, qint16 value)
{
    if (QCheckBox* check = m_boxes.value(name))
        check->setCheckState(value == 1 ? Qt::Checked : Qt::Unchecked);
}

// Works everything out from the ticks as they stand, so it can be run at any time and in any
// order. It disables controls but does not clear them: a ticked chkShowDealersCost stays ticked
// and is saved so while the detailed cost report is off.
void frmReportOptions::applyEnablingRules()
{
    m_boxes.value(QStringLiteral("chkShowDealersCost"))
        ->setEnabled(box(QStringLiteral("chkPrintDetailedCostReport")) != 0);
    const bool logo = box(QStringLiteral("chkPrintLogo")) == 1;
    for (QWidget* w : std::initializer_list<QWidget*>{lblLogoFileName, txtTitlePageLogo,
                                                      btnLogoFileBrowse, imgTitlePageLogo})
        w->setEnabled(logo);
    const bool banner = box(QStringLiteral("chkUseCustomBanner")) == 1;
    for (QWidget* w : std::initializer_list<QWidget*>{txtBannerFile, btnBannerFileBrowse,
                                                      imgCustomPageBanner, lblBannerFilename})
        w->setEnabled(banner);
}

// Runs at each change of a box's state, by the user or by setBox. BoxClickMarksChanged decides
// whether the preview becomes out of date, and CommentFlag picks out the boxes whose ticks belong
// to the job.
void frmReportOptions::OptionBox_Click(const QString& boxName)
{
    if (BoxClickMarksChanged(boxName))
        m_optionsChanged = true;
    // A comment tick is the job's as it is made, by a click, Mark, Clear or
    // a proposal format; one the window shows is the job's already.
    if (!m_showingJob && !m_loading && CommentFlag(gvProject, boxName)) {
        // Read before the take begins, so the value stored is the tick that caused this call,
        // whatever TakeTypedBox does first.
        const qint16 ticked = box(boxName);
        TakeIntoJob([boxName, ticked] {
            TakeTypedBox();
            TakeCommentTick(gvProject, boxName, ticked);
        });
    }
    if (boxName == QLatin1String("chkPrintDetailedCostReport") ||
        boxName == QLatin1String("chkPrintLogo") || boxName == QLatin1String("chkUseCustomBanner"))
        applyEnablingRules();
}

void frmReportOptions::lblMark_Click(int index)
{
    if (index < 0 || index >= int(OptionFrames().size()))
        return;
    // Set by hand because the boxes cannot be relied on for it: one that is already ticked raises
    // no signal, and BoxClickMarksChanged does not count every box.
    m_optionsChanged = true;
    // One take around the loop lets the comment ticks set in it enter the job together. Boxes are
    // set in markOrder, which the table keeps apart from the order in which they are laid out.
    TakeIntoJob([this, index] {
        for (const char* name : OptionFrames()[size_t(index)].markOrder)
            setBox(QLatin1String(name), 1);
    });
}

// Takes the same path as lblMark_Click with 0 in place of 1. The index comes from a label's
// property and is checked against the table before it is used.
void frmReportOptions::lblClear_Click(int index)
{
    if (index < 0 || index >= int(OptionFrames().size()))
        return;
    m_optionsChanged = true;
    TakeIntoJob([this, index] {
        for (const char* name : OptionFrames()[size_t(index)].markOrder)
            setBox(QLatin1String(name), 0);
    });
}

// ---- Logo and banner pictures

void frmReportOptions::browsePicture(QLineEdit* box)
{
    // An empty name means that the choice was given up; the old picture stays and nothing is
    // marked changed.
    const QString chosen = BrowsePictureFile(this);
    if (chosen.isEmpty())
        return;
    box->setText(chosen);
    // Setting a path shows its picture through txtFileBox_Change but does not mark the options
    // changed. Without this line refreshWhenAuto would find nothing to do.
    m_optionsChanged = true;
    // The pointer comes back from the file dialog without crossing the
    // preview, so the preview follows the new picture at once.
    refreshWhenAuto();
}

void frmReportOptions::btnLogoFileBrowse_Click()
{
    browsePicture(txtTitlePageLogo);
}

void frmReportOptions::btnBannerFileBrowse_Click()
{
    browsePicture(txtBannerFile);
}

// Serves both path boxes: the title page logo has its own picture label, and the other box is the
// banner's.
void frmReportOptions::txtFileBox_Change(QLineEdit* box)
{
    loadPicture(box, box == txtTitlePageLogo ? imgTitlePageLogo : imgCustomPageBanner);
}

void frmReportOptions::loadPicture(QLineEdit* box, QLabel* picture)
{
    // While the options load a name is kept quietly; the report that uses
    // the picture says it cannot read it.
    ShowPictureFile(picture, box->text(), m_loading, this);
}

// ---- The word-processor proposal

void frmReportOptions::imgCreateWord97SalesReport_Click()
{
    // The document follows the options as shown here: the export has every
    // open window write back, this one included.
    CreateWordSalesProposal(this);
}

// ---- Preview

void frmReportOptions::PreviewSurface_MouseMove()
{
    refreshWhenAuto();
}

// Mouse moves arrive in great numbers, so the changed mark has to be tested before the costly
// redraw. It is cleared whether or not the refresh succeeded; a report that cannot be drawn is
// then not tried again at each move, but after the next change.
void frmReportOptions::refreshWhenAuto()
{
    if (box(QStringLiteral("chkAutoRefresh")) == 1 && m_optionsChanged) {
        RefreshPreview();
        m_optionsChanged = false;
    }
}

void frmReportOptions::WriteBackFields()
{
    // The reports, printed, previewed or exported from anywhere, follow the
    // options as this window shows them, before it closes too. A refresh
    // has saved them already.
    if (!m_refreshing)
        SaveReportOptions();
}

// Returns true when the reports were drawn without an exception. A call made during another
// refresh returns false at once and draws nothing. Options are saved, the reports drawn into
// m_canvas, and the preview and an open preview window brought up to date from there.
bool frmReportOptions::RefreshPreview()
{
    // A refresh asked for while one draws (from an event it lets through)
    // waits for the next change.
    if (m_refreshing)
        return false;
    m_refreshing = true;
    QString failure;
    {
        // The hourglass lasts for this block and is gone before a message below is shown.
        HourglassScope busy;
        // PrintSelectedReports gets the canvas and no options, so the controls have to be saved
        // before it runs.
        SaveReportOptions();
        // The reports show what the job holds: a figure still being typed is
        // the user's until its box is left or a command takes it, and a
        // refresh (a mouse move over the preview, say) is neither.
        try {
            PrintSelectedReports(m_canvas);
        } catch (const std::exception& error) {
            failure = QString::fromLocal8Bit(error.what());
        }
        // Called after a failed drawing too, because the canvas no longer holds what the preview
        // showed before.
        m_preview->documentChanged();
        if (gvPreviewLoaded)
            Forms::get<frmPreview>()->DrawAllReports();
    }
    // Lowered before the messages. They run an event loop of their own, and a refresh asked for
    // during it would otherwise be turned away.
    m_refreshing = false;
    if (!failure.isEmpty())
        MsgBox(QStringLiteral("The reports could not be drawn: ") + failure, MsgButtons::Ok,
               MsgIcon::Exclamation, QString(), 0, this);
    // A problem is said once, not at every refresh that meets it again.
    const QStringList problems = m_canvas.warnings();
    if (!problems.isEmpty() && problems != m_problemsShown)
        MsgBox(problems.join(QLatin1Char('\n')), MsgButtons::Ok, MsgIcon::Exclamation, QString(), 0,
               this);
    // Remembers the list even when it is empty. A problem that goes away and comes back later is
    // therefore reported again.
    m_problemsShown = problems;
    return failure.isEmpty();
}

void frmReportOptions::PreviewReports()
{
    // The reports draw what the job holds, the box typed and not left taken
    // first (it keeps what was typed).
    WriteBackProjectWindows();
    // Noted before the window is fetched and shown, since it has to tell whether RefreshPreview,
    // called next, has drawn that window already.
    const bool open = gvPreviewLoaded;
    RefreshPreview();
    frmPreview* window = Forms::get<frmPreview>();
    if (ReportOptionsHooks().showChild) {
        ReportOptionsHooks().showChild(window);
    } else {
        window->show();
        window->raise();
    }
    // A window open before was drawn with the refresh.
    if (!open)
        window->DrawAllReports();
}

void frmReportOptions::PrintReports()
{
    // The reports print the job as it is now, the box typed and not left
    // taken first: a figure taken in another window, or a save, since the
    // preview was drawn is in them. The preview shows what is printed.
    WriteBackProjectWindows();
    // A failed drawing has been reported by RefreshPreview, so nothing more is said here. With no
    // page drawn, as when no report is chosen, nothing is sent to the printer.
    if (!RefreshPreview() || m_canvas.pageCount() == 0)
        return;
    QString error;
    // Prints from page 1 to the last page. Just the outcome Failed brings a message; with another
    // one the method ends quietly.
    if (PrintReportPages(m_canvas.pages(), 1, m_canvas.pageCount(), this, &error) ==
        PrintOutcome::Failed)
        MsgBox(QStringLiteral("The reports could not be printed: ") + error, MsgButtons::Ok,
               MsgIcon::Exclamation, QString(), 0, this);
}

void frmReportOptions::pageKey(int key)
{
    if (key == Qt::Key_PageDown)
        m_preview->showPage(m_preview->page() + 1);
    else if (key == Qt::Key_PageUp)
        m_preview->showPage(m_preview->page() - 1);
}

// Sees the events of all widgets that the constructor found in View, and handles here what the
// labels and line edits have no signal for. The event goes on to the base class afterwards, so the
// control itself still gets it.
bool frmReportOptions::eventFilter(QObject* watched, QEvent* event)
{
    auto* widget = qobject_cast<QWidget*>(watched);
    switch (event->type()) {
    case QEvent::KeyPress: {
        // A key not taken by its control passes on to the controls around
        // it; it counts once, where it was pressed.
        const auto* key = static_cast<QKeyEvent*>(event);
        if (watched == QApplication::focusWidget())
            pageKey(key->key());
        // A key in a footnote box marks the preview out of date, which footnoteBox_Change does not
        // do: it puts the text into the job and no more. Keys that change no text, such as the
        // arrows, count as well.
        for (int side = 0; side < 2; ++side) {
            if (watched == m_sides[side].box)
                m_optionsChanged = true;
        }
        break;
    }
    case QEvent::MouseMove:
        // Only the free surface counts, not the controls on it.
        if (widget && m_refreshSurfaces.contains(widget) &&
            !widget->childAt(static_cast<QMouseEvent*>(event)->position().toPoint()))
            PreviewSurface_MouseMove();
        break;
    case QEvent::MouseButtonRelease: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::LeftButton || !widget)
            break;
        // The Mark and Clear labels are told by name because each frame has a pair of them; their
        // index property gives the frame. The other labels are single and are compared by pointer.
        if (widget->objectName() == QLatin1String("lblMark"))
            lblMark_Click(widget->property("index").toInt());
        else if (widget->objectName() == QLatin1String("lblClear"))
            lblClear_Click(widget->property("index").toInt());
        else if (widget == lblTallixWord)
            imgCreateWord97SalesReport_Click();
        else if (widget == lblCurrentFormat)
            btnDeleteFormat->setFocus();
        else if (widget == lblMainHeader || widget == lblSecondaryHeader || widget == lblBody)
            SelectItemColor(static_cast<QLabel*>(widget));
        else if (widget == lblMainHeaderText || widget == lblSecondaryHeaderText ||
                 widget == lblBodyText)
            SelectItemFont(static_cast<QLabel*>(widget));
        break;
    }
    // The move is put off until this focus event has been dealt with. The button is the timer's
    // context, so the call is dropped if the button is gone by then.
    case QEvent::FocusIn:
        // The file names are chosen through Browse only.
        if (watched == txtTitlePageLogo)
            QTimer::singleShot(0, btnLogoFileBrowse, [this] { btnLogoFileBrowse->setFocus(); });
        else if (watched == txtBannerFile)
            QTimer::singleShot(0, btnBannerFileBrowse, [this] { btnBannerFileBrowse->setFocus(); });
        break;
    // The numbers are put in form when their box is left and not at each key, so a number half
    // typed is not rewritten under the user's hands.
    case QEvent::FocusOut:
        if ((watched == txtStartingPageNo || watched == txtLineSpacing) && IsLeavingFocusOut(event))
            FormatWholeNumberTextBox(static_cast<QLineEdit*>(watched));
        break;
    default:
        break;
    }
    return FormBase::eventFilter(watched, event);
}

// ---- Footnotes

void frmReportOptions::InitializeFootnotes()
{
    // Each model first lets go of the entry it was editing, so the lists come up with nothing
    // chosen. showJob fills the same lists but keeps the entry. This version is used on loading
    // and after a format is loaded, saved or deleted.
    for (int side = 0; side < 2; ++side) {
        m_sides[size_t(side)].model->release();
        showFootnoteSide(side);
    }
}

// Brings the comment ticks and footnotes the job holds into the window. m_showingJob keeps
// OptionBox_Click from taking these ticks back into the job as if the user had made them.
void frmReportOptions::showJob()
{
    // The former value is kept and put back at the end, so a call made inside another one does not
    // lower the flag too early.
    const bool wasShowing = std::exchange(m_showingJob, true);
    for (const char* name : {"chkClientComment", "chkCompComment"}) {
        const QString boxName = QLatin1String(name);
        setBox(boxName, *CommentFlag(gvProject, boxName));
    }
    for (int side = 0; side < 2; ++side)
        showFootnoteSide(side);
    m_showingJob = wasShowing;
}

void frmReportOptions::showFootnoteSide(int side)
{
    FootnoteSide& s = m_sides[size_t(side)];
    // The box stays on the place of the entry it edits; an entry gone from
    // the list lets it go.
    std::optional<QString> text;
    // show gives the text of the entry, or none if the entry is gone. The place is asked for again
    // in the next step, since show may have let it go; the list then gets -1 and shows no choice.
    if (const std::optional<int> shown = s.model->shownEntry())
        text = s.model->show(*shown);
    ListNames(s.list, s.model->names(), s.model->shownEntry().value_or(-1));
    const QString shownText = text.value_or(QString());
    // The box is filled only when its text differs from what it shows. Filling it replaces the
    // document, which would disturb the cursor of a user who is typing. The second test covers an
    // entry that is gone while the box still holds text: the box is emptied even if shownText was
    // empty already.
    if (shownText != s.shownText || (!text && !s.box->document()->isEmpty())) {
        s.shownText = shownText;
        s.filling = true;
        ShowFootnoteText(s.box, shownText);
        s.filling = false;
    }
    updateFootnoteBoxState(side);
}

// Opens the chosen entry in the text box. For a row without an entry, such as -1 when nothing is
// chosen, the old text stays in the box and updateFootnoteBoxState greys it out.
void frmReportOptions::lstFootnotes_Choose(int side, int row)
{
    FootnoteSide& s = m_sides[size_t(side)];
    BusyCursor();
    if (const std::optional<QString> rtf = s.model->show(row)) {
        s.shownText = *rtf;
        // Filling the box raises contentsChanged. With this flag up, footnoteBox_Change does not
        // store the text just read back into the job.
        s.filling = true;
        ShowFootnoteText(s.box, *rtf);
        s.filling = false;
    }
    updateFootnoteBoxState(side);
    NormalCursor();
}

// Stores the whole document as RTF at each change the user makes. Changes made while the box is
// being filled, or with no entry shown, are not the user's edit of a footnote and are passed over.
void frmReportOptions::footnoteBox_Change(int side)
{
    FootnoteSide& s = m_sides[size_t(side)];
    if (s.filling || !s.model->shownEntry())
        return;
    // The text is the job's at each key.
    TakeIntoJob([&s] {
        // shownText is set before the text is stored. If the job is shown again as a result,
        // showFootnoteSide finds its text equal to this one and leaves the box and its cursor
        // alone.
        s.shownText = DocumentToRtf(*s.box->document());
        s.model->storeText(s.shownText);
    });
}

void frmReportOptions::updateFootnoteBoxState(int side)
{
    FootnoteSide& s = m_sides[size_t(side)];
    // Both must hold: a row chosen in the list and an entry known to the model. Either can be
    // missing for a moment while the list is being filled.
    const bool chosen = s.list->currentRow() >= 0 && s.model->shownEntry().has_value();
    s.box->setEnabled(chosen);
    QPalette palette = s.box->palette();
    const QColor background = chosen ? QColor(0xFF, 0xFF, 0xFF) : QColor(0xC0, 0xC0, 0xC0);
    // A widget draws from a different colour group when it is disabled or its window is inactive.
    // Setting Base in all three keeps the grey or white as chosen here.
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        palette.setColor(group, QPalette::Base, background);
    s.box->setPalette(palette);
}

void frmReportOptions::btnAddNew_Click(int side)
{
    // Passes the word for this side's list, so the window opened here knows which footnotes it is
    // adding to. The list in this window is not changed by this method.
    frmFootnoteNew::Open(FootnoteModeWord(kSides[side].kind));
}

void frmReportOptions::btnAddFromDatabase_Click(int side)
{
    frmSelectFootNoteFromDB::Open(kSides[side].kind);
}

void frmReportOptions::btnRemove_Click(int side)
{
    FootnoteSide& s = m_sides[size_t(side)];
    if (MsgBox(QStringLiteral("Are you sure you want to remove this footnote?"), MsgButtons::YesNo,
               MsgIcon::None, QString(), 0, this) != MsgResult::Yes)
        return;
    // The row is read after the question has been answered, so it is the one chosen at that
    // moment. With nothing chosen a Yes removes nothing.
    const int row = s.list->currentRow();
    if (s.list->count() == 0 || row < 0)
        return;
    TakeIntoJob([&s, row] { s.model->remove(row); });
}

// The new place is the row plus delta: row 2 with -1 goes to row 1. The row is passed on as the
// list gives it, which is -1 when nothing is chosen.
void frmReportOptions::btnMove_Click(int side, int delta)
{
    FootnoteSide& s = m_sides[size_t(side)];
    const int row = s.list->currentRow();
    // The entry moved stays chosen.
    TakeIntoJob([&s, row, delta] { s.model->move(row, delta); });
}

// ---- Text styles

void frmReportOptions::showSampleStyles(const ReportStyleFormat& s)
{
    // Each style is spread over two labels, the background on the bar and the text colour and font
    // on the label inside it. readSampleStyles collects them in the same way, so a field added to
    // one method belongs in the other.
    setSampleColor(lblMainHeader, s.MainHeaderBackColor, false);
    setSampleColor(lblMainHeaderText, s.MainHeaderTextColor, true);
    lblMainHeaderText->setFont(styleFont(s.MainHeaderFont, s.MainHeaderFontSize,
                                         s.MainHeaderFontBold, s.MainHeaderFontItalic));
    setSampleColor(lblSecondaryHeader, s.SecondaryHeaderBackColor, false);
    setSampleColor(lblSecondaryHeaderText, s.SecondaryHeaderTextColor, true);
    lblSecondaryHeaderText->setFont(styleFont(s.SecondaryHeaderFont, s.SecondaryHeaderFontSize,
                                              s.SecondaryHeaderFontBold,
                                              s.SecondaryHeaderFontItalic));
    setSampleColor(lblBody, s.BodyBackColor, false);
    setSampleColor(lblBodyText, s.BodyTextColor, true);
    lblBodyText->setFont(styleFont(s.BodyFont, s.BodyFontSize, s.BodyFontBold, s.BodyFontItalic));
}

// Writes the fonts and colours of the three styles into s and leaves its other fields alone.
// controlsState relies on this, as it has put the page settings there before.
void frmReportOptions::readSampleStyles(ReportStyleFormat& s) const
{
    const auto font = [](const QLabel* label, QString& family, qint16& size, bool& bold,
                         bool& italic) {
        const QFont f = label->font();
        family = f.family();
        // The style keeps whole point sizes, and halves go to the even number: 8.5 becomes 8 and
        // 9.5 becomes 10. The sample can thus show a size slightly different from the one saved.
        size = qint16(RoundHalfEven(f.pointSizeF()));
        bold = f.bold();
        italic = f.italic();
    };
    s.MainHeaderBackColor = sampleColor(lblMainHeader);
    s.MainHeaderTextColor = sampleColor(lblMainHeaderText);
    font(lblMainHeaderText, s.MainHeaderFont, s.MainHeaderFontSize, s.MainHeaderFontBold,
         s.MainHeaderFontItalic);
    s.SecondaryHeaderBackColor = sampleColor(lblSecondaryHeader);
    s.SecondaryHeaderTextColor = sampleColor(lblSecondaryHeaderText);
    font(lblSecondaryHeaderText, s.SecondaryHeaderFont, s.SecondaryHeaderFontSize,
         s.SecondaryHeaderFontBold, s.SecondaryHeaderFontItalic);
    s.BodyBackColor = sampleColor(lblBody);
    s.BodyTextColor = sampleColor(lblBodyText);
    font(lblBodyText, s.BodyFont, s.BodyFontSize, s.BodyFontBold, s.BodyFontItalic);
}

// Prepares the colour window and shows it; the chosen colour is not returned here. It is fetched
// later by SetControlColorToWhatWasOnColorSelectForm, so the sample is remembered in m_colorTarget
// until then. The window gets its owner and the present colour before it is displayed.
void frmReportOptions::SelectItemColor(QLabel* sample)
{
    frmColorSelect* palette = frmColorSelect::instance();
    palette->setOwnerForm(this);
    m_colorTarget = sample;
    PositionFormNearControl(palette, sample);
    palette->setCommunicatorColor(sampleColor(sample));
    palette->DrawSquareAroundColorOnOwnerForm();
    palette->Display();
}

void frmReportOptions::SetControlColorToWhatWasOnColorSelectForm()
{
    // find may give null when there is no colour window, and then no sample is coloured. The
    // changed mark is set in either case.
    const frmColorSelect* palette = Forms::find<frmColorSelect>();
    if (palette && m_colorTarget) {
        // The same call serves bars and texts, so the target decides whether the colour goes to
        // the background or to the letters. It reaches ReportStyleSettings with the next
        // SaveReportOptions.
        const bool text = m_colorTarget == lblMainHeaderText ||
                          m_colorTarget == lblSecondaryHeaderText || m_colorTarget == lblBodyText;
        setSampleColor(m_colorTarget, palette->communicatorColor(), text);
    }
    m_optionsChanged = true;
}

// Lets the user pick a font, offers the colour choice and copies the sample's font into the global
// styles. Giving up the font dialog leaves the sample's font as it was, but the question about
// colours still follows.
void frmReportOptions::SelectItemFont(QLabel* sample)
{
    const QFont current = sample->font();
    std::optional<QFont> chosen;
    if (fontChooser()) {
        chosen = fontChooser()(current, this);
    } else {
        bool ok = false;
        const QFont font = QFontDialog::getFont(&ok, current, this);
        if (ok)
            chosen = font;
    }
    if (chosen)
        sample->setFont(*chosen);
    // Read before the colour window can be opened, so the styles get the text colour that went
    // with the sample up to now.
    const qint32 textColor = sampleColor(sample);
    if (MsgBox(QStringLiteral("Do you wish to change the colors for this item as well?"),
               MsgButtons::YesNo, MsgIcon::None, QString(), 0, this) == MsgResult::Yes)
        SelectItemColor(sample);

    // The font reaches the reports at once; a colour picked afterwards
    // follows with the next save.
    ReportStyleFormat& s = ReportStyleSettings;
    const QFont f = sample->font();
    // Fills the five fields of one style. The order of its parameters is not that of the helper in
    // readSampleStyles, and the two flags have the same type, so a swapped pair would not be
    // noticed by the compiler.
    const auto copy = [&](QString& family, bool& bold, qint32& color, bool& italic, qint16& size) {
        family = f.family();
        bold = f.bold();
        color = textColor;
        italic = f.italic();
        size = qint16(RoundHalfEven(f.pointSizeF()));
    };
    if (sample == lblMainHeaderText)
        copy(s.MainHeaderFont, s.MainHeaderFontBold, s.MainHeaderTextColor, s.MainHeaderFontItalic,
             s.MainHeaderFontSize);
    else if (sample == lblSecondaryHeaderText)
        copy(s.SecondaryHeaderFont, s.SecondaryHeaderFontBold, s.SecondaryHeaderTextColor,
             s.SecondaryHeaderFontItalic, s.SecondaryHeaderFontSize);
    else if (sample == lblBodyText)
        copy(s.BodyFont, s.BodyFontBold, s.BodyTextColor, s.BodyFontItalic, s.BodyFontSize);
}

void frmReportOptions::btnShowDefaultFonts_Click()
{
    // Starting from the controls keeps the page settings as typed, since the defaults replace
    // fonts and colours only. The defaults go into the samples and into the global styles; the
    // settings file gets them with the next save.
    ReportStyleFormat styles = controlsState().options.Styles;
    ApplyDefaultTextStyles(styles);
    showSampleStyles(styles);
    ApplyDefaultTextStyles(ReportStyleSettings);
    m_optionsChanged = true;
}

// ---- Proposal formats

QString frmReportOptions::currentFormat() const
{
    // NameIn gives the name as stored, which can differ from the text the label shows. The store
    // has to be asked with the stored one.
    return NameIn(lblCurrentFormat);
}

// A new name redraws the preview; the name already in force does nothing. When the current format
// is loaded again, the caller's m_optionsChanged leaves the redraw to a later refresh.
void frmReportOptions::setCurrentFormat(const QString& name)
{
    if (currentFormat() == name)
        return;
    ShowName(lblCurrentFormat, name);
    RefreshPreview();
}

void frmReportOptions::FillProposalFormatList()
{
    ProposalFormatStore store;
    const std::optional<QStringList> names = store.names();
    // No list means that the store could not be read. A missing database is passed over in silence
    // and another error is shown; in both cases the combo box keeps its entries.
    if (!names) {
        // Without the database no named formats are offered.
        if (!store.missing())
            MsgBox(store.errorString(), MsgButtons::Ok, MsgIcon::Exclamation, QString(), 0, this);
        return;
    }
    const QSignalBlocker blocker(cmbProposalFormats);
    ListNames(cmbProposalFormats, *names);
    // Leaves no entry selected, so the box serves for picking while the format in force is named
    // by lblCurrentFormat.
    cmbProposalFormats->setCurrentIndex(-1);
}

void frmReportOptions::cmbProposalFormats_Click(int index)
{
    // The format is the row the list names, found by its name as stored,
    // never by the text the list shows of it.
    const QString name = ListedName(cmbProposalFormats, index);
    if (name.trimmed().isEmpty())
        return;
    BusyCursor();
    ProposalFormatStore store;
    // Loading works on the state shown now, so an option that the load does not set keeps its
    // present value.
    ReportOptionsState state = controlsState();
    const auto loaded = store.load(name, state);
    // An empty result means that the store failed, and nothing in the window or the job is
    // changed. A result with found false is another case: the store answered, but the options are
    // not to be used.
    if (!loaded) {
        NormalCursor();
        MsgBox(store.errorString(), MsgButtons::Ok, MsgIcon::Exclamation, QString(), 0, this);
        return;
    }
    // The format's comment ticks and footnotes are the job's in one take.
    TakeIntoJob([&] {
        if (loaded->found)
            setControls(state);
        else
            MsgBox(QStringLiteral("This Proposal Format is corrupted.  You need to delete it and "
                                  "recreate it."),
                   MsgButtons::Ok, MsgIcon::None, QString(), 0, this);
        // Runs for a format reported as corrupted as well, with the footnotes that came with it.
        // The merge may change the places in the list, so the models let go of their entries
        // afterwards.
        MergeFormatFootnotes(ProjectFootnoteList(FootnoteListKind::Selected), loaded->footnotes);
        InitializeFootnotes();
    });
    FillProposalFormatList();
    m_optionsChanged = true;
    // Naming the format draws the preview with the options it brought.
    setCurrentFormat(name);
    NormalCursor();
}

// kCustomFormat stands for options that belong to no saved format, so both save buttons refuse it
// as a name.
void frmReportOptions::refuseCustomFormat()
{
    MsgBox(QStringLiteral("You can not save a proposal format with the name Custom Format.  "
                          "Please save this proposal format with another name."),
           MsgButtons::Ok, MsgIcon::None, QString(), 0, this);
}

// Stores the controls as they stand together with the job's footnotes, and returns whether that
// worked. After a failure the list and the current name stay as they were. btnSaveNewFormat_Click
// asks for the name to be made current; btnSaveFormat_Click need not, as it saves under the
// current one.
bool frmReportOptions::saveFormat(const QString& name, bool makeCurrent)
{
    ProposalFormatStore store;
    bool saved = false;
    {
        // The hourglass covers the save alone and ends before either message.
        HourglassScope busy;
        saved = store.save(name, controlsState(), FootNotes, gvNumOfFootnotes);
    }
    if (!saved) {
        MsgBox(QStringLiteral("The proposal format %1 was not saved: %2")
                   .arg(QuotedName(name), store.errorString()),
               MsgButtons::Ok, MsgIcon::Exclamation, QString(), 0, this);
        return false;
    }
    FillProposalFormatList();
    InitializeFootnotes();
    // Redraws the preview if the name is new, so the message of success comes after that.
    if (makeCurrent)
        setCurrentFormat(name);
    MsgBox(QuotedName(name) + QStringLiteral(" successfully saved."), MsgButtons::Ok, MsgIcon::None,
           QString(), 0, this);
    return true;
}

void frmReportOptions::btnSaveFormat_Click()
{
    const QString name = currentFormat().trimmed();
    if (name.isEmpty())
        return;
    if (name == kCustomFormat) {
        refuseCustomFormat();
        return;
    }
    if (MsgBox(
            QStringLiteral("Do you wish to save all Selected Report Items as proposal format:  ") +
                QuotedName(name),
            MsgButtons::YesNo, MsgIcon::None, QString(), 0, this) != MsgResult::Yes)
        return;
    saveFormat(name);
}

void frmReportOptions::btnSaveNewFormat_Click()
{
    // Giving up the input and entering nothing but blanks both end as an empty name, which stops
    // the save without a message.
    const QString name = InputBox(QStringLiteral("What do you want to name this Proposal Format?"),
                                  QStringLiteral("New Proposal Format"), QString(), this)
                             .value_or(QString())
                             .trimmed();
    if (name.isEmpty())
        return;
    if (name == kCustomFormat) {
        refuseCustomFormat();
        return;
    }
    ProposalFormatStore store;
    const std::optional<bool> exists = store.contains(name);
    // The question is asked only when the store says that the name is there. If the store could
    // not answer, the save is tried all the same, and saveFormat reports the error if it fails.
    if (exists && *exists &&
        MsgBox(QStringLiteral("A proposal format named %1 already exists.  Do you want to replace "
                              "it?")
                   .arg(QuotedName(name)),
               MsgButtons::YesNo, MsgIcon::Question, QString(), 1, this) != MsgResult::Yes)
        return;
    saveFormat(name, true);
}

void frmReportOptions::btnDeleteFormat_Click()
{
    // kCustomFormat names no stored format, so there is nothing to delete and the button does
    // nothing.
    const QString name = currentFormat().trimmed();
    if (name.isEmpty() || name == kCustomFormat)
        return;
    if (MsgBox(QStringLiteral("Are you sure you want to delete proposal format:  ") +
                   QuotedName(name),
               MsgButtons::YesNo, MsgIcon::None, QString(), 0, this) != MsgResult::Yes)
        return;
    BusyCursor();
    ProposalFormatStore store;
    const bool removed = store.remove(name);
    NormalCursor();
    // On a failure the format stays current and the list is not filled again, in keeping with what
    // is still stored.
    if (!removed) {
        MsgBox(QStringLiteral("The proposal format %1 was not deleted: %2")
                   .arg(QuotedName(name), store.errorString()),
               MsgButtons::Ok, MsgIcon::Exclamation, QString(), 0, this);
        return;
    }
    FillProposalFormatList();
    InitializeFootnotes();
    MsgBox(QuotedName(name) +
               QStringLiteral(" successfully deleted.  New proposal format is Custom Format."),
           MsgButtons::Ok, MsgIcon::None, QString(), 0, this);
    // The options and footnotes that came with the deleted format stay in the window; just the
    // name goes back. As the name differs from the deleted one, this also redraws the preview.
    setCurrentFormat(kCustomFormat);
}
