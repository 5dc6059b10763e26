/*
 * Runs the Options dialog, whose settings reach storage at three different moments. Choices that
 * need no confirmation are passed on as soon as they are clicked, so Cancel does not take them
 * back. The check boxes, auto-save interval and margins that Form_Load reads through
 * ReadOptionsSettings stay in their controls until the dialog closes without Cancel, or until a
 * "Put" arrives. Colours and background are edited as previews, in m_samples, m_previewColor and
 * m_lastCustomColor, and are stored by their Apply button or by OK. The enabled state of each
 * Apply button doubles as the "something to save" flag, so it must be cleared only after its save
 * has run.
 */
#include "dialogs/frmOptions.h"

#include "ui/BoxWidths.h"
#include "ui/ColorHandler.h"
#include "ui/FieldHelpers.h"
#include "values/FileHelpers.h"
#include "settings/Globals.h"
#include "ui/HelpContext.h"
#include "settings/INIFileHandler.h"
#include "platform/MessageService.h"
#include "ui/ViewPort.h"
#include "ui/WindowPlacement.h"
#include "dialogs/OptionsModel.h"
#include "dialogs/WallpaperComposer.h"
#include "dialogs/frmColorSelect.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// The one set of callbacks the dialog uses to reach the rest of the program. Being a local static,
// it is built at the first call, so SetOptionsHooks can be called before a dialog exists. A hook
// may be empty, which is why callers in this file test it before they call it.
OptionsHooks& hooks()
{
    static OptionsHooks current;
    return current;
}

// Turns a stored number into a tick state: 0 is unticked, 2 is greyed, and the rest are ticked. A
// stored -1 or 7 therefore shows as ticked, and checkValueOf writes it back as 1 at the next save.
Qt::CheckState checkStateOf(int value)
{
    if (value == 0)
        return Qt::Unchecked;
    if (value == 2)
        return Qt::PartiallyChecked;
    return Qt::Checked; // 1, and any other number stored by hand
}

// The inverse of checkStateOf for the three states a box can have. Greyed must become 2 and ticked
// 1, which is not the numbering of Qt::CheckState (there greyed is 1 and ticked is 2), so a plain
// cast would swap the two in storage.
int checkValueOf(const QCheckBox* box)
{
    switch (box->checkState()) {
    case Qt::Unchecked:
        return 0;
    case Qt::PartiallyChecked:
        return 2;
    case Qt::Checked:
        return 1;
    }
    return 0;
}

// Sets the colour in three palette roles because widget kinds draw their text with different ones:
// a label uses WindowText, a line edit Text, and button-like widgets may use ButtonText. One call
// then works for each sample, whatever its class. The palette is copied, changed and set again,
// which keeps its other roles as they were.
void setTextColor(QWidget* widget, qint32 color)
{
    QPalette palette = widget->palette();
    const QColor colour = WindowsColorToQColor(color);
    palette.setColor(QPalette::WindowText, colour);
    palette.setColor(QPalette::Text, colour);
    palette.setColor(QPalette::ButtonText, colour);
    widget->setPalette(palette);
}

// A child widget normally lets its parent show through, so the Window colour would stay invisible
// without automatic background filling.
void setBackColor(QWidget* widget, qint32 color)
{
    widget->setAutoFillBackground(true);
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, WindowsColorToQColor(color));
    widget->setPalette(palette);
}

// Creates a label with its object name. The name matters beyond lookup: for the colour samples,
// eventFilter hands objectName() to SampleClick, which picks the colour to edit by that text.
QLabel* label(const QString& name, const QString& text, QWidget* parent)
{
    auto* result = new QLabel(text, parent);
    result->setObjectName(name);
    return result;
}

// Names a new widget and returns it with its own type, so that creation, naming and assignment to
// a member fit in one expression.
template <class T> T* named(T* widget, const QString& name)
{
    widget->setObjectName(name);
    return widget;
}

// The monitor around the background preview: the preview box lies on its
// screen, 17 by 38 pixels from its top-left corner, 150 by 90 pixels.
QPixmap monitorPicture()
{
    // The picture has the same 184 by 170 size as the monitor widget in buildBackgroundTab.
    // Coordinates end in .5 so that the one-pixel pen falls on whole pixels under antialiasing.
    // The dark screen runs from 14.5 to 169.5 across and from 35.5 to 130.5 down, which leaves a
    // rim of 2.5 pixels around the preview box (17 to 167, 38 to 128). Moving either one means
    // moving the other.
    QPixmap picture(184, 170);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(64, 64, 64), 1));
    painter.setBrush(QColor(200, 200, 200));
    painter.drawRoundedRect(QRectF(2.5, 25.5, 179, 118), 6, 6);
    painter.setBrush(QColor(40, 40, 40));
    painter.drawRect(QRectF(14.5, 35.5, 155, 95));
    painter.setBrush(QColor(170, 170, 170));
    painter.drawRect(QRectF(72.5, 144.5, 39, 12));
    painter.drawRoundedRect(QRectF(47.5, 156.5, 89, 10), 3, 3);
    return picture;
}
} // namespace

// Replaces the whole set, not single hooks: a callback left empty in newHooks is empty afterwards,
// even if an earlier call had set it.
void SetOptionsHooks(OptionsHooks newHooks)
{
    hooks() = std::move(newHooks);
}

// Builds the controls and connections only; stored values are read later, in Form_Load. The
// handlers use members from several tabs, so all four tabs are built here before the dialog can be
// used.
frmOptions::frmOptions(QWidget* parent) : FormBase(parent)
{
    setObjectName(QStringLiteral("frmOptions"));
    setWindowTitle(QStringLiteral("Options"));
    setAlwaysApplyColors(true);

    auto* view = named(new QWidget(this), QStringLiteral("View"));
    auto* outer = new QVBoxLayout(view);
    outer->setContentsMargins(0, 0, 0, 0);
    OptPanel = named(new QWidget(view), QStringLiteral("OptPanel"));
    outer->addWidget(OptPanel);
    auto* panel = new QVBoxLayout(OptPanel);
    TabOptions = named(new QTabWidget(OptPanel), QStringLiteral("TabOptions"));
    TabOptions->addTab(buildGeneralTab(), QStringLiteral("General Options"));
    TabOptions->addTab(buildColorsTab(), QStringLiteral("Colors"));
    TabOptions->addTab(buildBackgroundTab(), QStringLiteral("Background"));
    TabOptions->addTab(buildDefaultTab(), QStringLiteral("Default"));
    panel->addWidget(TabOptions);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    cmdOKButton =
        named(new QPushButton(QStringLiteral("&OK"), OptPanel), QStringLiteral("cmdOKButton"));
    cmdCancelButton = named(new QPushButton(QStringLiteral("&Cancel"), OptPanel),
                            QStringLiteral("cmdCancelButton"));
    // Auto-default is switched off so that Enter typed in one of the fields does not press a
    // button and close the dialog.
    cmdOKButton->setAutoDefault(false);
    cmdCancelButton->setAutoDefault(false);
    buttons->addWidget(cmdOKButton);
    buttons->addWidget(cmdCancelButton);
    panel->addLayout(buttons);
    connect(cmdOKButton, &QPushButton::clicked, this, &frmOptions::cmdOKButton_Click);
    connect(cmdCancelButton, &QPushButton::clicked, this, &frmOptions::cmdCancelButton_Click);

    // Never shown: the label only holds the last text given to setCommandDispatcherText, which
    // compares new text with it.
    lblCommandDispatcher = label(QStringLiteral("lblCommandDispatcher"),
                                 QStringLiteral("Command Dispatcher"), OptPanel);
    lblCommandDispatcher->hide();

    // The panel and the tab widget are watched for right clicks, for which eventFilter opens the
    // "Tools" band.
    OptPanel->installEventFilter(this);
    TabOptions->installEventFilter(this);
    m_viewPort = InstallViewPort(this, view, 560, 500);
    View_Port = m_viewPort->viewPort();
    resize(560, 500);
}

// Most controls here react to clicked, which Qt emits for a user's click but not for setChecked or
// setCheckState. Form_Load can therefore fill the boxes without writing the values straight back.
// The title screen, last project and autoload boxes have no handler at all, because SaveOptions
// reads them when the dialog closes.
QWidget* frmOptions::buildGeneralTab()
{
    auto* page = new QWidget;
    auto* pageLayout = new QVBoxLayout(page);
    auto* fraOptions =
        named(new QGroupBox(QStringLiteral("Options"), page), QStringLiteral("fraOptions"));
    pageLayout->addWidget(fraOptions);
    pageLayout->addStretch();
    auto* grid = new QGridLayout(fraOptions);

    // Gives the 21 entries "0" to "20", shared by both combo boxes, so 0 can be chosen as well as
    // the stated maximum of 20.
    const QStringList entries = [] {
        QStringList list;
        for (int i = 0; i <= 20; ++i)
            list << QString::number(i);
        return list;
    }();
    auto* lblMostRecentlyUsedFiles = label(
        QStringLiteral("lblMostRecentlyUsedFiles"),
        QStringLiteral("Number of Items on the Most Recently Used Files List on the File Menu "
                       "(20 Max):"),
        fraOptions);
    lblMostRecentlyUsedFiles->setWordWrap(true);
    cmbMostRecentlyUsedFiles =
        named(new QComboBox(fraOptions), QStringLiteral("cmbMostRecentlyUsedFiles"));
    cmbMostRecentlyUsedFiles->setEditable(true);
    cmbMostRecentlyUsedFiles->addItems(entries);
    // The box is editable, and by default Qt would add a typed text to the list when Enter is
    // pressed. NoInsert keeps the list at its fixed entries.
    cmbMostRecentlyUsedFiles->setInsertPolicy(QComboBox::NoInsert);
    auto* lblNumItemsOnCombos = label(
        QStringLiteral("lblNumItemsOnCombos"),
        QStringLiteral("Number of Items on the Most Recently Selected Items of a drop-down box "
                       "(20 Max):"),
        fraOptions);
    lblNumItemsOnCombos->setWordWrap(true);
    cmbMostRecentlySelectedItems =
        named(new QComboBox(fraOptions), QStringLiteral("cmbMostRecentlySelectedItems"));
    cmbMostRecentlySelectedItems->setEditable(true);
    cmbMostRecentlySelectedItems->addItems(entries);
    cmbMostRecentlySelectedItems->setInsertPolicy(QComboBox::NoInsert);
    grid->addWidget(lblMostRecentlyUsedFiles, 0, 0, 1, 3);
    grid->addWidget(cmbMostRecentlyUsedFiles, 0, 3);
    grid->addWidget(lblNumItemsOnCombos, 1, 0, 1, 3);
    grid->addWidget(cmbMostRecentlySelectedItems, 1, 3);
    // Only an entry chosen from the list counts; a typed number is no choice.
    OnChosenFromList(cmbMostRecentlyUsedFiles, [this] { cmbMostRecentlyUsedFiles_Click(); });
    OnChosenFromList(cmbMostRecentlySelectedItems,
                     [this] { cmbMostRecentlySelectedItems_Click(); });

    grid->addWidget(label(QStringLiteral("lblProjectExplorer"),
                          QStringLiteral("Double-clicking on a project in the Project Explorer "
                                         "will:"),
                          fraOptions),
                    2, 0, 1, 4);
    // Radio buttons exclude each other within one parent widget. A parent of their own keeps these
    // two a separate pair, even if other radio buttons are later added to the frame.
    auto* explorerGroup = new QWidget(fraOptions);
    auto* explorerLayout = new QVBoxLayout(explorerGroup);
    explorerLayout->setContentsMargins(16, 0, 0, 0);
    optExpandProject =
        named(new QRadioButton(
                  QStringLiteral("Expand the Project so as to view more project information."),
                  explorerGroup),
              QStringLiteral("optExpandProject"));
    optOpenProject =
        named(new QRadioButton(QStringLiteral("Open the Selected Project."), explorerGroup),
              QStringLiteral("optOpenProject"));
    explorerLayout->addWidget(optExpandProject);
    explorerLayout->addWidget(optOpenProject);
    grid->addWidget(explorerGroup, 3, 0, 1, 4);
    // Both buttons pass their choice on at the click. Neither is read in SaveOptions, so closing
    // with Cancel leaves the new choice in force.
    connect(optExpandProject, &QRadioButton::clicked, this,
            [] { RegistryOptions::SetDoubleClickOpensProject(false); });
    connect(optOpenProject, &QRadioButton::clicked, this,
            [] { RegistryOptions::SetDoubleClickOpensProject(true); });

    chkExplorer =
        named(new QCheckBox(QStringLiteral("Show Project Explorer at Program Startup"), fraOptions),
              QStringLiteral("chkExplorer"));
    chkLoadTipsAtStartup = named(new QCheckBox(QStringLiteral("&Show Tips at Startup"), fraOptions),
                                 QStringLiteral("chkLoadTipsAtStartup"));
    connect(chkExplorer, &QCheckBox::clicked, this,
            [this] { RegistryOptions::SetShowExplorerAtStartup(checkValueOf(chkExplorer)); });
    connect(chkLoadTipsAtStartup, &QCheckBox::clicked, this,
            [this] { RegistryOptions::SetShowTipsAtStartup(checkValueOf(chkLoadTipsAtStartup)); });
    grid->addWidget(chkExplorer, 4, 0, 1, 4);
    grid->addWidget(chkLoadTipsAtStartup, 5, 0, 1, 4);

    chkAutoSave = named(new QCheckBox(QStringLiteral("Auto Save every"), fraOptions),
                        QStringLiteral("chkAutoSave"));
    txtAutoSave = named(new QLineEdit(fraOptions), QStringLiteral("txtAutoSave"));
    txtAutoSave->setMaximumWidth(50);
    // Turns off the edit box's own menu, so that a right click shows just the "Edit" band that
    // eventFilter opens. The filter installed on the next line is needed for that.
    txtAutoSave->setContextMenuPolicy(Qt::NoContextMenu);
    txtAutoSave->installEventFilter(this);
    connect(chkAutoSave, &QCheckBox::clicked, this, &frmOptions::chkAutoSave_Click);
    auto* autoSaveRow = new QHBoxLayout;
    autoSaveRow->addWidget(chkAutoSave);
    autoSaveRow->addWidget(txtAutoSave);
    autoSaveRow->addWidget(
        label(QStringLiteral("lblAutoSave"), QStringLiteral("Minutes."), fraOptions));
    autoSaveRow->addStretch();
    grid->addLayout(autoSaveRow, 6, 0, 1, 4);

    chkAutoLoad =
        named(new QCheckBox(QStringLiteral("New Projects Copy &AUTOLOAD.TLW"), fraOptions),
              QStringLiteral("chkAutoLoad"));
    chkOpenLastProject =
        named(new QCheckBox(QStringLiteral("Open the Most Recently Opened Project"), fraOptions),
              QStringLiteral("chkOpenLastProject"));
    chkShowTitleScreen =
        named(new QCheckBox(QStringLiteral("Show Title Screen at Startup"), fraOptions),
              QStringLiteral("chkShowTitleScreen"));
    chkToolbarTips = named(new QCheckBox(QStringLiteral("Show Toolbar Tips"), fraOptions),
                           QStringLiteral("chkToolbarTips"));
    // The tick takes effect at once through the hook and is not part of SaveOptions. Without a
    // hook, a click changes nothing but the box itself.
    connect(chkToolbarTips, &QCheckBox::clicked, this, [this] {
        if (hooks().setToolTipsShown)
            hooks().setToolTipsShown(chkToolbarTips->checkState() != Qt::Unchecked);
    });
    grid->addWidget(chkAutoLoad, 7, 0, 1, 4);
    grid->addWidget(chkOpenLastProject, 8, 0, 1, 4);
    grid->addWidget(chkShowTitleScreen, 9, 0, 1, 4);
    grid->addWidget(chkToolbarTips, 10, 0, 1, 4);
    return page;
}

// Builds five margin boxes that share one behaviour. Being listed in marginBoxes is what gives a
// box its key filtering, its selection on focus and its right-click band, so a new box must be
// added to that list as well as created.
QWidget* frmOptions::buildDefaultTab()
{
    auto* page = new QWidget;
    auto* pageLayout = new QVBoxLayout(page);
    auto* frame = named(new QGroupBox(QStringLiteral("Default Gross Margins / Profit"), page),
                        QStringLiteral("fraDefaultGrossMargins"));
    pageLayout->addWidget(frame);
    pageLayout->addStretch();
    auto* grid = new QGridLayout(frame);
    grid->addWidget(
        label(QStringLiteral("lblGrossMargin"), QStringLiteral(" Gross Margin %"), frame), 0, 1);
    // Creates one box with its caption in the given grid row. Installing the event filter is only
    // half of the set-up: eventFilter treats the box as a margin box once it is in marginBoxes.
    const auto marginBox = [&](const QString& name, const QString& labelName,
                               const QString& caption, int row) {
        auto* box = named(new QLineEdit(frame), name);
        box->setMaximumWidth(80);
        box->setContextMenuPolicy(Qt::NoContextMenu);
        box->installEventFilter(this);
        grid->addWidget(label(labelName, caption, frame), row, 0, Qt::AlignRight);
        grid->addWidget(box, row, 1);
        return box;
    };
    txtModelGrossMargin = marginBox(QStringLiteral("txtModelGrossMargin"),
                                    QStringLiteral("lblModel"), QStringLiteral("Model:"), 1);
    txtTaxMatGrossMargin =
        marginBox(QStringLiteral("txtTaxMatGrossMargin"), QStringLiteral("lblTaxMaterials"),
                  QStringLiteral("Taxable Materials:"), 2);
    txtNonTaxGrossMargin =
        marginBox(QStringLiteral("txtNonTaxGrossMargin"), QStringLiteral("lblNonTaxMaterials"),
                  QStringLiteral("Non-Tax Materials:"), 3);
    txtLaborGrossMargin = marginBox(QStringLiteral("txtLaborGrossMargin"),
                                    QStringLiteral("lblLabor"), QStringLiteral("Labor:"), 4);
    grid->addWidget(label(QStringLiteral("Label1"), QStringLiteral("Profit %"), frame), 5, 1);
    txtTotalGrossMargin =
        marginBox(QStringLiteral("txtTotalGrossMargin"), QStringLiteral("lblSubTotal"),
                  QStringLiteral("Profit (%):"), 6);
    // The empty third column takes the spare width, so captions and boxes stay together at the
    // left.
    grid->setColumnStretch(2, 1);
    marginBoxes = {txtModelGrossMargin, txtTaxMatGrossMargin, txtNonTaxGrossMargin,
                   txtLaborGrossMargin, txtTotalGrossMargin};
    return page;
}

// The samples are placed by fixed coordinates instead of a layout, because click labels have to
// lie exactly over them. A click on such a label goes through eventFilter and SampleClick to the
// colour palette, and the picked colour returns through SetControlColorToWhatWasOnColorSelectForm.
QWidget* frmOptions::buildColorsTab()
{
    auto* page = new QWidget;
    auto* pageLayout = new QVBoxLayout(page);
    auto* holder = named(new QGroupBox(page), QStringLiteral("fraHoldColorStuff"));
    pageLayout->addWidget(holder);
    // Children placed with setGeometry give the group box no size of its own. Without this minimum
    // the page could shrink and cut off the samples and the buttons, which reach down to 286 (256
    // plus 30).
    holder->setMinimumSize(440, 300);

    auto* instructions =
        label(QStringLiteral("lblInstructions"),
              QStringLiteral("Click on an item below to change its text color."), holder);
    instructions->setGeometry(20, 16, 400, 20);

    fraColor1 =
        named(new QGroupBox(QStringLiteral("Frame Title"), holder), QStringLiteral("fraColor1"));
    fraColor1->setGeometry(20, 44, 400, 200);
    lblLabelText = label(QStringLiteral("lblLabelText"), QStringLiteral("Label Text"), fraColor1);
    lblLabelText->setGeometry(20, 30, 160, 22);
    chkColor1 = named(new QCheckBox(QStringLiteral("CheckBox Text"), fraColor1),
                      QStringLiteral("chkColor1"));
    chkColor1->setGeometry(20, 62, 160, 22);
    optColor1 = named(new QRadioButton(QStringLiteral("Option Text"), fraColor1),
                      QStringLiteral("optColor1"));
    optColor1->setGeometry(20, 94, 160, 22);
    txtColor1 =
        named(new QLineEdit(QStringLiteral("Normal Text"), fraColor1), QStringLiteral("txtColor1"));
    txtColor1->setGeometry(20, 126, 160, 24);
    // The samples only show colours: no key reaches them (their clicks go to
    // the labels laid over them).
    for (QWidget* sample : std::initializer_list<QWidget*>{chkColor1, optColor1, txtColor1})
        sample->setFocusPolicy(Qt::NoFocus);
    txtColor1->setReadOnly(true);
    lblHelpCaption =
        label(QStringLiteral("lblHelpCaption"), QStringLiteral("Help Text"), fraColor1);
    lblHelpCaption->setGeometry(210, 30, 170, 120);
    // Keeps the words at the bottom of the box, where lblHelpCaptionText is laid. The sample ends
    // at 150 and has a margin of 12, so its text line ends near 138, inside the strip from 110 to
    // 140. Changing the alignment, the margin or the height would part the text from its click
    // area.
    lblHelpCaption->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
    lblHelpCaption->setMargin(12);
    lblHelpCaption->setFrameShape(QFrame::Box);
    lblHelpCaption->setCursor(Qt::PointingHandCursor);
    // The text line of the help sample takes the clicks for its text colour.
    lblHelpCaptionText = label(QStringLiteral("lblHelpCaptionText"), QString(), fraColor1);
    lblHelpCaptionText->setGeometry(214, 110, 162, 30);
    lblHelpCaptionText->setCursor(Qt::PointingHandCursor);
    // It lies over the sample's text line and only takes its clicks: the
    // sample's own colours must show through it.
    lblHelpCaptionText->setProperty(TransparentLabelProperty, true);

    // Captionless labels over the samples take their clicks.
    const auto overlay = [&](const QString& name, QWidget* parent, const QRect& where) {
        auto* result = label(name, QString(), parent);
        result->setGeometry(where);
        result->setCursor(Qt::PointingHandCursor);
        result->setProperty(TransparentLabelProperty, true);
        result->installEventFilter(this);
        result->raise();
        return result;
    };
    // The frame title needs an overlay in the holder, not in the frame: the frame starts at 44 and
    // this label at 40, and a child of the frame would be clipped at its top edge. The three
    // overlays below share the parent of their samples, so the samples' geometry fits unchanged,
    // provided it was set before.
    fraColor = overlay(QStringLiteral("fraColor"), holder, QRect(26, 40, 90, 18));
    chkColor = overlay(QStringLiteral("chkColor"), fraColor1, chkColor1->geometry());
    optColor = overlay(QStringLiteral("optColor"), fraColor1, optColor1->geometry());
    txtColor = overlay(QStringLiteral("txtColor"), fraColor1, txtColor1->geometry());
    lblLabelText->installEventFilter(this);
    lblLabelText->setCursor(Qt::PointingHandCursor);
    lblHelpCaption->installEventFilter(this);
    lblHelpCaptionText->installEventFilter(this);
    // Must lie above lblHelpCaption, or that label would get the clicks on the text line and the
    // background colour would be edited instead of the text colour.
    lblHelpCaptionText->raise();

    cmdDefaultColors = named(new QPushButton(QStringLiteral("&Show Default Colors"), holder),
                             QStringLiteral("cmdDefaultColors"));
    cmdDefaultColors->setGeometry(20, 256, 190, 30);
    cmdApplyColors = named(new QPushButton(QStringLiteral("&Apply Colors"), holder),
                           QStringLiteral("cmdApplyColors"));
    cmdApplyColors->setGeometry(230, 256, 190, 30);
    // Stays disabled until there are colours to apply. SaveColorScheme tests this state, so OK
    // leaves the stored scheme alone while the button is disabled.
    cmdApplyColors->setEnabled(false);
    connect(cmdDefaultColors, &QPushButton::clicked, this, &frmOptions::cmdDefaultColors_Click);
    connect(cmdApplyColors, &QPushButton::clicked, this, &frmOptions::cmdApplyColors_Click);
    return page;
}

// All controls here lead to optPictureOrColor_Click, which locks what does not belong to the
// choice and redraws the preview. Nothing is stored before cmdApplyWallpaper or OK is pressed.
QWidget* frmOptions::buildBackgroundTab()
{
    auto* page = new QWidget;
    auto* pageLayout = new QVBoxLayout(page);
    auto* fraMain = named(new QGroupBox(page), QStringLiteral("fraMain"));
    pageLayout->addWidget(fraMain);
    auto* layout = new QHBoxLayout(fraMain);

    auto* monitor = new QWidget(fraMain);
    monitor->setFixedSize(184, 170);
    imgPreview = label(QStringLiteral("imgPreview"), QString(), monitor);
    imgPreview->setPixmap(monitorPicture());
    imgPreview->setGeometry(0, 0, 184, 170);
    // Created after imgPreview in the same parent, so it is stacked above the monitor picture and
    // covers its screen.
    picPreview = label(QStringLiteral("picPreview"), QString(), monitor);
    picPreview->setGeometry(17, 38, 150, 90);
    picPreview->setAutoFillBackground(true);
    layout->addWidget(monitor, 0, Qt::AlignTop);

    auto* choices = new QVBoxLayout;
    static const char* const captions[] = {"D&efault", "C&ustom color:", "&Wallpaper"};
    for (int i = 0; i < 3; ++i) {
        // All three buttons have fraMain as parent, though the layouts place them in different
        // rows. The shared parent is what makes them exclude each other. The index in the array is
        // also the stored number of the choice: 0 default, 1 custom colour, 2 wallpaper.
        optPictureOrColor[i] = named(new QRadioButton(QString::fromLatin1(captions[i]), fraMain),
                                     QStringLiteral("optPictureOrColor_%1").arg(i));
        connect(optPictureOrColor[i], &QRadioButton::clicked, this,
                [this, i] { optPictureOrColor_Click(i); });
    }
    choices->addWidget(optPictureOrColor[0]);
    auto* customRow = new QHBoxLayout;
    customRow->addWidget(optPictureOrColor[1]);
    lblCustomColor =
        label(QStringLiteral("lblCustomColor"), QStringLiteral(" Custom Color"), fraMain);
    BtnHelp = named(new QToolButton(fraMain), QStringLiteral("BtnHelp"));
    BtnHelp->setText(QStringLiteral("..."));
    BtnHelp->setToolTip(QStringLiteral("Pick a custom color"));
    // Uses the same path as the colour samples; the name passed on is what later sends the picked
    // colour to m_lastCustomColor.
    connect(BtnHelp, &QToolButton::clicked, this,
            [this] { SampleClick(QStringLiteral("lblCustomColor")); });
    customRow->addWidget(lblCustomColor);
    customRow->addWidget(BtnHelp);
    customRow->addStretch();
    choices->addLayout(customRow);
    choices->addWidget(optPictureOrColor[2]);

    auto* fraWallpaper = named(new QGroupBox(fraMain), QStringLiteral("fraWallpaper"));
    auto* wallpaper = new QGridLayout(fraWallpaper);
    auto* display =
        label(QStringLiteral("lblColTitle_0"), QStringLiteral("&Display:"), fraWallpaper);
    cboCenterTileStretchFit =
        named(new QComboBox(fraWallpaper), QStringLiteral("cboCenterTileStretchFit"));
    display->setBuddy(cboCenterTileStretchFit);
    auto* fileName =
        label(QStringLiteral("lblColTitle_1"), QStringLiteral("&Filename:"), fraWallpaper);
    txtWallpaperPicture = named(new QLineEdit(fraWallpaper), QStringLiteral("txtWallpaperPicture"));
    txtWallpaperPicture->setContextMenuPolicy(Qt::NoContextMenu);
    txtWallpaperPicture->installEventFilter(this);
    // A picture's path the box cuts is whole in its tooltip.
    ShowCutTextWhole(txtWallpaperPicture);
    fileName->setBuddy(txtWallpaperPicture);
    cmdBrowseForPicture = named(new QPushButton(QStringLiteral("B&rowse..."), fraWallpaper),
                                QStringLiteral("cmdBrowseForPicture"));
    wallpaper->addWidget(display, 0, 0);
    wallpaper->addWidget(cboCenterTileStretchFit, 0, 1);
    wallpaper->addWidget(fileName, 1, 0);
    wallpaper->addWidget(txtWallpaperPicture, 1, 1);
    wallpaper->addWidget(cmdBrowseForPicture, 2, 1, Qt::AlignRight);
    choices->addWidget(fraWallpaper);

    cmdApplyWallpaper = named(new QPushButton(QStringLiteral("&Apply Background"), fraMain),
                              QStringLiteral("cmdApplyWallpaper"));
    cmdApplyWallpaper->setEnabled(false);
    choices->addWidget(cmdApplyWallpaper, 0, Qt::AlignRight);
    choices->addStretch();
    layout->addLayout(choices, 1);

    // The activated signal comes only from a user's choice, so filling the list in
    // LoadWallpaperDisplayList does not start a redraw.
    connect(cboCenterTileStretchFit, &QComboBox::activated, this,
            [this] { optPictureOrColor_Click(2); });
    // Unlike activated, textChanged is also emitted when code sets the text, as MyDataGet and
    // cmdBrowseForPicture_Click do. The choice that is really selected is passed on, not a fixed
    // 2, so a path set while another choice is active does not unlock the wallpaper controls.
    connect(txtWallpaperPicture, &QLineEdit::textChanged, this, [this] {
        EnableApplyBackground();
        optPictureOrColor_Click(selectedBackgroundChoice());
    });
    connect(cmdApplyWallpaper, &QPushButton::clicked, this, &frmOptions::cmdApplyWallpaper_Click);
    connect(cmdBrowseForPicture, &QPushButton::clicked, this,
            &frmOptions::cmdBrowseForPicture_Click);
    return page;
}

// Fills each tab from storage. The colours are copied into m_samples first, so later edits stay
// apart from the live scheme until they are applied. The display list must be filled before
// MyDataGet, which draws the preview and needs the selected display mode.
void frmOptions::Form_Load()
{
    CenterFormOver(this, FindMainWindow());
    m_viewPort->InitViewPort();
    SetHelpContextIDs(this);
    // Cleared at each load, so that a Cancel from an earlier use cannot stop this one from saving.
    m_optionsCancelled = false;

    // A stored colour that is no colour shows (and is applied) as its default.
    const ColorHandler& scheme = gvColorHandler();
    const auto current = [&scheme](ColorHandler::Color which) {
        const qint32 value = scheme.color(which);
        return IsValidWindowsColor(value) ? value : scheme.defaultColor(which);
    };
    m_samples.labelText = current(ColorHandler::lblDefault);
    m_samples.frameText = current(ColorHandler::Frame);
    m_samples.checkText = current(ColorHandler::Check);
    m_samples.optionText = current(ColorHandler::Option);
    m_samples.textText = current(ColorHandler::TextText);
    m_samples.helpCaptionText = current(ColorHandler::LblHelpCaptionText);
    m_samples.helpCaptionBackground = current(ColorHandler::LblHelpCaptionBackground);
    mirrorSamples();

    const OptionsSettings options = ReadOptionsSettings(gvIniFileHandler());
    chkShowTitleScreen->setCheckState(checkStateOf(options.ShowSplashScreen));
    chkOpenLastProject->setCheckState(checkStateOf(options.OpenLastProject));
    chkAutoLoad->setCheckState(checkStateOf(options.NewProjectsCopyAutoload));
    // Without a hook to ask, the tips are taken to be shown.
    chkToolbarTips->setChecked(hooks().toolTipsShown ? hooks().toolTipsShown() : true);
    chkAutoSave->setCheckState(checkStateOf(options.AutoSave));
    txtAutoSave->setText(options.AutoSaveInterval);
    txtModelGrossMargin->setText(options.DefaultModelGrossMargin);
    txtTaxMatGrossMargin->setText(options.DefaultTaxMatGrossMargin);
    txtNonTaxGrossMargin->setText(options.DefaultNonTaxGrossMargin);
    txtLaborGrossMargin->setText(options.DefaultLaborGrossMargin);
    txtTotalGrossMargin->setText(options.DefaultTotalGrossMargin);
    // Setting the check state above emits no clicked signal, so chkAutoSave_Click has not run and
    // the interval box has to be disabled here.
    if (chkAutoSave->checkState() == Qt::Unchecked)
        txtAutoSave->setEnabled(false);

    chkLoadTipsAtStartup->setChecked(RegistryOptions::ShowTipsAtStartup());
    chkExplorer->setChecked(RegistryOptions::ShowExplorerAtStartup());
    if (RegistryOptions::DoubleClickOpensProject())
        optOpenProject->setChecked(true);
    else
        optExpandProject->setChecked(true);

    // The box is editable, so a stored number that is not in the list, such as 35, is still shown
    // as text.
    cmbMostRecentlyUsedFiles->setCurrentText(
        QString::number(ReadNumberOfPreviousProjects(gvIniFileHandler())));
    cmbMostRecentlySelectedItems->setCurrentText(RegistryOptions::MostRecentlySelectedItems());

    LoadWallpaperDisplayList();
    MyDataGet();
}

// The place where the options are saved on closing. Only cmdCancelButton_Click sets the flag, so
// closing the dialog in another way counts as agreement for these options, but not for colours and
// background, which need OK or Apply.
void frmOptions::Form_QueryUnload(bool& cancel)
{
    Q_UNUSED(cancel);
    if (!m_optionsCancelled)
        SaveOptions();
}

// A palette left open would have no dialog to return its colour to, so it is closed too. One that
// names another form as its owner is left alone.
void frmOptions::Form_Unload(bool& cancel)
{
    Q_UNUSED(cancel);
    hide();
    if (frmColorSelect* palette = Forms::find<frmColorSelect>()) {
        if (palette->ownerForm() == this || !palette->ownerForm())
            palette->Unload();
    }
}

// Writes the same ten values that Form_Load reads, so a new option has to be added in both places.
// Texts go out exactly as they stand in the boxes, and an empty box is passed on as an empty text.
void frmOptions::SaveOptions()
{
    OptionsSettings options;
    options.OpenLastProject = checkValueOf(chkOpenLastProject);
    options.NewProjectsCopyAutoload = checkValueOf(chkAutoLoad);
    options.ShowSplashScreen = checkValueOf(chkShowTitleScreen);
    options.AutoSave = checkValueOf(chkAutoSave);
    options.AutoSaveInterval = txtAutoSave->text();
    options.DefaultModelGrossMargin = txtModelGrossMargin->text();
    options.DefaultTaxMatGrossMargin = txtTaxMatGrossMargin->text();
    options.DefaultNonTaxGrossMargin = txtNonTaxGrossMargin->text();
    options.DefaultLaborGrossMargin = txtLaborGrossMargin->text();
    options.DefaultTotalGrossMargin = txtTotalGrossMargin->text();
    WriteOptionsSettings(gvIniFileHandler(), options);
}

// Lets other code trigger a save by text: "Put" saves the options without closing the dialog. Only
// a change of text counts, so a second "Put" in a row does nothing until another text has been set
// in between.
void frmOptions::setCommandDispatcherText(const QString& text)
{
    if (lblCommandDispatcher->text() == text)
        return;
    lblCommandDispatcher->setText(text);
    if (text == QLatin1String("Put"))
        SaveOptions();
}

// Colours and background are applied here, while the dialog is still loaded; the remaining options
// follow in Form_QueryUnload.
void frmOptions::cmdOKButton_Click()
{
    ApplyColorsAndBackground();
    Unload();
}

// The flag has to be set before Unload, because Form_QueryUnload reads it to decide whether to
// save. Colours or a background already applied with their own buttons stay applied.
void frmOptions::cmdCancelButton_Click()
{
    m_optionsCancelled = true;
    Unload();
}

void frmOptions::chkAutoSave_Click()
{
    // A greyed box leaves the interval box as it is.
    if (chkAutoSave->checkState() == Qt::Unchecked)
        txtAutoSave->setEnabled(false);
    else if (chkAutoSave->checkState() == Qt::Checked)
        txtAutoSave->setEnabled(true);
}

// Stored as soon as an entry is picked, outside SaveOptions. A number that was merely typed is
// therefore not stored on closing either.
void frmOptions::cmbMostRecentlyUsedFiles_Click()
{
    WriteNumberOfPreviousProjects(gvIniFileHandler(), cmbMostRecentlyUsedFiles->currentText());
}

void frmOptions::cmbMostRecentlySelectedItems_Click()
{
    RegistryOptions::SetMostRecentlySelectedItems(cmbMostRecentlySelectedItems->currentText());
}

// Handles input for all watched controls in one place. Returning true swallows the event, so the
// control itself never sees it; whatever is not handled goes on to FormBase.
bool frmOptions::eventFilter(QObject* watched, QEvent* event)
{
    const auto isMargin = [this](QObject* object) {
        return std::find(marginBoxes.begin(), marginBoxes.end(), object) != marginBoxes.end();
    };
    if (event->type() == QEvent::KeyPress && isMargin(watched)) {
        // Digits, one "." and one "-".
        if (DigitKeyEventFilter::handleKeyEvent(static_cast<QLineEdit*>(watched),
                                                static_cast<QKeyEvent*>(event),
                                                DigitKeyEventFilter::AllowMinus))
            return true;
    } else if (event->type() == QEvent::FocusIn && isMargin(watched)) {
        // The event is not swallowed: the box must still receive its focus after the text has been
        // selected.
        SelectTextOnFocusIn(static_cast<QWidget*>(watched), event);
    } else if (event->type() == QEvent::MouseButtonPress) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        // A right press opens one of two bands: "Tools" over the panel or the tabs, "Edit" over
        // the text boxes. Other watched widgets, such as the colour samples, fall through to the
        // base class.
        if (mouse->button() == Qt::RightButton) {
            if (watched == OptPanel || watched == TabOptions) {
                PopUpBand(QStringLiteral("Tools"), mouse->globalPosition().toPoint());
                return true;
            }
            if (watched == txtAutoSave || watched == txtWallpaperPicture || isMargin(watched)) {
                PopUpBand(QStringLiteral("Edit"), mouse->globalPosition().toPoint());
                return true;
            }
        }
    } else if (event->type() == QEvent::MouseButtonRelease &&
               static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        // Samples react when the left button is released. The object name is the only link to
        // SampleClick, so a renamed label would be swallowed here without opening the palette. The
        // casts give the list one common element type.
        for (QWidget* sample :
             {static_cast<QWidget*>(lblLabelText), static_cast<QWidget*>(lblHelpCaption),
              static_cast<QWidget*>(lblHelpCaptionText), static_cast<QWidget*>(fraColor),
              static_cast<QWidget*>(chkColor), static_cast<QWidget*>(optColor),
              static_cast<QWidget*>(txtColor)}) {
            if (watched == sample) {
                SampleClick(sample->objectName());
                return true;
            }
        }
    }
    return FormBase::eventFilter(watched, event);
}

// --- Colours -----------------------------------------------------------

void frmOptions::mirrorSamples()
{
    setTextColor(lblLabelText, m_samples.labelText);
    setTextColor(fraColor1, m_samples.frameText);
    setTextColor(fraColor, m_samples.frameText);
    setTextColor(chkColor1, m_samples.checkText);
    setTextColor(chkColor, m_samples.checkText);
    setTextColor(optColor1, m_samples.optionText);
    setTextColor(optColor, m_samples.optionText);
    setTextColor(txtColor1, m_samples.textText);
    setTextColor(txtColor, m_samples.textText);
    setTextColor(lblHelpCaption, m_samples.helpCaptionText);
    setBackColor(lblHelpCaption, m_samples.helpCaptionBackground);
}

// Maps the name of the clicked sample to the control the palette is placed beside and the colour
// it starts with. An unknown name does nothing. The same names are tested again in
// SetControlColorToWhatWasOnColorSelectForm, so a new sample needs a branch in both.
void frmOptions::SampleClick(const QString& sample)
{
    if (sample == QLatin1String("lblLabelText")) {
        gvShowDefaultColors = false;
        ShowColorSelect(lblLabelText, sample, m_samples.labelText);
    } else if (sample == QLatin1String("lblHelpCaption")) {
        gvShowDefaultColors = false;
        ShowColorSelect(lblHelpCaption, sample, m_samples.helpCaptionText);
    } else if (sample == QLatin1String("lblHelpCaptionText")) {
        ShowColorSelect(lblHelpCaptionText, sample, m_samples.helpCaptionText);
    } else if (sample == QLatin1String("fraColor")) {
        gvShowDefaultColors = false;
        ShowColorSelect(fraColor, sample, SystemColorButtonFace);
    } else if (sample == QLatin1String("chkColor")) {
        ShowColorSelect(chkColor, sample, m_samples.checkText);
    } else if (sample == QLatin1String("optColor")) {
        ShowColorSelect(optColor, sample, m_samples.optionText);
    } else if (sample == QLatin1String("txtColor")) {
        ShowColorSelect(txtColor, sample, m_samples.textText);
    } else if (sample == QLatin1String("lblCustomColor")) {
        // A second press while the first is still being handled is ignored.
        if (m_busyWithPicker)
            return;
        m_busyWithPicker = true;
        ShowColorSelect(lblCustomColor, sample, m_lastCustomColor);
        m_busyWithPicker = false;
    }
}

// Prepares the palette completely before showing it. The owner lets Form_Unload recognise the
// palette as this dialog's, and m_colorTarget remembers which sample the answer is for. There is
// one target at a time: a click on another sample replaces it, and the next colour goes there.
void frmOptions::ShowColorSelect(QWidget* control, const QString& target, qint32 color)
{
    frmColorSelect* palette = frmColorSelect::instance();
    palette->setOwnerForm(this);
    m_colorTarget = target;
    PositionFormNearControl(palette, control);
    palette->setCommunicatorColor(color);
    palette->DrawSquareAroundColorOnOwnerForm();
    palette->Display();
}

// Fetches the palette's current colour and gives it to the sample named in m_colorTarget. If the
// palette is not found, nothing changes. The live scheme is untouched; only the preview values in
// this dialog move.
void frmOptions::SetControlColorToWhatWasOnColorSelectForm()
{
    const frmColorSelect* palette = Forms::find<frmColorSelect>();
    if (!palette)
        return;
    const qint32 picked = palette->communicatorColor();
    if (m_colorTarget == QLatin1String("lblLabelText"))
        m_samples.labelText = picked;
    else if (m_colorTarget == QLatin1String("lblHelpCaption"))
        m_samples.helpCaptionBackground = picked;
    else if (m_colorTarget == QLatin1String("lblHelpCaptionText"))
        m_samples.helpCaptionText = picked;
    else if (m_colorTarget == QLatin1String("fraColor"))
        m_samples.frameText = picked;
    else if (m_colorTarget == QLatin1String("chkColor"))
        m_samples.checkText = picked;
    else if (m_colorTarget == QLatin1String("optColor"))
        m_samples.optionText = picked;
    else if (m_colorTarget == QLatin1String("txtColor"))
        m_samples.textText = picked;
    else if (m_colorTarget == QLatin1String("lblCustomColor")) {
        // Must be set before the call below, because DrawPreview takes the custom colour from
        // m_lastCustomColor.
        m_lastCustomColor = picked;
        optPictureOrColor_Click(1);
    }
    mirrorSamples();
}

// Only the samples take the default colours here. The scheme itself changes when Apply or OK runs
// SaveColorScheme, so Cancel still leaves it as it was.
void frmOptions::cmdDefaultColors_Click()
{
    const ColorHandler& scheme = gvColorHandler();
    m_samples.labelText = scheme.DefaultColorlblDefault();
    m_samples.frameText = scheme.DefaultColorFrame();
    m_samples.checkText = scheme.DefaultColorSSCheck();
    m_samples.optionText = scheme.DefaultColorOption();
    m_samples.textText = scheme.DefaultColorTextText();
    m_samples.helpCaptionBackground = scheme.DefaultColorLblHelpCaptionBackground();
    m_samples.helpCaptionText = scheme.DefaultColorLblHelpCaptionText();
    mirrorSamples();
    cmdApplyColors->setEnabled(true);
    gvShowDefaultColors = true;
}

// Moves the samples into the live scheme, stores it and recolours the open windows. A disabled
// Apply button means there is nothing to do, so OK straight after Apply does not repeat the work.
void frmOptions::SaveColorScheme()
{
    if (!cmdApplyColors->isEnabled())
        return;
    ColorHandler& scheme = gvColorHandler();
    scheme.setColorlblDefault(m_samples.labelText);
    scheme.setColorFrame(m_samples.frameText);
    // One sample serves two scheme entries: the check box colour goes to both SSCheck and Check,
    // and the option colour to both Option and SSOption. Setting just one of a pair would let the
    // two drift apart.
    scheme.setColorSSCheck(m_samples.checkText);
    scheme.setColorCheck(m_samples.checkText);
    scheme.setColorOption(m_samples.optionText);
    scheme.setColorSSOption(m_samples.optionText);
    scheme.setColorLblHelpCaptionBackground(m_samples.helpCaptionBackground);
    scheme.setColorLblHelpCaptionText(m_samples.helpCaptionText);
    scheme.setColorTextText(m_samples.textText);
    scheme.SaveColorsToIni();
    // Every loaded window takes the scheme now, whatever gvShowDefaultColors
    // says; windows opened later follow it.
    for (QWidget* widget : QApplication::allWidgets()) {
        // The list holds child widgets as well as windows, so the cast picks out the forms. Forms
        // that are not loaded, or whose name is marked Never, are skipped.
        auto* form = qobject_cast<FormBase*>(widget);
        if (form && form->isFormLoaded() &&
            ColorSchemeUseOf(form->objectName()) != ColorSchemeUse::Never)
            scheme.SetFormColorsCLASS(form);
    }
    // The loop can recolour this dialog too, so the samples get their own colours again
    // afterwards.
    mirrorSamples();
}

// The panel is hidden while colours change, so the user does not watch its controls being
// repainted one by one. The button is disabled only after the save, because SaveColorScheme
// returns at once when it finds it disabled.
void frmOptions::cmdApplyColors_Click()
{
    BusyCursor();
    OptPanel->hide();
    SaveColorScheme();
    cmdApplyColors->setEnabled(false);
    OptPanel->show();
    NormalCursor();
}

// --- Background --------------------------------------------------------

int frmOptions::selectedBackgroundChoice() const
{
    for (int i = 0; i < int(optPictureOrColor.size()); ++i) {
        if (optPictureOrColor[i]->isChecked())
            return i;
    }
    return 0;
}

void frmOptions::EnableApplyBackground()
{
    // Changes made while the dialog loads do not count as the user's.
    if (isVisible() && isFormLoaded())
        cmdApplyWallpaper->setEnabled(true);
}

// Brings the controls in line with a choice. The index decides only what is locked or shown;
// DrawPreview asks the radio buttons themselves. A caller that passes a fixed index therefore
// relies on that button being checked, as this method does not check it.
void frmOptions::optPictureOrColor_Click(int index)
{
    BusyCursor();
    EnableApplyBackground();
    BtnHelp->setEnabled(index == 1);
    BtnHelp->setVisible(index == 1);
    SetControlLocked(index != 2, cboCenterTileStretchFit, true, true);
    SetControlLocked(index != 2, txtWallpaperPicture, true, true);
    cmdBrowseForPicture->setEnabled(index == 2);
    DrawPreview();
    NormalCursor();
}

// Redraws the small monitor from the radio buttons and the current fields. The default and custom
// choices clear the picture and set m_previewColor. The wallpaper choice leaves that colour alone
// and uses it as the ground behind the picture, so what shows there depends on the colour set
// before.
void frmOptions::DrawPreview()
{
    const int choice = selectedBackgroundChoice();
    if (choice == 0) {
        picPreview->setPixmap(QPixmap());
        m_previewColor = ApplicationWorkspaceColor;
    } else if (choice == 1) {
        picPreview->setPixmap(QPixmap());
        m_previewColor = m_lastCustomColor;
    } else {
        // The picture is loaded anew at each redraw, including after each typed character of the
        // path. A path that gives no picture just empties the preview, without a message, so the
        // user can finish typing.
        const QImage picture = LoadWallpaperPicture(txtWallpaperPicture->text());
        const QScreen* screen = QGuiApplication::primaryScreen();
        BackgroundGeometryInput geometry;
        geometry.width = picPreview->width();
        geometry.height = picPreview->height();
        geometry.outerWidth = picPreview->frameGeometry().width();
        geometry.tileDivisor = 15;
        // The full screen width is the measure against which the small preview stands for the real
        // window. Without a screen, the preview's own width takes its place.
        geometry.referenceWidth = screen ? screen->geometry().width() : picPreview->width();
        geometry.picture = picture.size();
        const int mode = cboCenterTileStretchFit->currentIndex();
        if (picture.isNull()) {
            picPreview->setPixmap(QPixmap());
        } else {
            const QImage composed =
                ComposeWallpaper(mode, geometry, picture, WindowsColorToQColor(m_previewColor));
            // A null result means that no preview could be composed for this picture and mode. The
            // user is told, and the null image then clears the box instead of leaving the former
            // picture in it.
            if (composed.isNull())
                MsgBox(QStringLiteral("not supported yet."));
            picPreview->setPixmap(QPixmap::fromImage(composed));
        }
    }
    setBackColor(picPreview, m_previewColor);
}

// The position in this list is both the stored number and the mode given to ComposeWallpaper: 0
// Center, 1 Tile, 2 Stretch, 3 Fit. Reordering the captions would change the meaning of settings
// already stored. A stored number outside the list, such as 7, leaves the first entry, Center,
// selected.
void frmOptions::LoadWallpaperDisplayList()
{
    cboCenterTileStretchFit->clear();
    cboCenterTileStretchFit->addItems({QStringLiteral("Center"), QStringLiteral("Tile"),
                                       QStringLiteral("Stretch"), QStringLiteral("Fit")});
    const int mode = ReadWallpaperSettings(gvIniFileHandler()).WallPaperCenterTileStretchOrFit;
    if (mode >= 0 && mode < cboCenterTileStretchFit->count())
        cboCenterTileStretchFit->setCurrentIndex(mode);
}

// Loads the background settings into the controls and draws the first preview. The stored choice
// is used directly as an index, so it has to be 0, 1 or 2.
void frmOptions::MyDataGet()
{
    const WallpaperSettings stored = ReadWallpaperSettings(gvIniFileHandler());
    m_previewColor = stored.MostRecentBackgroundColorWhetherCustomOrDefault;
    setBackColor(picPreview, m_previewColor);
    m_lastCustomColor = stored.WallpaperLastCustomColorSelected;
    txtWallpaperPicture->setText(stored.WallpaperPictureFilename);
    const int choice = stored.WallpaperPictureOrColorOption;
    optPictureOrColor[choice]->setChecked(true);
    // Checking a button from code emits no clicked signal, so the handler is called by hand to
    // lock the controls and draw the preview.
    optPictureOrColor_Click(choice);
}

// Stores the background and has the main window redrawn. A disabled Apply button means no change
// since loading or the last Apply, and nothing is written. The custom colour is stored whatever
// the choice is, so it is still there when the user returns to it later.
void frmOptions::SaveBackground()
{
    if (!cmdApplyWallpaper->isEnabled())
        return;
    WallpaperSettings settings;
    settings.WallPaperCenterTileStretchOrFit = cboCenterTileStretchFit->currentIndex();
    settings.WallpaperPictureOrColorOption = selectedBackgroundChoice();
    settings.WallpaperPictureFilename = txtWallpaperPicture->text();
    settings.WallpaperLastCustomColorSelected = m_lastCustomColor;
    settings.MostRecentBackgroundColorWhetherCustomOrDefault = m_previewColor;
    // Written before the hook is called, so a redraw that reads the settings finds the new ones.
    WriteWallpaperSettings(gvIniFileHandler(), settings);
    if (hooks().drawMainBackground)
        hooks().drawMainBackground();
}

// The button is disabled after SaveBackground, not before, since a disabled button makes that
// method return without saving. A later OK then finds nothing left to store.
void frmOptions::cmdApplyWallpaper_Click()
{
    BusyCursor();
    SaveBackground();
    cmdApplyWallpaper->setEnabled(false);
    NormalCursor();
}

void frmOptions::ApplyColorsAndBackground()
{
    SaveColorScheme();
    SaveBackground();
}

// Starts the file dialog where the present picture lies, or in the program directory when the path
// is empty. If the named file no longer exists, the dialog still gets its parent path but no file
// name.
void frmOptions::cmdBrowseForPicture_Click()
{
    const QString current = txtWallpaperPicture->text();
    FileDialogRequest request;
    request.title = QStringLiteral("Wallpaper Picture");
    request.directory = current.isEmpty() ? gvProgramDirectory : ParentPath(current);
    request.fileName = FileExists(current) ? current : QString();
    // Each ending is listed in lower and upper case, because some file dialogs match patterns by
    // case.
    request.filter = QStringLiteral(
        "Pictures (*.bmp *.BMP *.dib *.DIB *.ico *.ICO *.gif *.GIF *.jpg *.JPG *.jpeg *.JPEG "
        "*.png *.PNG *.svg *.SVG)");
    const QString chosen = GetOpenFileName(request, this);
    if (chosen.isEmpty())
        return; // cancelled
    txtWallpaperPicture->setText(chosen);
    // Setting the text already redraws the preview when the path changes. Qt emits no textChanged
    // for an identical text, so this call covers choosing the same file again, for instance after
    // its contents were edited.
    optPictureOrColor_Click(2);
}
