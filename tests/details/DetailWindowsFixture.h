#pragma once

#include "DetailsTestSupport.h"
#include "UserTyping.h"

#include "details/DetailWindows.h"
#include "details/frmDetailModelData.h"
#include "details/frmMisModelData.h"
#include "details/frmWHInfo.h"
#include "platform/MessageService.h"
#include "pricesummary/SummaryViews.h"
#include "project/ProjectStore.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>

#include <memory>

// The windows live in a frame's child-window area, as in the program.
class DetailWindowsTest : public DetailsTest
{
protected:
    MessageScript script;
    std::unique_ptr<QMdiArea> area = std::make_unique<QMdiArea>();

    DetailWindowsTest()
    {
        area->resize(1400, 1000);
        area->show();
        area->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(area.get()));
        InstallDetailWindowHooks();
        SummaryHooks().showChild = [this](QWidget* window) {
            auto* sub = qobject_cast<QMdiSubWindow*>(window->parentWidget());
            if (!sub) {
                if (auto* form = qobject_cast<FormBase*>(window))
                    form->Load();
                const QSize designed = window->size();
                sub = area->addSubWindow(window);
                sub->setAttribute(Qt::WA_DeleteOnClose, true);
                QObject::connect(window, &QObject::destroyed, sub, &QObject::deleteLater);
                sub->show();
                sub->resize(designed + sub->size() - sub->contentsRect().size());
            }
            sub->show();
            window->show();
            area->setActiveSubWindow(sub);
        };
    }

    ~DetailWindowsTest() override { SummaryHooks().showChild = {}; }

    static frmDetailModelData* detail() { return Forms::find<frmDetailModelData>(); }
    static frmMisModelData* misc() { return Forms::find<frmMisModelData>(); }
    static frmWHInfo* waterHeater() { return Forms::find<frmWHInfo>(); }

    static QLineEdit* box(QWidget* window, const char* name)
    {
        auto* edit = window->findChild<QLineEdit*>(QString::fromLatin1(name));
        EXPECT_NE(edit, nullptr) << name;
        return edit;
    }
    static void click(QWidget* window, const char* name)
    {
        auto* button = window->findChild<QAbstractButton*>(QString::fromLatin1(name));
        ASSERT_NE(button, nullptr) << name;
        button->click();
        QApplication::processEvents();
    }
    // Leaves a box as the user does, with Tab from its active window: the
    // focus goes on to the next box.
    static void leave(QWidget* widget)
    {
        if (!widget->hasFocus())
            focus(widget);
        TabFromBox(widget);
    }
    // Types into a box as the user does (in the box, the whole text selected
    // first) and leaves it.
    static void type(QLineEdit* edit, const QString& keys)
    {
        focus(edit);
        edit->selectAll();
        QTest::keyClicks(edit, keys);
        leave(edit);
    }
    // Gives a box the focus in its active window; the frame's activation may
    // give it to the window's first box meanwhile, so it is given again
    // until it stays (unless the box hands the focus on).
    static void focus(QWidget* widget, bool keeps = true)
    {
        widget->window()->activateWindow();
        for (QWidget* w = widget; w; w = w->parentWidget()) {
            if (auto* sub = qobject_cast<QMdiSubWindow*>(w)) {
                sub->mdiArea()->setActiveSubWindow(sub);
                break;
            }
        }
        widget->setFocus(Qt::OtherFocusReason);
        QApplication::processEvents();
        if (!keeps)
            return;
        EXPECT_TRUE(QTest::qWaitFor([widget] {
            if (!widget->hasFocus())
                widget->setFocus(Qt::OtherFocusReason);
            return widget->hasFocus();
        })) << widget->objectName().toStdString();
    }

    static ProjectDocument savedWorkingCopy()
    {
        ProjectDocument document;
        InitializeProjectDocument(document);
        EXPECT_TRUE(LoadProject(document, gvWorkingFileName).loaded());
        return document;
    }
};
