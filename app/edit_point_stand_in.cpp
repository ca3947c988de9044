/*
 * Records each edit point request in a process-wide list, oldest first, which callers can read
 * back and empty. The list is created on first use.
 */
#include "app/edit_point_stand_in.h"

namespace {

std::vector<EditPointRequest>& Requests() {
    static std::vector<EditPointRequest> requests;
    return requests;
}

}  // namespace

void RunEditPointStandIn(int32_t record, int16_t slot, int32_t x, int32_t y,
                         const std::string& name) {
    Requests().push_back({record, slot, x, y, name});
}

const std::vector<EditPointRequest>& EditPointRequests() {
    return Requests();
}

void ClearEditPointRequests() {
    Requests().clear();
}
