/*
 * Implements both distance edits on one base. Bind formats the map-unit field in user units with
 * the subclass's format. Each text change is parsed, converted back through g_Settings.units and
 * stored truncated. The two subclasses differ only in their unit conversions and format.
 */
#include "app/dialogs/distance_edit.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "platform/paint/windows_text.h"
#include "project/settings_record.h"

bool DistanceEditBase::Hook(QWidget* control) {
    auto* edit = qobject_cast<QLineEdit*>(control);
    if (edit == nullptr) return false;
    QObject::connect(edit, &QLineEdit::textChanged, Context(),
                     [this](const QString& text) { OnTextChanged(text); });
    return true;
}

void DistanceEditBase::Bind(int32_t* value) {
    if (GetWidget() == nullptr) return;
    value_ = value;
    Edit()->setMaxLength(kInputLimit);
    char text[64];
    // ToUser converts the stored map units first, so the edit shows the field in the user's
    // current units.
    std::snprintf(text, sizeof text, Format(), ToUser(*value_));
    {
        const Showing showing(*this);
        Edit()->setText(platform::paint::FromWindows1252(text));
    }
    Invalidate();
}

void DistanceEditBase::OnTextChanged(const QString& text) {
    if (value_ == nullptr || IsShowing()) return;
    const std::string number = CompactNumberText(platform::paint::ToWindows1252(text));
    if (number.empty()) return;
    const double map = ToMap(std::strtod(number.c_str(), nullptr));
    constexpr double kMax = std::numeric_limits<int32_t>::max();
    // strtod accepts text such as "nan", and every comparison with NaN is false, so NaN is tested
    // on its own before the range.
    if (std::isnan(map) || map > kMax) {
        // The upper bound in the message is INT32_MAX map units, expressed in the user's units.
        ShowRangeMessage(0.0, ToUser(kMax));
        const Showing showing(*this);
        Edit()->clear();
        return;
    }
    *value_ = map < 0.0 ? 0 : static_cast<int32_t>(map);
}

double CDistanceEdit::ToUser(double mapUnits) const {
    return g_Settings.units.MapToDistance(mapUnits);
}

double CDistanceEdit::ToMap(double userValue) const {
    return g_Settings.units.DistanceToMap(userValue);
}

double CSmallDistanceEdit::ToUser(double mapUnits) const {
    return g_Settings.units.MapToSmall(mapUnits);
}

double CSmallDistanceEdit::ToMap(double userValue) const {
    return g_Settings.units.SmallToMap(userValue);
}
