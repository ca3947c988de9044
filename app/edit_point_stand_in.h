// The Edit Point dialog's entry for the map item menu: "&Edit Point..." passes the item's point
// (record, slot), "&Create Point..." a new point (record -1, slot -1) with the item's position
// and name. Until the dialog exists here the call only remembers its arguments.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct EditPointRequest {
    int32_t record = -1;
    int16_t slot = -1;
    int32_t x = 0;
    int32_t y = 0;
    std::string name;
};

void RunEditPointStandIn(int32_t record, int16_t slot, int32_t x, int32_t y,
                         const std::string& name);

// The requests made so far in this run, oldest first.
const std::vector<EditPointRequest>& EditPointRequests();
void ClearEditPointRequests();
