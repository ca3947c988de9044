// The Edit menu's commands for points, streets and lines: import, export, Autoplace, the
// information titles and the Edit Point dialog on a point found by name, each running its dialog.
#pragma once

namespace platform::gui {
class CCmdTarget;
}

// Gives `target` (the map view) the handlers of those commands.
void AddEditMenuCommands(platform::gui::CCmdTarget& target);
