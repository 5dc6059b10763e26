/*
 * Shows a form, shrinks its window below the size of its content, and checks that each scroll bar
 * moves the content by its own value in the opposite direction. It then looks up a sample of the
 * form's widgets by object name and saves a picture of the enlarged window.
 */
#include "TestEnvironment.h"

#include "dialogs/frmPindle.h"
#include "ui/Twips.h"

#include <QLineEdit>
#include <QFrame>
#include <QScrollBar>
#include <QToolBar>
#include <QToolButton>

TEST(PindleTest, ScrollingMovesTheViewAndEveryFieldIsThere)
{
    TempDataRoot root;
    frmPindle* page = Forms::get<frmPindle>();
    page->show(); // the set-up sizes the window to its content
    // Shrinking has to follow show(), which would otherwise fit the window to its content again;
    // both bars are asserted visible below.
    page->resize(400, 300);
    auto* hscr = page->findChild<QScrollBar*>(QStringLiteral("View_Hscr"));
    auto* vscr = page->findChild<QScrollBar*>(QStringLiteral("View_Vscr"));
    ASSERT_TRUE(hscr && vscr);
    ASSERT_TRUE(hscr->isVisible() && vscr->isVisible());
    // The bars count twips: 600 twips move the content 600 twips.
    hscr->setValue(600);
    EXPECT_EQ(-TwipsToPixelsX(600), page->view()->x());
    vscr->setValue(900);
    EXPECT_EQ(-TwipsToPixelsY(900), page->view()->y());

    for (const char* name : {"txtCompanyName", "txtClientFax", "txtCompRepresentative",
                             "txtCLGOpCostSavings", "txtHTGCap"})
        EXPECT_TRUE(page->findChild<QLineEdit*>(QString::fromLatin1(name))) << name;
    auto* capacity = page->findChild<QLineEdit*>(QStringLiteral("txtCLGCap"));
    EXPECT_TRUE(capacity->isReadOnly());
    EXPECT_EQ(QStringLiteral("System Information Help"),
              page->findChild<QToolButton*>(QStringLiteral("Command14"))->toolTip());
    EXPECT_TRUE(page->findChild<QToolBar*>(QStringLiteral("FootnoteActiveBar")));
    EXPECT_TRUE(page->findChild<QFrame*>(QStringLiteral("DataPanel")));

    page->resize(900, 760);
    // Both bars go back to 0 so that the picture starts at the content's top left corner.
    hscr->setValue(0);
    vscr->setValue(0);
    EXPECT_TRUE(page->grab().save(TestPngDirectory() + "frmPindle.png"));
    page->Unload();
}
