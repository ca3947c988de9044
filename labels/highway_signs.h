// Highway signs: a street whose name begins with one of the project's eight sign prefixes
// ("I-", "US Hwy", ...) is labelled with the number on the sign's symbol.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "labels/label_record.h"
#include "styles/composite_styles.h"
#include "styles/style_default_tables.h"

using HighwaySigns = std::span<const HighwaySignRecord, kHighwaySignCount>;

// The first sign whose prefix is not empty and begins `text`, compared without regard to case:
// its index 0..7, or -1.
[[nodiscard]] int16_t MatchHighwaySign(HighwaySigns signs, std::string_view text);

// Turns a label whose text is a street name into that street's sign label: the first word after
// the prefix (blanks collapsed) becomes the text, the symbol is the sign's, both are on, of
// variable size, centred on the label's point and shown to the sign's symbol range; the text's
// face and style bytes are kept. Symbol size (digits + 1) x text size, a one-digit number
// counted as two. 0, with the label unchanged, when no prefix matches or the number is empty
// or longer than five characters.
int16_t MakeSignLabel(HighwaySigns signs, LabelRecord& label);
