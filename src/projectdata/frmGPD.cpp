#include "projectdata/frmGPD.h"

#include "ui/BoxWidths.h"
#include "ui/FieldHelpers.h"
#include "settings/Globals.h"
#include "ui/HelpContext.h"
#include "ui/KeyboardNavigation.h"
#include "ui/ListedNames.h"
#include "ui/TextWidth.h"
#include "platform/MessageService.h"
#include "ui/Twips.h"
#include "ui/UserBox.h"
#include "ui/ViewPort.h"
#include "ui/WindowPlacement.h"
#include "dialogs/ModelDatabaseDialog.h"
#include "dialogs/WorkingCopySave.h"
#include "dialogs/frmHelpInfo.h"
#include "pricesummary/LaborTax.h"
#include "pricing/PriceLimits.h"
#include "project/Project.h"
#include "project/WorkingCopy.h"
#include "values/Values.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFile>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>

#include <utility>

bool gvGPDLoaded = false;

namespace {
const QString LaborRateHelp = QStringLiteral(
    "Enter the default cost of labor per hour. This rate is used as a default rate for "
    "calculating labor rates in the labor takeoff screen. The units are dollars per hour. When "
    "you modify this number, TALLIX automatically sets the labor rates for all blank labor "
    "entries to this number. Labor items for which a quantity has already been entered are left "
    "unchanged.");
const QString TaxLaborHelp = QStringLiteral(
    "This field is used to specify if the labor cost is taxable or non-taxable.  Select Yes for "
    "a taxable labor cost and No for a tax exempt labor cost.  TALLIX does not permit proposals "
    "to have a mix of taxable and tax exempt labor items.  This means that all labor items are "
    "either taxable or tax exempt.");

Qt::CheckState toCheckState(int value)
{
    return value == 1 ? Qt::Checked : value == 2 ? Qt::PartiallyChecked : Qt::Unchecked;
}

int fromCheckState(const QCheckBox* box)
{
    return box->checkState() == Qt::Checked ? 1 : box->checkState() == Qt::PartiallyChecked ? 2 : 0;
}

// The text a field holds, and a text written into a field when it differs.
// A one-line box shows its text on one line and in the order typed, a comment
// each of its lines so, and each holds the stored text for as long as the
// user leaves it as shown.
QString gpdText(const QWidget* box)
{
    if (const auto* line = qobject_cast<const QLineEdit*>(box))
        return NameIn(line);
    if (const auto* comment = qobject_cast<const QPlainTextEdit*>(box))
        return LinesIn(comment);
    return QString();
}

void showGPDText(QWidget* box, const QString& text)
{
    if (auto* line = qobject_cast<QLineEdit*>(box)) {
        ShowName(line, text);
    } else if (auto* comment = qobject_cast<QPlainTextEdit*>(box)) {
        ShowLines(comment, text);
    }
}

// The page's grid: labels in the left column, fields beside them, one row
// per field.
QGridLayout* pageGrid(QWidget* page)
{
    auto* grid = new QGridLayout(page);
    grid->setVerticalSpacing(TwipsToPixelsY(360) - 22);
    grid->setColumnStretch(1, 1);
    return grid;
}
} // namespace

frmGPD::frmGPD(QWidget* parent) : FormBase(parent)
{
    setObjectName(QStringLiteral("frmGPD"));
    setWindowTitle(QStringLiteral("General Project Data"));
    setPlacementSection(QStringLiteral("GPDForm"), PlacementRestore::PositionOnly);

    m_view = new QWidget;
    m_view->setObjectName(QStringLiteral("View"));
    m_view->setFixedSize(TwipsToPixelsX(9465), TwipsToPixelsY(6930));
    tabMain = new QTabWidget(m_view);
    tabMain->setObjectName(QStringLiteral("tabMain"));
    Twips::place(tabMain, 120, 120, 9225, 6060);
    btnClose = new QPushButton(QStringLiteral("&Close"), m_view);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    Twips::place(btnClose, 7920, 6360, 1425, 420);
    connect(btnClose, &QPushButton::clicked, this, &frmGPD::btnClose_Click);

    // Project Data. The pages' access keys are none of the menu bar's.
    auto* project = new QWidget;
    auto* grid = pageGrid(project);
    const auto addRow = [](QGridLayout* g, int row, const QString& caption, QWidget* field,
                           QWidget* extra = nullptr) {
        g->addWidget(new QLabel(caption), row, 0, Qt::AlignRight | Qt::AlignTop);
        g->addWidget(field, row, 1);
        if (extra)
            g->addWidget(extra, row, 2, Qt::AlignLeft);
    };
    addRow(grid, 0, QStringLiteral("Project Title:"),
           lineEdit(project, QStringLiteral("txtProjectTitle")));
    addRow(grid, 1, QStringLiteral("Designed By:"),
           lineEdit(project, QStringLiteral("txtProjectDesignedBy")));
    addRow(grid, 2, QStringLiteral("Date:"), lineEdit(project, QStringLiteral("txtProjectDate")));
    txtDefDB = lineEdit(project, QStringLiteral("txtDefDB"));
    btnBrowse = new QPushButton(QStringLiteral("Browse..."), project);
    btnBrowse->setObjectName(QStringLiteral("btnBrowse"));
    btnBrowse->setFocusPolicy(Qt::ClickFocus);
    connect(btnBrowse, &QPushButton::clicked, this, &frmGPD::btnBrowse_Click);
    addRow(grid, 3, QStringLiteral("Default Equipment File:"), txtDefDB, btnBrowse);
    connect(txtDefDB, &QLineEdit::textChanged, this, &frmGPD::txtDefDB_Change);

    txtLaborRate = lineEdit(project, QStringLiteral("txtLaborRate"));
    btnLaborRate = new QToolButton(project);
    btnLaborRate->setObjectName(QStringLiteral("btnLaborRate"));
    btnLaborRate->setText(QStringLiteral("?"));
    btnLaborRate->setToolTip(QStringLiteral("Labor Rate Help"));
    btnLaborRate->setFocusPolicy(Qt::NoFocus);
    connect(btnLaborRate, &QToolButton::clicked, this, &frmGPD::btnLaborRate_Click);
    auto* rateRow = new QWidget(project);
    auto* rateLayout = new QHBoxLayout(rateRow);
    rateLayout->setContentsMargins(0, 0, 0, 0);
    rateLayout->addWidget(txtLaborRate);
    rateLayout->addWidget(btnLaborRate);
    rateLayout->addStretch();
    txtLaborRate->setMaximumWidth(TwipsToPixelsX(1800));
    addRow(grid, 4, QStringLiteral("Labor Rate:"), rateRow);

    auto* taxRow = new QWidget(project);
    auto* taxLayout = new QHBoxLayout(taxRow);
    taxLayout->setContentsMargins(0, 0, 0, 0);
    OptTaxYes = new QRadioButton(QStringLiteral("Yes"), taxRow);
    OptTaxYes->setObjectName(QStringLiteral("OptTaxYes"));
    OptTaxNo = new QRadioButton(QStringLiteral("No"), taxRow);
    OptTaxNo->setObjectName(QStringLiteral("OptTaxNo"));
    btnTaxLabor = new QToolButton(taxRow);
    btnTaxLabor->setObjectName(QStringLiteral("btnTaxLabor"));
    btnTaxLabor->setText(QStringLiteral("?"));
    btnTaxLabor->setToolTip(QStringLiteral("Tax Labor? Help"));
    btnTaxLabor->setFocusPolicy(Qt::NoFocus);
    taxLayout->addWidget(OptTaxYes);
    taxLayout->addWidget(OptTaxNo);
    taxLayout->addWidget(btnTaxLabor);
    taxLayout->addStretch();
    addRow(grid, 5, QStringLiteral("Tax Labor?"), taxRow);
    connect(OptTaxYes, &QRadioButton::clicked, this, [this] { setTaxLabor(true); });
    connect(OptTaxNo, &QRadioButton::clicked, this, [this] { setTaxLabor(false); });
    connect(btnTaxLabor, &QToolButton::clicked, this, &frmGPD::btnTaxLabor_Click);
    OptTaxYes->installEventFilter(this);

    addRow(grid, 6, QStringLiteral("Comment:"),
           commentBox(project, QStringLiteral("txtProjectComment")));
    chkProjectPrintComment =
        new QCheckBox(QStringLiteral("&Include this comment on reports"), project);
    chkProjectPrintComment->setObjectName(QStringLiteral("chkProjectPrintComment"));
    grid->addWidget(chkProjectPrintComment, 7, 1);

    // Carried without being shown: the proposal type and the import choice.
    auto* proposalGroup = new QButtonGroup(this);
    OptSingleProp = new QRadioButton(QStringLiteral("Single Price "), project);
    OptSingleProp->setObjectName(QStringLiteral("OptSingleProp"));
    OptMultipleProp = new QRadioButton(QStringLiteral("Multiple Price "), project);
    OptMultipleProp->setObjectName(QStringLiteral("OptMultipleProp"));
    proposalGroup->addButton(OptSingleProp);
    proposalGroup->addButton(OptMultipleProp);
    chkImportData = new QCheckBox(project);
    chkImportData->setObjectName(QStringLiteral("chkImportData"));
    txtImportFile = new QLineEdit(project);
    txtImportFile->setObjectName(QStringLiteral("txtImportFile"));
    for (QWidget* hidden :
         {static_cast<QWidget*>(OptSingleProp), static_cast<QWidget*>(OptMultipleProp),
          static_cast<QWidget*>(chkImportData), static_cast<QWidget*>(txtImportFile)})
        hidden->hide();
    tabMain->addTab(project, QStringLiteral("Pr&oject Data"));

    // Client Data.
    auto* client = new QWidget;
    grid = pageGrid(client);
    const std::pair<const char*, const char*> clientRows[] = {
        {"Client Name:", "txtClientName"},
        {"Address:", "txtClientAddress"},
        {"City, State ZIP Code:", "txtClientCityStateZip"},
        {"Phone:", "txtClientPhone"},
        {"Fax:", "txtClientFax"}};
    int row = 0;
    for (const auto& [caption, name] : clientRows)
        addRow(grid, row++, QString::fromLatin1(caption),
               lineEdit(client, QString::fromLatin1(name)));
    addRow(grid, row++, QStringLiteral("Comment:"),
           commentBox(client, QStringLiteral("txtClientComment")));
    chkClientPrintComment =
        new QCheckBox(QStringLiteral("I&nclude this comment on reports"), client);
    chkClientPrintComment->setObjectName(QStringLiteral("chkClientPrintComment"));
    grid->addWidget(chkClientPrintComment, row, 1);
    tabMain->addTab(client, QStringLiteral("Client &Data"));

    // Company Data.
    auto* company = new QWidget;
    grid = pageGrid(company);
    const std::pair<const char*, const char*> companyRows[] = {
        {"Company:", "txtCompanyName"},
        {"Representative:", "txtCompanyRepresentative"},
        {"Company ID Number:", "txtCompanyID"},
        {"Address:", "txtCompanyAddress"},
        {"City, State ZIP Code:", "txtCompanyCityStateZip"},
        {"Phone:", "txtCompanyPhone"},
        {"Fax:", "txtCompanyFax"}};
    row = 0;
    for (const auto& [caption, name] : companyRows)
        addRow(grid, row++, QString::fromLatin1(caption),
               lineEdit(company, QString::fromLatin1(name)));
    addRow(grid, row++, QStringLiteral("Comment:"),
           commentBox(company, QStringLiteral("txtCompanyComment")));
    chkCompanyPrintComment =
        new QCheckBox(QStringLiteral("Inc&lude this comment on reports"), company);
    chkCompanyPrintComment->setObjectName(QStringLiteral("chkCompanyPrintComment"));
    grid->addWidget(chkCompanyPrintComment, row, 1);
    tabMain->addTab(company, QStringLiteral("Co&mpany Data"));

    // Tab order: the pages' fields, Close, then the tax pair.
    QList<QWidget*> order;
    for (const QString& name : GPDFocusRing(0).mid(0, 5))
        order << m_lines.at(name);
    order << m_comments.at(QStringLiteral("txtProjectComment")) << chkProjectPrintComment;
    for (const QString& name : GPDFocusRing(1).mid(0, 5))
        order << m_lines.at(name);
    order << m_comments.at(QStringLiteral("txtClientComment")) << chkClientPrintComment;
    for (const QString& name : GPDFocusRing(2).mid(0, 7))
        order << m_lines.at(name);
    order << m_comments.at(QStringLiteral("txtCompanyComment")) << chkCompanyPrintComment
          << btnClose << OptTaxYes << OptTaxNo;
    for (int i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);

    tabMain->installEventFilter(this);
    m_view->installEventFilter(this);

    // Every key pressed anywhere in the window passes here first.
    for (QWidget* child : m_view->findChildren<QWidget*>())
        child->installEventFilter(this);

    // A check box is taken into the job as it is ticked.
    for (QCheckBox* check : {chkProjectPrintComment, chkClientPrintComment, chkCompanyPrintComment})
        connect(check, &QCheckBox::clicked, this, [this, check] {
            TakeIntoJob([this, check] {
                TakeTypedBox();
                takeField(check);
            });
        });

    m_viewPort = new ViewPort(this, m_view);
}

frmGPD::~frmGPD() {}

QLineEdit* frmGPD::lineEdit(QWidget* page, const QString& name)
{
    auto* box = new QLineEdit(page);
    box->setObjectName(name);
    if (const int width = FindGPDTextBox(name)->width; width > 0)
        KeepTextWithin(box, width);
    box->setContextMenuPolicy(Qt::NoContextMenu);
    ShowCutTextWhole(box);
    connect(box, &QLineEdit::textChanged, this, [this, box] {
        if (!m_showing)
            UserBox::TypedInto(box);
    });
    m_lines[name] = box;
    return box;
}

QPlainTextEdit* frmGPD::commentBox(QWidget* page, const QString& name)
{
    auto* box = new QPlainTextEdit(page);
    box->setObjectName(name);
    box->setTabChangesFocus(true);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    box->setMinimumHeight(TwipsToPixelsY(1080));
    box->setContextMenuPolicy(Qt::NoContextMenu);
    box->viewport()->installEventFilter(this);
    KeepTextWithin(box, FindGPDTextBox(name)->width);
    connect(box, &QPlainTextEdit::textChanged, this, [this, box] {
        if (!m_showing)
            UserBox::TypedInto(box);
    });
    m_comments[name] = box;
    return box;
}

void frmGPD::Form_Load()
{
    gvGPDLoaded = true;
    m_viewPort->InitViewPort();
    // The load fills in only what the window shows for an empty field
    // (today's date, the default database, which every system that names
    // none takes too) and a print-comment flag as its box shows it: the job
    // holds it at once and the other windows show it. It is no change of
    // the user's, so the project is not marked changed: a project only
    // looked at is closed without a question. No other text or figure is
    // touched.
    showFields(::SetGeneralProjectData(gvProject, QDate::currentDate()));
    m_fieldsFilled = true;
    ShowJobInEveryWindow();
    SetHelpContextIDs(this);
}

void frmGPD::Form_QueryUnload(bool& cancel)
{
    Q_UNUSED(cancel);
    // The field typed was taken as the closing began. Only a project that
    // has a working copy is saved into it.
    if (!gvWorkingFileName.isEmpty() && QFile::exists(gvWorkingFileName))
        SaveWorkingCopyReportingFailure(this);
}

void frmGPD::Form_Unload(bool& cancel)
{
    Q_UNUSED(cancel);
    gvGPDLoaded = false;
}

QWidget* frmGPD::textBox(const char* name) const
{
    const QString key = QString::fromLatin1(name);
    if (const auto it = m_lines.find(key); it != m_lines.end())
        return it->second;
    return m_comments.at(key);
}

QCheckBox* frmGPD::checkBox(const char* name) const
{
    for (QCheckBox* check : {chkProjectPrintComment, chkClientPrintComment, chkCompanyPrintComment})
        if (check->objectName() == QLatin1String(name))
            return check;
    return nullptr;
}

void frmGPD::showFields(const GPDFields& f)
{
    const bool wasShowing = std::exchange(m_showing, true);
    for (const GPDTextBox& text : GPDTextBoxes()) {
        QWidget* box = textBox(text.name);
        // A rate shows as it was taken, with its thousands, for as long as
        // the job holds that rate.
        if (box == txtLaborRate && !laborRateShown().isEmpty() &&
            SafeSingle(laborRateShown()) == SafeSingle(f.LaborRate))
            continue;
        showGPDText(box, f.*text.field);
    }
    if (UserBox::Typed() != txtLaborRate)
        m_laborRateKept = laborRateShown();
    for (const GPDCheckBox& flag : GPDCheckBoxes()) {
        QCheckBox* check = checkBox(flag.name);
        if (fromCheckState(check) != f.*flag.field)
            check->setCheckState(toCheckState(f.*flag.field));
    }
    (f.SingleProposal ? OptSingleProp : OptMultipleProp)->setChecked(true);
    chkImportData->setChecked(f.ImportData == 1);
    showGPDText(txtImportFile, f.ImportFile);
    showTaxLabor();
    m_showing = wasShowing;
}

void frmGPD::showJob()
{
    if (!m_fieldsFilled)
        return;
    showFields(ShownGeneralProjectData(gvProject, QDate::currentDate()));
}

GPDFields frmGPD::fields() const
{
    GPDFields f;
    for (const GPDTextBox& text : GPDTextBoxes())
        f.*text.field = gpdText(textBox(text.name));
    for (const GPDCheckBox& flag : GPDCheckBoxes())
        f.*flag.field = fromCheckState(checkBox(flag.name));
    f.SingleProposal = OptSingleProp->isChecked();
    f.ImportData = chkImportData->isChecked() ? 1 : 0;
    f.ImportFile = txtImportFile->text();
    return f;
}

void frmGPD::storeField(QWidget* field)
{
    // Until the fields hold the records (a load that stopped early), storing
    // one would blank its record.
    if (m_fieldsFilled)
        ::GetGeneralProjectField(field->objectName(), fields(), gvProject);
}

QString frmGPD::laborRateShown() const
{
    return UserBox::HeldText(txtLaborRate).value_or(txtLaborRate->text());
}

void frmGPD::takeField(QWidget* field)
{
    const bool typed = UserBox::Take(field);
    if (field == txtLaborRate) {
        // A rate beyond the largest amount is refused as every amount box
        // refuses one, and so is text that is no number: the box shows the
        // rate it had. A rate taken, or left as it was, shows as money with
        // its thousands.
        const bool wasShowing = std::exchange(m_showing, true);
        const QString rate = laborRateShown();
        const bool refused =
            rate != m_laborRateKept && ShowRefusal(RefusedLaborRate(rate), QString(), this);
        showGPDText(txtLaborRate, refused ? m_laborRateKept : EditedLaborRateText(rate));
        m_laborRateKept = laborRateShown();
        m_showing = wasShowing;
        if (refused)
            return;
    }
    // A text box left as it was shown holds nothing new: the job keeps its
    // own text and figure, every blank and digit of it (a rate of 45.125
    // shows as $45.13 and stays 45.125).
    if (!typed && (qobject_cast<QLineEdit*>(field) || qobject_cast<QPlainTextEdit*>(field)))
        return;
    // This one field as it stands; the rest of the records as they are.
    storeField(field);
}

void frmGPD::takeBox(QWidget* box)
{
    if (box && isAncestorOf(box) &&
        (qobject_cast<QLineEdit*>(box) || qobject_cast<QPlainTextEdit*>(box)))
        TakeIntoJob([this, box] { takeField(box); });
}

void frmGPD::txtDefDB_Change()
{
    if (!txtDefDB->text().trimmed().isEmpty())
        return;
    // The box is never left empty: the default database comes back at once.
    GPDProjectFormat.DefaultDB = DefaultEquipmentDatabase();
    txtDefDB->setText(GPDProjectFormat.DefaultDB.trimmed());
}

void frmGPD::setTaxLabor(bool yes)
{
    // A choice the user makes: the field typed into is taken first, in the
    // choice's take.
    ChooseLaborTax(yes, this);
}

void frmGPD::showTaxLabor()
{
    (GPDProjectFormat.TaxLabor ? OptTaxYes : OptTaxNo)->setChecked(true);
}

void frmGPD::OptTaxYes_GotFocus()
{
    // The help dialog's answer arrives in the Tag; it is applied once, so
    // the option buttons stay free to change afterwards.
    const QString answer = OptTaxYes->property("Tag").toString().trimmed();
    if (answer.isEmpty())
        return;
    OptTaxYes->setProperty("Tag", QString());
    setTaxLabor(answer != QLatin1String("False"));
}

void frmGPD::btnLaborRate_Click()
{
    ShowHelpInfo(txtLaborRate, {HelpRequestKind::Value, QStringLiteral("Labor Rate Help"),
                                LaborRateHelp, QStringLiteral("Please Enter your Labor Rate:")});
}

void frmGPD::btnTaxLabor_Click()
{
    if (!OptTaxYes->isChecked())
        setTaxLabor(false);
    ShowHelpInfo(OptTaxYes,
                 {HelpRequestKind::YesNo,
                  QStringLiteral("Tax Labor Help"),
                  TaxLaborHelp,
                  QString(),
                  std::nullopt,
                  {QStringLiteral("Yes, tax labor."), QStringLiteral("No, do not tax labor.")}});
}

void frmGPD::btnBrowse_Click()
{
    const QString chosen = ChooseModelDatabaseFile(this, QStringLiteral("Default Equipment File"));
    if (chosen.isEmpty())
        return;
    // A file chosen is the job's at once.
    txtDefDB->setText(chosen);
    TakeIntoJob([this] { takeField(txtDefDB); });
}

void frmGPD::btnClose_Click()
{
    Unload();
}

bool frmGPD::handleKey(QWidget* field, QKeyEvent* key)
{
    const bool textBox = qobject_cast<QLineEdit*>(field) || qobject_cast<QPlainTextEdit*>(field);
    if (textBox && IsNavigationKey(key)) {
        const QStringList& ring = GPDFocusRing(tabMain->currentIndex());
        const int at = int(ring.indexOf(field->objectName()));
        if (at >= 0) {
            const auto widget = [this](const QString& name) -> QWidget* {
                if (auto it = m_lines.find(name); it != m_lines.end())
                    return it->second;
                return m_comments.at(name);
            };
            QWidget* previous = widget(ring.at((at + ring.size() - 1) % ring.size()));
            QWidget* next = widget(ring.at((at + 1) % ring.size()));
            const qint16 direction = NavigationDirection(field, key->key(), key->modifiers());
            if (MoveFocus(direction, previous, next, previous, next, next))
                return true;
        }
    }
    // Enter types nothing into a text box, not even a line break.
    if (textBox && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter))
        return true;
    // The labour rate takes digits and one ".".
    if (field == txtLaborRate &&
        DigitKeyEventFilter::handleKeyEvent(txtLaborRate, key, DigitKeyEventFilter::NoMinus))
        return true;
    return false;
}

bool frmGPD::eventFilter(QObject* watched, QEvent* event)
{
    auto* widget = qobject_cast<QWidget*>(watched);
    switch (event->type()) {
    case QEvent::KeyPress:
        if (widget && handleKey(widget, static_cast<QKeyEvent*>(event)))
            return true;
        break;
    case QEvent::FocusIn:
        if (watched == OptTaxYes)
            OptTaxYes_GotFocus();
        else if (qobject_cast<QLineEdit*>(watched) || qobject_cast<QPlainTextEdit*>(watched))
            SelectTextOnFocusIn(widget, event);
        break;
    case QEvent::FocusOut:
        // Every box is taken into the job as it is left, to another box or
        // another window of the program.
        if (IsLeavingFocusOut(event) &&
            (qobject_cast<QLineEdit*>(watched) || qobject_cast<QPlainTextEdit*>(watched)))
            TakeIntoJob([this, widget] { takeField(widget); });
        break;
    case QEvent::MouseButtonPress: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::RightButton)
            break;
        QObject* target = watched;
        if (auto* box = qobject_cast<QPlainTextEdit*>(watched->parent());
            box && box->viewport() == watched)
            target = box;
        if (qobject_cast<QLineEdit*>(target) || qobject_cast<QPlainTextEdit*>(target)) {
            PopUpBand(QStringLiteral("Edit"), mouse->globalPosition().toPoint());
            return true;
        }
        if (target == tabMain || target == m_view) {
            PopUpBand(QStringLiteral("Project"), mouse->globalPosition().toPoint());
            return true;
        }
        break;
    }
    default:
        break;
    }
    return FormBase::eventFilter(watched, event);
}
