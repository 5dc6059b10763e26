/*
 * Compares the toolbar extension arrows of ToolbarExtensionStyle with those of Qt's Fusion style,
 * pixel by pixel. Each table row asks both styles for the same icon, then compares the list of
 * sizes and the images drawn in normal and disabled mode. One further picture checks that other
 * icons match too.
 */
#include "TestEnvironment.h"

#include "ui/ToolbarExtensionStyle.h"

#include <QImage>
#include <QStyleFactory>
#include <QStyleOption>

#include <memory>

// The arrows this style reads itself look as the built-in style's do, in
// every size, in both directions and when disabled.
TEST(ToolbarExtensionStyle, DrawsTheExtensionArrowsAsTheBuiltInStyleDoes)
{
    ToolbarExtensionStyle style;
    // QStyleFactory::create hands the new style to the caller, so the pointer has to delete it.
    const std::unique_ptr<QStyle> builtIn(QStyleFactory::create(QStringLiteral("fusion")));
    QStyleOption leftToRight;
    leftToRight.direction = Qt::LeftToRight;
    QStyleOption rightToLeft;
    rightToLeft.direction = Qt::RightToLeft;
    struct Case
    {
        const char* name;
        QStyle::StandardPixmap arrow;
        // May be null: one row asks for the arrow without an option, so the style must not rely on
        // one.
        const QStyleOption* option;
    };
    const Case cases[] = {
        {"horizontal", QStyle::SP_ToolBarHorizontalExtensionButton, &leftToRight},
        {"horizontal, right to left", QStyle::SP_ToolBarHorizontalExtensionButton, &rightToLeft},
        {"horizontal, no option", QStyle::SP_ToolBarHorizontalExtensionButton, nullptr},
        {"vertical", QStyle::SP_ToolBarVerticalExtensionButton, &leftToRight},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QIcon ours = style.standardIcon(c.arrow, c.option);
        const QIcon theirs = builtIn->standardIcon(c.arrow, c.option);
        // With no sizes the loops below would compare nothing and the test would pass.
        ASSERT_FALSE(theirs.availableSizes().isEmpty());
        EXPECT_EQ(ours.availableSizes(), theirs.availableSizes());
        for (const QSize& size : theirs.availableSizes()) {
            for (const QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled}) {
                EXPECT_EQ(ours.pixmap(size, mode).toImage(), theirs.pixmap(size, mode).toImage())
                    << size.width() << "x" << size.height() << " mode " << mode;
            }
        }
    }
    // Any other picture is the style's own.
    EXPECT_EQ(style.standardIcon(QStyle::SP_ArrowUp).pixmap(16).toImage(),
              builtIn->standardIcon(QStyle::SP_ArrowUp).pixmap(16).toImage());
}
