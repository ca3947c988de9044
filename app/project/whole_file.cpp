/*
 * Writes a whole file through a sibling path ending in ".new", which replaces the target only
 * after both the write and the flush succeed.
 */
#include "app/project/whole_file.h"

#include <string>

#include "platform/native_file.h"
#include "platform/path_resolver.h"

bool WriteWholeFile(std::string_view path, const void* data, size_t size) {
    if (path.empty() || platform::IsReadOnly(path)) return false;
    const std::string temp = std::string(path) + ".new";
    platform::NativeFile file;
    if (!file.Open(temp, platform::GENERIC_WRITE, 0, platform::CREATE_ALWAYS)) return false;
    const bool written = file.Write(data, static_cast<int64_t>(size)) && file.Flush();
    file.Close();
    // On a failed write or replace the ".new" file is removed and false returned.
    if (!written || !platform::ReplaceFile(temp, path)) {
        platform::RemoveFile(temp);
        return false;
    }
    return true;
}
