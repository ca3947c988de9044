// The style samples: small buttons that draw a style the way the map draws it, on a white box,
// and open the dialog that edits it when clicked. Each holds a pointer to the record it shows
// (in g_Project or in a dialog's working copy); the dialogs change the record, the button never
// copies it.
//
// A button paints in its own paint event: the sample is drawn through a device context on a
// picture of the button's size, which is then shown. The options sheet lends its pages a
// drawing context for their samples; here that becomes a flag the owner sets: a line sample is
// drawn only when its owner gave one, and stays a white box otherwise.
#pragma once

#include <QImage>
#include <QPushButton>
#include <cstdint>
#include <string_view>

#include "app/dialogs/color_button.h"
#include "platform/paint/dc.h"
#include "styles/composite_styles.h"

// The text of the font samples.
inline constexpr std::string_view kFontSampleText = "AaBbCcDdEeFf";
// The number written on the highway-sign samples.
inline constexpr std::string_view kSignSampleText = "66";

// Draws a highway sign centred at (x, y) with `text` on it: the sign's symbol sized to three
// quarters of the larger side of the text in the sign's font (that size is written into the
// sign), the text centred at its bottom 1 pixel right of x and size x 0.8 below y.
void DrawHighwaySign(platform::paint::CDC& dc, int x, int y, std::string_view text,
                     HighwaySignRecord& sign);

// A colour button on a colour field of a packed style record, which may lie at any address: the
// button edits an aligned copy and writes each change into the field.
class CStyleColorButton : public CColorButton {
  public:
    void BindField(void* field);

  protected:
    void OnColorChanged() override;

  private:
    void* field_ = nullptr;
    uint32_t value_ = 0;
};

class CStyleSampleButton : public QPushButton {
  public:
    explicit CStyleSampleButton(QWidget* parent = nullptr);

    // The button's picture at its size: a white box and the sample on it.
    [[nodiscard]] QImage Render();
    // The owner lends a drawing context (the options pages do); see the class comment.
    void SetDrawingContext(bool given) { drawingContext_ = given; }
    [[nodiscard]] bool HasDrawingContext() const { return drawingContext_; }

  protected:
    // Draws the sample into `rect`, which is already white.
    virtual void DrawSample(platform::paint::CDC& dc, const platform::paint::CRect& rect) = 0;
    // The button was clicked.
    virtual void OnClicked() {}
    void paintEvent(QPaintEvent* event) override;

  private:
    bool drawingContext_ = false;
};

// "AaBbCcDdEeFf" in a text style at the top-left corner, framed in black; a click opens the
// font dialog on the record.
class CFontStyleButton : public CStyleSampleButton {
  public:
    using CStyleSampleButton::CStyleSampleButton;
    void SetStyle(TextStyleRecord* style);
    [[nodiscard]] TextStyleRecord* Style() const { return style_; }

  protected:
    void DrawSample(platform::paint::CDC& dc, const platform::paint::CRect& rect) override;
    void OnClicked() override;

  private:
    TextStyleRecord* style_ = nullptr;
};

// A line across the middle in a line style (only with its owner's drawing context); a click
// opens the line style dialog on the record.
class CLineStyleButton : public CStyleSampleButton {
  public:
    using CStyleSampleButton::CStyleSampleButton;
    void SetStyle(LineStyleRecord* style);
    [[nodiscard]] LineStyleRecord* Style() const { return style_; }

  protected:
    void DrawSample(platform::paint::CDC& dc, const platform::paint::CRect& rect) override;
    void OnClicked() override;

  private:
    LineStyleRecord* style_ = nullptr;
};

// A symbol at the centre, or the fill pattern numbered by the code when the style's kind byte
// is not 1. What a click does depends on the button's kind.
class CTokenStyleButton : public CStyleSampleButton {
  public:
    enum Kind : uint8_t {
        kNoAction = 0,    // a preview: clicks do nothing
        kEditSymbol = 1,  // the symbol dialog on the record
        kChooser = 2,     // the chooser: its code, and symbol or pattern, go into the record
    };

    using CStyleSampleButton::CStyleSampleButton;
    void SetStyle(TokenStyleRecord* style);
    [[nodiscard]] TokenStyleRecord* Style() const { return style_; }
    void SetKind(uint8_t kind) { kind_ = kind; }
    // What the chooser offers (kind 2).
    void SetAllowed(uint16_t tokens, uint16_t patterns) {
        tokensAllowed_ = tokens;
        patternsAllowed_ = patterns;
    }

  protected:
    void DrawSample(platform::paint::CDC& dc, const platform::paint::CRect& rect) override;
    void OnClicked() override;

  private:
    TokenStyleRecord* style_ = nullptr;
    uint8_t kind_ = kNoAction;
    uint16_t tokensAllowed_ = 1;
    uint16_t patternsAllowed_ = 0;
};

// One cell of the chooser: symbol `code` at size 10 in colour 0 of the colour table, or fill
// pattern `code` in that colour. The chooser handles its click.
class CSelectCellButton : public CStyleSampleButton {
  public:
    enum CellKind : uint16_t { kSymbol = 0, kPattern = 1 };

    using CStyleSampleButton::CStyleSampleButton;
    void SetCell(uint16_t code, uint16_t cellKind);
    [[nodiscard]] uint16_t Code() const { return code_; }
    [[nodiscard]] uint16_t CellKind() const { return cellKind_; }

  protected:
    void DrawSample(platform::paint::CDC& dc, const platform::paint::CRect& rect) override;

  private:
    uint16_t code_ = 0;
    uint16_t cellKind_ = kSymbol;
};

// A highway sign with "66" on it, when the sign's symbol is on. Painting writes the symbol size
// that fits the text into the sign (saved with the project).
class CHighwaySignButton : public CStyleSampleButton {
  public:
    using CStyleSampleButton::CStyleSampleButton;
    void SetSign(HighwaySignRecord* sign);
    [[nodiscard]] HighwaySignRecord* Sign() const { return sign_; }

  protected:
    void DrawSample(platform::paint::CDC& dc, const platform::paint::CRect& rect) override;

  private:
    HighwaySignRecord* sign_ = nullptr;
};
