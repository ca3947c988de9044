/*
 * Holds the shell's shared view, label and timer flags, and decides when the timer may poll.
 */
#include "app/app_state.h"

#include "platform/messages.h"

int32_t g_ViewMode = kViewModeNormal;
int32_t g_TimerWorkEnabled = 1;
int32_t g_LabelMode = kLabelModeEdit;

bool TimerWorkAllowed() {
    return g_ViewMode == kViewModeNormal && g_TimerWorkEnabled == 1 && g_InCommand == 0;
}
