// The "Streets/Lines" (dialog 125) and "Boundaries" (dialog 127) pages of the Options sheet: the
// 32 street and line types and the 32 boundary (area) types of g_Project, eight at a time under
// a scroll bar. Streets/Lines also edits the travel speed of each street type, kept in the
// travel route's path header: the page edits a copy, written back only by OK.
#pragma once

#include <array>
#include <cstdint>

#include "app/dialogs/bound_check_button.h"
#include "app/dialogs/bound_edit.h"
#include "app/dialogs/byte_combo.h"
#include "app/dialogs/number_edit.h"
#include "app/options/options_page.h"

// The Streets/Lines page: eight visible rows over 32 line types, with a scroll bar and per-column
// preset buttons. Every control except the speed edits writes into g_Project as the user edits.
class COptionsLine : public COptionsRowPage {
  public:
    static constexpr int kDialogId = 125;
    static constexpr int kTypes = 32;
    // Limit passed to the name edit when it is bound to the label's name field.
    static constexpr int kNameLength = 15;
    // Upper bound of a speed edit; it fits the u16 the route header stores.
    static constexpr int kMaxSpeed = 10000;

    using Ids = std::array<int, kOptionsRows>;
    static constexpr Ids kRowNumber = {1048, 1049, 1050, 1051, 1055, 1060, 1065, 1070};
    static constexpr Ids kName = {1034, 1038, 1042, 1046, 1056, 1061, 1066, 1071};
    static constexpr Ids kLineOn = {1075, 1076, 1020, 1021, 1022, 1023, 1024, 1025};
    static constexpr Ids kLineRange = {1035, 1039, 1043, 1052, 1057, 1062, 1067, 1072};
    static constexpr Ids kLineSample = {1077, 1078, 1079, 1080, 1081, 1082, 1012, 1014};
    static constexpr Ids kTextOn = {1036, 1040, 1044, 1053, 1058, 1063, 1068, 1073};
    static constexpr Ids kTextRange = {1037, 1041, 1045, 1054, 1059, 1064, 1069, 1074};
    static constexpr Ids kTextSample = {1083, 1084, 1085, 1086, 1087, 1088, 1013, 1015};
    static constexpr Ids kWideOn = {1089, 1091, 1093, 1095, 1097, 1099, 1101, 1103};
    static constexpr Ids kWideWidth = {1090, 1092, 1094, 1096, 1098, 1100, 1102, 1104};
    static constexpr Ids kLanes = {1188, 1189, 1190, 1191, 1193, 1194, 1195, 1196};
    static constexpr Ids kAngle = {1105, 1106, 1107, 1108, 1109, 1110, 1111, 1112};
    static constexpr Ids kSigns = {1113, 1114, 1115, 1116, 1117, 1118, 1119, 1120};
    static constexpr Ids kSpeed = {1121, 1122, 1123, 1124, 1125, 1126, 1127, 1129};
    // The static above the speed column, whose text is replaced by the unit name.
    static constexpr int kSpeedHeading = 1320;
    static constexpr int kScrollBar = 1047;
    static constexpr int kReset = 1199;
    static constexpr int kPresetLines = 1192;
    static constexpr int kPresetTexts = 1197;
    static constexpr int kPresetWide = 1198;
    static constexpr int kMore = 1200;

    COptionsLine();

    bool OnInitDialog() override;
    // Writes the speeds into the travel route's path header (when the route opens).
    void OnOK() override;

  protected:
    QWidget* CreateCustomControl(const platform::gui::ControlTemplate& control,
                                 QWidget* parent) override;

  private:
    // The controls of one visible row; BindRows rebinds them whenever the visible range changes.
    struct Row {
        CBoundEdit name;
        CBoundCheckButton lineOn;
        CPackedDistanceEdit<CDistanceEdit> lineRange;
        CBoundCheckButton textOn;
        CPackedDistanceEdit<CDistanceEdit> textRange;
        CBoundCheckButton wideOn;
        CPackedDistanceEdit<CSmallDistanceEdit> wideWidth;
        CByteCombo lanes;
        CBoundCheckButton angle;
        CBoundCheckButton signs;
        // Bound to speeds_[t] rather than to a project field.
        CNumberEdit speed;
    };

    void ShowRowNumbers(int first) override;
    void BindRows(int first) override;
    void OnReset();
    void OnPresetLines();
    void OnPresetTexts();
    void OnPresetWide();
    void OnMore();

    std::array<Row, kOptionsRows> rows_;
    // The speeds of types 0..31 as the route's path header holds them (u16), in fields the
    // number edits can hold without wrapping.
    std::array<int32_t, kTypes> speeds_{};
    // Created by CreateCustomControl; BindRows sets its position to the first shown type.
    COptionsRowScroller scroller_;
};

// The Boundaries page: eight visible rows over 32 area types, each editing its fill's on flag,
// show range, pattern and colour, plus a 3-D effect flag.
class COptionsBoundaries : public COptionsRowPage {
  public:
    static constexpr int kDialogId = 127;
    static constexpr int kTypes = 32;
    // Limit passed to the name edit for an area label's name.
    static constexpr int kNameLength = 8;

    using Ids = std::array<int, kOptionsRows>;
    static constexpr Ids kRowNumber = {1148, 1149, 1150, 1151, 1152, 1153, 1154, 1155};
    static constexpr Ids kName = {1156, 1157, 1158, 1159, 1160, 1161, 1162, 1163};
    static constexpr Ids kOn = {1164, 1165, 1166, 1167, 1168, 1169, 1170, 1171};
    static constexpr Ids kRange = {1172, 1173, 1174, 1175, 1176, 1177, 1178, 1179};
    static constexpr Ids kPattern = {1180, 1181, 1182, 1183, 1184, 1185, 1186, 1187};
    static constexpr Ids kColor = {1188, 1189, 1190, 1191, 1192, 1193, 1194, 1195};
    // The 3-D flags of the eight rows, set together by the 3-D preset.
    static constexpr Ids kEffect3d = {1201, 1202, 1203, 1204, 1205, 1206, 1207, 1208};
    static constexpr int kScrollBar = 1138;
    static constexpr int kPresetFills = 1000;
    static constexpr int kReset = 1001;
    static constexpr int kPreset3d = 1002;

    COptionsBoundaries();

    bool OnInitDialog() override;

  protected:
    QWidget* CreateCustomControl(const platform::gui::ControlTemplate& control,
                                 QWidget* parent) override;

  private:
    // One visible row; BindRows points it at the fill record of the type it shows.
    struct Row {
        CBoundEdit name;
        CBoundCheckButton on;
        CPackedDistanceEdit<CDistanceEdit> range;
        // Bound to the fill's first colour; the row's pattern sample is its companion.
        CStyleColorButton color;
        CBoundCheckButton effect3d;
    };

    void ShowRowNumbers(int first) override;
    void BindRows(int first) override;
    void OnPresetFills();
    void OnReset();
    void OnPreset3d();

    std::array<Row, kOptionsRows> rows_;
    COptionsRowScroller scroller_;
};
