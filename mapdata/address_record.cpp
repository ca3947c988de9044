#include "mapdata/address_record.h"

#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <string>

#include "mapdata/address_tables.h"
#include "mapdata/fixed_text.h"
#include "mapdata/tools.h"
#include "mapdata/upper_case.h"

namespace {

// The parser's work buffer: texts of at most 99 characters.
constexpr int32_t kWork = 100;

// Replaces `work` with the text from word n to its end.
void KeepFromWord(char* work, int16_t n) {
    char rest[kWork];
    Tools::GetWord(work, rest, n, 1);
    Tools::CopyN(work, rest, kWork);
}

// Replaces `work` with its words 1 .. count - 1 (the last word dropped), single-blanked.
void DropLastWord(char* work) {
    const int16_t count = Tools::CountWords(work);
    std::string kept;
    char word[kWork];
    for (int16_t n = 1; n < count; ++n) {
        Tools::GetWord(work, word, n, 0);
        kept += word;
        kept += ' ';
    }
    Tools::CopyN(work, kept.c_str(), kWork);
    Tools::CollapseBlanks(work);
}

void LastWord(const char* work, char* word) {
    Tools::GetWord(work, word, Tools::CountWords(work), 0);
}

bool IsFraction(const char* word) {
    for (const char* f : {"1/4", "1/2", "1/8", "1/3", "3/4"}) {
        if (std::strcmp(word, f) == 0) return true;
    }
    return false;
}

// The house number of a first word of digits: a 32-bit value, held at its largest when the
// digits say more.
int32_t ReadNumber(const char* work) {
    const long long value = std::strtoll(work, nullptr, 10);
    if (value > INT32_MAX) return INT32_MAX;
    return static_cast<int32_t>(value);
}

}  // namespace

void AddressRecord::Clear() {
    std::memset(this, 0, sizeof *this);
}

int16_t AddressRecord::NormalizeDirection(char* word) {
    UpperCase(word);
    const char* canonical = nullptr;
    bool groupOpens = false;
    for (const char* text : DirectionTable) {
        if (std::strcmp(text, "*") == 0) {
            groupOpens = true;
            continue;
        }
        if (groupOpens) canonical = text;
        groupOpens = false;
        if (std::strcmp(word, text) == 0) {
            std::memmove(word, canonical, std::strlen(canonical) + 1);  // never longer
            return 1;
        }
    }
    return 0;
}

int16_t AddressRecord::NormalizeStreetType(char* word, char* canonical) {
    UpperCase(word);
    for (const char* text : StreetTypeTable) {
        const bool opens = text[0] == '*';
        if (opens) Tools::CopyN(canonical, text + 1, sizeof(AddressRecord::type));
        if (std::strcmp(word, opens ? text + 1 : text) == 0) return 1;
    }
    return 0;
}

int16_t AddressRecord::FirstWordIsNumber(const char* text) {
    char word[kWork];
    if (Tools::CountWords(text) <= 1) {
        Tools::CopyN(word, text, kWork);
    } else {
        char copy[kWork];
        Tools::CopyN(copy, text, kWork);
        Tools::GetWord(copy, word, 1, 0);
    }
    Tools::CollapseBlanks(word);
    for (const char* c = word; *c != '\0'; ++c) {
        if (*c < '0' || *c > '9') return 0;
    }
    return 1;
}

void AddressRecord::Parse(const char* text) {
    Clear();
    char work[kWork];
    Tools::CopyN(work, text, kWork);
    UpperCase(work);

    for (char c : {'\r', '\n', '\t', '.'}) Tools::ReplaceChar(work, c, ' ');
    Tools::ReplaceChar(work, ',', '\0');
    Tools::ReplaceChar(work, '#', '\0');

    if (Tools::CountWords(work) <= 1) {
        Tools::CollapseBlanks(work);
        Tools::CopyN(name, work, sizeof name);
        return;
    }

    // House number: a first word of digits, or the word "ONE".
    char word[kWork];
    Tools::GetWord(work, word, 1, 0);
    if (FirstWordIsNumber(work)) {
        number = ReadNumber(work);
        KeepFromWord(work, 2);
    } else if (std::strcmp(word, "ONE") == 0) {
        number = 1;
        KeepFromWord(work, 2);
    }

    // A fraction after the number ("12 1/2 ELM") is dropped.
    Tools::GetWord(work, word, 1, 0);
    if (IsFraction(word)) KeepFromWord(work, 2);

    if (Tools::CountWords(work) == 1) {
        // One word left: it is the name. Its blanks are collapsed like every other name's, so
        // that a blank typed after it does not become part of it.
        Tools::CollapseBlanks(work);
        Tools::CopyN(name, work, sizeof name);
        return;
    }

    // The last word may be a direction, then the last word left may be a street type; this
    // runs even when a single word is left, so "AVE N" has no name.
    LastWord(work, word);
    if (NormalizeDirection(word)) {
        Tools::CopyN(suffix, word, sizeof suffix);
        DropLastWord(work);
    }
    LastWord(work, word);
    char canonical[sizeof type];
    if (NormalizeStreetType(word, canonical)) {
        Tools::CopyN(type, canonical, sizeof type);
        DropLastWord(work);
    }

    // The first word is a direction only when a name remains after it.
    if (Tools::CountWords(work) >= 2) {
        Tools::GetWord(work, word, 1, 0);
        if (NormalizeDirection(word)) {
            Tools::CopyN(prefix, word, sizeof prefix);
            KeepFromWord(work, 2);
        }
    }

    Tools::CollapseBlanks(work);
    Tools::CopyN(name, work, sizeof name);
}

void AddressRecord::Format(char* out, int16_t withZip) {
    std::string line;
    if (number >= 1) line = std::to_string(number) + ' ';
    line += fixed_text::Get(prefix, sizeof prefix) + ' ';
    line += fixed_text::Get(name, sizeof name) + ' ';
    line += fixed_text::Get(type, sizeof type) + ' ';
    line += fixed_text::Get(suffix, sizeof suffix);
    if (withZip == 1) {
        char ownZip[sizeof zip + 1];
        Tools::CopyN(ownZip, zip, sizeof ownZip);  // the field may be full, without a NUL
        Tools::RemoveChar(ownZip, ' ');
        fixed_text::Set(zip, sizeof zip, ownZip, sizeof zip);
        line += ", ";
        line += ownZip;
    }
    Tools::CopyN(out, line.c_str(), kWork);
    Tools::CollapseBlanks(out);
}
