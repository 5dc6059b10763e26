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

TEST_F(PictureTest, APictureLoadedAheadIsTakenOnlyUnderItsOwnName)
{
    const QString logo = dataRoot.file("tallogo.png");
    const QString other = dataRoot.file("other.png");
    ASSERT_TRUE(QImage(40, 20, QImage::Format_RGB32).save(logo));
    ASSERT_TRUE(QImage(10, 30, QImage::Format_RGB32).save(other));

    PreloadPictureFile(logo);
    EXPECT_EQ(TakePictureFile(logo).size(), QSize(40, 20));
    // Another name is loaded for itself, and what was loaded ahead is let go.
    PreloadPictureFile(logo);
    EXPECT_EQ(TakePictureFile(other).size(), QSize(10, 30));
    ASSERT_TRUE(QImage(50, 50, QImage::Format_RGB32).save(logo));
    EXPECT_EQ(TakePictureFile(logo).size(), QSize(50, 50));
    // A ".wmf" name stands for its ".png" ahead as it does when read at once.
    PreloadPictureFile(dataRoot.file("tallogo.wmf"));
    EXPECT_EQ(TakePictureFile(dataRoot.file("tallogo.wmf")).size(), QSize(50, 50));
}
