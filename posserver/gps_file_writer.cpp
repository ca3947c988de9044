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
    // The old file, when there is one, is held exclusively until the new one has taken its
    // name, so a reader that holds it makes this write fail. The new list is written to a
    // file of its own beside it and renamed over the old one: a reader finds either list
    // whole at every moment, and nothing is emptied, so the file system forces no write-back
    // (ext4 flushes a file at close once it was truncated to nothing).
    platform::NativeFile old;
    if (!old.Open(path_, platform::GENERIC_WRITE, 0, platform::OPEN_EXISTING) &&
        old.LastError() != platform::FileError::NotFound) {
        error_ = old.LastError();
        return false;
    }
    const std::string temporary = path_ + kTemporarySuffix;
    platform::RemoveFile(temporary);  // left by a run that stopped between create and rename
    platform::NativeFile file;
    if (!file.Open(temporary, platform::GENERIC_WRITE, 0, platform::CREATE_NEW)) {
        error_ = file.LastError();
        return false;
    }
    if (!file.Write(content.data(), static_cast<int64_t>(content.size())) ||
        !platform::ReplaceFile(temporary, path_)) {
        error_ = platform::FileError::Other;
        file.Close();
        platform::RemoveFile(temporary);
        return false;
    }
    error_ = platform::FileError::None;
    return true;
}
