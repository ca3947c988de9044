// libFuzzer target of the vehicle datagram: any bytes as a datagram, checked and converted as
// the position server does; what it accepts must meet every rule of the datagram's layout.
#include <cmath>
#include <cstdint>
#include <ctime>
#include <string_view>

#include "posserver/datagram_parser.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

void Check(bool condition, const char* what) {
    testing_support::FuzzCheck(condition, "datagram_fuzz", what);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The server reads at most kMaxDatagram bytes of a datagram.
    const std::string_view text(reinterpret_cast<const char*>(data),
                                size < kMaxDatagram ? size : kMaxDatagram);
    const DatagramFields fields = SplitDatagram(text);
    for (const std::string_view field : fields.field) {
        Check(field.empty() || (field.data() >= text.data() &&
                                field.data() + field.size() <= text.data() + text.size()),
              "a field outside the datagram");
    }
    std::tm now{};
    now.tm_year = 126;
    now.tm_mday = 15;
    const ParseSettings settings;
    const auto values = ReadDatagramValues(text, settings, now);
    if (!values) return 0;
    Check(values->vehicleId.size() <= 4, "a vehicle id of more than 4 characters");
    for (const char c : values->vehicleId) {
        Check(static_cast<unsigned char>(c) >= 0x20, "a control character in the vehicle id");
    }
    Check(values->speed >= 0 && values->speed <= 199, "a speed outside 0 to 199");
    Check(std::isfinite(values->longitude) && std::isfinite(values->latitude),
          "a position that is no number");
    Check(std::fabs(values->latitude - settings.latMean) <= settings.latLongDev + 1,
          "a latitude outside the mean and deviation");
    Check(std::fabs(values->longitude - settings.longMean) <= settings.latLongDev + 1,
          "a longitude outside the mean and deviation");
    return 0;
}
