// Finds a picture in what a window drew (a grab or a screenshot), pixel for pixel.
#pragma once

#include <QImage>
#include <QPoint>
#include <optional>

namespace testing_support {

// Where `picture` lies in `image` with every opaque pixel of it equal, searched row by row from
// the top left; a see-through pixel of the picture matches anything.
inline std::optional<QPoint> FindPicture(const QImage& image, const QImage& picture) {
    const QImage hay = image.convertToFormat(QImage::Format_ARGB32);
    const QImage needle = picture.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y + needle.height() <= hay.height(); ++y) {
        for (int x = 0; x + needle.width() <= hay.width(); ++x) {
            bool same = true;
            for (int py = 0; same && py < needle.height(); ++py) {
                for (int px = 0; px < needle.width(); ++px) {
                    const QRgb want = needle.pixel(px, py);
                    if (qAlpha(want) != 255) continue;
                    if (hay.pixel(x + px, y + py) != want) {
                        same = false;
                        break;
                    }
                }
            }
            if (same) return QPoint(x, y);
        }
    }
    return std::nullopt;
}

}  // namespace testing_support
