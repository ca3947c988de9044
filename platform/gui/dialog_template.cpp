#include "platform/gui/dialog_template.h"

#include <map>

namespace platform::gui {
namespace {

std::map<int, const DialogTemplate*>& Registry() {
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

int DialogUnitsToPixelsX(int units) {
    return (units * 6 + 2) / 4;
}

int DialogUnitsToPixelsY(int units) {
    return (units * 13 + 4) / 8;
}

}  // namespace platform::gui
