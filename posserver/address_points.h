// The address-point file "vovo.kvt" (made outside the system, read only): 44-byte records
// without a header.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/native_file.h"

inline constexpr const char* kAddressPointFile = "vovo.kvt";

#pragma pack(push, 1)
struct AddressPointRecord {
    int32_t longitude;  // degrees x 100000
    int32_t latitude;   // degrees x 100000
    int32_t number;     // address number
    char name[32];      // NUL-terminated unless all 32 bytes are used
};
#pragma pack(pop)
static_assert(sizeof(AddressPointRecord) == 44);
static_assert(offsetof(AddressPointRecord, longitude) == 0);
static_assert(offsetof(AddressPointRecord, latitude) == 4);
static_assert(offsetof(AddressPointRecord, number) == 8);
static_assert(offsetof(AddressPointRecord, name) == 12);

struct AddressPoint {
    int32_t number = 0;
    std::string name;  // at most 32 bytes
};

inline constexpr size_t kNearestKept = 5;

// The address-point file, read whole and kept with an order by longitude for the nearest-point
// search. The server opens it once for each batch of datagrams (Check), under the file's share
// rules as before, and reads it again only when its stamp (platform::FileStamp) changed since:
// an open, a status call and a close per batch instead of an open, two reads and a close per
// datagram. A stamp whose times lay within kSettleNs of the read is not trusted, so a file
// changed twice within one step of the file system's clock is read again.
class AddressPointFile {
  public:
    static constexpr int64_t kSettleNs = 2'000'000'000;

    explicit AddressPointFile(std::string path) : path_(std::move(path)) {}
    // Every whole record of the file (a last part shorter than 44 bytes is left out); null when
    // the file cannot be opened. The file is opened at the first call after construction or
    // Check(), for reading and shared with other readers only.
    const std::vector<AddressPointRecord>* Records();
    // The next Records() opens the file again and reads it when it changed.
    void Check();
    // Of the records, the kNearestKept nearest to (longitude, latitude) (both x 100000) by
    // |dx| + |dy|, nearest first; of equal distances the earlier record comes first. Slots
    // without a record hold number 0 and an empty name. Reads the file as Records() does; all
    // slots empty when it cannot be opened.
    std::vector<AddressPoint> Nearest(int32_t longitude, int32_t latitude);

  private:
    // Reads the records from the open file and orders them by longitude.
    void ReadAll(platform::NativeFile& file);

    std::string path_;
    std::vector<AddressPointRecord> records_;
    std::vector<uint32_t> byLongitude_;  // record indexes by longitude, then index
    platform::FileStamp stamp_;          // of the file records_ came from
    bool trusted_ = false;               // records_ stand for every file with stamp_
    bool checked_ = false;               // opened since construction or Check()
    bool opened_ = false;                // and it could be opened
};
