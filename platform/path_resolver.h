// Maps the Windows-style paths that the programs store and compare (back slashes, drive
// letters, names in any case) onto this system's file system, which is case-sensitive.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// Resolves a stored path for use with the file system:
// - '\' becomes '/', a leading drive letter ("C:") is dropped, repeated separators collapse;
// - each component that does not exist as spelled is matched against the entries of its folder
//   without regard to ASCII case (the first match in sorted order wins);
// - a component that matches nothing keeps the spelling given, so a file being created takes
//   the spelling of an existing case variant when there is one, else the spelling given.
std::string ResolvePath(std::string_view path);
// The folder that holds the resolved path ("." for a bare name, "/" for a name at the root).
std::string FolderOf(std::string_view path);
// The name of the file `path` names, without its folder (up to the last '/' or '\\') and its
// extension (from the last '.' of the name): "C:\\Maps\\Demo.mp1" gives "Demo".
std::string FileTitle(std::string_view path);

// File operations on resolved paths. Each returns true on success.
bool PathExists(std::string_view path);
bool RemoveFile(std::string_view path);
bool RenameFile(std::string_view from, std::string_view to);  // fails when `to` exists
// Atomically replaces `to`; refuses a `to` that is a pipe or a socket (platform::
// IsPipeOrSocket), which is no file of the program's to replace.
bool ReplaceFile(std::string_view from, std::string_view to);
bool IsReadOnly(std::string_view path);  // exists and has no write bit
bool MakeDirectory(std::string_view path);

// Case-insensitive comparison of two names on ASCII letters only, as the programs' own
// comparisons are done in the "C" locale.
bool EqualsNoCase(std::string_view a, std::string_view b);

}  // namespace platform
