// libFuzzer target of the information links: any bytes as one line of a point's information.
#include "tests/fuzz/item_link_fuzz.h"

#include <string>

#include "app/search/item_menu.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

void Check(bool condition, const char* what) {
    testing_support::FuzzCheck(condition, "item_link_fuzz", what);
}

}  // namespace

namespace testing_support {

int16_t ParseItemLinkOnce(const uint8_t* data, size_t size) {
    const std::string line(reinterpret_cast<const char*>(data), size);
    ItemLink link;
    // A label set in advance means a Parse that leaves a non-link line untouched fails the
    // empty-label check below.
    link.label = "stale";
    const int16_t result = link.Parse(line);
    // rfind from position 0 tests only the start, and a line beginning "@FILE" never counts as
    // "@RUN".
    const bool file = line.rfind("@FILE", 0) == 0;
    const bool run = !file && line.rfind("@RUN", 0) == 0;
    // The match is case-sensitive: "@file(x) a" gives 0.
    Check(result == ((file || run) ? 1 : 0), "a link told apart by more than its start");
    Check(link.label.size() <= ItemLink::kLabelLimit, "a label past its limit");
    Check(link.target.size() <= ItemLink::kTargetLimit, "a target past its limit");
    Check(link.parameters.size() <= ItemLink::kParametersLimit, "parameters past their limit");
    Check(link.isRun == (run ? 1 : 0), "a program link that is no @RUN line");
    Check(result == 1 || (link.label.empty() && link.target.empty()), "a line kept as no link");
    // The target must be a single word; spaces and tabs mark where the parameters begin.
    Check(link.target.find_first_of(" \t") == std::string::npos, "a target of several words");
    return result;
}

}  // namespace testing_support

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    testing_support::ParseItemLinkOnce(data, size);
    return 0;
}
