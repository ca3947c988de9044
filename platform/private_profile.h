// Private profile files ("name.ini") with the rules the programs were written against:
//
//   [Section]
//   Key=Value
//
// - section and key names are compared without regard to ASCII case; the first match wins;
// - a value is the text after the first '=', trimmed of blanks and tabs, with one pair of
//   matching surrounding quotes (" or ') removed; a line without '=' is a key with an empty value;
// - a file name without a folder lies in the Windows folder (WindowsFolder());
// - a missing file or key gives the default; nothing here compares "TRUE" or "FALSE": callers
//   compare the words themselves, exactly;
// - writing keeps the text of every other line, ends every line with CR LF and replaces the
//   file as a whole, so a crash never leaves half a file; a read-only file (no
//   write bit) is never written.
// Files are read anew on every call: the programs read a few keys at a time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The folder that stands for the Windows folder: $WINDIR when it is set and not empty, else
// $XDG_CONFIG_HOME/vx32 (or $HOME/.config/vx32), which is created when a profile is written.
std::string WindowsFolder();

// Where a profile named `file` lies: a name that is not absolute is taken in the Windows folder.
std::string ProfilePath(std::string_view file);

// The value of `key`, or `def` with its trailing blanks removed when the section, the key or
// the file is missing; at most size - 1 characters (size 0 gives "").
std::string GetPrivateProfileString(std::string_view section, std::string_view key,
                                    std::string_view def, size_t size, std::string_view file);

// The value of `key` read as a decimal integer: leading blanks and a sign, then digits up to the
// first other character; a value without digits reads as 0. A missing or empty value, or one
// that does not fit 32 bits, gives `def`.
int32_t GetPrivateProfileInt(std::string_view section, std::string_view key, int32_t def,
                             std::string_view file);

// The key names of `section` in file order, as many as fit whole into a list of `size` bytes in
// which each name ends with a NUL and the list ends with one more NUL.
std::vector<std::string> GetPrivateProfileKeys(std::string_view section, size_t size,
                                               std::string_view file);

// Sets `key` of `section` to `value`, creating the key, the section and the file as needed.
// Returns false when the file cannot be written. Names and values with CR or LF are refused.
bool WritePrivateProfileString(std::string_view section, std::string_view key,
                               std::string_view value, std::string_view file);

// Removes one key, or a whole section with its keys. Removing what does not exist succeeds.
bool DeletePrivateProfileKey(std::string_view section, std::string_view key, std::string_view file);
bool DeletePrivateProfileSection(std::string_view section, std::string_view file);

}  // namespace platform
