// The map program's own pictures, built in as Qt resources under ":/vx32/" from the PNG files
// of resources/vx32/pictures/ (drawn by scripts/draw-pictures.py; docs/pictures.md): the
// toolbar's button strip (128), the program icon (128), the map window's document icon (129),
// the splash picture (141) and the Scroll tool's arrows (159 to 162).
#pragma once

#include <QIcon>
#include <QPixmap>

// The toolbar's pictures side by side, one button 17 x 18 pixels, in the order of the images
// named by Vx32MainToolbar().
inline constexpr const char* kVx32ToolbarStrip = ":/vx32/toolbar.png";
inline constexpr int kVx32ToolbarButtonWidth = 17;
inline constexpr int kVx32ToolbarButtonHeight = 18;

inline constexpr int IDR_MAINFRAME = 128;
inline constexpr int IDR_MAPTYPE = 129;
inline constexpr int IDB_SPLASH = 141;
inline constexpr int IDI_SCROLL_UP = 159;
inline constexpr int IDI_SCROLL_DOWN = 160;
inline constexpr int IDI_SCROLL_LEFT = 161;
inline constexpr int IDI_SCROLL_RIGHT = 162;

// Icon 128: the program's own, at every size a desktop asks for.
QIcon Vx32ProgramIcon();
// Icon 129: the map window's (the document's).
QIcon Vx32DocumentIcon();
// Bitmap 141: the splash picture; its size is the splash window's.
QPixmap Vx32SplashPicture();
// Icons 159 to 162: the arrows of the Scroll tool's buttons; an empty icon for another id.
QIcon Vx32ScrollArrowIcon(int id);
