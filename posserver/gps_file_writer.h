// The position file for the map program: one line per vehicle heard since the server started,
// the most recently first-heard vehicle first:
//
//   latitude ' ' longitude ' ' token ' ' vehicle id LF
//
// Every write removes the old file while holding it exclusively (a reader that holds it makes
// the write fail), writes the list to a new file "<path>.new" and gives it the name, so the map
// program, which deletes the file after each read, only ever finds whole lists.
#pragma once

#include <list>
#include <string>
#include <string_view>

#include "platform/native_file.h"

struct CGpsFileEntry {
    std::string key;  // the vehicle id
    std::string vehicleId;
    std::string token;
    std::string longitude;
    std::string latitude;

    std::string FormatLine() const;
};

class CGpsFileWriter {
  public:
    static constexpr const char* kTemporarySuffix = ".new";

    void SetPath(std::string_view path) { path_ = path; }
    const std::string& Path() const { return path_; }
    void SetRecord(std::string_view key, std::string_view latitude, std::string_view longitude,
                   std::string_view token, std::string_view vehicleId);
    // Puts the current record into the list and rewrites the file. False when the file could
    // not be created or written; LastError() then says why.
    bool Write();
    // Rewrites the file with the list as it is (several records put in one after the other
    // give the file that writing after each would have left).
    bool WriteFile();
    // Replaces the entry with the current key, or puts a new one at the head of the list.
    void UpdateEntry();
    platform::FileError LastError() const { return error_; }
    const std::list<CGpsFileEntry>& Entries() const { return entries_; }

  private:
    std::string path_;
    CGpsFileEntry current_;
    std::list<CGpsFileEntry> entries_;
    platform::FileError error_ = platform::FileError::None;
};
