// The Print Size dialog (174) that edits the print scale and offsets `g_PrintSize`
// (print_geometry.h).
#pragma once

#include <cstdint>

#include "app/dialogs/number_edit.h"
#include "app/view/print_geometry.h"
#include "platform/gui/dialog.h"
#include "resources/vx32/vx32_resources.h"

// Edits a copy of g_PrintSize: size 1..100 %, offsets 0.0..100.0 inches; OK copies all three
// back, Cancel leaves g_PrintSize as it was.
class CPrintSizeDlg : public platform::gui::CDialog {
  public:
    static constexpr int kSize = IDC_PRINT_SIZE_PERCENT;
    static constexpr int kHorizontal = IDC_PRINT_SIZE_HORIZONTAL;
    static constexpr int kVertical = IDC_PRINT_SIZE_VERTICAL;

    explicit CPrintSizeDlg(platform::gui::CWnd* parent = nullptr);

    [[nodiscard]] const PrintSizeRecord& Working() const { return working_; }

    bool OnInitDialog() override;
    void OnOK() override;

  private:
    PrintSizeRecord working_;
    // The size as the number edit binds it; 1..100 fits either type.
    int16_t size_ = 100;
    CNumberEdit sizeEdit_;
    CNumberEdit horizontalEdit_;
    CNumberEdit verticalEdit_;
};
