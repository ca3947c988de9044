/*
 * Turns street name labels into highway sign labels. MatchHighwaySign finds the first sign whose
 * nonempty prefix begins the label text, ignoring ASCII case. MakeSignLabel then takes the first
 * word after that prefix as the sign number and copies the sign's symbol and text settings into
 * the label.
 */
#include "labels/highway_signs.h"

#include <cstring>
#include <string>

#include "mapdata/fixed_text.h"
#include "mapdata/tools.h"

namespace {

constexpr size_t kMaxSignNumber = 5;

// Only ASCII a-z are folded; other bytes compare as they are.
char Upper(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

bool BeginsWithoutCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        if (Upper(text[i]) != Upper(prefix[i])) return false;
    }
    return true;
}

std::string_view PrefixOf(const HighwaySignRecord& sign) {
    return fixed_text::View(sign.prefix, sizeof sign.prefix);
}

}  // namespace

int16_t MatchHighwaySign(HighwaySigns signs, std::string_view text) {
    for (size_t i = 0; i < signs.size(); ++i) {
        // The first match in table order wins, so a short prefix listed before a longer one it
        // begins shadows that one.
        const std::string_view prefix = PrefixOf(signs[i]);
        if (!prefix.empty() && BeginsWithoutCase(text, prefix)) return static_cast<int16_t>(i);
    }
    return -1;
}

int16_t MakeSignLabel(HighwaySigns signs, LabelRecord& label) {
    const std::string_view text = label.Text();
    const int16_t i = MatchHighwaySign(signs, text);
    if (i < 0) return 0;
    const HighwaySignRecord& sign = signs[static_cast<size_t>(i)];

    // The rest after the matched prefix's length; CollapseBlanks edits it in place through its
    // terminated buffer.
    std::string rest(text.substr(PrefixOf(sign).size()));
    Tools::CollapseBlanks(rest.data());
    // rest.size() + 1 bytes hold any word of rest with its terminator; the string is then cut at
    // the first NUL.
    std::string number(rest.size() + 1, '\0');
    Tools::GetWord(rest.c_str(), number.data(), 1, 0);
    number.resize(std::strlen(number.c_str()));
    // A name that is only the prefix has no number to show: an empty sign tells nothing.
    if (number.empty() || number.size() > kMaxSignNumber) return 0;

    label.SetText(number);
    label.token.code = sign.symbol.code;
    label.text.size = sign.text.size;
    // A one-digit number is sized as two: "5" gives 3 text sizes, "95" also 3, "1234" gives 5.
    const int digits = number.size() == 1 ? 2 : static_cast<int>(number.size());
    label.token.size = static_cast<uint16_t>((digits + 1) * sign.text.size);
    label.token.on = 1;
    label.text.on = 1;
    label.token.variableSize = 1;
    label.text.variableSize = 1;
    label.token.showRange = sign.symbol.showRange;
    label.text.showRange = sign.symbol.showRange;
    label.text.hAlign = 1;
    label.text.vAlign = 2;
    label.token.color1 = sign.symbol.color1;
    label.token.color2 = sign.symbol.color2;
    label.token.color3 = sign.symbol.color3;
    label.text.textColor = sign.text.textColor;
    label.text.backColor = 0xFFFFFFFFu;
    label.token.angle = sign.symbol.angle;
    label.text.angle = sign.symbol.angle;
    return 1;
}
