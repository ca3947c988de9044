// The font dialogs. "Font/Style Edit" (138) edits a working copy of a text style: face, style,
// size, alignments, strikeout, underline, variable size and the two colours, with a preview of
// "AaBbCcDdEeFf"; OK writes those into the caller's record (its angle, on byte, show range and
// position stay as they were), Cancel writes nothing. The short form (148) edits the face,
// style and text colour of a highway sign's text.
//
// A face that this system does not have (the default styles' "Arial" on Debian) is drawn in the
// family that fontconfig puts in its place ("Liberation Sans"): the font list selects that one,
// and the stored face stays as it is unless the user picks an entry. A size that is none of the
// list's entries (3, 9 or 12) shows no selection and is kept unless the user picks one.
#pragma once

#include <string>

#include "app/dialogs/bound_check_button.h"
#include "app/styles/style_buttons.h"
#include "platform/gui/dialog.h"
#include "resources/vx32/vx32_resources.h"
#include "styles/text_style_record.h"

// The entries of the face lists: the scalable font families of this system, each once, whose
// names fit a style's face field, sorted. Fills `list` (a combo box).
void FillFaceList(QWidget* list);
// Selects the family that text of the stored `face` is drawn in, or none when the list lacks it.
void SelectDrawnFace(QWidget* list, const char (&face)[TextStyleRecord::kFaceSize]);
// The four style names, Regular to Italic Bold.
void FillStyleList(QWidget* list);
// Selects the entry whose text is `text`, or none.
void SelectExactEntry(QWidget* list, std::string_view text);

class CFontStyleDlg : public platform::gui::CDialog {
  public:
    static constexpr int kFace = IDC_FONT_FACE;
    static constexpr int kStyle = IDC_FONT_STYLE;
    static constexpr int kSize = IDC_FONT_SIZE;
    static constexpr int kLeft = IDC_FONT_LEFT;
    static constexpr int kCenter = IDC_FONT_CENTER;
    static constexpr int kRight = IDC_FONT_RIGHT;
    static constexpr int kTop = IDC_FONT_TOP;
    static constexpr int kBottom = IDC_FONT_BOTTOM;
    static constexpr int kVCenter = IDC_FONT_VCENTER;
    static constexpr int kStrikeout = IDC_FONT_STRIKEOUT;
    static constexpr int kUnderline = IDC_FONT_UNDERLINE;
    static constexpr int kVariableSize = IDC_FONT_VARIABLE_SIZE;
    static constexpr int kTextColor = IDC_FONT_TEXT_COLOR;
    static constexpr int kBackColor = IDC_FONT_BACK_COLOR;
    static constexpr int kPreview = IDC_FONT_PREVIEW;

    explicit CFontStyleDlg(TextStyleRecord* style, platform::gui::CWnd* parent = nullptr);

    [[nodiscard]] const TextStyleRecord& Working() const { return working_; }

    bool OnInitDialog() override;
    void OnOK() override;

  protected:
    QWidget* CreateCustomControl(const platform::gui::ControlTemplate& control,
                                 QWidget* parent) override;

  private:
    void OnFaceChosen();
    void OnStyleChosen();
    void OnSizeChosen();
    void RedrawPreview();

    TextStyleRecord* style_;
    TextStyleRecord working_{};
    CBoundCheckButton strikeout_;
    CBoundCheckButton underline_;
    CBoundCheckButton variableSize_;
    CStyleColorButton textColor_;
    CStyleColorButton backColor_;
};

class CFontColorDlg : public platform::gui::CDialog {
  public:
    static constexpr int kFace = IDC_FONT_COLOR_FACE;
    static constexpr int kStyle = IDC_FONT_COLOR_STYLE;
    static constexpr int kTextColor = IDC_FONT_COLOR_TEXT;

    explicit CFontColorDlg(platform::gui::CWnd* parent = nullptr);
    // The record edited; set before the dialog opens.
    void SetStyle(TextStyleRecord* style) { style_ = style; }

    bool OnInitDialog() override;
    void OnOK() override;

  private:
    TextStyleRecord* style_ = nullptr;
    uint32_t color_ = 0;
    std::string chosenFace_;  // the face the user picked from the list, or nothing
    CStyleColorButton textColor_;
};
