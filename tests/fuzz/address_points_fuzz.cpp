// libFuzzer target of the address-point file: any bytes as "vovo.kvt", read and searched.
#include "tests/fuzz/address_points_fuzz.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <string>
#include <vector>

#include "posserver/address_points.h"
#include "posserver/backup_file.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

void Check(bool condition, const char* what) {
    testing_support::FuzzCheck(condition, "address_points_fuzz", what);
}

// The sum of the absolute differences, computed in 64 bits. From INT32_MIN to INT32_MAX one
// difference is 4294967295, which int32 cannot hold; the sum of two such differences still fits in
// uint64.
uint64_t Distance(const AddressPointRecord& r, int32_t longitude, int32_t latitude) {
    const int64_t dx = int64_t{r.longitude} - longitude;
    const int64_t dy = int64_t{r.latitude} - latitude;
    return static_cast<uint64_t>(dx < 0 ? -dx : dx) + static_cast<uint64_t>(dy < 0 ? -dy : dy);
}

// The search against a plain pass: every record's distance, a stable sort, the first five.
void CheckNearest(AddressPointFile& file, int32_t longitude, int32_t latitude) {
    // Dereferenced without a test here, since ReadAddressPointsOnce checks Records() for null
    // before each call.
    const std::vector<AddressPointRecord>& records = *file.Records();
    const std::vector<AddressPoint> nearest = file.Nearest(longitude, latitude);
    // The search always fills kNearestKept slots, even when the file holds fewer records.
    Check(nearest.size() == kNearestKept, "not five slots");
    std::vector<size_t> order(records.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    // A stable sort keeps file order among equal distances, so the earlier record wins a tie. With
    // nine all-zero records, slots 0 to 4 must be records 0 to 4.
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        return Distance(records[a], longitude, latitude) <
               Distance(records[b], longitude, latitude);
    });
    for (size_t i = 0; i < kNearestKept; ++i) {
        Check(nearest[i].name.size() <= 32, "a name longer than 32 bytes");
        // When there are fewer records than slots, the unfilled slots must have number 0 and an
        // empty name.
        if (i >= order.size()) {
            Check(nearest[i].number == 0 && nearest[i].name.empty(), "an empty slot not empty");
            continue;
        }
        const AddressPointRecord& r = records[order[i]];
        // Record names need not end with NUL, so only bytes up to the first NUL, or all 32, are
        // compared.
        Check(nearest[i].number == r.number &&
                  nearest[i].name == std::string(r.name, strnlen(r.name, sizeof r.name)),
              "not the nearest points of a pass in file order");
    }
}

}  // namespace

namespace testing_support {

size_t ReadAddressPointsOnce(const uint8_t* data, size_t size) {
    WriteFuzzInput(kAddressPointFile, data, size, "address_points_fuzz");
    AddressPointFile file(kAddressPointFile);
    const std::vector<AddressPointRecord>* records = file.Records();
    Check(records != nullptr, "the file cannot be read");
    // Integer division drops a trailing partial record: 87 bytes give 1 record.
    Check(records->size() == size / sizeof(AddressPointRecord), "not one record per 44 bytes");
    // The origin and the two opposite corners push distances to their largest values. The first
    // record's own position gives it a distance of 0.
    CheckNearest(file, 0, 0);
    CheckNearest(file, INT32_MIN, INT32_MAX);
    CheckNearest(file, INT32_MAX, INT32_MIN);
    if (!records->empty()) CheckNearest(file, (*records)[0].longitude, (*records)[0].latitude);
    // The backup line is formatted against this file, and the check requires that it read the
    // address points and ends with ';' LF.
    const BackupLine line = FormatBackupLine("12|50|-12312345|4925000|43200|1|DOOR", 0, 0, 0, file);
    Check(line.addressPointsRead, "the address points were not read");
    Check(line.line.size() >= 2 && line.line.compare(line.line.size() - 2, 2, ";\n") == 0,
          "a backup line that does not end with ';' LF");
    return records->size();
}

}  // namespace testing_support

// libFuzzer runs the target in a folder of its own, so that its files meet nobody else's.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // The folder is entered once, before any input, so every input written to kAddressPointFile
    // stays in that folder.
    testing_support::EnterFreshFuzzFolder();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The record count is dropped, since libFuzzer expects 0 from the target.
    testing_support::ReadAddressPointsOnce(data, size);
    return 0;
}
