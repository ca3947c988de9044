// The alphabetical order of sorted lists (list and combo boxes, the pick list): map texts are
// Windows-1252, compared byte by byte (unsigned) after folding capitals to small letters: A-Z,
// the accented capitals 0xC0-0xDE (not 0xD7, the multiplication sign) and the capital S caron,
// OE, Z caron and Y diaeresis (0x8A, 0x8C, 0x8E, 0x9F). So capital E acute and "b" sorts after
// small e acute and "a", and letters beyond ASCII sort after "z" by their code. A text sorts
// before every longer text that begins with it.
#pragma once

#include <string_view>

namespace platform {

// The small letter of a Windows-1252 capital; any other byte as it is.
unsigned char FoldCase1252(unsigned char c);

// < 0, 0 or > 0 as `a` sorts before, with or after `b` without regard to case.
int CompareNoCase1252(std::string_view a, std::string_view b);

}  // namespace platform
