#include "ui/FormBase.h"

#include "platform/MessageService.h"
#include "project/Project.h"
#include "settings/Globals.h"
#include "ui/ColorHandler.h"
#include "ui/FieldHelpers.h"
#include "ui/UserBox.h"
#include "ui/WindowPlacement.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QCloseEvent>
#include <QApplication>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QShowEvent>
#include <QStringList>

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace {
FormBase::PopupBandHandler& popupBandHandler()
{
    static FormBase::PopupBandHandler handler;
    return handler;
}

FormBase::ColorPainter& colorPainter()
{
    static FormBase::ColorPainter painter;
    return painter;
}

std::map<std::type_index, QPointer<FormBase>>& registry()
{
    static std::map<std::type_index, QPointer<FormBase>> forms;
    return forms;
}
} // namespace

FormBase::FormBase(QWidget* parent) : QDialog(parent)
{
    // The focus rules, which tell the box the user is in where the focus goes.
    UserBox::Install();
    setAttribute(Qt::WA_DeleteOnClose, true);
}

FormBase::~FormBase()
{
    // The controls are deleted after this destructor's body, by the widget
    // base; their destroyed signals must not reach the band map then.
    for (const auto& entry : m_popupBands)
        disconnect(entry.first, &QObject::destroyed, this, nullptr);
    m_popupBands.clear();
    auto& forms = registry();
    for (auto it = forms.begin(); it != forms.end(); ++it) {
        if (it->second == this) {
            forms.erase(it);
            break;
        }
    }
}

void FormBase::runLoad()
{
    if (m_loaded)
        return;
    m_unloading = false;
    Form_Load();
    const ColorSchemeUse use =
        m_alwaysApplyColors ? ColorSchemeUse::Always : ColorSchemeUseOf(objectName());
    if (use == ColorSchemeUse::Always ||
        (use == ColorSchemeUse::WhenChosen && !gvShowDefaultColors)) {
        if (colorPainter())
            colorPainter()(this);
        else
            gvColorHandler().SetFormColorsCLASS(this);
    }
    if (!m_placementSection.isEmpty() && m_placementRestore != PlacementRestore::Never)
        RestoreWindowPlacement(this, m_placementSection,
                               m_placementRestore == PlacementRestore::PositionOnly);
    m_loaded = true;
}

void FormBase::setPopupBandHandler(PopupBandHandler handler)
{
    popupBandHandler() = std::move(handler);
}

void FormBase::setColorPainter(ColorPainter painter)
{
    colorPainter() = std::move(painter);
}

void FormBase::PopUpBand(const QString& band, const QPoint& globalPos)
{
    if (popupBandHandler())
        popupBandHandler()(this, band, globalPos);
}

void FormBase::attachPopupBand(QWidget* control, const QString& band)
{
    attachPopup(control, [this, band](const QPoint& at) { PopUpBand(band, at); });
}

void FormBase::attachPopupMenu(QWidget* control, QMenu* menu)
{
    attachPopup(control, [menu = QPointer<QMenu>(menu)](const QPoint& at) {
        if (menu)
            menu->popup(at);
    });
}

void FormBase::attachPopup(QWidget* control, std::function<void(const QPoint&)> popUp)
{
    if (!control)
        return;
    // The menu is the control's one menu: its own (a text box's edit menu)
    // would open after it. A box's view port shows the box's menu.
    control->setContextMenuPolicy(Qt::PreventContextMenu);
    if (auto* box = qobject_cast<QAbstractScrollArea*>(control->parentWidget());
        box && box->viewport() == control)
        box->setContextMenuPolicy(Qt::PreventContextMenu);
    if (m_popupBands.find(control) == m_popupBands.end()) {
        control->installEventFilter(this);
        connect(control, &QObject::destroyed, this,
                [this](QObject* gone) { m_popupBands.erase(gone); });
    }
    m_popupBands[control] = std::move(popUp);
}

bool FormBase::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        const auto it = m_popupBands.find(watched);
        auto* mouse = static_cast<QMouseEvent*>(event);
        // The press ends here: a window around the control opens no menu of
        // its own for it.
        if (it != m_popupBands.end() && mouse->button() == Qt::RightButton &&
            static_cast<QWidget*>(watched)->isEnabled()) {
            it->second(mouse->globalPosition().toPoint());
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void FormBase::Load()
{
    runLoad();
}

int FormBase::exec()
{
    // QDialog::exec() deletes a delete-on-close dialog the moment it returns.
    const bool deleteOnClose = testAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_DeleteOnClose, false);
    QPointer<FormBase> self(this);
    const int result = QDialog::exec();
    if (self) {
        self->setAttribute(Qt::WA_DeleteOnClose, deleteOnClose);
        if (deleteOnClose && !self->isFormLoaded()) {
            self->m_goingAway = true;
            self->deleteLater();
        }
    }
    return result;
}

bool FormBase::Unload()
{
    if (m_unloading)
        return true;
    return close();
}

QAbstractButton* FormBase::escapeButton() const
{
    if (m_escapeButton)
        return m_escapeButton;
    for (const char* name : {"btnCancel", "cmdCancel", "cmdCancelButton", "btnClose", "cmdClose"}) {
        if (auto* button = findChild<QAbstractButton*>(QString::fromLatin1(name)))
            return button;
    }
    return nullptr;
}

void FormBase::reject()
{
    // The dialog's own closing rejects: that only hides the window and ends
    // a modal display.
    if (m_inCloseEvent) {
        QDialog::reject();
        return;
    }
    // Otherwise QDialog's own reject would hide and delete the window without
    // a close event, skipping the closing handlers and losing what was typed.
    if (QAbstractButton* button = escapeButton()) {
        if (button->isEnabled())
            button->click();
        return;
    }
    close();
}

void FormBase::showEvent(QShowEvent* event)
{
    runLoad();
    m_wasShown = true;
    QDialog::showEvent(event);
}

void FormBase::closeEvent(QCloseEvent* event)
{
    // A close is a command of the user's: the box typed and not left is
    // taken first.
    if (m_loaded && !m_unloading) {
        TakeTypedBox();
        WriteBackFields();
    }
    bool cancel = false;
    Form_QueryUnload(cancel);
    if (!cancel)
        Form_Unload(cancel);
    if (cancel) {
        event->ignore();
        return;
    }
    m_unloading = true;
    if (m_loaded && m_wasShown && !m_placementSection.isEmpty())
        SaveWindowPlacement(this, m_placementSection);
    m_loaded = false;
    // Qt deletes the window once the close completes (and clears the
    // attribute as it schedules the deletion).
    m_goingAway = testAttribute(Qt::WA_DeleteOnClose);
    event->accept();
    m_inCloseEvent = true;
    QDialog::closeEvent(event);
    m_inCloseEvent = false;
    // A child window's frame goes with it when it is deleted, later; a
    // question asked straight after the close would otherwise stand over an
    // empty frame until it is answered.
    if (m_goingAway) {
        if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget()))
            frame->hide();
    }
}

namespace Forms {
bool unloadAll()
{
    std::vector<QPointer<FormBase>> forms;
    for (auto& entry : registry())
        forms.push_back(entry.second);
    for (const QPointer<FormBase>& form : forms) {
        if (form && !form->Unload())
            return false;
    }
    return true;
}

namespace detail {
FormBase* lookup(std::type_index type)
{
    auto& forms = registry();
    const auto it = forms.find(type);
    if (it == forms.end())
        return nullptr;
    // A window that closed but is not deleted yet is never handed out again:
    // whoever asks for the window gets a new one.
    if (!it->second || it->second->isGoingAway()) {
        forms.erase(it);
        return nullptr;
    }
    return it->second.data();
}

void store(std::type_index type, FormBase* form)
{
    registry()[type] = form;
}
} // namespace detail
} // namespace Forms

namespace {

// The loaded windows that `take` accepts, by object name: one order, the
// same at every call. The box typed and not left is the only figure no
// window has taken, so no window's turn depends on another's.
std::vector<QPointer<FormBase>> loadedFormsInOrder(const std::function<bool(FormBase*)>& take)
{
    std::vector<FormBase*> forms;
    for (QWidget* widget : QApplication::allWidgets()) {
        if (auto* form = qobject_cast<FormBase*>(widget);
            form && form->isFormLoaded() && take(form))
            forms.push_back(form);
    }
    std::stable_sort(forms.begin(), forms.end(), [](const FormBase* a, const FormBase* b) {
        return a->objectName() < b->objectName();
    });
    return {forms.begin(), forms.end()};
}

bool unloadingProjectWindows = false;

} // namespace

FormBase* FormOf(const QWidget* widget)
{
    for (QWidget* up = const_cast<QWidget*>(widget); up; up = up->parentWidget()) {
        if (auto* form = qobject_cast<FormBase*>(up))
            return form;
    }
    return nullptr;
}

bool ProjectWindowsUnloading()
{
    return unloadingProjectWindows;
}

void UnloadProjectWindows()
{
    static const QStringList spared = {QStringLiteral("frmMDI"), QStringLiteral("frmPrint"),
                                       QStringLiteral("frmExplorer")};
    TakeTypedBox();
    const std::vector<QPointer<FormBase>> forms =
        loadedFormsInOrder([](FormBase* form) { return !spared.contains(form->objectName()); });
    unloadingProjectWindows = true;
    for (const QPointer<FormBase>& form : forms) {
        if (form)
            form->Unload();
    }
    unloadingProjectWindows = false;
}

namespace {
int takeDepth = 0;
bool showingJob = false;

// The notes the take under way tells once it has shown the job.
std::vector<QString>& notesToTell()
{
    static std::vector<QString> notes;
    return notes;
}

void tellNotes()
{
    for (const QString& note : std::exchange(notesToTell(), {}))
        MsgBox(note, MsgButtons::Ok, MsgIcon::Information);
}
} // namespace

bool TakeRunning()
{
    return takeDepth > 0;
}

void TakeIntoJob(const std::function<void()>& take)
{
    struct Depth
    {
        Depth() { ++takeDepth; }
        ~Depth() { --takeDepth; }
        Depth(const Depth&) = delete;
        Depth& operator=(const Depth&) = delete;
    };
    // The project has changed when the take changed the job, whatever the
    // take wrote on the way.
    std::optional<ProjectDocument> before;
    if (takeDepth == 0)
        before = gvProject;
    {
        const Depth depth;
        take();
    }
    if (takeDepth == 0) {
        if (!(gvProject == *before))
            gvProjectChanged = true;
        ShowJobInEveryWindow();
        UserBox::TakeEnded();
        tellNotes();
    }
}

void TellOnceShown(const QString& note)
{
    if (note.isEmpty())
        return;
    std::vector<QString>& notes = notesToTell();
    if (std::find(notes.begin(), notes.end(), note) == notes.end())
        notes.push_back(note);
    if (takeDepth == 0)
        tellNotes();
}

void ShowJobInEveryWindow()
{
    // Within a take, the take shows the job as it ends; within a show, the
    // show under way shows it.
    if (takeDepth > 0 || showingJob)
        return;
    // Ended however the show ends, as a take's depth is.
    struct Showing
    {
        Showing() { showingJob = true; }
        ~Showing() { showingJob = false; }
        Showing(const Showing&) = delete;
        Showing& operator=(const Showing&) = delete;
    };
    const Showing showing;
    for (const QPointer<FormBase>& form : loadedFormsInOrder([](FormBase*) { return true; })) {
        if (form && form->isFormLoaded())
            form->showJob();
    }
}

void TakeTypedBox()
{
    // The box holding typing is taken by its window, in a take of its own
    // that shows the job; what no window takes is no longer to be taken.
    UserBox::CommandRuns();
    if (const QPointer<QWidget> box = UserBox::Typed()) {
        if (FormBase* form = FormOf(box); form && form->isFormLoaded())
            form->takeBox(box);
        UserBox::Take(box);
    }
    ForgetBoxWaitingToBeLeft();
}

void WriteBackProjectWindows()
{
    TakeTypedBox();
    for (const QPointer<FormBase>& form : loadedFormsInOrder([](FormBase*) { return true; })) {
        if (form && form->isFormLoaded())
            form->WriteBackFields();
    }
}
