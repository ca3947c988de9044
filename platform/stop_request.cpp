/*
 * A process-wide sig_atomic_t flag, set from a signal handler and read by long loops between
 * records.
 */
#include "platform/stop_request.h"

#include <csignal>

namespace platform {
namespace {

volatile std::sig_atomic_t g_StopRequested = 0;

}  // namespace

void RequestStop() {
    g_StopRequested = 1;
}

bool StopRequested() {
    return g_StopRequested != 0;
}

void ClearStopRequest() {
    g_StopRequested = 0;
}

}  // namespace platform
