/*
 * Checks that FormatText fills a printf-style format as the C library does and returns the whole
 * result as a std::string.
 */
#include "platform/format_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(FormatTextTest, FormatsLikeTheCLibrary) {
    EXPECT_EQ(platform::FormatText("%ld - %ld %s", 101L, 199L, "OAK ST"), "101 - 199 OAK ST");
    EXPECT_EQ(platform::FormatText("%.3lf", 0.8), "0.800");
    EXPECT_EQ(platform::FormatText("%s", ""), "");
}

TEST(FormatTextTest, KeepsATextLongerThanAnyLineBufferWhole) {
    const std::string name(3000, 'N');
    // Built with + so that a result cut short at any buffer size shows as a mismatch.
    const std::string text = platform::FormatText("Name: \t\"%s\"", name.c_str());
    EXPECT_EQ(text, "Name: \t\"" + name + "\"");
}

}  // namespace
