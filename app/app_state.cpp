#include "app/app_state.h"

#include "platform/messages.h"

int32_t g_ViewMode = kViewModeNormal;
int32_t g_TimerWorkEnabled = 1;

bool TimerWorkAllowed() {
    return g_ViewMode == kViewModeNormal && g_TimerWorkEnabled == 1 && g_InCommand == 0;
}
