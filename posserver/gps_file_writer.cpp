#include "posserver/gps_file_writer.h"

#include "platform/path_resolver.h"

std::string CGpsFileEntry::FormatLine() const {
    return latitude + " " + longitude + " " + token + " " + vehicleId + "\n";
}

void CGpsFileWriter::SetRecord(std::string_view key, std::string_view latitude,
                               std::string_view longitude, std::string_view token,
                               std::string_view vehicleId) {
    current_ = {std::string(key), std::string(vehicleId), std::string(token),
                std::string(longitude), std::string(latitude)};
}

void CGpsFileWriter::UpdateEntry() {
    for (auto& entry : entries_) {
        if (entry.key == current_.key) {
            entry = current_;
            return;
        }
    }
    entries_.push_front(current_);
}

bool CGpsFileWriter::Write() {
    UpdateEntry();
    std::string content;
    for (const auto& entry : entries_) content += entry.FormatLine();
    // The old file, when there is one, is held exclusively (so a reader that holds it makes
    // this write fail) and removed; the new one is created in its place. Creating anew instead
    // of emptying the old file spares the file system a forced flush of the emptied file.
    platform::NativeFile old;
    if (old.Open(path_, platform::GENERIC_WRITE, 0, platform::OPEN_EXISTING)) {
        platform::RemoveFile(path_);
    } else if (old.LastError() != platform::FileError::NotFound) {
        error_ = old.LastError();
        return false;
    }
    platform::NativeFile file;
    if (!file.Open(path_, platform::GENERIC_WRITE, 0, platform::CREATE_ALWAYS)) {
        error_ = file.LastError();
        return false;
    }
    if (!file.Write(content.data(), static_cast<int64_t>(content.size()))) {
        error_ = platform::FileError::Other;
        return false;
    }
    error_ = platform::FileError::None;
    return true;
}
