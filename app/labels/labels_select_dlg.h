// The label tool (dialog 178): a modeless dialog that the main frame keeps hidden until the
// Labels command shows it (the map views are then in label editing mode). Four radio buttons
// choose what a click on the map does (g_LabelMode); "&Reset all" empties both label files at
// once; a static text shows their record counts (automatic / user), deleted records included.
// Closing it ends label editing.
//
// It also keeps the feedback of a label being moved: the line from the label's anchor to the
// pointer and a square around the pointer, drawn inverted so that drawing it again erases it.
#pragma once

#include <cstdint>

#include "mapdata/map_geometry.h"
#include "platform/gui/dialog.h"
#include "platform/paint/dc.h"
#include "resources/vx32/vx32_resources.h"

class CLabelsSelectDlg : public platform::gui::CDialog {
  public:
    static constexpr int kEdit = IDC_LABEL_EDIT_MODE;
    static constexpr int kAdd = IDC_LABEL_ADD_MODE;
    static constexpr int kMove = IDC_LABEL_MOVE_MODE;
    static constexpr int kMoveSingle = IDC_LABEL_MOVE_SINGLE_MODE;
    static constexpr int kResetAll = IDC_LABEL_RESET_ALL;
    static constexpr int kCounts = IDC_LABEL_COUNTS;

    explicit CLabelsSelectDlg(platform::gui::CWnd* parent = nullptr);

    bool OnInitDialog() override;
    // Hides the dialog, enables the main menus, ends label editing and redraws the overlays of
    // the views keeping the automatic labels (when a map view is active).
    void OnCancel() override;
    // Checks the radio button of g_LabelMode and clears the others.
    void ShowMode();
    // "(automatic/user)" record counts into the static text.
    void ShowCounts();

    // The move feedback: the line from (x1, y1) to (x2, y2) in map units and the pointer
    // square of half size `halfSize` pixels around (x2, y2).
    void SetMoveLine(const MapRect& line) { line_ = line; }
    void SetMoveBoxSize(int16_t halfSize) { halfSize_ = halfSize; }
    // Erases the line drawn last (when its x values differ), draws the current one (likewise)
    // and remembers it as drawn, through the active map view's transform; nothing without one.
    void UpdateMoveBox(platform::paint::CDC& dc);
    // Forgets both lines.
    void ResetMoveBox();

  protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    void SetMode(int32_t mode);
    void OnResetAll();
    void DrawMoveBox(platform::paint::CDC& dc, const MapRect& line) const;

    MapRect line_{};
    MapRect drawn_{};
    int16_t halfSize_ = 0;
};
