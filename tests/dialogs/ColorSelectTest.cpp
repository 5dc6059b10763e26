/*
 * Checks the colour palette at two levels: grid arithmetic and colour lookup as plain functions,
 * then the real form driven by mouse and keys. A small owner widget plays the calling form. A
 * click makes the palette call the owner's invokable method, and the owner then reads the colour
 * back from the palette's single instance. Because that instance outlives a test body, each form
 * test attaches its own owner first and the fixture detaches and unloads the palette afterwards.
 */
#include "QStringPrinter.h"
#include "TestEnvironment.h"

#include "dialogs/ColorPalette.h"
#include "dialogs/frmColorSelect.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>

namespace {

// An owner of the palette, as the options dialog is one.
class PaletteOwner : public QWidget
{
    Q_OBJECT
public:
    explicit PaletteOwner(bool withApply)
    {
        if (withApply) {
            apply = new QPushButton(QStringLiteral("&Apply Colors"), this);
            apply->setObjectName(QStringLiteral("cmdApplyColors"));
            apply->setEnabled(false);
        }
    }
    // The palette does not know this test type, so the call can only arrive through Qt's
    // meta-object system. Without Q_INVOKABLE or under another name, calls would stay 0.
    Q_INVOKABLE void SetControlColorToWhatWasOnColorSelectForm()
    {
        ++calls;
        received = frmColorSelect::instance()->communicatorColor();
    }
    int calls = 0;
    qint32 received = -1;
    QPushButton* apply = nullptr;
};

class ColorSelectTest : public TallixTest
{
protected:
    void TearDown() override
    {
        // The owner was a local of the test body and is already destroyed, so it is detached
        // before Unload, whose outcome depends on an open owner.
        if (frmColorSelect* palette = Forms::find<frmColorSelect>()) {
            palette->setOwnerForm(nullptr);
            palette->Unload();
        }
        // Objects passed to deleteLater wait for an event loop, which is not running here; without
        // this the old form could live into the next test.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

} // namespace

TEST(ColorPaletteTest, GridGeometryAndLookup)
{
    EXPECT_EQ(1200, PaletteWidthForHeight(1500));
    // Cells count from 0 along rows of four: 6 = 1 * 4 + 2 is row 1, column 2, so x = 600 and y =
    // 300. Cell 19 = 4 * 4 + 3 is the last one.
    EXPECT_EQ(QRectF(1200 / 4.0 * 2, 1500 / 5.0, 300, 300), PaletteCellRect(6, 1200, 1500));
    EXPECT_EQ(0x0000FFFF, PaletteColors[6]); // yellow in row 1, column 2
    EXPECT_EQ(QRectF(900, 1200, 300, 300), PaletteCellRect(19, 1200, 1500));
    EXPECT_EQ(0x00A4A0A0, PaletteColors[19]);
    EXPECT_EQ(7, PaletteCellOfColor(0x00C0FFFF));
    EXPECT_EQ(1, PaletteCellOfColor(0));
    EXPECT_EQ(-1, PaletteCellOfColor(0x00123456));

    // One-pixel borders at 15 twips per pixel.
    const auto squares = MarkingSquares(QRect(300, 300, 300, 300), 1, 1, 15, 15);
    EXPECT_EQ(QRect(300, 300, 300, 300), squares[0]);
    // Each further square moves in by 15 on every side, so its size drops by 30: 300, 270, 240.
    EXPECT_EQ(QRect(315, 315, 270, 270), squares[1]);
    EXPECT_EQ(QRect(330, 330, 240, 240), squares[2]);
}

TEST_F(ColorSelectTest, ClickHandsTheColourToTheOwnerAndHides)
{
    PaletteOwner owner(true);
    owner.show();
    frmColorSelect* palette = frmColorSelect::instance();
    palette->setOwnerForm(&owner);
    palette->setCommunicatorColor(0x00C0FFFF);
    palette->DrawSquareAroundColorOnOwnerForm();
    EXPECT_EQ(7, palette->markedCell());
    palette->Display();

    // A colour outside the palette leaves the mark where it was.
    palette->setCommunicatorColor(0x00123456);
    palette->DrawSquareAroundColorOnOwnerForm();
    EXPECT_EQ(7, palette->markedCell());

    auto* cell = palette->findChild<QLabel*>(QStringLiteral("lblColor_17"));
    ASSERT_TRUE(cell);
    QTest::mouseMove(cell);
    QTest::mouseClick(cell, Qt::LeftButton);
    EXPECT_EQ(1, owner.calls);
    EXPECT_EQ(0x00F0CAA6, owner.received);
    EXPECT_TRUE(owner.apply->isEnabled());
    // Still loaded, only hidden while the owner is open.
    EXPECT_TRUE(Forms::isLoaded<frmColorSelect>());
    EXPECT_FALSE(palette->isVisible());
}

TEST_F(ColorSelectTest, OwnerWithoutApplyButtonAndDismissKeys)
{
    PaletteOwner owner(false);
    owner.show();
    frmColorSelect* palette = frmColorSelect::instance();
    palette->setOwnerForm(&owner);
    palette->Display();
    palette->lblColor_Click(4);
    EXPECT_EQ(0x000000FF, owner.received);

    // Enter and Esc only hide the palette: it stays loaded, the same window,
    // with its last mark, and hands nothing back.
    const QPointer<frmColorSelect> before(palette);
    for (const Qt::Key key : {Qt::Key_Escape, Qt::Key_Return}) {
        SCOPED_TRACE(key);
        palette->setCommunicatorColor(0x00C0FFFF);
        palette->DrawSquareAroundColorOnOwnerForm();
        palette->Display();
        QTest::keyClick(palette, key);
        // Runs pending deletions, so a palette that had been closed for real would now be gone and
        // the guarded pointer null.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_FALSE(before.isNull());
        EXPECT_FALSE(palette->isVisible());
        EXPECT_TRUE(palette->isFormLoaded());
        EXPECT_EQ(frmColorSelect::instance(), palette);
        EXPECT_EQ(7, palette->markedCell());
    }
    EXPECT_EQ(1, owner.calls);

    // Four fifths of its outer height wide (to the pixel).
    EXPECT_NEAR(palette->frameGeometry().height() * 4.0 / 5.0, palette->width(), 1.0);

    // Once the owner is gone, closing unloads the palette for good.
    owner.hide();
    palette->Unload();
    EXPECT_FALSE(Forms::isLoaded<frmColorSelect>());
}

TEST_F(ColorSelectTest, RendersThePalette)
{
    PaletteOwner owner(true);
    owner.show();
    frmColorSelect* palette = frmColorSelect::instance();
    palette->setOwnerForm(&owner);
    palette->setCommunicatorColor(0x0000FFFF);
    palette->DrawSquareAroundColorOnOwnerForm();
    palette->Display();
    EXPECT_TRUE(palette->grab()
                    .scaled(palette->size() * 3)
                    .save(TestPngDirectory() + "frmColorSelect.png"));
}

#include "ColorSelectTest.moc"
