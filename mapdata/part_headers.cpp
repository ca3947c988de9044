/*
 * Builds and checks the four map-part headers. Each constructor zeroes the whole header, then
 * writes its type's MAGIC and the shared part version. Each IsValid compares those two texts and
 * reports the type's own message at level 2 when either differs. The shared templates need only
 * the magic, version and MAGIC members of a header.
 */
#include "mapdata/part_headers.h"

#include <cstring>
#include <string_view>

#include "mapdata/fixed_text.h"
#include "mapdata/map_part_version.h"
#include "platform/messages.h"
#include "texts/user_texts.h"

namespace {

template <class Header>
void InitCommon(Header& h) {
    // The zero fill must come first: it clears the count and reserved bytes, and the tails of the
    // two texts.
    std::memset(static_cast<void*>(&h), 0, sizeof(h));
    fixed_text::Set(h.magic, sizeof(h.magic), Header::MAGIC, sizeof(h.magic) - 1);
    fixed_text::Set(h.version, sizeof(h.version), MAP_PART_VERSION, sizeof(h.version) - 1);
}

template <class Header>
int16_t CheckCommon(const Header& h, std::string_view message) {
    if (fixed_text::View(h.magic, sizeof(h.magic)) == Header::MAGIC &&
        fixed_text::View(h.version, sizeof(h.version)) == MAP_PART_VERSION) {
        return 1;
    }
    ReportMessage(message, 2);
    return 0;
}

}  // namespace

Mp2Header::Mp2Header() {
    InitCommon(*this);
}
int16_t Mp2Header::IsValid() const {
    return CheckCommon(*this, texts::kNotValidVx2File);
}

Mp3Header::Mp3Header() {
    InitCommon(*this);
    // -1 means no boundary-name chain, so a fresh header does not point at name record 0.
    boundaryHead = -1;
}
int16_t Mp3Header::IsValid() const {
    return CheckCommon(*this, texts::kNotValidVx3File);
}

Mp4Header::Mp4Header() {
    InitCommon(*this);
}
int16_t Mp4Header::IsValid() const {
    return CheckCommon(*this, texts::kNotValidVx4File);
}

Mp6Header::Mp6Header() {
    InitCommon(*this);
}
int16_t Mp6Header::IsValid() const {
    return CheckCommon(*this, texts::kNotValidVx6File);
}
