#pragma once

#include <QDialog>
#include <QPointer>
#include <QString>

#include <functional>
#include <typeindex>

class QCloseEvent;
class QShowEvent;

// The base of every window of the program. It gives each window class one
// instance (created on first use through Forms::get<T>() and destroyed when
// it unloads), a loaded flag, unloading through closeEvent (Form_QueryUnload /
// Form_Unload may cancel), optional placement in a section of Tallix.ini in
// twips, the colour scheme applied as the window loads, and the right-click
// pop-up bands of the main window.
class FormBase : public QDialog
{
    Q_OBJECT
public:
    explicit FormBase(QWidget* parent = nullptr);
    ~FormBase() override;

    // True from the end of Form_Load until the window unloads.
    bool isFormLoaded() const { return m_loaded; }

    // Loads the window when it is not loaded (runs Form_Load once) without
    // showing it.
    void Load();
    // Closes and destroys the window, running the unload handlers; returns
    // false when an unload handler cancelled.
    bool Unload();

    // The Tallix.ini section that keeps the window's placement ("GPDForm" ...);
    // empty: the window keeps none.
    const QString& placementSection() const { return m_placementSection; }

protected:
    // Called once before the window is first shown (or by Load()).
    virtual void Form_Load() {}
    // Called when the window is asked to close; set cancel to keep it open.
    virtual void Form_QueryUnload(bool& cancel) { Q_UNUSED(cancel); }
    // Called when the window unloads; set cancel to keep it open.
    virtual void Form_Unload(bool& cancel) { Q_UNUSED(cancel); }

    void setPlacementSection(const QString& section) { m_placementSection = section; }
    // Whether the window applies the colour scheme as it loads even when the
    // user keeps the default colours (the help-and-input and options dialogs).
    void setAlwaysApplyColors(bool always) { m_alwaysApplyColors = always; }

    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void runLoad();

    QString m_placementSection;
    bool m_loaded = false;
    bool m_alwaysApplyColors = false;
    bool m_unloading = false;
};

// The registry of window instances: one per window class.
namespace Forms {
// The window's instance, created (not loaded, not shown) when there is none.
template <class T>
T* get();
// The instance when one exists, else nullptr.
template <class T>
T* find();
// True while the window class has a loaded instance.
template <class T>
bool isLoaded();

// Unloads every window; false when one refused.
bool unloadAll();

namespace detail {
FormBase* lookup(std::type_index type);
void store(std::type_index type, FormBase* form);
} // namespace detail

template <class T>
T* find()
{
    return static_cast<T*>(detail::lookup(std::type_index(typeid(T))));
}

template <class T>
T* get()
{
    if (T* existing = find<T>())
        return existing;
    T* form = new T();
    detail::store(std::type_index(typeid(T)), form);
    return form;
}

template <class T>
bool isLoaded()
{
    T* form = find<T>();
    return form && form->isFormLoaded();
}
} // namespace Forms
