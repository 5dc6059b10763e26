#include "TestEnvironment.h"

#include "dialogs/frmPindle.h"

#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>

TEST(PindleTest, ScrollingMovesTheViewAndEveryFieldIsThere)
{
    TempDataRoot root;
    frmPindle* page = Forms::get<frmPindle>();
    page->show(); // the set-up sizes the window to its content
    page->resize(400, 300);
    auto* port = page->findChild<QScrollArea*>(QStringLiteral("View_Port"));
    ASSERT_TRUE(port);
    port->horizontalScrollBar()->setValue(60);
    EXPECT_EQ(-60, page->view()->x());
    port->verticalScrollBar()->setValue(45);
    EXPECT_EQ(-45, page->view()->y());

    for (const char* name : {"txtCompanyName", "txtClientFax", "txtCompRepresentative",
                             "txtCLGOpCostSavings", "txtHTGCap"})
        EXPECT_TRUE(page->findChild<QLineEdit*>(QString::fromLatin1(name))) << name;
    auto* capacity = page->findChild<QLineEdit*>(QStringLiteral("txtCLGCap"));
    EXPECT_TRUE(capacity->isReadOnly());
    EXPECT_EQ(QStringLiteral("System Information Help"),
              page->findChild<QToolButton*>(QStringLiteral("Command14"))->toolTip());

    page->resize(900, 760);
    port->horizontalScrollBar()->setValue(0);
    port->verticalScrollBar()->setValue(0);
    EXPECT_TRUE(page->grab().save(TestPngDirectory() + "frmPindle.png"));
    page->Unload();
}
