#include "TestEnvironment.h"

#include "platform/LogoPicture.h"

#include <QFile>
#include <QColor>
#include <QImage>

#include <gtest/gtest.h>

namespace {

class PictureTest : public TallixTest
{
};

} // namespace

TEST_F(PictureTest, ALargeValidPictureIsReadAtTheSizeItIsShownAt)
{
    const QString file = WriteLargePicture(dataRoot.file("banner.png"));
    const QImage picture = LoadPictureFile(file);
    ASSERT_FALSE(picture.isNull());
    // 7.5 inches across at 300 dots per inch, the shape kept.
    EXPECT_EQ(picture.size(), QSize(2250, 1125));
    // It still prints 10 inches wide.
    EXPECT_NEAR(picture.width() / (picture.dotsPerMeterX() * 0.0254), 10.0, 0.01);
    EXPECT_EQ(picture.pixelColor(1000, 500), QColor(30, 90, 160));

    // A file that holds no picture is still refused.
    QFile broken(dataRoot.file("broken.png"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("\x89PNG not really");
    broken.close();
    EXPECT_TRUE(LoadPictureFile(broken.fileName()).isNull());
}
