// Pages with their captions only; their controls follow.
#include "app/options_other_pages.h"

namespace {

using platform::gui::DialogTemplate;

// Only the id of each template is read here, by MakePage; the control lists start empty.
const DialogTemplate kHighwaySigns{133, "Highway Signs", 420, 220, {}};
const DialogTemplate kOtherFeatures{135, "Other Features", 420, 220, {}};
const DialogTemplate kMisc{137, "Misc.", 420, 220, {}};

// The template is registered before the page is constructed from its id, and each call registers
// it again.
std::unique_ptr<COptionsPage> MakePage(const DialogTemplate& table) {
    platform::gui::RegisterDialogTemplates({&table});
    return std::make_unique<COptionsPage>(table.id);
}

}  // namespace

std::unique_ptr<COptionsPage> MakeHighwaySignsPage() {
    return MakePage(kHighwaySigns);
}

std::unique_ptr<COptionsPage> MakeOtherFeaturesPage() {
    return MakePage(kOtherFeatures);
}

std::unique_ptr<COptionsPage> MakeMiscPage() {
    return MakePage(kMisc);
}
