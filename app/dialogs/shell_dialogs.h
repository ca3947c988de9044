// The shell's general dialogs: the tables of the pick list (164), text input (163) and notice
// (191) dialogs, and the pick list's window. The map program calls InstallShellDialogs once
// after its QApplication exists, before any list is chosen from.
#pragma once

namespace platform::gui {
struct DialogTemplate;
}

extern const platform::gui::DialogTemplate kPickListTemplate;
extern const platform::gui::DialogTemplate kTextInputTemplate;
extern const platform::gui::DialogTemplate kNoticeTemplate;

// Registers the three tables and makes PickListWindow the runner of every pick list.
void InstallShellDialogs();
