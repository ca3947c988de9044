/*
 * Keeps one table per dialog id in a process-wide map, fills it through RegisterDialogTemplates
 * and looks tables up by id, and turns a font's metrics into base units that convert dialog units
 * to pixels.
 */
#include "platform/gui/dialog_template.h"

#include <QFontMetrics>
#include <map>

namespace platform::gui {
namespace {

std::map<int, const DialogTemplate*>& Registry() {
    // A function-local static, so the map exists on first use. A later registration of the same id
    // replaces the earlier table.
    static std::map<int, const DialogTemplate*> registry;
    return registry;
}

}  // namespace

void RegisterDialogTemplates(std::initializer_list<const DialogTemplate*> templates) {
    for (const DialogTemplate* t : templates) Registry()[t->id] = t;
}

const DialogTemplate* FindDialogTemplate(int id) {
    auto it = Registry().find(id);
    return it == Registry().end() ? nullptr : it->second;
}

std::vector<int> RegisteredDialogIds() {
    std::vector<int> ids;
    for (const auto& [id, table] : Registry()) ids.push_back(id);
    return ids;
}

DialogBaseUnits BaseUnitsOf(const QFont& font) {
    const QFontMetrics metrics(font);
    const int letters = metrics.horizontalAdvance(
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    // The width of the 52 letters over 52, rounded: (w / 26 + 1) / 2 in whole pixels.
    return {(letters / 26 + 1) / 2, metrics.height()};
}

int DialogUnitsToPixelsX(int units, DialogBaseUnits base) {
    // Adding 2 rounds to the nearest pixel; for example, 50 units with cx 7 give (350 + 2) / 4 =
    // 88.
    return (units * base.cx + 2) / 4;
}

int DialogUnitsToPixelsY(int units, DialogBaseUnits base) {
    // With cy 16, 14 units give (224 + 4) / 8 = 28.
    return (units * base.cy + 4) / 8;
}

}  // namespace platform::gui
