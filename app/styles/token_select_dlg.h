// The symbol and pattern chooser (143, "Token/Pattern Select"): 64 cells, eight to a row, show
// 64 consecutive codes as symbols or as fill patterns; the scroll bar moves over codes 0..127 a
// row (8) or a page (64) at a time. Clicking a cell ends the dialog with OK and that cell's
// code; Cancel ends it without a choice.
#pragma once

#include <QScrollBar>
#include <array>
#include <cstdint>

#include "app/styles/style_buttons.h"
#include "platform/gui/dialog.h"
#include "resources/vx32/vx32_resources.h"

class CTokenSelectDlg : public platform::gui::CDialog {
  public:
    static constexpr int kTokens = IDC_SELECT_TOKENS;
    static constexpr int kPatterns = IDC_SELECT_PATTERNS;
    static constexpr int kScrollBar = IDC_SELECT_SCROLL;
    static constexpr int kFirstCell = IDC_SELECT_FIRST_CELL;
    static constexpr int kCellCount = 64;
    static constexpr int kRowLength = 8;
    // The scroll bar's range covers codes 0..127; the first code shown is at most 64.
    static constexpr int kLastFirstCode = 64;
    enum Mode : uint16_t { kSymbolMode = 0, kPatternMode = 1 };

    explicit CTokenSelectDlg(platform::gui::CWnd* parent = nullptr);

    // What the dialog offers (1 allowed, 0 not); symbols only unless told otherwise.
    void SetAllowed(uint16_t tokens, uint16_t patterns) {
        tokensAllowed_ = tokens;
        patternsAllowed_ = patterns;
    }
    [[nodiscard]] uint16_t ChosenCode() const { return chosen_; }
    [[nodiscard]] uint16_t Mode() const { return mode_; }
    [[nodiscard]] uint16_t FirstCode() const { return first_; }
    [[nodiscard]] CSelectCellButton* Cell(int index) const;

    bool OnInitDialog() override;

  protected:
    QWidget* CreateCustomControl(const platform::gui::ControlTemplate& control,
                                 QWidget* parent) override;

  private:
    // Cell i shows code first + i (for a first code of at most 64).
    void ShowFrom(int first);
    void SetMode(uint16_t mode);
    void OnCell(int index);

    uint16_t chosen_ = 0;
    uint16_t first_ = 0;
    uint16_t mode_ = kSymbolMode;
    uint16_t tokensAllowed_ = 1;
    uint16_t patternsAllowed_ = 0;
};
