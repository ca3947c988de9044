// The Map Parameters dialog (201): the title, mile scale, standard parallels, origin and sort
// size of one map's line file header. OK writes them into the header in memory and marks it
// dirty, so the .mp1 file changes when the map's part files close (another map selected, the
// map closed, the program ended). No consistency check is made: a projection is stored as
// typed. A map whose .mp1 file cannot be written is refused on OK and the dialog stays open.
#pragma once

#include <cstdint>

#include "app/dialogs/number_edit.h"
#include "platform/gui/dialog.h"

class CMapParametersDlg : public platform::gui::CDialog {
  public:
    static constexpr int kTitleInputLimit = 80;
    static constexpr size_t kTitleKept = 79;

    explicit CMapParametersDlg(platform::gui::CWnd* parent = nullptr);

    // The map slot whose header the dialog edits; set before DoModal.
    void SetSlot(uint16_t slot) { slot_ = slot; }

    bool OnInitDialog() override;
    void OnOK() override;

  private:
    CNumberEdit mileScaleEdit_;
    CNumberEdit parallel1Edit_;
    CNumberEdit parallel2Edit_;
    CNumberEdit originLatEdit_;
    CNumberEdit originLongEdit_;
    CNumberEdit sortSizeEdit_;
    double mileScale_ = 0;
    double parallel1_ = 0;
    double parallel2_ = 0;
    double originLat_ = 0;
    double originLong_ = 0;
    int32_t sortSize_ = 0;
    uint16_t slot_ = 0;
};
