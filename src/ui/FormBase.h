#pragma once

#include <QAbstractButton>
#include <QDialog>
#include <QPointer>
#include <QString>

#include <functional>
#include <map>
#include <typeindex>
#include <vector>

class QCloseEvent;
class QMenu;
class QPoint;
class QShowEvent;
class QWidget;

// The base of every window of the program. It gives each window class one
// instance (created on first use through Forms::get<T>() and destroyed when
// it unloads), a loaded flag, unloading through closeEvent (Form_QueryUnload /
// Form_Unload may cancel), optional placement in a section of Tallix.ini in
// twips, the colour scheme applied as the window loads, and the right-click
// pop-up bands of the main window. Unloading first takes the box typed and
// not left (TakeTypedBox), has a window that keeps fields of its own write
// them back (WriteBackFields), runs Form_QueryUnload and
// Form_Unload, then stores the placement; loading runs Form_Load, paints the
// colour scheme (by the window's object name, see ColorSchemeUseOf: the
// editing windows when the user chose custom colours, the help-and-input and
// options dialogs always, the other windows never) and restores the
// placement. Esc does what the window's Cancel or Close button does, so a
// window never goes without its closing handlers.
class FormBase : public QDialog
{
    Q_OBJECT
public:
    explicit FormBase(QWidget* parent = nullptr);
    ~FormBase() override;

    // True from the end of Form_Load until the window unloads.
    bool isFormLoaded() const { return m_loaded; }
    // True once the window has unloaded and is waiting for its deletion; the
    // registry then hands out a new instance instead.
    bool isGoingAway() const { return m_goingAway; }

    // Loads the window when it is not loaded (runs Form_Load once) without
    // showing it.
    void Load();
    // Closes and destroys the window, running the unload handlers; returns
    // false when an unload handler cancelled.
    bool Unload();

    // Shows the window modally and returns the dialog result. Unlike a plain
    // QDialog, the window survives the modal display while it is still loaded
    // (hidden by its own handlers), so the caller can read its choices and
    // then Unload() it; a window that unloaded is destroyed afterwards.
    int exec() override;

    // Writes fields that the window keeps apart from the job (Report
    // Options' choices) where they belong, leaving the window as it is; it
    // runs before the window unloads for any reason and before every save,
    // close, New, Open and exit of the project (WriteBackProjectWindows),
    // after the box typed and not left is taken (TakeTypedBox). The windows
    // of a job write nothing back: they take each box into the job as it is
    // left.
    virtual void WriteBackFields() {}
    // Takes the window's box `box`, which holds typing not yet taken, as
    // leaving it would, in a take of its own (TakeIntoJob), and leaves its
    // text, caret and selection as they are: a command takes it so
    // (TakeTypedBox), whatever the window. A box that is none of the
    // window's job boxes is left alone.
    virtual void takeBox(QWidget* box) { Q_UNUSED(box); }
    // Shows in every box what the job holds. It ends each take of a figure
    // or text into the job, whichever window took it (ShowJobInEveryWindow):
    // no box holds typing then, so a window shows the job whole. A window
    // that shows no figure or text of the job has nothing to show.
    virtual void showJob() {}

    // Esc (and the dialog's reject) clicks this button: by default the
    // window's Cancel button ("btnCancel", "cmdCancel", "cmdCancelButton")
    // or else its Close button ("btnClose", "cmdClose"). A window without
    // either closes as through its close box. A disabled button ignores Esc.
    QAbstractButton* escapeButton() const;
    void reject() override;

    // The Tallix.ini section that keeps the window's placement ("GPDForm" ...);
    // empty: the window keeps none.
    const QString& placementSection() const { return m_placementSection; }

    // What the window restores from its placement section as it loads.
    enum class PlacementRestore
    {
        PositionAndSize,
        PositionOnly,
        Never
    };
    PlacementRestore placementRestore() const { return m_placementRestore; }

    // Pops up one of the main window's menu bands ("Edit", "Tools" ...) at a
    // screen position, through the handler the main window installed; does
    // nothing when none is installed.
    void PopUpBand(const QString& band, const QPoint& globalPos);
    // Makes a right-button press on the control pop up the given band, the
    // one menu it opens (a text box's own edit menu is off, and no window
    // around it opens one for the press).
    void attachPopupBand(QWidget* control, const QString& band);
    // The same with a menu of the window's own.
    void attachPopupMenu(QWidget* control, QMenu* menu);

    // Installed once by the main window: shows a band for a window.
    using PopupBandHandler =
        std::function<void(QWidget* source, const QString& band, const QPoint& globalPos)>;
    static void setPopupBandHandler(PopupBandHandler handler);

    // Replaces the painting of a window with the colour scheme (by default
    // the shared scheme, gvColorHandler); an empty painter restores it.
    using ColorPainter = std::function<void(QWidget* form)>;
    static void setColorPainter(ColorPainter painter);

protected:
    // Called once before the window is first shown (or by Load()).
    virtual void Form_Load() {}
    // Called when the window is asked to close; set cancel to keep it open.
    virtual void Form_QueryUnload(bool& cancel) { Q_UNUSED(cancel); }
    // Called when the window unloads; set cancel to keep it open.
    virtual void Form_Unload(bool& cancel) { Q_UNUSED(cancel); }

    // Sets the section that keeps the window's placement: restored (by the
    // given rule) after Form_Load, saved when the window unloads.
    void setPlacementSection(const QString& section,
                             PlacementRestore restore = PlacementRestore::PositionOnly)
    {
        m_placementSection = section;
        m_placementRestore = restore;
    }
    // Whether the window applies the colour scheme as it loads even when the
    // user keeps the default colours (the help-and-input and options dialogs).
    void setAlwaysApplyColors(bool always) { m_alwaysApplyColors = always; }
    // The button Esc clicks, where the names above do not find it.
    void setEscapeButton(QAbstractButton* button) { m_escapeButton = button; }

    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void runLoad();
    void attachPopup(QWidget* control, std::function<void(const QPoint&)> popUp);

    QString m_placementSection;
    PlacementRestore m_placementRestore = PlacementRestore::PositionOnly;
    std::map<QObject*, std::function<void(const QPoint&)>> m_popupBands;
    QPointer<QAbstractButton> m_escapeButton;
    bool m_loaded = false;
    bool m_alwaysApplyColors = false;
    bool m_unloading = false;
    bool m_inCloseEvent = false;
    bool m_goingAway = false;
    bool m_wasShown = false; // placement is stored only for a window that was shown
};

// The program window a widget lies in (the widget itself when it is one);
// nullptr for a widget that lies in none (the main window's own, a message
// box's).
FormBase* FormOf(const QWidget* widget);

// The registry of window instances: one per window class.
namespace Forms {
// The window's instance, created (not loaded, not shown) when there is none.
template <class T> T* get();
// The instance when one exists, else nullptr.
template <class T> T* find();
// True while the window class has a loaded instance.
template <class T> bool isLoaded();

// Unloads every window; false when one refused.
bool unloadAll();

namespace detail {
FormBase* lookup(std::type_index type);
void store(std::type_index type, FormBase* form);
} // namespace detail

template <class T> T* find()
{
    return static_cast<T*>(detail::lookup(std::type_index(typeid(T))));
}

template <class T> T* get()
{
    if (T* existing = find<T>())
        return existing;
    T* form = new T();
    detail::store(std::type_index(typeid(T)), form);
    return form;
}

template <class T> bool isLoaded()
{
    T* form = find<T>();
    return form && form->isFormLoaded();
}
} // namespace Forms

// Unloads every loaded program window except the main window, the hidden
// print window and the project explorer windows (by object name "frmMDI",
// "frmPrint", "frmExplorer"), running their closing handlers; the box typed
// and not left is taken first.
void UnloadProjectWindows();
// True while UnloadProjectWindows runs: a window that closes then opens no
// other window.
bool ProjectWindowsUnloading();

// Takes the one box of the program that holds typing not yet taken
// (UserBox::Typed), whatever its window, as leaving it would: what every
// command that acts on the job or on a window (Save, Close, Exit, another
// system, a button that opens, steps or refreshes a window) runs first. Its
// window takes it in a take of its own (takeBox, TakeIntoJob) and the box
// keeps its text, caret and selection; with no such box nothing is taken or
// shown.
void TakeTypedBox();
// Runs a take of a figure or text into the job (a box left, a choice made
// with the mouse, a command's step) and then shows the job in every loaded
// window (ShowJobInEveryWindow); a take within a take shows nothing of its
// own, the outer one shows the job once it has ended. The project counts as
// changed when the outermost take leaves the job other than it found it
// (a figure refused and put back changes nothing). While a take runs no
// focus-out leaves its box (IsLeavingFocusOut): a message box the take
// opens is no leave of the box the focus went to.
void TakeIntoJob(const std::function<void()>& take);
// True while a take runs (TakeIntoJob).
bool TakeRunning();
// Tells the user what a take made of the job's figures that the user is to
// know (the job's "Profit (%)" could not price its new figures): once the
// take under way has ended and every window shows the job, so never from
// inside a store; outside a take, at once. An empty note tells nothing; a
// note handed twice in one take is told once.
void TellOnceShown(const QString& note);
// Every loaded window shows what the job holds (showJob); within a take, once
// the take has ended. A show asked for while one runs is that show.
void ShowJobInEveryWindow();
// Takes the box typed and not left (TakeTypedBox), then has every loaded
// window write back the fields it keeps apart from the job
// (WriteBackFields); the windows stay open.
void WriteBackProjectWindows();
