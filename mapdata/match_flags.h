// Which parts of a parsed street address matched one address block: six flag bytes, 1 = set.
// stop is set by the callers when their search was stopped or failed; name by the callers after
// the street name matched; number, suffix, prefix and zip by MapSet::MatchAddress.
#pragma once

#include <cstddef>
#include <cstdint>

struct MatchFlags {
    uint8_t stop = 0;
    uint8_t number = 0;
    uint8_t name = 0;
    uint8_t suffix = 0;
    uint8_t prefix = 0;
    uint8_t zip = 0;

    void Clear();
    // 1 when the search was not stopped and number, name, suffix, prefix and ZIP all matched.
    int16_t IsComplete() const;
};

static_assert(sizeof(MatchFlags) == 6);
static_assert(offsetof(MatchFlags, stop) == 0);
static_assert(offsetof(MatchFlags, number) == 1);
static_assert(offsetof(MatchFlags, name) == 2);
static_assert(offsetof(MatchFlags, suffix) == 3);
static_assert(offsetof(MatchFlags, prefix) == 4);
static_assert(offsetof(MatchFlags, zip) == 5);
