// The last passes of the TIGER converter's street network (tiger/network.h) before its
// simplification: no line shorter than a few metres joins two others.
//
// A joint is a point that two or more lines (gap lines included) use. A link is the stretch of a
// line between two joints with none between them, or a gap line. Links shorter than
// kShortLinkMetres are taken shortest first and their two joints made one point (the joint that
// the most lines use stays where it is; ties go to the lower point), as long as every two joints
// made one lay within kShortLinkMetres of each other; so the pieces that the passes before leave
// between the points where streets meet (two ends that came to rest a metre apart, a T junction
// beside a crossing) and the short TIGER ranges between two streets go, and a route never leaves
// its street for a few metres and comes back. A line whose numbers would go with it (a whole
// numbered range between the two joints) is kept as it was but for one end, which goes where
// its joint went: it meets the network at that end only, so no route passes through it, and
// its numbers are still found.
#pragma once

#include <cstdint>
#include <vector>

#include "tiger/network.h"

namespace tiger {

struct ShortLinkCounts {
    int32_t joined = 0;  // links whose joints were made one point
    int32_t kept = 0;    // numbered lines kept as they were, at one end of their joint
};

ShortLinkCounts JoinShortLinks(std::vector<NetworkLine>& lines, std::vector<GapLine>& gaps);

}  // namespace tiger
