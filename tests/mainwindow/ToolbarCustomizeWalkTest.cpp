// The toolbar customised through the Customize Toolbar command: buttons
// added, removed and moved, separators, reset; the layout kept in
// toolbar.lyt and shown again at the next start.

#include "MainWindowSession.h"
#include "QStringPrinter.h"
#include "RecordingFileSystem.h"

#include "mainwindow/ToolbarLayout.h"
#include "mainwindow/frmCustomizeToolbar.h"

#include <QListWidget>
#include <QPushButton>
#include <QToolBar>

#include <cerrno>

namespace {

// The toolbar's entries as the layout names them.
QStringList shownButtons(const frmMDI& window)
{
    QStringList entries;
    for (const QAction* action : window.mainToolbar()->actions())
        entries << (action->isSeparator() ? ToolbarSeparator() : action->objectName());
    return entries;
}

// Selects the row of a list whose entry is the key.
void selectEntry(QListWidget* list, const QString& key)
{
    for (int row = 0; row < list->count(); ++row) {
        if (list->item(row)->data(Qt::UserRole).toString() == key) {
            list->setCurrentRow(row);
            return;
        }
    }
    ADD_FAILURE() << "no entry " << key.toStdString();
}

// Runs the command; `work` drives the dialog once it is up, then it is closed.
void Customize(frmMDI& window, const std::function<void(frmCustomizeToolbar&)>& work)
{
    bool seen = false;
    std::function<void()> drive = [&] {
        auto* dialog = qobject_cast<frmCustomizeToolbar*>(QApplication::activeModalWidget());
        if (!dialog) {
            QTimer::singleShot(10, drive);
            return;
        }
        seen = true;
        work(*dialog);
        dialog->cmdClose->click();
    };
    QTimer::singleShot(0, drive);
    window.ActiveBar_Click("ToolCustomizeToolbar");
    settle();
    EXPECT_TRUE(seen);
}

using ToolbarCustomizeWalk = MainWindowWalk;

} // namespace

TEST_F(ToolbarCustomizeWalk, TheCustomisedToolbarIsKeptForTheNextStartAndResetBringsTheDesignBack)
{
    const QStringList designed = DefaultToolbarButtons();
    ASSERT_EQ(shownButtons(*mdi), designed);
    ASSERT_EQ(designed.first(), QStringLiteral("ToolNew"));
    QString added; // a tool that is not on the designed toolbar
    for (const QString& key : ToolbarCandidates())
        if (!designed.contains(key) && added.isEmpty())
            added = key;
    ASSERT_FALSE(added.isEmpty());

    Customize(*mdi, [&](frmCustomizeToolbar& dialog) {
        // New goes; the added tool and a separator come after Open; Open
        // moves down below them.
        selectEntry(dialog.lstCurrent, QStringLiteral("ToolNew"));
        dialog.cmdRemove->click();
        EXPECT_EQ(shownButtons(*mdi).first(), QStringLiteral("ToolOpen")); // at once
        selectEntry(dialog.lstAvailable, added);
        dialog.cmdAdd->click();
        selectEntry(dialog.lstAvailable, ToolbarSeparator());
        dialog.cmdAdd->click();
        selectEntry(dialog.lstCurrent, QStringLiteral("ToolOpen"));
        dialog.cmdMoveDown->click();
        dialog.cmdMoveDown->click();
        dialog.cmdMoveUp->click();
        dialog.cmdMoveDown->click();
        // New is available again, the added tool no longer; the separator
        // always is.
        QStringList available;
        for (int row = 0; row < dialog.lstAvailable->count(); ++row)
            available << dialog.lstAvailable->item(row)->data(Qt::UserRole).toString();
        EXPECT_TRUE(available.contains(QStringLiteral("ToolNew")));
        EXPECT_FALSE(available.contains(added));
        EXPECT_EQ(available.first(), ToolbarSeparator());
        dialog.grab().save(TestPngDirectory() + QStringLiteral("frmCustomizeToolbar.png"));
    });
    QStringList expected = designed.mid(2);
    expected.prepend(QStringLiteral("ToolOpen"));
    expected.prepend(ToolbarSeparator());
    expected.prepend(added);
    EXPECT_EQ(shownButtons(*mdi), expected);
    mdi->ActiveBar_Click("ToolAlignLeft");

    restart();
    EXPECT_EQ(shownButtons(*mdi), expected);
    EXPECT_EQ(mdi->toolBarArea(mdi->mainToolbar()), Qt::LeftToolBarArea);
    EXPECT_EQ(mdi->mainToolbar()->actions().at(0), mdi->action(added));

    Customize(*mdi, [](frmCustomizeToolbar& dialog) { dialog.cmdReset->click(); });
    EXPECT_EQ(shownButtons(*mdi), designed);
    restart();
    EXPECT_EQ(shownButtons(*mdi), designed);
}

// A layout kept in toolbar.lyt when the data root cannot be synced after
// the file took its new content: the toolbar shows what the file holds, now
// and at the next start. A folder that cannot be opened, or a file system
// without folder syncs, says nothing; a real failure of the disk is told as
// a change kept but not confirmed.
TEST_F(ToolbarCustomizeWalk, ALayoutTheFolderCannotConfirmIsKeptAndOnlyARealFailureIsTold)
{
    const QString file = gvProgramDirectory + QStringLiteral("toolbar.lyt");
    for (const int errorNumber : {EINVAL, EACCES, EIO}) {
        SCOPED_TRACE(errorNumber);
        QString added; // a tool the toolbar does not show yet
        for (const QString& key : ToolbarCandidates())
            if (!shownButtons(*mdi).contains(key) && added.isEmpty())
                added = key;
        ASSERT_FALSE(added.isEmpty());
        MessageScript script;
        RecordingFileSystem files;
        files.failOn(QStringLiteral("sync folder"), QString(), errorNumber, true);
        {
            ScopedFileSystem inUse(files);
            Customize(*mdi, [&](frmCustomizeToolbar& dialog) {
                selectEntry(dialog.lstAvailable, added);
                dialog.cmdAdd->click();
            });
        }
        settle();
        const QStringList shown = shownButtons(*mdi);
        ASSERT_TRUE(shown.contains(added));
        const std::optional<ToolbarLayout> kept = ParseToolbarLayout(FileBytes(file));
        ASSERT_TRUE(kept);
        EXPECT_EQ(kept->buttons, shown);
        if (errorNumber == EIO) {
            EXPECT_EQ(script.messages(),
                      QStringList{QStringLiteral("The change to \"%1\" was kept, but it could not "
                                                 "be confirmed on the disk: the disk could not be "
                                                 "read or written. A power cut now could still "
                                                 "undo it.")
                                      .arg(file)});
        } else {
            EXPECT_TRUE(script.messages().isEmpty()) << script.messages().join('\n').toStdString();
        }
        restart();
        EXPECT_EQ(shownButtons(*mdi), shown);
    }
}

// A toolbar.lyt that is a FIFO is passed over at the start: the toolbar is
// the designed one, and nothing waits for the FIFO.
TEST_F(ToolbarCustomizeWalk, ALayoutFileThatIsNoRegularFileIsPassedOverAtOnce)
{
    // Closing keeps the layout in the file, so the FIFO takes its place after.
    CloseWithoutSaving(mdi);
    const QString file = gvProgramDirectory + QStringLiteral("toolbar.lyt");
    ASSERT_TRUE(QFile::remove(file));
    const UnwrittenFifo fifo(file);
    mdi = std::make_unique<frmMDI>();
    mdi->show();
    settle();
    EXPECT_EQ(shownButtons(*mdi), DefaultToolbarButtons());
    EXPECT_FALSE(fifo.readerWaited());
}

TEST(ToolbarLayoutFile, WhatTheFileHoldsIsTakenOnlyAsFarAsItNamesToolbarButtons)
{
    struct Case
    {
        const char* text;
        std::optional<QStringList> buttons;
        QString dock;
    };
    const Case cases[] = {
        {"[Main Toolbar]\nDock=Bottom\nButtons=ToolSave | ToolOpen\n",
         QStringList{"ToolSave", "|", "ToolOpen"}, "Bottom"},
        // Unknown and repeated tools, separators at the ends or side by side.
        {"[main toolbar]\r\nButtons=| ToolSave ToolNoSuch ToolSave | | ToolOpen |\r\n",
         QStringList{"ToolSave", "|", "ToolOpen"}, "Top"},
        // Menu entries that open a band are no buttons; an unknown side is the top.
        {"[Main Toolbar]\nDock=Middle\nButtons=ToolsToolbar\n", QStringList{}, "Top"},
        {"[Other]\nButtons=ToolSave\n", std::nullopt, ""},
        {"", std::nullopt, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::optional<ToolbarLayout> read = ParseToolbarLayout(QByteArray(c.text));
        ASSERT_EQ(read.has_value(), c.buttons.has_value());
        if (!read)
            continue;
        EXPECT_EQ(read->buttons, *c.buttons);
        EXPECT_EQ(read->dock, c.dock);
        // Written and read again, the layout is the same.
        const std::optional<ToolbarLayout> again = ParseToolbarLayout(ToolbarLayoutText(*read));
        ASSERT_TRUE(again);
        EXPECT_EQ(again->buttons, read->buttons);
        EXPECT_EQ(again->dock, read->dock);
    }
}

TEST_F(MainWindowWalk,
       TheGeneralDataFootnotesAndOptionsCommandsShowTheHourglassWhileTheirWindowOpens)
{
    LoadMainWindow(*mdi);
    mdi->ActiveBar_Click("ToolNew");
    settle();
    mdi->ActiveBar_Click("ToolCloseAllProjectWindows"); // the new project's general data
    settle();

    // Notes the pointer when a window of the given name is shown.
    class ShowWatch : public QObject
    {
    public:
        QString name;
        std::optional<Qt::CursorShape> pointer;

    protected:
        bool eventFilter(QObject* watched, QEvent* event) override
        {
            if (event->type() == QEvent::Show && watched->objectName() == name && !pointer) {
                const QCursor* cursor = QGuiApplication::overrideCursor();
                pointer = cursor ? cursor->shape() : Qt::ArrowCursor;
            }
            return false;
        }
    };
    for (const auto& [tool, window] :
         {std::pair{"ToolGPD", "frmGPD"}, std::pair{"ToolFootnotes", "frmFootnotes"},
          std::pair{"ToolOptions", "frmOptions"}}) {
        SCOPED_TRACE(tool);
        ShowWatch watch;
        watch.name = QLatin1String(window);
        qApp->installEventFilter(&watch);
        MessageScript script;
        mdi->ActiveBar_Click(QLatin1String(tool));
        settle();
        qApp->removeEventFilter(&watch);
        ASSERT_TRUE(watch.pointer.has_value());
        EXPECT_EQ(*watch.pointer, Qt::WaitCursor);
        // It ends once the window has drawn itself.
        EXPECT_TRUE(QTest::qWaitFor([] { return QGuiApplication::overrideCursor() == nullptr; },
                                    kPatienceMs));
    }
}
