#include "platform/gui/icons.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>

#include "tests/platform/gui/gui_test_app.h"

namespace {

using platform::gui::LoadSizedIcon;

// A picture of `size` pixels in one colour per size, so that a size drawn from another picture
// shows.
QColor ColourOf(int size) {
    return QColor(size % 256, 255 - size % 256, 40);
}

TEST(SizedIconTest, EachSizeShowsItsOwnPictureAndMissingSizesAreLeftOut) {
    testing_support::GuiTestApp();
    for (int size : {16, 32, 256}) {
        QImage picture(size, size, QImage::Format_ARGB32);
        picture.fill(ColourOf(size));
        ASSERT_TRUE(picture.save(QString("tool-%1.png").arg(size)));
    }
    QImage odd(20, 20, QImage::Format_ARGB32);  // not a size of the set: never taken
    odd.fill(Qt::black);
    ASSERT_TRUE(odd.save("tool-20.png"));

    const QIcon icon = LoadSizedIcon("tool");
    const QList<QSize> sizes = icon.availableSizes();
    EXPECT_EQ(sizes, (QList<QSize>{{16, 16}, {32, 32}, {256, 256}}));
    for (int size : {16, 32, 256}) {
        const QImage shown = icon.pixmap(size, size).toImage();
        EXPECT_EQ(shown.size(), QSize(size, size));
        EXPECT_EQ(shown.pixelColor(size / 2, size / 2), ColourOf(size)) << size;
    }
    EXPECT_TRUE(LoadSizedIcon("none").isNull());
}

}  // namespace
