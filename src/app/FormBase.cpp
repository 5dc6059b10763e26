/*
 * Runs each window's life from load to unload, and keeps a map from window class to its instance.
 * Showing a window or calling Load() runs the load handler once; closing it asks the query
 * handler, then the unload handler, and either can refuse. The destructor takes the window out of
 * the map.
 */
#include "app/FormBase.h"

#include <QCloseEvent>
#include <QShowEvent>

#include <map>

namespace {
std::map<std::type_index, QPointer<FormBase>>& registry()
{
    static std::map<std::type_index, QPointer<FormBase>> forms;
    return forms;
}
} // namespace

FormBase::FormBase(QWidget* parent) : QDialog(parent)
{
    setAttribute(Qt::WA_DeleteOnClose, true);
}

FormBase::~FormBase()
{
    auto& forms = registry();
    for (auto it = forms.begin(); it != forms.end(); ++it) {
        // The guarded pointer still equals this here, because Qt clears it later, in the base
        // class destructors.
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
    Form_Load();
    m_loaded = true;
}

void FormBase::Load()
{
    runLoad();
}

bool FormBase::Unload()
{
    if (m_unloading)
        return true;
    return close();
}

void FormBase::showEvent(QShowEvent* event)
{
    runLoad();
    QDialog::showEvent(event);
}

void FormBase::closeEvent(QCloseEvent* event)
{
    bool cancel = false;
    Form_QueryUnload(cancel);
    if (!cancel)
        Form_Unload(cancel);
    if (cancel) {
        event->ignore();
        return;
    }
    m_unloading = true;
    m_loaded = false;
    event->accept();
    QDialog::closeEvent(event);
}

namespace Forms {
bool unloadAll()
{
    // Iterates over a copy, since unload handlers may create or destroy windows and so change the
    // map; pointers to destroyed windows turn null.
    std::vector<QPointer<FormBase>> forms;
    for (auto& entry : registry())
        forms.push_back(entry.second);
    for (const QPointer<FormBase>& form : forms) {
        // Stops at the first refusal; windows already closed stay closed.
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
    return it == forms.end() ? nullptr : it->second.data();
}

void store(std::type_index type, FormBase* form)
{
    registry()[type] = form;
}
} // namespace detail
} // namespace Forms
