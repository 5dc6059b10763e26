/*
 * Builds a long, fixed-size form page: a company banner, a client and company summary, a
 * two-column equipment table and a footnote editor. The constructor makes one page widget, and a
 * small helper then creates or places the controls on it at coordinates given in twips, with
 * tables driving the repeated rows. No values are loaded and no signals are connected here; the
 * controls get object names by which they can be looked up. The finished page goes to a ViewPort,
 * which is initialised later, in Form_Load.
 */
#include "dialogs/frmPindle.h"

#include "ui/Twips.h"
#include "ui/ViewPort.h"

#include <QAction>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>

namespace {
// Page size in twips. At 96 dpi one pixel is 15 twips, so the page is 871 by 741 pixels. The
// controls below must stay inside it, as a child widget is clipped to its parent.
constexpr int ViewWidth = 13065;
constexpr int ViewHeight = 11115;
const QColor LightYellow(0xFF, 0xFF, 0xC0);

// Shares the page pointer between the small builders below. Widgets are parented to the page, so
// Qt deletes them with it.
struct Placer
{
    QWidget* view;

    // Names and places a widget the caller has already created with its parent; it does not
    // reparent. Returning T* instead of QWidget* lets callers go on with calls such as
    // setArrowType or setFrameShape.
    template <class T>
    T* add(T* widget, const QString& name, int left, int top, int width, int height)
    {
        widget->setObjectName(name);
        Twips::place(widget, left, top, width, height);
        return widget;
    }
    // Captions made here get no object name. A label that needs one goes through add() instead, as
    // lblSystem does.
    QLabel* label(const QString& text, int left, int top, int width = 1600)
    {
        auto* result = new QLabel(text, view);
        Twips::place(result, left, top, width, 240);
        return result;
    }
    QLineEdit* box(const QString& name, int left, int top, int width, bool readOnly = false)
    {
        auto* result = add(new QLineEdit(view), name, left, top, width, 240);
        // Read-only boxes also refuse focus, so Tab and clicks pass them by, and the yellow base
        // tells them apart. palette() gives a copy, which has to be set back to take effect.
        if (readOnly) {
            result->setReadOnly(true);
            result->setFocusPolicy(Qt::NoFocus);
            QPalette palette = result->palette();
            palette.setColor(QPalette::Base, LightYellow);
            result->setPalette(palette);
        }
        return result;
    }
    // The help button is 255 twips square, slightly taller than the 240 of a row. Callers create
    // it after its box, so it is stacked on top where the two overlap: a client box ends at 1320 +
    // 3765 = 5085, while its button starts at 5040.
    QToolButton* help(const QString& name, int left, int top)
    {
        auto* result = add(new QToolButton(view), name, left, top, 255, 255);
        result->setText(QStringLiteral("?"));
        result->setToolTip(QStringLiteral("System Information Help"));
        return result;
    }
    QLabel* heading(const QString& name, const QString& text, int top)
    {
        auto* result = add(new QLabel(text, view), name, 120, top, 11175, 285);
        // A label does not fill its background by default; without this the grey Window colour
        // would not show and the white text would stand on the page's own colour.
        result->setAutoFillBackground(true);
        QPalette palette = result->palette();
        palette.setColor(QPalette::Window, QColor(0x80, 0x80, 0x80));
        palette.setColor(QPalette::WindowText, Qt::white);
        result->setPalette(palette);
        return result;
    }
    void line(const QString& name, int top)
    {
        auto* result = add(new QFrame(view), name, 120, top, 11160, 15);
        result->setFrameShape(QFrame::HLine);
    }
};
} // namespace

frmPindle::frmPindle(QWidget* parent) : FormBase(parent)
{
    setObjectName(QStringLiteral("frmPindle"));
    setWindowTitle(QStringLiteral("Pindle"));

    // The page must exist and have its size before anything else: Placer copies the pointer, and
    // the panel at the end takes its geometry from this size.
    m_view = new QWidget;
    m_view->setObjectName(QStringLiteral("View"));
    m_view->setFixedSize(TwipsToPixelsX(ViewWidth), TwipsToPixelsY(ViewHeight));
    Placer p{m_view};

    // Banner: pictures on both sides, the user's company between them.
    for (const auto& [name, left] : {std::pair{"picLeftPicture", 120}, {"picRightPicture", 9360}}) {
        // The right picture ends at 9360 + 1935 = 11295, the same right edge as the headings.
        auto* picture = p.add(new QLabel(m_view), QString::fromLatin1(name), left, 120, 1935, 1815);
        picture->setFrameShape(QFrame::Box);
    }
    const struct
    {
        const char* caption;
        const char* name;
        int top;
        bool readOnly;
    } banner[] = {{"Company Name:", "txtCompanyName", 120, true},
                  {"Description:", "txtDescription", 480, false},
                  {"Company Address:", "txtCompanyAddress", 840, true},
                  {"City, State, Zip:", "txtCityStateZip", 1200, true}};
    for (const auto& row : banner) {
        p.label(QString::fromLatin1(row.caption), 2160, row.top);
        p.box(QString::fromLatin1(row.name), 3840, row.top, 5415, row.readOnly);
    }
    // Phone and fax share one line, so they stay out of the table. The fax box ends at 7320 + 1935
    // = 9255, level with the wide boxes above (3840 + 5415).
    p.label(QStringLiteral("Company Phone:"), 2160, 1560);
    p.box(QStringLiteral("txtCompanyPhone"), 3840, 1560, 1935, true);
    p.label(QStringLiteral("Company Fax:"), 5880, 1560, 1400);
    p.box(QStringLiteral("txtCompanyFax"), 7320, 1560, 1935);
    p.line(QStringLiteral("Line1"), 2040);

    // Project summary: client and company columns, each field with help.
    p.heading(QStringLiteral("lblProjectSummary"), QStringLiteral(" Project Summary"), 2160);
    // Both tables share one row type. The company column has one row more and starts 240 higher,
    // so that Address, City, Phone and Fax line up across the columns.
    const struct
    {
        const char* caption;
        const char* box;
        const char* button;
        int top;
    } client[] = {{"Client:", "txtClientName", "btnClientName", 2880},
                  {"Address:", "txtClientAddress", "btnClientAddress", 3120},
                  {"City:", "txtClientCity", "btnClientCity", 3360},
                  {"Phone:", "txtClientPhone", "btnClientPhone", 3600},
                  {"Fax:", "txtClientFax", "btnClientFax", 3840}},
      company[] = {{"Company:", "txtCompName", "btnCompName", 2640},
                   {"Representative:", "txtCompRepresentative", "btnCompRepresentative", 2880},
                   {"Address:", "txtCompAddress", "btnCompAddress", 3120},
                   {"City:", "txtCompCity", "btnCompCity", 3360},
                   {"Phone:", "txtCompPhone", "btnCompPhone", 3600},
                   {"Fax:", "txtCompFax", "btnCompFax", 3840}};
    for (const auto& row : client) {
        p.label(QString::fromLatin1(row.caption), 240, row.top, 1000);
        p.box(QString::fromLatin1(row.box), 1320, row.top, 3765);
        p.help(QString::fromLatin1(row.button), 5040, row.top);
    }
    for (const auto& row : company) {
        p.label(QString::fromLatin1(row.caption), 5640, row.top, 1500);
        p.box(QString::fromLatin1(row.box), 7200, row.top, 3765);
        p.help(QString::fromLatin1(row.button), 10920, row.top);
    }

    // Sales report: ten rows of cooling and heating equipment.
    p.heading(QStringLiteral("lblSalesReport"), QStringLiteral(" Sales Report"), 4320);
    p.line(QStringLiteral("Line2"), 4800);
    p.add(new QLabel(QStringLiteral("SYSTEM NUMBER 1"), m_view), QStringLiteral("lblSystem"), 240,
          4920, 2500, 240);
    p.add(new QLabel(QStringLiteral("COOLING"), m_view), QStringLiteral("lblCooling"), 3120, 4875,
          2000, 240);
    p.add(new QLabel(QStringLiteral("HEATING"), m_view), QStringLiteral("lblHeating"), 7320, 4875,
          2000, 240);
    p.line(QStringLiteral("Line3"), 5160);
    // Each row describes a cooling and a heating box with their help buttons; readOnly applies to
    // both boxes, and is set for Capacity alone.
    const struct
    {
        const char* caption;
        const char* cooling;
        const char* coolingButton;
        const char* heating;
        const char* heatingButton;
        bool readOnly;
    } rows[] = {
        {"Equipment Manufacturer:", "txtCLGDB", "btnCLGDB", "txtHTGDB", "Command11", false},
        {"Unit Model Number:", "txtCLGModelNum", "btnCLGModelNum", "txtHTGModelNum", "Command12",
         false},
        {"Unit Description:", "txtCLGModelDesc", "btnCLGModelDesc", "txtHTGModelDesc", "Command13",
         false},
        {"Capacity:", "txtCLGCap", "btnCLGCap", "txtHTGCap", "Command14", true},
        {"Unit Efficiency:", "txtCLGUnitEFF", "btnCLGUnitEFF", "txtHTGUnitEff", "btnHTGUnitEff",
         false},
        {"Warranty on Parts:", "txtCLGParts", "btnCLGParts", "txtHTGParts", "btnHTGParts", false},
        {"Warranty on Labor", "txtCLGLabor", "btnCLGLabor", "txtHTGLabor", "btnHTGLabor", false},
        {"Existing Operating Cost:", "txtCLGExistOpCost", "btnCLGExistOpCost", "txtHTGExistOpCost",
         "btnHTGExistOpCost", false},
        {"Proposed Operating Cost:", "txtCLGProposedOpCost", "btnCLGProposedOpCost",
         "txtHTGProposedOpCost", "btnHTGProposedOpCost", false},
        {"Operating Cost Savings:", "txtCLGOpCostSavings", "btnCLGOpCostSavings",
         "txtHTGOpCostSavings", "btnHTGOpCostSavings", false},
    };
    // Row tops are counted here, not stored in the table. The tenth row starts at 5400 + 9 * 240 =
    // 7560 and ends at 7800. The footnotes heading starts at 8040, so at most one more row fits
    // before the sections below must move.
    int top = 5400;
    for (const auto& row : rows) {
        p.label(QString::fromLatin1(row.caption), 240, top, 2800);
        p.box(QString::fromLatin1(row.cooling), 3120, top, 3615, row.readOnly);
        p.help(QString::fromLatin1(row.coolingButton), 6720, top);
        p.box(QString::fromLatin1(row.heating), 7320, top, 3615, row.readOnly);
        p.help(QString::fromLatin1(row.heatingButton), 10920, top);
        top += 240;
    }

    // Footnotes.
    p.heading(QStringLiteral("lblFootNotes"), QStringLiteral(" Footnotes"), 8040);
    p.add(new QListWidget(m_view), QStringLiteral("lstSelectedFootnotes"), 120, 8520, 2655, 840);
    // The two arrows, 420 high each, together match the 840 of the list beside them.
    p.add(new QToolButton(m_view), QStringLiteral("btnSelectedMoveUp"), 2760, 8520, 375, 420)
        ->setArrowType(Qt::UpArrow);
    p.add(new QToolButton(m_view), QStringLiteral("btnSelectedMoveDown"), 2760, 8940, 375, 420)
        ->setArrowType(Qt::DownArrow);
    p.add(new QPushButton(QStringLiteral("Add from Database"), m_view),
          QStringLiteral("btnAddFromDatabase"), 120, 9360, 2895, 360);
    p.add(new QPushButton(QStringLiteral("Add New"), m_view), QStringLiteral("btnAddNew"), 120,
          9720, 1440, 360);
    p.add(new QPushButton(QStringLiteral("Remove"), m_view), QStringLiteral("btnRemove"), 1575,
          9720, 1440, 360);
    p.label(QStringLiteral("Font:"), 120, 10200, 480);
    p.add(new QComboBox(m_view), QStringLiteral("cmbFont"), 600, 10200, 2415, 315);
    p.label(QStringLiteral("Size:"), 120, 10560, 480);
    p.add(new QComboBox(m_view), QStringLiteral("cmbSize"), 600, 10560, 2415, 315);
    p.add(new QTextEdit(m_view), QStringLiteral("rtxtFootnoteText"), 3120, 8520, 8175, 2415);
    auto* dispatcher = p.add(new QLabel(QStringLiteral("Command Dispatcher"), m_view),
                             QStringLiteral("lblCommandDispatcher"), 11640, 840, 1300, 240);
    // An explicitly hidden child stays hidden when its parent is shown.
    dispatcher->hide();

    // The toolbar band of the footnote text, over the right of its heading;
    // like every control of this page it does nothing of its own.
    auto* toolbar = new QToolBar(m_view);
    toolbar->setObjectName(QStringLiteral("FootnoteActiveBar"));
    toolbar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    toolbar->setIconSize(QSize(12, 12));
    // A null key marks a separator between groups of tools.
    const std::pair<const char*, const char*> tools[] = {
        {"ToolCut", "Cut"},
        {"ToolCopy", "Copy"},
        {"ToolPaste", "Paste"},
        {nullptr, nullptr},
        {"ToolBold", "B"},
        {"ToolItalics", "I"},
        {"ToolUnderline", "U"},
        {nullptr, nullptr},
        {"ToolLeftJustify", "Left"},
        {"ToolCenterJustify", "Center"},
        {"ToolRightJustify", "Right"},
    };
    for (const auto& [key, caption] : tools) {
        if (!key) {
            toolbar->addSeparator();
            continue;
        }
        QAction* action = toolbar->addAction(QString::fromLatin1(caption));
        // The action is a child of the toolbar, so this name lets findChild locate it.
        action->setObjectName(QString::fromLatin1(key));
    }
    // The bar is placed by hand, as no main window lays it out. It covers the heading from 3120
    // rightwards, leaving the heading's text at the left visible; raise() keeps it above that
    // label.
    Twips::place(toolbar, 3120, 8040, 8175, 330);
    toolbar->raise();

    // The raised panel under the whole page.
    auto* panel = new QFrame(m_view);
    panel->setObjectName(QStringLiteral("DataPanel"));
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(QFrame::Raised);
    panel->setGeometry(m_view->rect());
    // New siblings are stacked on top, so without lower() this page-sized panel would cover the
    // controls and take their mouse clicks.
    panel->lower();

    m_viewPort = new ViewPort(this, m_view);
}

void frmPindle::Form_Load()
{
    // Relies on the constructor having created m_viewPort.
    m_viewPort->InitViewPort();
}
