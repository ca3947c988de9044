/*
 * These tests check conversion between Windows-1252 bytes and QString. Each byte from 1 to 255
 * must survive the round trip. High bytes become the Windows characters, such as the euro sign and
 * curly quotes, while Latin-1 bytes keep their own code point. Characters outside the code page
 * turn into '?'.
 */
#include "platform/paint/windows_text.h"

#include <gtest/gtest.h>

namespace {

using platform::paint::FromWindows1252;
using platform::paint::ToWindows1252;

TEST(WindowsTextTest, EveryByteSurvivesTheRoundTrip) {
    std::string all;
    for (int b = 1; b < 256; ++b) all += static_cast<char>(b);
    EXPECT_EQ(ToWindows1252(FromWindows1252(all)), all);
}

TEST(WindowsTextTest, HighBytesAreTheWindowsCharacters) {
    EXPECT_EQ(FromWindows1252("\x80"), QString(QChar(0x20AC)));  // euro sign
    EXPECT_EQ(FromWindows1252("\x93x\x94"), QString::fromUtf8("\u201Cx\u201D"));
    EXPECT_EQ(FromWindows1252("\xE9"), QString(QChar(0xE9)));  // e acute, as Latin-1
}

TEST(WindowsTextTest, CharactersOutsideTheCodePageBecomeQuestionMarks) {
    EXPECT_EQ(ToWindows1252(QString::fromUtf8("a\u4E2Db")), "a?b");
    EXPECT_EQ(ToWindows1252(QString(QChar(0x20AC))), "\x80");
}

}  // namespace
