// The Files dialog (130): the current project on one button and the maps of slots 0..10 on
// eleven buttons. A click on a button opens a popup of commands for that slot or for the
// project; every change of the map list is saved into the project file at once, so Cancel
// undoes nothing. "&Close All Maps" closes every slot, the GPS map's slot 11 included.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/gui/dialog.h"
#include "resources/vx32/vx32_resources.h"

class CFilesDlg;

// The button of one map slot; its popup creates, opens, closes, reports, installs or deletes
// the slot's map.
class CMapSlotButton {
  public:
    void Subclass(uint16_t slot, CFilesDlg* dialog) {
        slot_ = slot;
        dialog_ = dialog;
    }
    uint16_t Slot() const { return slot_; }
    void OnClicked();

  private:
    void OnNew();
    void OnOpen();
    void OnClose();
    void OnInstall();
    void OnDelete();
    // The slot was given a map: it is kept when it can be selected and is indexed; one that is
    // not indexed is refused and the slot emptied again.
    void CheckIndexed();

    uint16_t slot_ = 0;
    CFilesDlg* dialog_ = nullptr;
};

// The project's button; its popup creates, opens, reports, clears or deletes a project.
class CProjectButton {
  public:
    void Subclass(CFilesDlg* dialog) { dialog_ = dialog; }
    void OnClicked();

  private:
    void OnNew();
    void OnOpen();
    void OnClear();
    void OnDelete();

    CFilesDlg* dialog_ = nullptr;
};

class CFilesDlg : public platform::gui::CDialog {
  public:
    explicit CFilesDlg(platform::gui::CWnd* parent = nullptr);

    bool OnInitDialog() override;
    // What the dialog shows: the current project path on the project button, each slot's map
    // name (empty for an empty slot) on its button. Every command calls it after a change.
    void OnPaint();
    void OnCloseAllMaps();

  private:
    CMapSlotButton mapSlots_[kFilesMapSlots];
    CProjectButton project_;
};

// Lets the user pick one of the maps of slots 0..10 ("Select a map file:"; a single map is
// taken without asking): its slot, with its name (at most 49 characters) in `name`; -1 when
// no map is in use or the user cancelled.
int16_t SelectMapInUse(std::string& name);

// A path from a file dialog (at most 255 characters); nothing when it was cancelled. `open` 0
// lets the user name a file that does not exist yet (and asks before overwriting one).
std::optional<std::string> ChooseFile(int open, std::string_view title, std::string_view filter,
                                      std::string_view extension);
