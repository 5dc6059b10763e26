#pragma once

// What the tests of the load programs' import dialogs share: opening a
// dialog as the main window does, letting its events run, and finding its
// controls by name.

#include "ui/FormBase.h"

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QString>
#include <QWidget>

#include <gtest/gtest.h>

namespace ImportDialogSupport {

inline void settle()
{
    QApplication::processEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The dialog shown with the file the main window hands it.
template <class Dialog> Dialog* open(const QString& proposed)
{
    Dialog* dialog = Forms::get<Dialog>();
    dialog->proposeFile(proposed);
    dialog->show();
    settle();
    return dialog;
}

template <class T> T* control(QWidget* dialog, const QString& name)
{
    auto* found = dialog->findChild<T*>(name);
    EXPECT_NE(found, nullptr) << name.toStdString();
    return found;
}

// Box k of the matrix; nullptr when it does not exist.
inline QCheckBox* systemBox(QWidget* dialog, int k)
{
    return dialog->findChild<QCheckBox*>(QStringLiteral("chkSystem_%1").arg(k));
}

inline bool importEnabled(QWidget* dialog)
{
    return control<QPushButton>(dialog, QStringLiteral("cmdImport"))->isEnabled();
}

} // namespace ImportDialogSupport
