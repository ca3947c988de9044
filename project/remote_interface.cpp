/*
 * Sets the project's real-time block to its defaults: every byte is zeroed first, then the tail
 * style, the display mode and the input file path are filled in.
 */
#include "project/remote_interface.h"

#include <cstring>
#include <string>

#include "project/program_folders.h"
#include "styles/colour_table.h"

void RemoteInterface::SetDefaults() {
    std::memset(this, 0, sizeof(*this));
    TailStyle.penWidth = 4;
    TailStyle.SetSolid();
    TailStyle.colorA = g_ColorTable[12];
    TailStyle.colorB = kNoColor;
    TailStyle.on = 1;
    DisplayMode = 2;
    const std::string input = ProgramPath("Vx32.TXT");
    std::memcpy(InputFile, input.data(), input.size());  // at most 255: NUL stays
}
