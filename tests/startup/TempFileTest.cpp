#include "TestEnvironment.h"

#include "startup/frmTempFile.h"

#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

namespace {
class TempFileDialogTest : public TallixTest
{
protected:
    ~TempFileDialogTest() override { delete Forms::find<frmTempFile>(); }
};
} // namespace

TEST_F(TempFileDialogTest, TempFileDialogKeepsTheChoiceUntilUnloaded)
{
    frmTempFile* dialog = Forms::get<frmTempFile>();
    dialog->setWindowTitle(QStringLiteral("Temporary File Detected:  Job.TMP"));
    QTimer::singleShot(0, dialog, [dialog] {
        dialog->optTempFile(1)->setChecked(true);
        dialog->close(); // the close box, like OK, only hides it
    });
    dialog->exec();
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_TRUE(dialog->isFormLoaded());
    EXPECT_EQ(dialog->selectedChoice(), 1);
    EXPECT_TRUE(dialog->Unload());
    delete dialog; // not waiting for the deferred deletion

    // Each load starts with the first choice; OK untouched returns it.
    dialog = Forms::get<frmTempFile>();
    QTimer::singleShot(
        0, dialog, [dialog] { dialog->findChild<QPushButton*>(QStringLiteral("cmdOk"))->click(); });
    dialog->exec();
    EXPECT_EQ(dialog->selectedChoice(), 0);
}
