/*
 * Links widgets to numbered help pages through a dynamic property that holds each widget's topic.
 * SetHelpContextIDs stamps the topics on a window's controls, from a table of control names for
 * one window and from the window's name, caption and flags for the others. When F1 is pressed, the
 * application-wide key filter passes the focused widget to ShowHelpForWidget, which finds a topic,
 * has HelpPageFor turn it into a file path and shows that page. Topic 0 means "none" throughout
 * and ends at the index page. The key filter has to be installed once the application object
 * exists, or F1 does nothing here.
 */
#include "ui/HelpContext.h"

#include "settings/Globals.h"
#include "ui/ColorHandler.h"
#include "ui/HelpWindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPrintPreviewWidget>
#include <QRadioButton>
#include <QTableView>
#include <QTextEdit>
#include <QUrl>

#include <map>

namespace {
std::function<void(const QUrl&)>& helpOpener()
{
    // Returned by reference, so SetHelpOpener and ShowHelpPage work on the same object; it starts
    // empty, which selects HelpWindow.
    static std::function<void(const QUrl&)> opener;
    return opener;
}

// The kinds of control that take a window's help topic: text boxes, check
// boxes, option buttons, grids, combo boxes, rich-text boxes and previews.
// List boxes, tree views, three-dimensional check boxes and the rest keep
// the topic they were given.
bool takesHelpTopic(const QWidget* widget)
{
    // Decides check boxes on its own: one flagged with ThreeDControlProperty is refused here and
    // keeps its own topic.
    if (qobject_cast<const QCheckBox*>(widget))
        return !widget->property(ThreeDControlProperty).toBool();
    return qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QPlainTextEdit*>(widget) ||
           qobject_cast<const QTextEdit*>(widget) || qobject_cast<const QRadioButton*>(widget) ||
           qobject_cast<const QComboBox*>(widget) || qobject_cast<const QTableView*>(widget) ||
           qobject_cast<const QPrintPreviewWidget*>(widget);
}

const std::map<QString, int>& fixedTopics()
{
    // Keys must equal the window's object name exactly; a name not listed here yields 0 in
    // HelpContextForWindow.
    static const std::map<QString, int> topics = {
        {QStringLiteral("frmBanner"), 11},          {QStringLiteral("frmConvertOldTallixInfo"), 10},
        {QStringLiteral("frmDetailModelData"), 19}, {QStringLiteral("frmEditMaterials"), 9},
        {QStringLiteral("frmFootnoteNew"), 7},      {QStringLiteral("frmFootnotes"), 28},
        {QStringLiteral("frmLaborCosts"), 17},      {QStringLiteral("frmLaborList"), 13},
        {QStringLiteral("frmMatCosts"), 14},        {QStringLiteral("frmMatList"), 21},
        {QStringLiteral("frmMisModelData"), 39},    {QStringLiteral("frmOptions"), 23},
        {QStringLiteral("frmPreview"), 1100},       {QStringLiteral("frmReportOptions"), 4},
        {QStringLiteral("frmSumModelData"), 8},     {QStringLiteral("frmSumRptData"), 8},
        {QStringLiteral("frmWHInfo"), 20},
    };
    return topics;
}

struct NamedTopic
{
    const char* name;
    int topic;
};

// The general project data window's blocks, in the order they are set.
constexpr NamedTopic kGpdControls[] = {
    {"txtProjectTitle", 110},
    {"txtProjectDesignedBy", 110},
    {"txtProjectDate", 110},
    {"txtDefDB", 110},
    {"txtLaborRate", 110},
    {"OptTaxYes", 110},
    {"OptTaxNo", 110},
    {"txtProjectComment", 110},
    {"chkProjectPrintComment", 110},
    {"txtClientName", 120},
    {"txtClientAddress", 120},
    {"txtClientCityStateZip", 120},
    {"txtClientPhone", 120},
    {"txtClientFax", 120},
    {"txtClientComment", 120},
    {"chkClientPrintComment", 120},
    {"txtCompanyName", 130},
    {"txtCompanyRepresentative", 130},
    {"txtCompanyAddress", 130},
    {"txtCompanyCityStateZip", 130},
    {"txtCompanyPhone", 130},
    {"txtCompanyFax", 130},
    {"txtCompanyComment", 130},
    {"chkCompanyPrintComment", 130},
};

class HelpKeyFilter : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The filter sees the events of every object in the application, so isWidgetType must hold
        // before the cast to QWidget below. Modifier keys are not tested, so Shift+F1 counts as
        // well.
        if (event->type() == QEvent::KeyPress &&
            static_cast<QKeyEvent*>(event)->key() == Qt::Key_F1 && watched->isWidgetType()) {
            // The focused widget wins over the receiver of the event, which serves only when
            // nothing has the focus. Returning true then keeps the key from the widget.
            QWidget* focus = QApplication::focusWidget();
            ShowHelpForWidget(focus ? focus : static_cast<QWidget*>(watched));
            return true;
        }
        return QObject::eventFilter(watched, event);
    }
};
} // namespace

void SetHelpContextID(QWidget* control, int topic)
{
    if (control)
        control->setProperty(kHelpContextIdProperty, topic);
}

int HelpContextID(const QWidget* control)
{
    // An unset property converts to 0, the same value as "no topic".
    return control ? control->property(kHelpContextIdProperty).toInt() : 0;
}

int HelpContextForWindow(const QString& windowName, const QString& caption,
                         const ModelSelectionFlags& flags)
{
    if (windowName == QStringLiteral("frmListAddDelete"))
        return caption.trimmed() == QStringLiteral("Add/Edit/Delete Labor List") ? 6 : 16;
    if (windowName == QStringLiteral("frmModelSelection")) {
        // The order decides when several flags are set: cooling and heating together give 37, not
        // 30.
        if (flags.cooling)
            return 37;
        if (flags.heating)
            return 30;
        if (flags.waterHeater)
            return 35;
        return 0;
    }
    const auto it = fixedTopics().find(windowName);
    return it == fixedTopics().end() ? 0 : it->second;
}

bool SetHelpContextIDs(QWidget* form, const ModelSelectionFlags& flags)
{
    if (!form)
        return false;
    if (form->objectName() == QStringLiteral("frmGPD")) {
        bool allFound = true;
        // A missing control makes the result false but does not stop the loop. The form itself
        // gets no topic here, unlike the windows handled below.
        for (const NamedTopic& named : kGpdControls) {
            QWidget* control = form->findChild<QWidget*>(QLatin1String(named.name));
            if (!control) {
                allFound = false;
                continue;
            }
            SetHelpContextID(control, named.topic);
        }
        return allFound;
    }
    // A result of 0 leaves the window and its controls untouched and still counts as success.
    const int topic = HelpContextForWindow(form->objectName(), form->windowTitle(), flags);
    if (topic == 0)
        return true;
    // The window keeps the topic too, for help asked for where a control
    // without one has the focus (a tab, a button).
    SetHelpContextID(form, topic);
    // findChildren searches the whole tree, so controls nested in tabs or frames are reached too,
    // and a topic set on them earlier is overwritten.
    for (QWidget* control : form->findChildren<QWidget*>()) {
        if (takesHelpTopic(control))
            SetHelpContextID(control, topic);
    }
    return true;
}

QString HelpPageFor(int topic)
{
    // The folder name is appended directly, so gvProgramDirectory has to end with a separator.
    const QString folder = gvProgramDirectory + QStringLiteral("Help/");
    // Topic 28 gives "Help/28.html" if that file exists; otherwise, as for zero or a negative
    // topic, the index path is returned without a check that it exists.
    if (topic > 0) {
        const QString page = folder + QString::number(topic) + QStringLiteral(".html");
        if (QFileInfo(page).isFile())
            return page;
    }
    return folder + QStringLiteral("index.html");
}

void ShowHelpPage(const QString& file)
{
    const QUrl url = QUrl::fromLocalFile(file);
    if (helpOpener())
        helpOpener()(url);
    else
        HelpWindow::ShowPage(url);
}

void ShowHelpTopic(int topic)
{
    ShowHelpPage(HelpPageFor(topic));
}

void ShowHelpForWidget(const QWidget* control)
{
    int topic = 0;
    // Climbs until the first topic other than 0. A button without one in "frmOptions" reaches the
    // form's 23 and opens that page, once SetHelpContextIDs has run on the form.
    for (const QWidget* widget = control; widget && topic == 0; widget = widget->parentWidget())
        topic = HelpContextID(widget);
    ShowHelpTopic(topic);
}

void SetHelpOpener(std::function<void(const QUrl&)> opener)
{
    // Passing an empty function brings HelpWindow back.
    helpOpener() = std::move(opener);
}

void InstallHelpKeyFilter()
{
    static HelpKeyFilter* filter = nullptr;
    // Repeated calls install nothing more, since a second filter object is never created. A call
    // made before the application exists leaves the pointer null, so a later call can still
    // install it.
    if (!filter && qApp) {
        filter = new HelpKeyFilter(qApp);
        qApp->installEventFilter(filter);
    }
}
