// The font faces of this system, as the style dialogs offer them and drawing uses them. Qt
// names a family that several foundries make once per foundry ("Nimbus Sans [UKWN]",
// "Nimbus Sans [URW ]"); a face is stored and drawn by its family name alone ("Nimbus Sans"), so
// each family is offered once. A stored face that this system does not have (the "Arial" of the
// default styles on Debian) is drawn in the family that fontconfig puts in its place (its
// metric twin "Liberation Sans"), and the dialogs name that one.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform::paint {

// The scalable font families of this system, each once, in Windows-1252, sorted.
std::vector<std::string> ScalableFaces();

// The family that text drawn with the face `face` (Windows-1252) is drawn in: `face` when this
// system has it, else the one fontconfig substitutes; without a foundry.
std::string DrawnFace(std::string_view face);

// `family` without the foundry that Qt adds in brackets ("Nimbus Sans [URW ]").
std::string_view WithoutFoundry(std::string_view family);

}  // namespace platform::paint
