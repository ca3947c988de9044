// Copies and folder entries that are on the disk before the caller goes on: what a program needs
// to keep a file's earlier content through a crash or a power cut (a copy made before the file
// is changed in place, put back by a rename when the change is given up).
#pragma once

#include <string_view>

namespace platform {

// Copies the whole of `from` into a new file `to`, gives the copy the permission bits of `from`
// and waits until its bytes are on the disk. `from` is read without taking its lock, so a caller
// may copy a file that it holds open with an exclusive share mode itself. `to` must not exist:
// any name that does (a file, a link, a device, a pipe, a folder) is refused and left alone.
// False when anything fails (a full disk, a folder that cannot be written); a `to` made here is
// then removed.
[[nodiscard]] bool CopyFileDurably(std::string_view from, std::string_view to);

// Waits until the entries of the folder that holds `path` (files made, renamed or removed in it)
// are on the disk; false when the folder cannot be opened or synced.
[[nodiscard]] bool SyncFolderOf(std::string_view path);

}  // namespace platform
