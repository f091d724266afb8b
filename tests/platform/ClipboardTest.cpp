/*
 * Checks that an image put on the clipboard comes back with the same size and pixel colours, and
 * that clearing the clipboard leaves a null image.
 */
#include "platform/Clipboard.h"

#include "platform/testing/TestApplication.h"

#include <gtest/gtest.h>

TEST(Clipboard, HoldsThePictureGivenUntilCleared)
{
    testApplication();
    QImage picture(4, 3, QImage::Format_RGB32);
    picture.fill(QColor(255, 255, 0));

    Clipboard::setImage(picture);
    const QImage held = Clipboard::image();
    ASSERT_EQ(held.size(), QSize(4, 3));
    EXPECT_EQ(QColor(held.pixel(2, 1)), QColor(255, 255, 0));

    Clipboard::clear();
    EXPECT_TRUE(Clipboard::image().isNull());
}
