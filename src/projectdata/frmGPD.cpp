#include "projectdata/frmGPD.h"

#include "ui/BoxWidths.h"
#include "ui/FieldHelpers.h"
#include "settings/Globals.h"
#include "ui/HelpContext.h"
#include "ui/KeyboardNavigation.h"
#include "ui/TextWidth.h"
#include "platform/MessageService.h"
#include "ui/Twips.h"
#include "ui/ViewPort.h"
#include "ui/WindowPlacement.h"
#include "dialogs/ModelDatabaseDialog.h"
#include "dialogs/WorkingCopySave.h"
#include "dialogs/frmHelpInfo.h"
#include "pricesummary/LaborTax.h"
#include "pricing/PriceLimits.h"
#include "project/Project.h"
#include "project/WorkingCopy.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QFile>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>

bool gvGPDLoaded = false;

namespace {
// The widths the project keeps its texts in.
constexpr int CommentLimit = static_cast<int>(decltype(GPDProjectRec::Comment)::Width);
constexpr int TextLimit = static_cast<int>(decltype(GPDProjectRec::Title)::Width);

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

QString plain(const QPlainTextEdit* box)
{
    return box->toPlainText();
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

    // Project Data.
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
           lineEdit(project, QStringLiteral("txtProjectTitle"), TextLimit));
    addRow(grid, 1, QStringLiteral("Designed By:"),
           lineEdit(project, QStringLiteral("txtProjectDesignedBy"), TextLimit));
    addRow(grid, 2, QStringLiteral("Date:"),
           lineEdit(project, QStringLiteral("txtProjectDate"), TextLimit));
    txtDefDB = lineEdit(project, QStringLiteral("txtDefDB"),
                        static_cast<int>(decltype(GPDProjectRec::DefaultDB)::Width));
    btnBrowse = new QPushButton(QStringLiteral("Browse..."), project);
    btnBrowse->setObjectName(QStringLiteral("btnBrowse"));
    btnBrowse->setFocusPolicy(Qt::ClickFocus);
    connect(btnBrowse, &QPushButton::clicked, this, &frmGPD::btnBrowse_Click);
    addRow(grid, 3, QStringLiteral("Default Equipment File:"), txtDefDB, btnBrowse);
    connect(txtDefDB, &QLineEdit::textChanged, this, &frmGPD::txtDefDB_Change);

    txtLaborRate = lineEdit(project, QStringLiteral("txtLaborRate"), 0);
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
    tabMain->addTab(project, QStringLiteral("&Project Data"));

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
               lineEdit(client, QString::fromLatin1(name), TextLimit));
    addRow(grid, row++, QStringLiteral("Comment:"),
           commentBox(client, QStringLiteral("txtClientComment")));
    chkClientPrintComment =
        new QCheckBox(QStringLiteral("I&nclude this comment on reports"), client);
    chkClientPrintComment->setObjectName(QStringLiteral("chkClientPrintComment"));
    grid->addWidget(chkClientPrintComment, row, 1);
    tabMain->addTab(client, QStringLiteral("Cli&ent Data"));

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
               lineEdit(company, QString::fromLatin1(name), TextLimit));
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

    connect(tabMain, &QTabWidget::currentChanged, this, [this] { WriteBackFields(); });
    tabMain->installEventFilter(this);
    m_view->installEventFilter(this);

    // Every key pressed anywhere in the window passes here first.
    for (QWidget* child : m_view->findChildren<QWidget*>())
        child->installEventFilter(this);

    tmrGPD = new QTimer(this);
    tmrGPD->setInterval(5000);
    connect(tmrGPD, &QTimer::timeout, this, &frmGPD::tmrGPD_Timer);

    m_viewPort = new ViewPort(this, m_view);
}

frmGPD::~frmGPD()
{
    DropLaborTaxView(this);
}

QLineEdit* frmGPD::lineEdit(QWidget* page, const QString& name, int maxLength)
{
    auto* box = new QLineEdit(page);
    box->setObjectName(name);
    if (maxLength > 0)
        KeepTextWithin(box, maxLength);
    box->setContextMenuPolicy(Qt::NoContextMenu);
    ShowCutTextWhole(box);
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
    KeepTextWithin(box, CommentLimit);
    m_comments[name] = box;
    return box;
}

void frmGPD::Form_Load()
{
    gvGPDLoaded = true;
    m_viewPort->InitViewPort();
    SetGeneralProjectData();
    GetGeneralProjectData();
    SetHelpContextIDs(this);
    // The "Tax Labor?" choice made in the labour window shows here at once.
    KeepLaborTaxView(this, [this] { showTaxLabor(); });
    tmrGPD->start();
}

void frmGPD::Form_QueryUnload(bool& cancel)
{
    Q_UNUSED(cancel);
    tmrGPD->stop();
    // The fields were written back as the closing began. Only a project that
    // has a working copy is saved into it.
    if (!gvWorkingFileName.isEmpty() && QFile::exists(gvWorkingFileName))
        SaveWorkingCopyReportingFailure(this);
}

void frmGPD::Form_Unload(bool& cancel)
{
    Q_UNUSED(cancel);
    DropLaborTaxView(this);
    gvGPDLoaded = false;
}

void frmGPD::SetGeneralProjectData()
{
    const GPDFields f = ::SetGeneralProjectData(gvProject, QDate::currentDate());
    const auto set = [this](const char* name, const QString& text) {
        m_lines.at(QString::fromLatin1(name))->setText(text);
    };
    set("txtProjectTitle", f.ProjectTitle);
    set("txtProjectDesignedBy", f.ProjectDesignedBy);
    set("txtProjectDate", f.ProjectDate);
    m_comments.at(QStringLiteral("txtProjectComment"))->setPlainText(f.ProjectComment);
    chkProjectPrintComment->setCheckState(toCheckState(f.ProjectPrintComment));
    txtLaborRate->setText(f.LaborRate);
    m_laborRateKept = f.LaborRate;
    set("txtDefDB", f.DefDB);
    (f.SingleProposal ? OptSingleProp : OptMultipleProp)->setChecked(true);
    showTaxLabor();
    chkImportData->setChecked(f.ImportData == 1);
    txtImportFile->setText(f.ImportFile);
    set("txtClientName", f.ClientName);
    set("txtClientAddress", f.ClientAddress);
    set("txtClientCityStateZip", f.ClientCityStateZip);
    set("txtClientPhone", f.ClientPhone);
    set("txtClientFax", f.ClientFax);
    m_comments.at(QStringLiteral("txtClientComment"))->setPlainText(f.ClientComment);
    chkClientPrintComment->setCheckState(toCheckState(f.ClientPrintComment));
    set("txtCompanyName", f.CompanyName);
    set("txtCompanyRepresentative", f.CompanyRepresentative);
    set("txtCompanyID", f.CompanyID);
    set("txtCompanyAddress", f.CompanyAddress);
    set("txtCompanyCityStateZip", f.CompanyCityStateZip);
    set("txtCompanyPhone", f.CompanyPhone);
    set("txtCompanyFax", f.CompanyFax);
    m_comments.at(QStringLiteral("txtCompanyComment"))->setPlainText(f.CompanyComment);
    chkCompanyPrintComment->setCheckState(toCheckState(f.CompanyPrintComment));
    m_fieldsFilled = true;
}

GPDFields frmGPD::fields() const
{
    GPDFields f;
    const auto get = [this](const char* name) {
        return m_lines.at(QString::fromLatin1(name))->text();
    };
    f.ProjectTitle = get("txtProjectTitle");
    f.ProjectDesignedBy = get("txtProjectDesignedBy");
    f.ProjectDate = get("txtProjectDate");
    f.DefDB = get("txtDefDB");
    f.LaborRate = txtLaborRate->text();
    f.ProjectComment = plain(m_comments.at(QStringLiteral("txtProjectComment")));
    f.ProjectPrintComment = fromCheckState(chkProjectPrintComment);
    f.SingleProposal = OptSingleProp->isChecked();
    f.ImportData = chkImportData->isChecked() ? 1 : 0;
    f.ImportFile = txtImportFile->text();
    f.ClientName = get("txtClientName");
    f.ClientAddress = get("txtClientAddress");
    f.ClientCityStateZip = get("txtClientCityStateZip");
    f.ClientPhone = get("txtClientPhone");
    f.ClientFax = get("txtClientFax");
    f.ClientComment = plain(m_comments.at(QStringLiteral("txtClientComment")));
    f.ClientPrintComment = fromCheckState(chkClientPrintComment);
    f.CompanyName = get("txtCompanyName");
    f.CompanyRepresentative = get("txtCompanyRepresentative");
    f.CompanyID = get("txtCompanyID");
    f.CompanyAddress = get("txtCompanyAddress");
    f.CompanyCityStateZip = get("txtCompanyCityStateZip");
    f.CompanyPhone = get("txtCompanyPhone");
    f.CompanyFax = get("txtCompanyFax");
    f.CompanyComment = plain(m_comments.at(QStringLiteral("txtCompanyComment")));
    f.CompanyPrintComment = fromCheckState(chkCompanyPrintComment);
    return f;
}

void frmGPD::GetGeneralProjectData()
{
    // Until the fields hold the records (a load that stopped early), writing
    // them back would blank the project.
    if (!m_fieldsFilled)
        return;
    const QString defaultDB = ::GetGeneralProjectData(fields(), gvProject);
    // The summary window's empty database boxes take the default too.
    for (QWidget* widget : QApplication::allWidgets()) {
        if (widget->objectName() != QLatin1String("frmSumModelData"))
            continue;
        auto* form = qobject_cast<FormBase*>(widget);
        if (!form || !form->isFormLoaded())
            continue;
        for (const char* name : {"txtCLGDB", "txtHTGDatabase"}) {
            auto* box = widget->findChild<QLineEdit*>(QString::fromLatin1(name));
            if (box && box->text().trimmed().isEmpty())
                box->setText(defaultDB);
        }
    }
}

void frmGPD::WriteBackFields()
{
    // A rate typed and not yet left is taken, or refused aloud, before the
    // fields are stored, so a save or a close never drops it without a word.
    leaveLaborRate();
    storeFields();
}

void frmGPD::storeFields()
{
    // Every change, typed or made with the mouse, shows in the records; the
    // fields as they were filled write back the records unchanged.
    WriteBackMarkingChanges([this] { GetGeneralProjectData(); });
}

bool frmGPD::isActiveChild() const
{
    QWidget* main = FindMainWindow();
    if (auto* area = main ? main->findChild<QMdiArea*>() : nullptr) {
        const QMdiSubWindow* sub = area->activeSubWindow();
        return sub && sub->widget() && sub->widget()->objectName() == QLatin1String("frmGPD");
    }
    return isActiveWindow();
}

void frmGPD::tmrGPD_Timer()
{
    // The timer stores what the fields hold while the user types; a rate is
    // judged only when its box is left.
    if (isActiveChild())
        storeFields();
}

void frmGPD::txtDefDB_Change()
{
    if (!txtDefDB->text().trimmed().isEmpty())
        return;
    // The box is never left empty: the default database comes back at once.
    GPDProjectFormat.DefaultDB = DefaultEquipmentDatabase();
    txtDefDB->setText(GPDProjectFormat.DefaultDB.trimmed());
}

void frmGPD::txtLaborRate_LostFocus()
{
    leaveLaborRate();
    storeFields();
}

void frmGPD::leaveLaborRate()
{
    // A rate beyond the largest amount is refused as every amount box
    // refuses one: the box shows the rate it had. A rate taken, or left as
    // it was, shows as money with its thousands.
    if (txtLaborRate->text() != m_laborRateKept &&
        ShowRefusal(RefusedLaborRate(txtLaborRate->text()), QString(), this)) {
        txtLaborRate->setText(m_laborRateKept);
        return;
    }
    txtLaborRate->setText(EditedLaborRateText(txtLaborRate->text()));
    m_laborRateKept = txtLaborRate->text();
}

void frmGPD::setTaxLabor(bool yes)
{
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
    if (!chosen.isEmpty())
        txtDefDB->setText(chosen);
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
        else if (qobject_cast<QLineEdit*>(watched))
            SelectAllText(widget);
        else if (qobject_cast<QPlainTextEdit*>(watched))
            SelectAllText(widget);
        break;
    case QEvent::FocusOut:
        // Every box is taken into the job as it is left, to another box or
        // another window of the program.
        if (!IsLeavingFocusOut(event))
            break;
        if (watched == txtLaborRate)
            txtLaborRate_LostFocus();
        else if (qobject_cast<QLineEdit*>(watched) || qobject_cast<QPlainTextEdit*>(watched))
            WriteBackFields();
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
