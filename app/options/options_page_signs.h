// The options sheet's "Highway Signs" page (133): the project's eight highway signs, one row
// each. Row i edits sign i: its symbol's on byte, the name prefix that gives a street a shield
// ("Key Words", 15 characters), a sample of the sign with "66" on it, the symbol (Token Edit
// with the size fixed), the symbol's show range, the text's face, style and colour (the short
// font dialog) and the text size (an edit and its spin arrows, 1..100). Every control writes
// into g_Project as the user edits. The symbol size is not edited here: painting a sample sizes
// the symbol to the text (three quarters of the larger side of "66" in the sign's font).
#pragma once

#include <QPointer>
#include <array>
#include <cstdint>

#include "app/dialogs/bound_check_button.h"
#include "app/dialogs/bound_edit.h"
#include "app/dialogs/distance_edit.h"
#include "app/options/options_page.h"
#include "app/styles/style_buttons.h"
#include "styles/style_default_tables.h"

class QLineEdit;
class QScrollBar;

// A sign's text size edit with its spin arrows, working as one control. The spin holds a
// position of 1..100; the edit shows the size as "%d". A text that is a whole number within the
// spin's range becomes the spin's position and the sign's text size, and the sign's sample is
// repainted; any other text (0, 101, letters, nothing) leaves both alone. An arrow moves the
// position by one and writes it into the edit, as typing it would.
class SignSizePair {
  public:
    static constexpr int kMinSize = 1;
    static constexpr int kMaxSize = 100;

    // The spin arrows of a size edit: a vertical bar whose upper arrow raises the position.
    static QScrollBar* MakeSpin(QWidget* parent);

    void Attach(QWidget* edit, QWidget* spin, QObject* context);
    // Shows the sign's size and sets the spin's position to it; `sample` is repainted after
    // each change of the size.
    void Bind(HighwaySignRecord* sign, QWidget* sample);
    [[nodiscard]] int Position() const { return position_; }

  private:
    void OnText();
    void OnSpin(int value);

    QPointer<QLineEdit> edit_;
    QPointer<QScrollBar> spin_;
    QPointer<QWidget> sample_;
    HighwaySignRecord* sign_ = nullptr;
    int position_ = kMinSize;
    bool showing_ = false;
};

class COptionsHighwaySigns : public COptionsPage {
  public:
    static constexpr int kDialogId = 133;
    static constexpr int kRows = kHighwaySignCount;
    // The controls of row `r` (0..7): 1202.., 1210.., 1218.., 1226.., 1234.., 1242.., and the
    // size edits 1250, 1252, .. 1264 with their spins 1251, 1253, .. 1265.
    static constexpr int OnId(int r) { return 1202 + r; }
    static constexpr int KeyWordsId(int r) { return 1210 + r; }
    static constexpr int SampleId(int r) { return 1218 + r; }
    static constexpr int TokenId(int r) { return 1226 + r; }
    static constexpr int RangeId(int r) { return 1234 + r; }
    static constexpr int TextId(int r) { return 1242 + r; }
    static constexpr int SizeId(int r) { return 1250 + 2 * r; }
    static constexpr int SpinId(int r) { return 1251 + 2 * r; }
    static constexpr int kPreset = 1267;
    static constexpr int kReset = 1268;
    static constexpr int kKeyWordsLength = HighwaySignRecord::kPrefixSize - 1;

    COptionsHighwaySigns();

    bool OnInitDialog() override;

  protected:
    QWidget* CreateCustomControl(const platform::gui::ControlTemplate& control,
                                 QWidget* parent) override;

  private:
    struct Row {
        CBoundCheckButton on;
        CBoundEdit keyWords;
        CPackedDistanceEdit<CDistanceEdit> range;
        SignSizePair size;
    };

    void BindRows();
    void OnToken(int r);
    void OnText(int r);
    void OnPreset();
    void OnReset();
    void RepaintSample(int r);

    std::array<Row, kRows> rows_;
};
