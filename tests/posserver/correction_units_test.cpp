#include "posserver/correction_units.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

namespace {

TEST(CorrectionUnits, TypedDegreesGoToTheNearestUnit) {
    EXPECT_EQ(CorrectionUnitsFromDegrees(0.0029), 29);
    EXPECT_EQ(CorrectionUnitsFromDegrees(-0.0029), -29);
    EXPECT_EQ(CorrectionUnitsFromDegrees(0.1), 1000);
    EXPECT_EQ(CorrectionUnitsFromDegrees(-0.1), -1000);
    EXPECT_EQ(CorrectionUnitsFromDegrees(0.00004), 0);
    EXPECT_EQ(CorrectionUnitsFromDegrees(0.00005), 1);
    EXPECT_EQ(CorrectionUnitsFromDegrees(-0.00005), -1);
    EXPECT_EQ(CorrectionUnitsFromDegrees(0.0), 0);
}

// What the dialog shows is the stored value in degrees with 15 significant digits; reading
// that text back must give the stored value for every value the settings file accepts.
TEST(CorrectionUnits, EveryStoredValueSurvivesTheDegreeText) {
    int changed = 0;
    for (int32_t units = -kMaxCorrectionUnits; units <= kMaxCorrectionUnits; ++units) {
        char text[64];
        std::snprintf(text, sizeof text, "%.15g", CorrectionDegrees(units));
        if (CorrectionUnitsFromDegrees(std::strtod(text, nullptr)) != units) ++changed;
    }
    EXPECT_EQ(changed, 0);
}

}  // namespace
