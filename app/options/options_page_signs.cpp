/*
 * Builds the "Highway Signs" page, with one row per sign. Each row has an on check box, a key-word
 * edit, a sample, token and text buttons that open editing dialogs, a range edit, and a size edit
 * paired with a vertical bar through SignSizePair. SignSizePair keeps the edit, the bar and the
 * sign's text.size in step. The bar writes into the edit, only the edit's text reaches the record,
 * and showing_ stops echoes while the pair sets values itself. BindRows points every row at its
 * entry in g_Project.highwaySigns; Reset refills the records and rebinds, while Preset toggles the
 * on flags.
 */
#include "app/options/options_page_signs.h"

#include <QLineEdit>
#include <QScrollBar>
#include <string>

#include "app/options/options_other_pages.h"
#include "app/styles/font_style_dlg.h"
#include "app/styles/token_edit_dlg.h"
#include "platform/decimal_int.h"
#include "project/project_record.h"

namespace {

using platform::gui::ControlKind;
using platform::gui::ControlTemplate;
using platform::gui::DialogTemplate;
using platform::gui::IDC_STATIC;
using Page = COptionsHighwaySigns;

// One row per sign, 20 dialog units apart.
constexpr int kFirstRowY = 24;
// Row r lies near y = 24 + 20 r; for example, row 2 is at 64.
constexpr int kRowStep = 20;

// Each row runs left to right: on, key words, sample, token..., range, text..., size, then its
// 9-unit spin bar. Preset and Reset sit at y 190, below the rows.
DialogTemplate MakeTable() {
    DialogTemplate table{Page::kDialogId, "Highway Signs", 420, 220, {}};
    auto& c = table.controls;
    c.push_back({ControlKind::Static, IDC_STATIC, 7, 10, 16, 8, "On"});
    c.push_back({ControlKind::Static, IDC_STATIC, 24, 10, 70, 8, "Key Words"});
    c.push_back({ControlKind::Static, IDC_STATIC, 190, 4, 40, 8, "Range"});
    c.push_back({ControlKind::Static, IDC_STATIC, 190, 12, 40, 8, "(mi)"});
    c.push_back({ControlKind::Static, IDC_STATIC, 280, 10, 30, 8, "Size"});
    for (int r = 0; r < Page::kRows; ++r) {
        const int y = kFirstRowY + r * kRowStep;
        c.push_back({ControlKind::CheckBox, Page::OnId(r), 9, y + 2, 12, 10});
        c.push_back({ControlKind::Edit, Page::KeyWordsId(r), 24, y + 1, 70, 12});
        c.push_back({ControlKind::Custom, Page::SampleId(r), 98, y - 1, 44, 16});
        c.push_back({ControlKind::Button, Page::TokenId(r), 146, y, 40, 14, "token..."});
        c.push_back({ControlKind::Edit, Page::RangeId(r), 190, y + 1, 40, 12});
        c.push_back({ControlKind::Button, Page::TextId(r), 234, y, 40, 14, "text..."});
        c.push_back({ControlKind::Edit, Page::SizeId(r), 280, y + 1, 24, 12});
        c.push_back({ControlKind::Custom, Page::SpinId(r), 304, y + 1, 9, 12});
    }
    c.push_back({ControlKind::Button, Page::kPreset, 7, 190, 40, 14, "Preset"});
    c.push_back({ControlKind::Button, Page::kReset, 100, 190, 40, 14, "Reset"});
    return table;
}

int Registered() {
    // The table is a function-local static built on first call, so the pointer passed to the
    // platform stays valid for the whole run.
    static const DialogTemplate table = MakeTable();
    platform::gui::RegisterDialogTemplates({&table});
    return Page::kDialogId;
}

// The size a size edit's text names: a whole decimal number, blanks around it allowed.
std::optional<int32_t> ReadSize(const std::string& text) {
    // Spaces and tabs are trimmed first, and an all-blank text has no size. The number must then
    // fill the trimmed text exactly: a read that stops early or consumes nothing rejects the text.
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return std::nullopt;
    const size_t last = text.find_last_not_of(" \t");
    const std::string_view number = std::string_view(text).substr(first, last - first + 1);
    size_t end = 0;
    const std::optional<int32_t> value = platform::ReadLeadingInt32(number, end);
    if (!value || end == 0 || end != number.size()) return std::nullopt;
    return value;
}

}  // namespace

QScrollBar* SignSizePair::MakeSpin(QWidget* parent) {
    // The bar's value is the negated position, so that its upper arrow (which lowers the value)
    // raises the size.
    auto* spin = new QScrollBar(Qt::Vertical, parent);
    // Example: size 10 is shown as value -10. The upper arrow takes it to -11, which OnSpin writes
    // as 11.
    spin->setRange(-kMaxSize, -kMinSize);
    spin->setPageStep(1);
    return spin;
}

// A widget of another type gives a null pointer, and that half of the pair is left unconnected.
// Using context as the receiver ends both connections when context is destroyed.
void SignSizePair::Attach(QWidget* edit, QWidget* spin, QObject* context) {
    edit_ = qobject_cast<QLineEdit*>(edit);
    spin_ = qobject_cast<QScrollBar*>(spin);
    if (edit_) QObject::connect(edit_, &QLineEdit::textChanged, context, [this] { OnText(); });
    if (spin_) {
        QObject::connect(spin_, &QScrollBar::valueChanged, context,
                         [this](int value) { OnSpin(value); });
    }
}

void SignSizePair::Bind(HighwaySignRecord* sign, QWidget* sample) {
    sign_ = sign;
    sample_ = sample;
    if (!sign_) return;
    // showing_ brackets the programmatic updates, so OnText and OnSpin ignore the signals they
    // raise. A stored size outside kMinSize..kMaxSize leaves position_, and so the bar, where it
    // was, while the edit still shows the stored number.
    showing_ = true;
    const int size = sign_->text.size;
    if (size >= kMinSize && size <= kMaxSize) position_ = size;
    if (spin_) spin_->setValue(-position_);
    if (edit_) edit_->setText(QString::number(size));
    showing_ = false;
}

void SignSizePair::OnText() {
    // Text that does not parse or lies out of range is ignored, and the record keeps its old size.
    if (showing_ || !edit_ || !sign_) return;
    const std::optional<int32_t> size = ReadSize(edit_->text().toStdString());
    if (!size || *size < kMinSize || *size > kMaxSize) return;
    position_ = *size;
    if (spin_) {
        // The bar is moved under showing_ so that OnSpin does not write the text back into the
        // edit that is being typed in.
        showing_ = true;
        spin_->setValue(-position_);
        showing_ = false;
    }
    sign_->text.size = static_cast<int16_t>(position_);
    if (sample_) sample_->update();
}

void SignSizePair::OnSpin(int value) {
    if (showing_ || !edit_) return;
    // Writing the edit raises textChanged, so OnText checks and stores the new size; the bar never
    // writes the record itself.
    edit_->setText(QString::number(-value));
}

std::unique_ptr<COptionsPage> MakeHighwaySignsPage() {
    return std::make_unique<COptionsHighwaySigns>();
}

COptionsHighwaySigns::COptionsHighwaySigns() : COptionsPage(Registered()) {
    using platform::gui::BN_CLICKED;
    for (int r = 0; r < kRows; ++r) {
        // r is captured by value, so each lambda keeps its own row.
        OnControl(TokenId(r), BN_CLICKED, [this, r] { OnToken(r); });
        OnControl(TextId(r), BN_CLICKED, [this, r] { OnText(r); });
    }
    OnControl(kPreset, BN_CLICKED, [this] { OnPreset(); });
    OnControl(kReset, BN_CLICKED, [this] { OnReset(); });
}

QWidget* COptionsHighwaySigns::CreateCustomControl(const platform::gui::ControlTemplate& control,
                                                   QWidget* parent) {
    for (int r = 0; r < kRows; ++r) {
        if (control.id == SampleId(r)) {
            // The samples draw on a context of their own, not the sheet's.
            auto* sample = new CHighwaySignButton(parent);
            sample->SetSign(&g_Project.highwaySigns[r]);
            return sample;
        }
        if (control.id == SpinId(r)) return SignSizePair::MakeSpin(parent);
    }
    return COptionsPage::CreateCustomControl(control, parent);
}

bool COptionsHighwaySigns::OnInitDialog() {
    // Controls are subclassed once here. BindRows can then run again, as Reset does, to point them
    // at the records.
    for (int r = 0; r < kRows; ++r) {
        Row& row = rows_[static_cast<size_t>(r)];
        row.on.SubclassDlgItem(OnId(r), this);
        row.keyWords.SubclassDlgItem(KeyWordsId(r), this);
        row.range.SubclassDlgItem(RangeId(r), this);
        row.size.Attach(GetDlgItem(SizeId(r)), GetDlgItem(SpinId(r)), this);
    }
    BindRows();
    return true;
}

void COptionsHighwaySigns::BindRows() {
    for (int r = 0; r < kRows; ++r) {
        Row& row = rows_[static_cast<size_t>(r)];
        HighwaySignRecord& sign = g_Project.highwaySigns[r];
        QWidget* sample = GetDlgItem(SampleId(r));
        if (auto* button = dynamic_cast<CHighwaySignButton*>(sample)) button->SetSign(&sign);
        row.on.Bind(&sign.symbol.on);
        row.keyWords.Bind(sign.prefix, kKeyWordsLength);
        row.range.Bind(&sign.symbol.showRange);
        row.size.Bind(&sign, sample);
    }
}

void COptionsHighwaySigns::RepaintSample(int r) {
    if (QWidget* sample = GetDlgItem(SampleId(r))) sample->update();
}

// The sample is repainted after the dialog closes, whatever the user chose in it.
void COptionsHighwaySigns::OnToken(int r) {
    CTokenEditDlg dialog(&g_Project.highwaySigns[r].symbol, this);
    dialog.FixSize(true);
    dialog.SetDrawingContext(HasDrawingContext());
    dialog.DoModal();
    RepaintSample(r);
}

void COptionsHighwaySigns::OnText(int r) {
    CFontColorDlg dialog(this);
    dialog.SetStyle(&g_Project.highwaySigns[r].text);
    dialog.DoModal();
    RepaintSample(r);
}

void COptionsHighwaySigns::OnPreset() {
    // Sign 0 decides for all signs: unless its flag is exactly 1, every sign is switched on;
    // otherwise every sign is switched off. The row check boxes are then invalidated so they
    // repaint.
    const uint8_t on = g_Project.highwaySigns[0].symbol.on != 1 ? 1 : 0;
    for (HighwaySignRecord& sign : g_Project.highwaySigns) sign.symbol.on = on;
    for (Row& row : rows_) row.on.Invalidate();
}

void COptionsHighwaySigns::OnReset() {
    // Defaults replace the records, BindRows rebinds the rows to them, and update() repaints the
    // page.
    g_Project.SetHighwaySignDefaults();
    BindRows();
    update();
}
