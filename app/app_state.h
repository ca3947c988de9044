// Program-wide state of the map program's shell that the views, tool dialogs and the input-file
// poll share. g_InCommand, the remote-command flag, is in platform/messages.h.
#pragma once

#include <cstdint>

// The mouse mode of the map views: 0 normal, 2 label editing, 3 zoom rectangle, 4 scroll and
// recentre.
extern int32_t g_ViewMode;
inline constexpr int32_t kViewModeNormal = 0;
inline constexpr int32_t kViewModeLabels = 2;
inline constexpr int32_t kViewModeZoom = 3;
inline constexpr int32_t kViewModeScroll = 4;

// What a click on a map view does in label editing: 0 adds a label, 1 edits (the initial
// value), 2 moves it, 3 moves the nearer of its text and symbol. Set by the Labels Select dialog.
extern int32_t g_LabelMode;
inline constexpr int32_t kLabelModeAdd = 0;
inline constexpr int32_t kLabelModeEdit = 1;
inline constexpr int32_t kLabelModeMove = 2;
inline constexpr int32_t kLabelModeMoveSingle = 3;

// 1 when timer work may run; 0 while a redraw, the map files dialog, the options sheet, the GPS
// dialog or the travel report runs. Starts at 1.
extern int32_t g_TimerWorkEnabled;

// Whether the main frame's timer may poll the input file now: no mouse tool mode, no nested
// loop that switched timer work off, no remote command running.
bool TimerWorkAllowed();
