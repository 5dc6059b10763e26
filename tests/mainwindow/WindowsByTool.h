#pragma once

// Opening the program's windows the way the user does: by the toolbar's
// command, and a named list's editor through the list manager.

#include "MainWindowSession.h"

#include "labor/frmListAddDelete.h"
#include "mainwindow/frmMDI.h"
#include "ui/FormBase.h"

#include <QComboBox>

// The window `form` that the toolbar command `tool` opened, or nullptr.
inline FormBase* OpenByTool(frmMDI& mdi, const char* tool, const char* form)
{
    mdi.ActiveBar_Click(QString::fromLatin1(tool));
    settle();
    return loadedWindow(form);
}

// The price summary, opened by its toolbar command.
inline FormBase* OpenPriceSummary(frmMDI& mdi)
{
    return OpenByTool(mdi, "ToolSystemQuotes", "frmSumModelData");
}

// The editor `form` of the named list `list`, opened through the list manager
// the toolbar command `tool` shows, or nullptr.
inline FormBase* OpenListEditor(frmMDI& mdi, const char* tool, const char* list, const char* form)
{
    mdi.ActiveBar_Click(QString::fromLatin1(tool));
    settle();
    auto* manager = Forms::find<frmListAddDelete>();
    if (!manager)
        return nullptr;
    manager->comboLists()->setCurrentText(QString::fromLatin1(list));
    manager->btnEditMaterialsInList_Click();
    settle();
    return loadedWindow(form);
}
