// libFuzzer target of the spool file "fleetor.spool": any bytes as the file an earlier run left,
// read back as the position server does at its start and then taken row by row from the front.
// Whatever comes out must be a row the server could have written: numbers rising, texts within
// the columns' 255 characters and without NUL, a date from 1970 to 9999, a finite position.
#include <cmath>
#include <cstdint>
#include <string>

#include "posserver/store/row_queue.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

constexpr const char* kTarget = "row_spool_fuzz";

void Check(bool condition, const char* what) {
    testing_support::FuzzCheck(condition, kTarget, what);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool entered = [] {
        testing_support::EnterFreshFuzzFolder();
        return true;
    }();
    (void)entered;
    testing_support::WriteFuzzInput(kSpoolFile, data, size, kTarget);
    RowQueue queue(kSpoolFile);
    queue.Recover();
    const size_t waiting = queue.Size();
    size_t taken = 0;
    uint64_t last = 0;
    while (!queue.Empty()) {
        const std::vector<NumberedRow> rows = queue.Peek(64);
        Check(!rows.empty(), "rows wait but none can be taken");
        for (const NumberedRow& r : rows) {
            Check(r.seq > last, "a row number that does not rise");
            last = r.seq;
            Check(r.seq < queue.NextSeq(), "a row numbered at or past the next number");
            if (!r.row) continue;
            for (const std::string* text : {&r.row->data, &r.row->time, &r.row->vehicleId}) {
                Check(text->size() <= kSpoolMaxText, "a text longer than its column");
                Check(text->find('\0') == std::string::npos, "a NUL in a text");
            }
            Check(r.row->date.isValid(), "a date that is no date");
            const int year = r.row->date.date().year();
            Check(year >= 1969 && year <= 10000, "a date outside 1970 to 9999");
            Check(std::isfinite(r.row->longitude) && std::isfinite(r.row->latitude),
                  "a position that is no number");
        }
        taken += rows.size();
        std::vector<std::string> notes;
        queue.Pop(rows.back().seq, notes);
    }
    Check(taken == waiting, "fewer rows taken than said to wait");
    return 0;
}
