/*
 * Builds one icon from a picture per size: each of kIconSizes whose file exists is added at its
 * own size, and the others are skipped.
 */
#include "platform/gui/icons.h"

#include <QFile>

namespace platform::gui {

QIcon LoadSizedIcon(const QString& stem) {
    QIcon icon;
    for (int size : kIconSizes) {
        const QString path = stem + QStringLiteral("-%1.png").arg(size);
        if (QFile::exists(path)) icon.addFile(path, QSize(size, size));
    }
    return icon;
}

}  // namespace platform::gui
