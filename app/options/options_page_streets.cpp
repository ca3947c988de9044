/*
 * Builds the dialog templates of the Streets/Lines and Boundaries pages in code and binds each
 * page's visible rows to the project's style records. Each page shows eight rows out of its 32
 * types. BindRows(first) points every row's controls at types first..first+7, refreshes the row
 * numbers and the scroller, and repaints. It runs after OnInitDialog, after Reset and after each
 * preset, so the controls show the values those steps wrote into g_Project. Only the street speeds
 * are held apart: OnInitDialog reads them from the project's travel route into speeds_, and OnOK
 * writes them back.
 */
#include "app/options/options_page_streets.h"

#include <QComboBox>
#include <cstdio>
#include <string>

#include "app/styles/wide_streets_dlg.h"
#include "mapdata/fixed_text.h"
#include "project/project_record.h"
#include "project/settings_record.h"
#include "route/travel_route.h"

namespace {

using platform::gui::ControlKind;
using platform::gui::ControlTemplate;
using platform::gui::DialogTemplate;
using platform::gui::IDC_STATIC;

// Row r (0..7) lies at y = 30 + 15 r dialog units.
constexpr int RowY(int row) {
    // Example: row 7 lies at 30 + 15 * 7 = 135.
    return 30 + 15 * row;
}
// With eight rows the buttons sit at 30 + 120 + 6 = 156, six units below the last row's band.
constexpr int kButtonY = RowY(kOptionsRows) + 6;

// Linear search over one id column; CreateCustomControl uses it to tell which column a custom
// control's id belongs to.
template <size_t N>
bool Contains(const std::array<int, N>& ids, int id) {
    for (int i : ids) {
        if (i == id) return true;
    }
    return false;
}

// Registers the table and hands back its id, so a page constructor can register its template
// inside the base-class initializer.
int Registered(const DialogTemplate& table) {
    platform::gui::RegisterDialogTemplates({&table});
    return table.id;
}

// Types are zero-based but shown one-based: type 0 gives "1." and type 31 gives "32.".
std::string RowNumberText(int type) {
    char text[16];
    std::snprintf(text, sizeof text, "%d.", type + 1);
    return text;
}

// The headings above the rows: a group frame's title in its top band (y 0 to 8), a heading of
// two lines at y 10 and 18, a heading of one line at y 18.
constexpr int kGroupY = 0;
constexpr int kGroupHeight = 28;
constexpr int kHeadingY = 18;
constexpr int kUpperHeadingY = 10;
// A range edit shows 10000.00 whole.
constexpr int kRangeWidth = 40;

// Every row repeats the same columns at RowY(r). Check boxes sit one unit lower (y + 1, height 10)
// to centre them on the 12-unit edits. Custom controls are built by CreateCustomControl when the
// dialog is made.
DialogTemplate MakeLineTemplate() {
    using L = COptionsLine;
    // Columns (x, dialog units).
    constexpr int kName = 24, kLineOn = 90, kLineRange = 106, kLineStyle = 150;
    constexpr int kTextOn = 198, kTextRange = 214, kTextStyle = 258;
    constexpr int kWideOn = 324, kWidth = 340, kLanes = 376, kAngle = 414, kSigns = 440;
    constexpr int kSpeed = 458;
    DialogTemplate t{L::kDialogId, "Streets/Lines", 520, 200, {}};
    auto& c = t.controls;
    c.push_back({ControlKind::Static, IDC_STATIC, kName, kHeadingY, 60, 8, "Description"});
    c.push_back({ControlKind::GroupBox, IDC_STATIC, 86, kGroupY, 106, kGroupHeight, "Line"});
    c.push_back({ControlKind::Static, IDC_STATIC, kLineOn, kHeadingY, 14, 8, "On"});
    c.push_back({ControlKind::Static, IDC_STATIC, kLineRange, kHeadingY, 30, 8, "Range"});
    c.push_back({ControlKind::Static, IDC_STATIC, kLineStyle, kHeadingY, 30, 8, "Style"});
    c.push_back({ControlKind::GroupBox, IDC_STATIC, 194, kGroupY, 124, kGroupHeight, "Text"});
    c.push_back({ControlKind::Static, IDC_STATIC, kTextOn, kHeadingY, 14, 8, "On"});
    c.push_back({ControlKind::Static, IDC_STATIC, kTextRange, kHeadingY, 30, 8, "Range"});
    c.push_back({ControlKind::Static, IDC_STATIC, kTextStyle, kHeadingY, 30, 8, "Style"});
    c.push_back(
        {ControlKind::GroupBox, IDC_STATIC, 320, kGroupY, 92, kGroupHeight, "Wide Streets"});
    c.push_back({ControlKind::Static, IDC_STATIC, kWideOn, kHeadingY, 14, 8, "On"});
    c.push_back({ControlKind::Static, IDC_STATIC, kWidth, kUpperHeadingY, 32, 8, "Width"});
    c.push_back({ControlKind::Static, IDC_STATIC, kWidth, kHeadingY, 32, 8, "(ft)"});
    c.push_back({ControlKind::Static, IDC_STATIC, kLanes, kHeadingY, 30, 8, "Lanes"});
    c.push_back({ControlKind::Static, IDC_STATIC, kAngle, kHeadingY, 24, 8, "Angle"});
    c.push_back({ControlKind::Static, IDC_STATIC, kSigns, kUpperHeadingY, 16, 8, "Hwy"});
    c.push_back({ControlKind::Static, IDC_STATIC, kSigns, kHeadingY, 16, 8, "Sgn"});
    // This is the only heading with its own id, because OnInitDialog replaces "mph" with the speed
    // unit name from the settings.
    c.push_back({ControlKind::Static, L::kSpeedHeading, kSpeed, kHeadingY, 30, 8, "mph"});
    for (int r = 0; r < kOptionsRows; ++r) {
        const auto i = static_cast<size_t>(r);
        const int y = RowY(r);
        c.push_back(
            {ControlKind::Static, L::kRowNumber[i], 2, y + 2, 20, 8, "", platform::gui::kRight});
        c.push_back({ControlKind::Edit, L::kName[i], kName, y, 60, 12});
        c.push_back({ControlKind::CheckBox, L::kLineOn[i], kLineOn, y + 1, 12, 10});
        c.push_back({ControlKind::Edit, L::kLineRange[i], kLineRange, y, kRangeWidth, 12});
        c.push_back({ControlKind::Custom, L::kLineSample[i], kLineStyle, y, 38, 13});
        c.push_back({ControlKind::CheckBox, L::kTextOn[i], kTextOn, y + 1, 12, 10});
        c.push_back({ControlKind::Edit, L::kTextRange[i], kTextRange, y, kRangeWidth, 12});
        c.push_back({ControlKind::Custom, L::kTextSample[i], kTextStyle, y, 56, 13});
        c.push_back({ControlKind::CheckBox, L::kWideOn[i], kWideOn, y + 1, 12, 10});
        c.push_back({ControlKind::Edit, L::kWideWidth[i], kWidth, y, 32, 12});
        // The 80-unit height is the drop list's open height; OnInitDialog fills it with "1".."9".
        c.push_back({ControlKind::DropList, L::kLanes[i], kLanes, y, 32, 80});
        c.push_back({ControlKind::CheckBox, L::kAngle[i], kAngle + 4, y + 1, 12, 10});
        c.push_back({ControlKind::CheckBox, L::kSigns[i], kSigns + 2, y + 1, 12, 10});
        c.push_back({ControlKind::Edit, L::kSpeed[i], kSpeed, y, 30, 12});
    }
    // The scroll bar spans exactly the eight row bands: RowY(8) - RowY(0) = 120 units.
    c.push_back(
        {ControlKind::Custom, L::kScrollBar, 494, RowY(0), 10, RowY(kOptionsRows) - RowY(0)});
    c.push_back({ControlKind::Button, L::kReset, kName, kButtonY, 50, 14, "Reset"});
    c.push_back({ControlKind::Button, L::kPresetLines, kLineOn, kButtonY, 40, 14, "Preset"});
    c.push_back({ControlKind::Button, L::kPresetTexts, kTextOn, kButtonY, 40, 14, "Preset"});
    c.push_back({ControlKind::Button, L::kPresetWide, kWideOn, kButtonY, 40, 14, "Preset"});
    c.push_back({ControlKind::Button, L::kMore, kLanes, kButtonY, 40, 14, "More..."});
    return t;
}

// Same layout scheme as the line page, with fewer columns and a narrower 360-unit dialog.
DialogTemplate MakeBoundariesTemplate() {
    using B = COptionsBoundaries;
    // Columns (x, dialog units).
    constexpr int kName = 24, kOn = 80, kRange = 96, kPattern = 140, kColor = 180, kEffect = 212;
    DialogTemplate t{B::kDialogId, "Boundaries", 360, 200, {}};
    auto& c = t.controls;
    c.push_back({ControlKind::Static, IDC_STATIC, kName, kHeadingY, 50, 8, "Description"});
    c.push_back({ControlKind::Static, IDC_STATIC, kOn, kHeadingY, 14, 8, "On"});
    c.push_back({ControlKind::Static, IDC_STATIC, kRange, kHeadingY, 30, 8, "Range"});
    c.push_back({ControlKind::Static, IDC_STATIC, kPattern, kHeadingY, 36, 8, "Pattern"});
    c.push_back({ControlKind::Static, IDC_STATIC, kColor, kHeadingY, 30, 8, "Color"});
    c.push_back({ControlKind::Static, IDC_STATIC, kEffect, kHeadingY, 40, 8, "3d effect"});
    for (int r = 0; r < kOptionsRows; ++r) {
        const auto i = static_cast<size_t>(r);
        const int y = RowY(r);
        c.push_back(
            {ControlKind::Static, B::kRowNumber[i], 2, y + 2, 20, 8, "", platform::gui::kRight});
        c.push_back({ControlKind::Edit, B::kName[i], kName, y, 50, 12});
        c.push_back({ControlKind::CheckBox, B::kOn[i], kOn, y + 1, 12, 10});
        c.push_back({ControlKind::Edit, B::kRange[i], kRange, y, kRangeWidth, 12});
        c.push_back({ControlKind::Custom, B::kPattern[i], kPattern, y, 36, 13});
        // A plain button in the template; OnInitDialog subclasses it as the row's colour button.
        c.push_back({ControlKind::Button, B::kColor[i], kColor, y, 26, 13});
        c.push_back({ControlKind::CheckBox, B::kEffect3d[i], kEffect + 8, y + 1, 12, 10});
    }
    c.push_back(
        {ControlKind::Custom, B::kScrollBar, 262, RowY(0), 10, RowY(kOptionsRows) - RowY(0)});
    c.push_back({ControlKind::Button, B::kPresetFills, kOn, kButtonY, 40, 14, "Preset"});
    c.push_back({ControlKind::Button, B::kReset, kName, kButtonY, 50, 14, "Reset"});
    c.push_back({ControlKind::Button, B::kPreset3d, kEffect, kButtonY, 40, 14, "Preset"});
    return t;
}

// Built once on the first call. The same object is returned afterwards, so the address given to
// RegisterDialogTemplates keeps pointing at it.
const DialogTemplate& LineTemplate() {
    static const DialogTemplate table = MakeLineTemplate();
    return table;
}

const DialogTemplate& BoundariesTemplate() {
    static const DialogTemplate table = MakeBoundariesTemplate();
    return table;
}

// Reads the project path from its fixed-size field in g_Settings, bounded by that field's size.
std::string ProjectPath() {
    return fixed_text::Get(g_Settings.projectPath, sizeof g_Settings.projectPath);
}

// The three-step rule of the line and text presets: both ends on, all off; both ends off, the
// first `middle` types on and the rest off; otherwise all on.
template <class OnByte>
void PresetThreeSteps(int types, int middle, OnByte on) {
    // Reads both end types before the loop, because the loop overwrites them. Example with 32
    // types and middle 3: all on gives all off; all off gives types 0..2 on; that mix (first on,
    // last off) then gives all on. Repeated clicks cycle through these three states. An end value
    // other than 0 or 1 falls into the "all on" branch.
    const uint8_t first = on(0);
    const uint8_t last = on(types - 1);
    for (int t = 0; t < types; ++t) {
        uint8_t value = 1;
        if (first == 1 && last == 1) {
            value = 0;
        } else if (first == 0 && last == 0) {
            value = t < middle ? 1 : 0;
        }
        on(t) = value;
    }
}

}  // namespace

// --- Streets/Lines ---

COptionsLine::COptionsLine() : COptionsRowPage(Registered(LineTemplate()), kTypes) {
    using platform::gui::BN_CLICKED;
    // Each button runs its handler on click; every handler ends by rebinding the rows at the
    // current scroll position.
    OnControl(kReset, BN_CLICKED, [this] { OnReset(); });
    OnControl(kPresetLines, BN_CLICKED, [this] { OnPresetLines(); });
    OnControl(kPresetTexts, BN_CLICKED, [this] { OnPresetTexts(); });
    OnControl(kPresetWide, BN_CLICKED, [this] { OnPresetWide(); });
    OnControl(kMore, BN_CLICKED, [this] { OnMore(); });
}

QWidget* COptionsLine::CreateCustomControl(const ControlTemplate& control, QWidget* parent) {
    // The scroller is created for all 32 types. Sample ids are matched by column, and anything
    // else goes to the base page.
    if (control.id == kScrollBar) return scroller_.Create(this, kTypes, parent);
    if (Contains(kLineSample, control.id)) return new CLineStyleButton(parent);
    if (Contains(kTextSample, control.id)) return new CFontStyleButton(parent);
    return COptionsPage::CreateCustomControl(control, parent);
}

// speeds_ is zeroed first, so if the route does not open, every speed edit shows 0.
bool COptionsLine::OnInitDialog() {
    SetDlgItemText(kSpeedHeading, g_Settings.units.SpeedName());
    speeds_.fill(0);
    TravelRoute route;
    // Only a return of 1 counts as opened; other results leave the speeds at 0.
    if (route.OpenProjectRoute(ProjectPath(), g_Project) == 1) {
        // Shown as stored, without unit conversion.
        for (int t = 0; t < kTypes; ++t) {
            speeds_[static_cast<size_t>(t)] = route.Settings().GetSpeed(static_cast<int16_t>(t));
        }
        route.Close();
    }
    for (size_t r = 0; r < rows_.size(); ++r) {
        Row& row = rows_[r];
        row.name.SubclassDlgItem(kName[r], this);
        row.lineOn.SubclassDlgItem(kLineOn[r], this);
        // The sample is given to the check box as its companion.
        row.lineOn.SetCompanion(GetDlgItem(kLineSample[r]));
        row.lineRange.SubclassDlgItem(kLineRange[r], this);
        row.textOn.SubclassDlgItem(kTextOn[r], this);
        row.textOn.SetCompanion(GetDlgItem(kTextSample[r]));
        row.textRange.SubclassDlgItem(kTextRange[r], this);
        row.wideOn.SubclassDlgItem(kWideOn[r], this);
        row.wideWidth.SubclassDlgItem(kWideWidth[r], this);
        // The nine entries are added before the combo is subclassed. If the control is not a
        // QComboBox, no entries are added.
        if (auto* lanes = qobject_cast<QComboBox*>(GetDlgItem(kLanes[r]))) {
            for (int n = 1; n <= 9; ++n) lanes->addItem(QString::number(n));
        }
        row.lanes.SubclassDlgItem(kLanes[r], this);
        row.angle.SubclassDlgItem(kAngle[r], this);
        row.signs.SubclassDlgItem(kSigns[r], this);
        row.speed.SubclassDlgItem(kSpeed[r], this);
        // Both style samples of the row receive the page's drawing context.
        LendDrawingContext(dynamic_cast<CStyleSampleButton*>(GetDlgItem(kLineSample[r])));
        LendDrawingContext(dynamic_cast<CStyleSampleButton*>(GetDlgItem(kTextSample[r])));
    }
    // Shows types 0..7 at first.
    BindRows(0);
    return true;
}

void COptionsLine::ShowRowNumbers(int first) {
    for (size_t r = 0; r < kRowNumber.size(); ++r) {
        SetDlgItemText(kRowNumber[r], RowNumberText(first + static_cast<int>(r)));
    }
}

void COptionsLine::BindRows(int first) {
    first_ = first;
    scroller_.SetPosition(first);
    ShowRowNumbers(first);
    for (size_t r = 0; r < rows_.size(); ++r) {
        const int t = first + static_cast<int>(r);
        Row& row = rows_[r];
        // t runs from first to first + 7, so first must be at most 24 to stay inside the 32
        // records.
        LineStyleRecord& line = g_Project.lineStyles[t];
        TypeLabelEntry& label = g_Project.lineLabels[t];
        row.name.Bind(label.name, kNameLength);
        row.lineOn.Bind(&line.on);
        row.lineRange.Bind(&line.showRange);
        row.textOn.Bind(&label.text.on);
        row.textRange.Bind(&label.text.showRange);
        row.wideOn.Bind(&line.widened);
        row.wideWidth.Bind(&line.wideWidth);
        row.lanes.Bind(&line.lanes);
        row.angle.Bind(&label.followLine);
        row.signs.Bind(&line.signsOn);
        // The speed edit is bound to the page's copy in speeds_, not to g_Project, and accepts
        // 0..kMaxSpeed shown as "%3d".
        row.speed.BindLong(&speeds_[static_cast<size_t>(t)], "%3d", 0, kMaxSpeed);
        if (auto* sample = dynamic_cast<CLineStyleButton*>(GetDlgItem(kLineSample[r]))) {
            sample->SetStyle(&line);
        }
        if (auto* sample = dynamic_cast<CFontStyleButton*>(GetDlgItem(kTextSample[r]))) {
            sample->SetStyle(&label.text);
        }
    }
    update();
}

void COptionsLine::OnReset() {
    // Writes the default street styles for every type, not just the visible rows, then rebinds so
    // the shown rows pick up the new values.
    g_Project.SetStreetStyleDefaults();
    BindRows(first_);
}

void COptionsLine::OnPresetLines() {
    // Lines use the three-step rule with the first three types as the middle step.
    PresetThreeSteps(kTypes, 3, [](int t) -> uint8_t& { return g_Project.lineStyles[t].on; });
    BindRows(first_);
}

void COptionsLine::OnPresetTexts() {
    // Texts use the same rule, but the middle step turns on the first four types.
    PresetThreeSteps(kTypes, 4, [](int t) -> uint8_t& { return g_Project.lineLabels[t].text.on; });
    BindRows(first_);
}

void COptionsLine::OnPresetWide() {
    // Two-state toggle decided by type 0. If type 0 is not widened, types 0..5 are widened and the
    // rest cleared; otherwise every type is cleared.
    const bool widen = g_Project.lineStyles[0].widened == 0;
    for (int t = 0; t < kTypes; ++t) {
        g_Project.lineStyles[t].widened = widen && t < 6 ? 1 : 0;
    }
    BindRows(first_);
}

void COptionsLine::OnMore() {
    CWideStreetsDlg dialog(this);
    dialog.DoModal();
}

// If the route does not open, the edited speeds are dropped.
void COptionsLine::OnOK() {
    TravelRoute route;
    if (route.OpenProjectRoute(ProjectPath(), g_Project) != 1) return;
    for (int t = 0; t < kTypes; ++t) {
        // Speeds are limited to 0..10000 by the edits, so the cast to u16 keeps their value.
        route.Settings().SetSpeed(static_cast<int16_t>(t),
                                  static_cast<uint16_t>(speeds_[static_cast<size_t>(t)]));
    }
    // The header reaches the disk when the route file closes.
    route.Path().MarkHeaderDirty();
    route.Close();
}

// --- Boundaries ---

COptionsBoundaries::COptionsBoundaries()
    : COptionsRowPage(Registered(BoundariesTemplate()), kTypes) {
    using platform::gui::BN_CLICKED;
    OnControl(kPresetFills, BN_CLICKED, [this] { OnPresetFills(); });
    OnControl(kReset, BN_CLICKED, [this] { OnReset(); });
    OnControl(kPreset3d, BN_CLICKED, [this] { OnPreset3d(); });
}

QWidget* COptionsBoundaries::CreateCustomControl(const ControlTemplate& control, QWidget* parent) {
    if (control.id == kScrollBar) return scroller_.Create(this, kTypes, parent);
    if (Contains(kPattern, control.id)) {
        // Each pattern column gets a token sample set up as a chooser; other custom ids fall
        // through to the base page.
        auto* sample = new CTokenStyleButton(parent);
        sample->SetKind(CTokenStyleButton::kChooser);
        sample->SetAllowed(1, 1);
        return sample;
    }
    return COptionsPage::CreateCustomControl(control, parent);
}

bool COptionsBoundaries::OnInitDialog() {
    for (size_t r = 0; r < rows_.size(); ++r) {
        Row& row = rows_[r];
        QWidget* sample = GetDlgItem(kPattern[r]);
        row.name.SubclassDlgItem(kName[r], this);
        row.on.SubclassDlgItem(kOn[r], this);
        // The pattern sample is the companion of both the on box and the colour button.
        row.on.SetCompanion(sample);
        row.range.SubclassDlgItem(kRange[r], this);
        row.color.SubclassDlgItem(kColor[r], this);
        row.color.SetCompanion(sample);
        row.effect3d.SubclassDlgItem(kEffect3d[r], this);
        LendDrawingContext(dynamic_cast<CStyleSampleButton*>(sample));
    }
    BindRows(0);
    return true;
}

void COptionsBoundaries::ShowRowNumbers(int first) {
    for (size_t r = 0; r < kRowNumber.size(); ++r) {
        SetDlgItemText(kRowNumber[r], RowNumberText(first + static_cast<int>(r)));
    }
}

void COptionsBoundaries::BindRows(int first) {
    first_ = first;
    scroller_.SetPosition(first);
    ShowRowNumbers(first);
    for (size_t r = 0; r < rows_.size(); ++r) {
        const int t = first + static_cast<int>(r);
        Row& row = rows_[r];
        AreaFillRecord& fill = g_Project.areaFills[t];
        row.name.Bind(g_Project.areaLabels[t].name, kNameLength);
        row.on.Bind(&fill.fill.on);
        row.range.Bind(&fill.fill.showRange);
        row.color.BindField(&fill.fill.color1);
        // Forces the colour button to repaint with the colour of its newly bound type.
        row.color.Invalidate();
        row.effect3d.Bind(&fill.effect3d);
        if (auto* sample = dynamic_cast<CTokenStyleButton*>(GetDlgItem(kPattern[r]))) {
            sample->SetStyle(&fill.fill);
        }
    }
    update();
}

void COptionsBoundaries::OnPresetFills() {
    // Toggle decided by type 0: if its fill is off, all 32 fills go on; otherwise all go off.
    const uint8_t on = g_Project.areaFills[0].fill.on == 0 ? 1 : 0;
    for (int t = 0; t < kTypes; ++t) g_Project.areaFills[t].fill.on = on;
    BindRows(first_);
}

void COptionsBoundaries::OnReset() {
    g_Project.SetAreaStyleDefaults();
    BindRows(first_);
}

void COptionsBoundaries::OnPreset3d() {
    // Here only a value of exactly 1 counts as on. A stored 2 turns every type to 1, whereas the
    // fill toggle treats any non-zero value as on.
    const uint8_t on = g_Project.areaFills[0].effect3d != 1 ? 1 : 0;
    for (int t = 0; t < kTypes; ++t) g_Project.areaFills[t].effect3d = on;
    BindRows(first_);
}
