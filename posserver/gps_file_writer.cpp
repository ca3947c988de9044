#include "posserver/gps_file_writer.h"

#include "platform/native_file.h"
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
    return WriteFile();
}

bool CGpsFileWriter::WriteFile() {
    std::string content;
    for (const auto& entry : entries_) content += entry.FormatLine();
    // The old file, when there is one, is held exclusively (so a reader that holds it makes
    // this write fail) and removed; the new list is written to a file of its own beside it and
    // then given the name, so a reader finds a whole list whenever it finds the file (the map
    // program deletes it after each read, so a missing file is nothing new to it). Nothing is
    // emptied and nothing is renamed over a file: ext4 forces a write-back at close of a file
    // truncated to nothing, and at a rename that replaces a file (about 2 ms each here,
    // against about 40 us this way).
    platform::NativeFile old;
    if (old.Open(path_, platform::GENERIC_WRITE, 0, platform::OPEN_EXISTING)) {
        // A device (/dev/null) takes the list as any file is written: it is no file of the
        // server's to remove and put in place anew. (A pipe or a socket was refused by the open,
        // a folder cannot be opened.)
        if (platform::IsSpecialFile(path_)) {
            const bool written = old.Write(content.data(), static_cast<int64_t>(content.size()));
            error_ = written ? platform::FileError::None : platform::FileError::Other;
            return written;
        }
        platform::RemoveFile(path_);
    } else if (old.LastError() != platform::FileError::NotFound) {
        error_ = old.LastError();
        return false;
    }
    const std::string temporary = path_ + kTemporarySuffix;
    platform::NativeFile file;
    if (!file.Open(temporary, platform::GENERIC_WRITE, 0, platform::CREATE_NEW)) {
        // Left by a run that stopped between create and rename: removed, and made anew.
        if (file.LastError() != platform::FileError::AlreadyExists ||
            !platform::RemoveFile(temporary) ||
            !file.Open(temporary, platform::GENERIC_WRITE, 0, platform::CREATE_NEW)) {
            error_ = file.LastError();
            return false;
        }
    }
    if (!file.Write(content.data(), static_cast<int64_t>(content.size())) ||
        !platform::RenameFile(temporary, path_)) {
        error_ = platform::FileError::Other;
        file.Close();
        platform::RemoveFile(temporary);
        return false;
    }
    error_ = platform::FileError::None;
    return true;
}
