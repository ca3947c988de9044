// The address-point file "vovo.kvt" (made outside the system, read only): 44-byte records
// without a header.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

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

// The address-point file, read whole at its first use and kept until Forget(): the server
// reads it once for each batch of datagrams instead of once for each datagram (an open, two
// reads and a close that cost more than the rest of the datagram's handling).
class AddressPointFile {
  public:
    explicit AddressPointFile(std::string path) : path_(std::move(path)) {}
    // Every whole record of the file (a last part shorter than 44 bytes is left out); null when
    // the file cannot be opened. The file is read at the first call after construction or
    // Forget(), opened for reading and shared with other readers only.
    const std::vector<AddressPointRecord>* Records();
    // The next Records() reads the file again.
    void Forget();

  private:
    std::string path_;
    std::vector<AddressPointRecord> records_;
    bool read_ = false;    // records_ and opened_ hold what the file gave
    bool opened_ = false;  // the file could be opened
};

// The kNearestKept records nearest to (longitude, latitude) (both x 100000) by |dx| + |dy|,
// nearest first; of equal distances the earlier record comes first. Slots without a record
// hold number 0 and an empty name.
std::vector<AddressPoint> NearestAddressPoints(const std::vector<AddressPointRecord>& records,
                                               int32_t longitude, int32_t latitude);
