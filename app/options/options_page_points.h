// The "Points" page of the Options sheet (dialog 126): how the 64 point display types are drawn,
// eight at a time under a scroll bar, each row bound to the type's symbol (TokenStyleRecord) and
// label (TypeLabelEntry) in g_Project; a fixed "Default" row edits entry 64, used for points
// whose display type has no entry of its own.
#pragma once

#include <array>

#include "app/dialogs/bound_check_button.h"
#include "app/dialogs/bound_edit.h"
#include "app/options/options_page.h"

class COptionsPoints : public COptionsRowPage {
  public:
    static constexpr int kDialogId = 126;
    static constexpr int kTypes = 64;        // display types 0..63 in the rows
    static constexpr int kDefaultType = 64;  // the "Default" row
    static constexpr int kNameLength = 8;

    // Controls of rows 1..8, and of the "Default" row.
    static constexpr std::array<int, kOptionsRows> kRowNumber = {1089, 1090, 1091, 1092,
                                                                 1093, 1094, 1095, 1096};
    static constexpr std::array<int, kOptionsRows> kName = {1097, 1098, 1099, 1100,
                                                            1101, 1102, 1103, 1104};
    static constexpr std::array<int, kOptionsRows> kTokenOn = {1105, 1106, 1020, 1021,
                                                               1022, 1023, 1024, 1025};
    static constexpr std::array<int, kOptionsRows> kTokenRange = {1107, 1108, 1109, 1110,
                                                                  1111, 1112, 1113, 1114};
    static constexpr std::array<int, kOptionsRows> kTokenSample = {1125, 1126, 1127, 1128,
                                                                   1129, 1130, 1131, 1132};
    static constexpr std::array<int, kOptionsRows> kTextOn = {1115, 1116, 1026, 1027,
                                                              1028, 1029, 1030, 1031};
    static constexpr std::array<int, kOptionsRows> kTextRange = {1117, 1118, 1119, 1120,
                                                                 1121, 1122, 1123, 1124};
    static constexpr std::array<int, kOptionsRows> kTextSample = {1133, 1134, 1135, 1136,
                                                                  1012, 1013, 1014, 1015};
    static constexpr int kDefaultTokenOn = 1032;
    static constexpr int kDefaultTokenRange = 1138;
    static constexpr int kDefaultTokenSample = 1139;
    static constexpr int kDefaultTextOn = 1033;
    static constexpr int kDefaultTextRange = 1140;
    static constexpr int kDefaultTextSample = 1016;
    static constexpr int kScrollBar = 1137;
    static constexpr int kReset = 1002;
    static constexpr int kPresetTokens = 1000;
    static constexpr int kPresetTexts = 1001;

    COptionsPoints();

    bool OnInitDialog() override;

  protected:
    QWidget* CreateCustomControl(const platform::gui::ControlTemplate& control,
                                 QWidget* parent) override;

  private:
    // The controls of one row (or of the "Default" row, without name).
    struct Row {
        CBoundEdit name;
        CBoundCheckButton tokenOn;
        CPackedDistanceEdit<CDistanceEdit> tokenRange;
        CBoundCheckButton textOn;
        CPackedDistanceEdit<CDistanceEdit> textRange;
    };

    void Attach(Row& row, int tokenOn, int tokenRange, int tokenSample, int textOn, int textRange,
                int textSample);
    void BindRow(Row& row, int type, int tokenSample, int textSample, bool withName);
    void ShowRowNumbers(int first) override;
    void BindRows(int first) override;
    void OnReset();
    void OnPresetTokens();
    void OnPresetTexts();

    std::array<Row, kOptionsRows> rows_;
    Row default_;
    COptionsRowScroller scroller_;
};
