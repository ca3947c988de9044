#include "serialhost/vtg_speed.h"

#include <cmath>
#include <optional>
#include <vector>

#include "serialhost/nmea_fields.h"

namespace {

constexpr size_t kKnots = 5;  // field index, the sentence name being field 0
constexpr double kKmhPerKnot = 1.852;

}  // namespace

int32_t VtgSpeedKmh(std::string_view sentence) {
    const std::vector<std::string_view> f = SplitFields(sentence);
    if (f.size() <= kKnots) return 0;
    const std::optional<double> knots = DecimalField(f[kKnots]);
    if (!knots) return 0;
    // nearbyint rounds in the default mode, to nearest with halves to even.
    const double kmh = std::nearbyint(*knots * kKmhPerKnot);
    if (!(kmh < 2147483647.0)) return 2147483647;
    return static_cast<int32_t>(kmh);
}

int32_t SpeedClass(int32_t kmh) {
    if (kmh > 50) return 2;
    if (kmh > 5) return 1;
    return 0;
}
