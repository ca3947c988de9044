/*
 * Supplies the map program's icons and pictures from Qt resource paths under ":/vx32/": the two
 * icons through LoadSizedIcon, the splash and arrows directly.
 */
#include "resources/vx32/vx32_pictures.h"

#include "platform/gui/icons.h"

QIcon Vx32ProgramIcon() {
    return platform::gui::LoadSizedIcon(QStringLiteral(":/vx32/vx32"));
}

QIcon Vx32DocumentIcon() {
    return platform::gui::LoadSizedIcon(QStringLiteral(":/vx32/document"));
}

QPixmap Vx32SplashPicture() {
    return QPixmap(QStringLiteral(":/vx32/splash.png"));
}

QIcon Vx32ScrollArrowIcon(int id) {
    switch (id) {
        case IDI_SCROLL_UP:
            return QIcon(QStringLiteral(":/vx32/scroll-up.png"));
        case IDI_SCROLL_DOWN:
            return QIcon(QStringLiteral(":/vx32/scroll-down.png"));
        case IDI_SCROLL_LEFT:
            return QIcon(QStringLiteral(":/vx32/scroll-left.png"));
        case IDI_SCROLL_RIGHT:
            return QIcon(QStringLiteral(":/vx32/scroll-right.png"));
        // Any id other than the four IDI_SCROLL_ values yields an empty QIcon.
        default:
            return {};
    }
}
