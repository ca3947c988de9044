// Program and document icons kept as one picture per size, so that each size a desktop asks for
// (title bars 16 and 22, task lists 24 and 32, launchers and file managers 48 to 256 pixels) is
// drawn for that size rather than scaled from another.
#pragma once

#include <QIcon>
#include <QString>

namespace platform::gui {

// The sizes the icons are drawn at, in pixels (square).
inline constexpr int kIconSizes[] = {16, 22, 24, 32, 48, 64, 128, 256};

// The icon made of the pictures "<stem>-<size>.png" for each of kIconSizes (usually Qt
// resource paths, ":/vx32/vx32"); a missing size is left out.
QIcon LoadSizedIcon(const QString& stem);

}  // namespace platform::gui
