/*
 * Builds the "Points" page. MakeTemplate generates the control table in code: a header,
 * kOptionsRows identical rows, a scroll bar beside them, the Default row and three buttons. Attach
 * wires the controls of each row once at init. BindRow can then be rerun at any time to point a
 * row at a different display type. BindRows, called on init, scroll, Reset and Preset, rebinds the
 * visible rows to types first..first+7 and refreshes the row numbers, the scroller and the Default
 * row.
 */
#include "app/options/options_page_points.h"

#include <cstdio>

#include "project/project_record.h"

namespace {

using platform::gui::ControlKind;
using platform::gui::ControlTemplate;
using platform::gui::DialogTemplate;
using platform::gui::IDC_STATIC;

// Row r (0..7) lies at y = 30 + 15 r dialog units; the "Default" row below them.
constexpr int RowY(int row) {
    // Example: row 3 lies at y = 30 + 45 = 75.
    return 30 + 15 * row;
}
// Six units below the last row; with eight rows that is 30 + 120 + 6 = 156.
constexpr int kDefaultY = RowY(kOptionsRows) + 6;

// The rows and the Default row share these columns so they line up. For example, the text sample
// runs from x 246 to 334, just left of the scroll bar at 342.
DialogTemplate MakeTemplate() {
    // Columns (x, dialog units): a range edit shows 10000.00 whole.
    constexpr int kName = 26, kTokenOn = 84, kTokenRange = 100, kTokenSample = 144;
    constexpr int kTextOn = 186, kTextRange = 202, kTextSample = 246, kRangeWidth = 40;
    DialogTemplate t{COptionsPoints::kDialogId, "Points", 360, 220, {}};
    auto& c = t.controls;
    c.push_back({ControlKind::Static, IDC_STATIC, kName, 14, 50, 8, "Description"});
    c.push_back({ControlKind::GroupBox, IDC_STATIC, 80, 2, 98, 24, "Token"});
    c.push_back({ControlKind::Static, IDC_STATIC, kTokenOn, 14, 14, 8, "On"});
    c.push_back({ControlKind::Static, IDC_STATIC, kTokenRange, 14, 30, 8, "Range"});
    c.push_back({ControlKind::Static, IDC_STATIC, kTokenSample, 14, 30, 8, "Token"});
    c.push_back({ControlKind::GroupBox, IDC_STATIC, 182, 2, 156, 24, "Text"});
    c.push_back({ControlKind::Static, IDC_STATIC, kTextOn, 14, 14, 8, "On"});
    c.push_back({ControlKind::Static, IDC_STATIC, kTextRange, 14, 30, 8, "Range"});
    c.push_back({ControlKind::Static, IDC_STATIC, kTextSample, 14, 30, 8, "Text"});
    for (int r = 0; r < kOptionsRows; ++r) {
        const auto i = static_cast<size_t>(r);
        const int y = RowY(r);
        // The row number starts as an empty right-aligned label that ShowRowNumbers fills in.
        // Check boxes sit one unit lower than the 12-high edits so they line up with them.
        c.push_back({ControlKind::Static, COptionsPoints::kRowNumber[i], 4, y + 2, 20, 8, "",
                     platform::gui::kRight});
        c.push_back({ControlKind::Edit, COptionsPoints::kName[i], kName, y, 50, 12});
        c.push_back({ControlKind::CheckBox, COptionsPoints::kTokenOn[i], kTokenOn, y + 1, 12, 10});
        c.push_back(
            {ControlKind::Edit, COptionsPoints::kTokenRange[i], kTokenRange, y, kRangeWidth, 12});
        c.push_back(
            {ControlKind::Custom, COptionsPoints::kTokenSample[i], kTokenSample, y, 30, 13});
        c.push_back({ControlKind::CheckBox, COptionsPoints::kTextOn[i], kTextOn, y + 1, 12, 10});
        c.push_back(
            {ControlKind::Edit, COptionsPoints::kTextRange[i], kTextRange, y, kRangeWidth, 12});
        c.push_back({ControlKind::Custom, COptionsPoints::kTextSample[i], kTextSample, y, 88, 13});
    }
    // The scroll bar spans the row block exactly: it starts at y 30 and is RowY(8) - RowY(0) = 120
    // units high.
    c.push_back({ControlKind::Custom, COptionsPoints::kScrollBar, 342, RowY(0), 10,
                 RowY(kOptionsRows) - RowY(0)});
    c.push_back({ControlKind::Static, IDC_STATIC, kName, kDefaultY + 2, 50, 8, "Default"});
    c.push_back(
        {ControlKind::CheckBox, COptionsPoints::kDefaultTokenOn, kTokenOn, kDefaultY + 1, 12, 10});
    c.push_back({ControlKind::Edit, COptionsPoints::kDefaultTokenRange, kTokenRange, kDefaultY,
                 kRangeWidth, 12});
    c.push_back({ControlKind::Custom, COptionsPoints::kDefaultTokenSample, kTokenSample, kDefaultY,
                 30, 13});
    c.push_back(
        {ControlKind::CheckBox, COptionsPoints::kDefaultTextOn, kTextOn, kDefaultY + 1, 12, 10});
    c.push_back({ControlKind::Edit, COptionsPoints::kDefaultTextRange, kTextRange, kDefaultY,
                 kRangeWidth, 12});
    c.push_back(
        {ControlKind::Custom, COptionsPoints::kDefaultTextSample, kTextSample, kDefaultY, 88, 13});
    // Buttons sit 22 units below the Default row (178 with eight rows), aligned with the Name,
    // token On and text On columns.
    const int buttonY = kDefaultY + 22;
    c.push_back({ControlKind::Button, COptionsPoints::kReset, kName, buttonY, 50, 14, "Reset"});
    c.push_back(
        {ControlKind::Button, COptionsPoints::kPresetTokens, kTokenOn, buttonY, 50, 14, "Preset"});
    c.push_back(
        {ControlKind::Button, COptionsPoints::kPresetTexts, kTextOn, buttonY, 50, 14, "Preset"});
    return t;
}

// The table is a function-local static built once on first call, so the pointer given to
// RegisterDialogTemplates stays valid for the whole run.
const DialogTemplate& PageTemplate() {
    static const DialogTemplate table = MakeTemplate();
    return table;
}

int Registered() {
    platform::gui::RegisterDialogTemplates({&PageTemplate()});
    return COptionsPoints::kDialogId;
}

template <size_t N>
bool Contains(const std::array<int, N>& ids, int id) {
    for (int i : ids) {
        if (i == id) return true;
    }
    return false;
}

}  // namespace

COptionsPoints::COptionsPoints() : COptionsRowPage(Registered(), kTypes) {
    using platform::gui::BN_CLICKED;
    OnControl(kReset, BN_CLICKED, [this] { OnReset(); });
    OnControl(kPresetTokens, BN_CLICKED, [this] { OnPresetTokens(); });
    OnControl(kPresetTexts, BN_CLICKED, [this] { OnPresetTexts(); });
}

// Samples are created without a style. They get their record only when BindRow runs, and BindRow
// replaces that record on every scroll.
QWidget* COptionsPoints::CreateCustomControl(const ControlTemplate& control, QWidget* parent) {
    if (control.id == kScrollBar) return scroller_.Create(this, kTypes, parent);
    if (Contains(kTokenSample, control.id) || control.id == kDefaultTokenSample) {
        auto* sample = new CTokenStyleButton(parent);
        sample->SetKind(CTokenStyleButton::kEditSymbol);
        sample->SetAllowed(1, 0);
        return sample;
    }
    if (Contains(kTextSample, control.id) || control.id == kDefaultTextSample) {
        return new CFontStyleButton(parent);
    }
    return COptionsPage::CreateCustomControl(control, parent);
}

// Runs once per row at init. It subclasses the four bound controls, makes each check box the
// companion of its sample and lends both samples the sheet's drawing context. Binding to data is
// left to BindRow.
void COptionsPoints::Attach(Row& row, int tokenOn, int tokenRange, int tokenSample, int textOn,
                            int textRange, int textSample) {
    row.tokenOn.SubclassDlgItem(tokenOn, this);
    row.tokenOn.SetCompanion(GetDlgItem(tokenSample));
    row.tokenRange.SubclassDlgItem(tokenRange, this);
    row.textOn.SubclassDlgItem(textOn, this);
    row.textOn.SetCompanion(GetDlgItem(textSample));
    row.textRange.SubclassDlgItem(textRange, this);
    LendDrawingContext(dynamic_cast<CStyleSampleButton*>(GetDlgItem(tokenSample)));
    LendDrawingContext(dynamic_cast<CStyleSampleButton*>(GetDlgItem(textSample)));
}

bool COptionsPoints::OnInitDialog() {
    for (size_t r = 0; r < rows_.size(); ++r) {
        // Names are subclassed here rather than in Attach because the Default row has no name
        // edit.
        rows_[r].name.SubclassDlgItem(kName[r], this);
        Attach(rows_[r], kTokenOn[r], kTokenRange[r], kTokenSample[r], kTextOn[r], kTextRange[r],
               kTextSample[r]);
    }
    Attach(default_, kDefaultTokenOn, kDefaultTokenRange, kDefaultTokenSample, kDefaultTextOn,
           kDefaultTextRange, kDefaultTextSample);
    BindRow(default_, kDefaultType, kDefaultTokenSample, kDefaultTextSample, false);
    first_ = 0;
    BindRows(0);
    return true;
}

// type must index both pointSymbols and pointLabels: the rows pass first..first+7, and the Default
// row passes 64. A sample of another class is skipped by the dynamic_cast checks.
void COptionsPoints::BindRow(Row& row, int type, int tokenSample, int textSample, bool withName) {
    TokenStyleRecord& symbol = g_Project.pointSymbols[type];
    TypeLabelEntry& label = g_Project.pointLabels[type];
    if (withName) row.name.Bind(label.name, kNameLength);
    row.tokenOn.Bind(&symbol.on);
    row.tokenRange.Bind(&symbol.showRange);
    row.textOn.Bind(&label.text.on);
    row.textRange.Bind(&label.text.showRange);
    if (auto* sample = dynamic_cast<CTokenStyleButton*>(GetDlgItem(tokenSample))) {
        sample->SetStyle(&symbol);
    }
    if (auto* sample = dynamic_cast<CFontStyleButton*>(GetDlgItem(textSample))) {
        sample->SetStyle(&label.text);
    }
}

void COptionsPoints::ShowRowNumbers(int first) {
    for (size_t r = 0; r < kRowNumber.size(); ++r) {
        char text[16];
        // Labels are 1-based: with first = 8 the rows read "9." to "16.", and 16 bytes hold any
        // int.
        std::snprintf(text, sizeof text, "%d.", first + static_cast<int>(r) + 1);
        SetDlgItemText(kRowNumber[r], text);
    }
}

// Stores first_ for Reset and Preset to reuse, moves the scroller and renumbers the rows. It then
// rebinds every row and the Default row, and update() repaints the samples with their new styles.
void COptionsPoints::BindRows(int first) {
    first_ = first;
    scroller_.SetPosition(first);
    ShowRowNumbers(first);
    for (size_t r = 0; r < rows_.size(); ++r) {
        BindRow(rows_[r], first + static_cast<int>(r), kTokenSample[r], kTextSample[r], true);
    }
    BindRow(default_, kDefaultType, kDefaultTokenSample, kDefaultTextSample, false);
    update();
}

void COptionsPoints::OnReset() {
    // Rebinding at the same first_ shows the restored defaults without moving the scroll position.
    g_Project.SetPointStyleDefaults();
    BindRows(first_);
}

void COptionsPoints::OnPresetTokens() {
    // Type 0 decides for all 64 types: if its token is off, every type is switched on; otherwise
    // every type is switched off. For example, with type 0 on and the rest mixed, all 64 are
    // turned off.
    const uint8_t on = g_Project.pointSymbols[0].on == 0 ? 1 : 0;
    for (int t = 0; t < kTypes; ++t) g_Project.pointSymbols[t].on = on;
    BindRows(first_);
}

void COptionsPoints::OnPresetTexts() {
    // The same toggle for the labels, decided by the text flag of type 0.
    const uint8_t on = g_Project.pointLabels[0].text.on == 0 ? 1 : 0;
    for (int t = 0; t < kTypes; ++t) g_Project.pointLabels[t].text.on = on;
    BindRows(first_);
}
