#pragma once

// What tests that drive the whole program through the main window share:
// the shipped databases in place, finding a window by name, letting posted
// events run, and ending the session without saving.

#include "TestEnvironment.h"

#include "mainwindow/frmMDI.h"
#include "platform/MessageService.h"
#include "settings/Globals.h"
#include "ui/FormBase.h"

#include <QApplication>
#include <QFile>

#include <memory>

// A loaded window by its objectName, or nullptr.
inline FormBase* loadedWindow(const char* name)
{
    for (QWidget* widget : QApplication::allWidgets()) {
        auto* form = qobject_cast<FormBase*>(widget);
        if (form && form->isFormLoaded() && form->objectName() == QLatin1String(name))
            return form;
    }
    return nullptr;
}

// Runs pending events and the deletions they posted.
inline void settle()
{
    QApplication::processEvents();
    for (int pass = 0; pass < 3; ++pass)
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Copies the shipped material database and the model database "Frostel.mdb"
// (writable) to where the program looks; returns the model database's path.
inline QString InstallShippedDatabases()
{
    EXPECT_TRUE(QFile::copy(TestShippedDirectory() + "tallix.mdb", gvMaterialDatabasePath));
    const QString frostel = gvCommonDirectory + "Frostel.mdb";
    EXPECT_TRUE(QFile::copy(TestShippedDirectory() + "Common/Frostel.mdb", frostel));
    QFile::setPermissions(frostel, QFile::ReadOwner | QFile::WriteOwner);
    return frostel;
}

// Ends the program: whatever is still open goes without saving.
inline void CloseWithoutSaving(std::unique_ptr<frmMDI>& mdi)
{
    {
        MessageScript script;
        for (int i = 0; i < 4; ++i)
            script.answer(MsgResult::No);
        if (mdi && mdi->isVisible())
            mdi->close();
        Forms::unloadAll();
        settle();
    }
    mdi.reset();
    settle();
}
