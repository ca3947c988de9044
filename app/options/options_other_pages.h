// The pages "Highway Signs", "Other Features" and "Misc." of the Options sheet: each made by its
// function, already carrying its dialog table, and added by the sheet in that order after
// "Boundaries". The sheet owns the pages it asks for.
#pragma once

#include <memory>

#include "app/options/options_page.h"

std::unique_ptr<COptionsPage> MakeHighwaySignsPage();
std::unique_ptr<COptionsPage> MakeOtherFeaturesPage();
std::unique_ptr<COptionsPage> MakeMiscPage();
