// The base of the pages of the Options sheet, and what the pages share: the drawing context the
// sheet lends to their style samples, and the scrolling of pages that show eight types at a
// time with a vertical scroll bar.
//
// Pages of other builders depend on this API (COptionsPage, ScrollPosition, COptionsRowScroller
// and the scroll codes): keep it stable.
#pragma once

#include <QLineEdit>
#include <QPointer>
#include <QScrollBar>
#include <cstdint>
#include <cstring>

#include "app/dialogs/distance_edit.h"
#include "app/styles/style_buttons.h"
#include "platform/gui/property_sheet.h"

// The scroll codes of a vertical scroll bar, as the framework numbers them.
enum ScrollCode : int {
    kScrollLineUp = 0,
    kScrollLineDown = 1,
    kScrollPageUp = 2,
    kScrollPageDown = 3,
    kScrollThumbPosition = 4,  // the thumb was released at `thumb`
    kScrollThumbTrack = 5,     // the thumb is being dragged, now at `thumb`
    kScrollTop = 6,
    kScrollBottom = 7,
    kScrollEnd = 8,  // end of a scroll action: nothing to do
};

// Rows shown at a time by the scrolled pages.
inline constexpr int kOptionsRows = 8;

// The first type shown after a scroll action on a page of `types` types: a line moves 1, a page
// 8, the thumb gives its position; the result is clamped to 0 .. types - 8. The thumb-track and
// end codes (and unknown codes) leave `current`.
int ScrollPosition(int code, int thumb, int current, int types);

class COptionsPage : public platform::gui::CPropertyPage {
  public:
    using CPropertyPage::CPropertyPage;

    // The sheet lends its drawing context while it is open (true) and takes it back (false).
    void SetDrawingContext(bool given) { drawingContext_ = given; }
    [[nodiscard]] bool HasDrawingContext() const { return drawingContext_; }

    // A vertical scroll action (ScrollCode, thumb position); pages without rows ignore it.
    virtual void OnVScroll(int /*code*/, int /*thumb*/) {}

  protected:
    // Gives a sample button the sheet's drawing context (when the sheet lent one).
    void LendDrawingContext(CStyleSampleButton* sample) const {
        if (sample != nullptr) sample->SetDrawingContext(drawingContext_);
    }

  private:
    bool drawingContext_ = false;
};

// A page whose eight rows show `types` display types, scrolled by its scroll bar: the page keeps
// the first type shown.
class COptionsRowPage : public COptionsPage {
  public:
    COptionsRowPage(int templateId, int types) : COptionsPage(templateId), types_(types) {}

    // While the thumb is dragged only the row numbers follow; the release and every other action
    // bind the rows at the new position.
    void OnVScroll(int code, int thumb) final;
    [[nodiscard]] int First() const { return first_; }

  protected:
    virtual void ShowRowNumbers(int first) = 0;
    // Binds the rows to the types from `first` on and makes it the first type shown.
    virtual void BindRows(int first) = 0;

    int first_ = 0;

  private:
    int types_;
};

// The scroll bar of a page of rows: a QScrollBar made in the page's CreateCustomControl whose
// user actions reach the page as scroll codes (page->OnVScroll). The page keeps the position:
// after a code it calls SetPosition with the first type it shows.
class COptionsRowScroller {
  public:
    // A vertical bar over `types` types (range 0 .. types - 8, a line 1, a page 8) for `page`.
    QScrollBar* Create(COptionsPage* page, int types, QWidget* parent);
    void SetPosition(int first);
    [[nodiscard]] QScrollBar* Bar() const { return bar_; }

  private:
    QPointer<QScrollBar> bar_;
    bool setting_ = false;
};

// A distance edit (CDistanceEdit or CSmallDistanceEdit) on an i32 field of a packed record,
// which may lie at any address: the edit works on an aligned copy, and every change the edit
// stores is copied into the field. Bind again to edit another field.
template <class Edit>
class CPackedDistanceEdit {
  public:
    bool SubclassDlgItem(int id, platform::gui::CWnd* parent) {
        if (!edit_.SubclassDlgItem(id, parent)) return false;
        // Connected after the edit's own handlers, so the copy holds the stored value by then.
        auto* line = qobject_cast<QLineEdit*>(edit_.GetWidget());
        if (line == nullptr) return false;
        QObject::connect(line, &QLineEdit::textChanged, line, [this] { Store(); });
        QObject::connect(line, &QLineEdit::editingFinished, line, [this] { Store(); });
        return true;
    }
    // `field` points at the i32 field, aligned or not.
    void Bind(void* field) {
        field_ = nullptr;
        std::memcpy(&value_, field, sizeof value_);
        edit_.Bind(&value_);
        field_ = field;
    }
    [[nodiscard]] QWidget* GetWidget() const { return edit_.GetWidget(); }

  private:
    void Store() {
        if (field_ != nullptr) std::memcpy(field_, &value_, sizeof value_);
    }

    Edit edit_;
    int32_t value_ = 0;
    void* field_ = nullptr;
};
