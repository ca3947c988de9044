/*
 * Implements the attaching shared by all bound controls, plus two helpers for number edits: text
 * compaction and the out-of-range error box.
 */
#include "app/dialogs/bound_control.h"

#include <cctype>
#include <cstdio>

#include "platform/gui/wnd.h"
#include "platform/messages.h"
#include "texts/user_texts.h"

BoundControl::BoundControl() : context_(std::make_unique<QObject>()) {}

BoundControl::~BoundControl() = default;

bool BoundControl::SubclassDlgItem(int id, platform::gui::CWnd* parent) {
    if (parent == nullptr) return false;
    return Attach(parent->GetDlgItem(id));
}

bool BoundControl::Attach(QWidget* control) {
    // A control attaches once: a second Attach, or a null widget, fails without calling Hook.
    if (control == nullptr || widget_ != nullptr) return false;
    if (!Hook(control)) return false;
    // widget_ is set only after Hook accepts the widget, so a refused widget leaves the control
    // unattached.
    widget_ = control;
    return true;
}

void BoundControl::Invalidate() {
    if (widget_) widget_->update();
}

std::string CompactNumberText(const std::string& text) {
    constexpr size_t kLimit = 49;
    std::string compact;
    // Cutting comes first, so " 1 2 3 " gives "123", and anything past the 49th character is
    // dropped even when spaces came before it.
    for (const char c : text.substr(0, kLimit)) {
        if (std::isspace(static_cast<unsigned char>(c)) == 0) compact += c;
    }
    return compact;
}

void ShowRangeMessage(double min, double max) {
    char text[128];
    std::snprintf(text, sizeof text, texts::kNumberRangeFormat, min, max);
    ErrorBox(text);
}
