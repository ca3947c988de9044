// The Edit Point dialog (192): creates or edits one point of a map: its name, display type and
// information text (its entry of the map's .MP5 text); from it the point is also geocoded
// (Autoplace), deleted or marked to be moved with the map's item menu. Every action writes the
// map at once; "Cancel" undoes nothing.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/gui/dialog.h"

class CEditPointDlg : public platform::gui::CDialog {
  public:
    static constexpr size_t kNameLength = 28;
    static constexpr size_t kTypeLength = 8;

    // record, slot: the point; -1 and -1 for a new point, which is created on "Ok" or
    // "Autoplace" in the map the user then chooses.
    CEditPointDlg(int32_t record, int16_t slot, platform::gui::CWnd* parent = nullptr);
    ~CEditPointDlg() override;
    // A new point's position (map units) and the name the dialog starts with.
    void SetNewPoint(int32_t x, int32_t y, std::string_view defaultName);

    bool OnInitDialog() override;
    void OnOK() override;

    int32_t Record() const { return record_; }
    int16_t Slot() const { return slot_; }

  private:
    // Creates a new point in the map the user chooses: false when cancelled, refused (a
    // read-only map) or the point cannot be added. Nothing to do for an existing point.
    bool EnsurePoint();
    // Writes the text of the information control as the point's entry (a new entry at the end
    // of the .MP5 text for a point without one).
    bool SaveInfoText();
    void LoadInfoText();
    void OnAutoplace();
    void OnDelete();
    void OnMarkToMove();

    int32_t record_;
    int16_t slot_;
    int32_t x_ = 0;
    int32_t y_ = 0;
    std::string defaultName_;
    std::string defaultType_;
    std::string tempFile_;  // moves the text between the control and the .MP5 text
};

// Opens the Edit Point dialog modally for point `record` of map `slot` (-1, -1: a new point at
// x, y named `defaultName`). The dialog's result.
int OpenEditPointDialog(int32_t record, int16_t slot, int32_t x, int32_t y,
                        std::string_view defaultName);
