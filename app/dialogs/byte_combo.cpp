/*
 * Ties a combo box of decimal-number entries to a byte field. Bind selects the entry whose text
 * equals the value, and a choice by the user parses that entry's text back into the byte.
 */
#include "app/dialogs/byte_combo.h"

#include <cstdlib>
#include <string>

#include "platform/paint/windows_text.h"

bool CByteCombo::Hook(QWidget* control) {
    auto* combo = qobject_cast<QComboBox*>(control);
    if (combo == nullptr) return false;
    QObject::connect(combo, &QComboBox::currentIndexChanged, Context(),
                     [this](int index) { OnSelected(index); });
    return true;
}

void CByteCombo::Bind(uint8_t* value) {
    auto* combo = static_cast<QComboBox*>(GetWidget());
    if (combo == nullptr) return;
    value_ = value;
    {
        const Showing showing(*this);
        // With no matching entry findText gives -1, which clears the selection; OnSelected ignores
        // a negative index.
        combo->setCurrentIndex(combo->findText(QString::number(*value), Qt::MatchExactly));
    }
    Invalidate();
}

void CByteCombo::OnSelected(int index) {
    if (value_ == nullptr || IsShowing() || index < 0) return;
    const auto* combo = static_cast<QComboBox*>(GetWidget());
    const std::string text = platform::paint::ToWindows1252(combo->itemText(index));
    *value_ = static_cast<uint8_t>(std::strtol(text.c_str(), nullptr, 10));
}
