#include "project/whole_file.h"

#include <string>

#include "platform/native_file.h"
#include "platform/path_resolver.h"

bool WriteWholeFile(std::string_view path, const void* data, size_t size) {
    // A folder without a write bit is read-only as a file without one is, for every user:
    // root could still make the ".new" file there and replace a file that the user made
    // read-only by its folder.
    if (path.empty() || platform::IsReadOnly(path) ||
        platform::IsReadOnly(platform::FolderOf(path))) {
        return false;
    }
    const std::string temp = std::string(path) + ".new";
    platform::NativeFile file;
    if (!file.Open(temp, platform::GENERIC_WRITE, 0, platform::CREATE_ALWAYS)) return false;
    const bool written = file.Write(data, static_cast<int64_t>(size)) && file.Flush();
    file.Close();
    if (!written || !platform::ReplaceFile(temp, path)) {
        platform::RemoveFile(temp);
        return false;
    }
    return true;
}
