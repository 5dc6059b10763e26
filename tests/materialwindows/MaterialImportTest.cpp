// The spreadsheet import command as the user meets it: the hourglass only
// while the program works, never over a question or the file dialog.

#include "MaterialTestSupport.h"
#include "TestEnvironment.h"

#include "materialwindows/MaterialImport.h"
#include "platform/MessageService.h"
#include "startup/frmTempFile.h"
#include "ui/FieldHelpers.h"
#include "ui/FormBase.h"

#include <QGuiApplication>

namespace {

// Runs the import once per workbook name against a freshly copied blank database, then inspects
// the messages the script recorded and the state left behind.
class MaterialImportTest : public TallixTest
{
protected:
    void SetUp() override
    {
        ResetMaterialDatabase();
        // A fatal failure here makes GoogleTest skip the test body, so no import runs without its
        // database.
        ASSERT_TRUE(CopyShippedFile("blank.mdb", gvMaterialDatabasePath));
    }
    // Runs even after a failed assertion, so a busy pointer left behind does not carry into later
    // tests.
    void TearDown() override { NormalCursor(); }
};

TEST_F(MaterialImportTest, AsksAndReportsWithTheNormalPointer)
{
    const QString fixtures = QStringLiteral(TALLIX_TEST_SOURCE_DIR "/../materials/fixtures/");
    for (const char* workbook : {"materials.xls", "broken.xls", ""}) {
        SCOPED_TRACE(workbook);
        MessageScript script;
        if (*workbook)
            script.file(fixtures + workbook);
        script.answer(MsgResult::Yes);
        ImportMaterialsFromExcel(nullptr);
        // Without a recorded message the loop below would check nothing and still pass.
        ASSERT_FALSE(script.shown().empty());
        for (const ShownMessage& shown : script.shown())
            EXPECT_FALSE(shown.busy) << shown.text.toStdString();
        // Qt returns null only when no override cursor remains on its stack, so an unbalanced push
        // shows up here.
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
        EXPECT_FALSE(Forms::isLoaded<frmStatus>());
    }
}

} // namespace
