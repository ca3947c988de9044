/*
 * Keeps one short entry per name record, so that a lookup compares lengths and six-character keys
 * in memory and reads the name file only for a candidate; entry i must stay aligned with record i,
 * which AddMapNames and Add keep by appending in record order.
 */
#include "mapdata/compressed_name_list.h"

#include <cstring>
#include <string>

#include "mapdata/mp3_file.h"
#include "mapdata/name_record.h"
#include "mapdata/tools.h"
#include "mapdata/upper_case.h"
#include "platform/messages.h"
#include "texts/user_texts.h"

CompressedNameList::CompressedNameList(Mp3File& names) : names_(names) {
    entries_.Init(CAPACITY, sizeof(CompressedNameEntry));
}

void CompressedNameList::MakeEntry(std::string_view name, CompressedNameEntry& entry) {
    std::string text(name);
    text.resize(std::strlen(text.c_str()));  // the text ends at a NUL, as in a record
    // Only the low byte is kept: a 300-character text stores 44.
    entry.length = static_cast<uint8_t>(text.size() % 256);

    Tools::ReplaceVowels(text.data(), ' ');
    for (char* c = text.data(); *c != '\0'; ++c) {
        // As a signed char, a byte from 128 up is negative, so this blanks it along with control
        // characters before the spaces are removed.
        if (static_cast<signed char>(*c) < 32) *c = ' ';
    }
    Tools::RemoveSpaces(text.data());
    UpperCase(text.data());
    // Zero padding lets the full six-byte compare match keys shorter than six characters.
    std::memset(entry.key, 0, sizeof(entry.key));
    const size_t n = std::strlen(text.c_str());
    std::memcpy(entry.key, text.c_str(), n < sizeof(entry.key) ? n : sizeof(entry.key));
}

int16_t CompressedNameList::Add(std::string_view name, uint8_t kind) {
    CompressedNameEntry entry;
    MakeEntry(name, entry);
    entry.kind = kind;
    if (!entries_.Append(&entry)) {
        ReportMessage(texts::kNameListOutOfMemory, 2);
        return 0;
    }
    return 1;
}

int16_t CompressedNameList::AddMapNames() {
    const int32_t count = names_.Count();
    NameRecord name;
    for (int32_t i = 0; i < count; ++i) {
        if (!names_.ReadCached(i, name)) return 0;
        const bool empty = name.Text().empty();
        // An empty record still takes an entry, marked FREE_SLOT, so later indexes stay equal to
        // record numbers.
        if (!Add(name.Text(), empty ? FREE_SLOT : name.kind)) return 0;
    }
    return 1;
}

int32_t CompressedNameList::Find(std::string_view name, int16_t kind) const {
    if (name.empty()) return -1;
    CompressedNameEntry wanted;
    MakeEntry(name, wanted);
    CompressedNameEntry entry;
    NameRecord record;
    // Scanning from the end returns the newest matching record first.
    for (int32_t i = entries_.Count() - 1; i >= 0; --i) {
        entries_.Get(i, &entry);
        if (entry.kind == FREE_SLOT || entry.kind != kind) continue;
        if (entry.length != wanted.length ||
            std::memcmp(entry.key, wanted.key, sizeof(entry.key)) != 0) {
            continue;
        }
        // The record itself must hold the name with that kind, so that a list that has lost
        // step with the file can only miss a name, never give another record.
        if (i < names_.Count() && names_.Read(i, record) && record.kind == kind &&
            record.EqualsText(name)) {
            return i;
        }
    }
    return -1;
}
