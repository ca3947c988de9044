// The two reports of the Files dialog, written to the report file and shown in the text display
// program: the map information of one slot (counts taken over its part files) and the project
// information (every slot's map with the counts of its headers, and the route file).
#pragma once

#include <cstdint>

// Counts the lines, points and names of the map in `slot` and shows them; nothing when the
// slot cannot be selected.
void ShowMapInformation(int16_t slot);
// Lists the twelve slots of the project with their maps' headers, then its route file.
void ShowProjectInformation();
