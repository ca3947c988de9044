/*
 * Exercises the Windows-style private profile functions: resolving a bare file name to a folder,
 * reading strings and integers, writing, listing keys and deleting keys or sections. Each fixture
 * case points WINDIR at a "win" folder under the current directory, so bare names such as "a.ini"
 * resolve there, and TearDown puts the old WINDIR back. A case usually writes raw text with
 * WriteFileText, calls the profile function, and then compares the result or the whole file read
 * back with ReadFileText. The expected files show that every write turns all line endings into
 * CRLF, including those of lines it did not touch.
 */
#include "platform/private_profile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

#include "tests/support/byte_writer.h"
#include "tests/support/case_name.h"

namespace {

using namespace platform;
using testing_support::ReadFileText;
using testing_support::WriteFileText;

// Every case uses its own temporary folder as the Windows folder.
class PrivateProfile : public testing::Test {
  protected:
    void SetUp() override {
        // The old value is kept so that TearDown can restore it; the optional tells an unset
        // variable apart from an empty one.
        const char* old = std::getenv("WINDIR");
        if (old) oldWindir_ = old;
        folder_ = std::filesystem::current_path().string() + "/win";
        std::filesystem::create_directory(folder_);
        // The last argument 1 overwrites any existing WINDIR, so WindowsFolder() returns folder_
        // for the whole case.
        setenv("WINDIR", folder_.c_str(), 1);
    }
    void TearDown() override {
        // If WINDIR was unset before SetUp, it is removed again rather than set to an empty
        // string.
        if (oldWindir_)
            setenv("WINDIR", oldWindir_->c_str(), 1);
        else
            unsetenv("WINDIR");
    }
    std::string Path(const std::string& name) const { return folder_ + "/" + name; }

    std::string folder_;
    // Empty when WINDIR was not set at the start of the case.
    std::optional<std::string> oldWindir_;
};

TEST_F(PrivateProfile, NameWithoutFolderLiesInTheWindowsFolder) {
    EXPECT_EQ(WindowsFolder(), folder_);
    EXPECT_EQ(ProfilePath("fleetor.ini"), folder_ + "/fleetor.ini");
    // A name that already holds an absolute path comes back unchanged rather than being put under
    // the folder.
    EXPECT_EQ(ProfilePath("/etc/x.ini"), "/etc/x.ini");
}

// This case does not use the fixture, so it saves and restores WINDIR itself. It shows the
// fallback order: XDG_CONFIG_HOME plus "/vx32" first, then HOME plus "/.config/vx32" once
// XDG_CONFIG_HOME is gone.
TEST(PrivateProfileFolder, WithoutWindirTheFolderIsPerUser) {
    const char* old = std::getenv("WINDIR");
    std::optional<std::string> saved;
    if (old) saved = old;
    unsetenv("WINDIR");
    setenv("XDG_CONFIG_HOME", "/tmp/cfg-home", 1);
    EXPECT_EQ(WindowsFolder(), "/tmp/cfg-home/vx32");
    unsetenv("XDG_CONFIG_HOME");
    const std::string home = std::getenv("HOME") ? std::getenv("HOME") : "";
    setenv("HOME", "/home/someone", 1);
    EXPECT_EQ(WindowsFolder(), "/home/someone/.config/vx32");
    setenv("HOME", home.c_str(), 1);
    if (saved) setenv("WINDIR", saved->c_str(), 1);
}

TEST_F(PrivateProfile, SectionAndKeyNamesIgnoreCaseAndValuesAreTrimmed) {
    // The same key appears in [Other] and twice in [  host ], so the checks below show which
    // occurrence is read.
    WriteFileText(Path("a.ini"),
                  "[Other]\r\nPortNum=1\r\n\r\n[  host ]\r\n  PORTNUM =  4100  \r\n"
                  "Name=\"quoted text\"\r\nBare\r\nPortNum=9\r\n");
    // "[  host ]" matches "Host" once the blanks are trimmed. The first PortNum in that section
    // gives "4100" with its blanks trimmed; the one in [Other] and the later PortNum=9 are
    // ignored.
    EXPECT_EQ(GetPrivateProfileString("Host", "PortNum", "x", 100, "a.ini"), "4100");
    EXPECT_EQ(GetPrivateProfileString("HOST", "name", "x", 100, "a.ini"), "quoted text");
    // A line without '=' counts as the key with an empty value, so the default "x" is not used.
    EXPECT_EQ(GetPrivateProfileString("Host", "Bare", "x", 100, "a.ini"), "");
    EXPECT_EQ(GetPrivateProfileInt("host", "portnum", 0, "a.ini"), 4100);
}

TEST_F(PrivateProfile, MissingFileSectionOrKeyGivesTheDefault) {
    // The default is trimmed as well: "dflt  " comes back as "dflt".
    EXPECT_EQ(GetPrivateProfileString("Host", "PortNum", "dflt  ", 100, "none.ini"), "dflt");
    WriteFileText(Path("a.ini"), "[Host]\nPortNum=5\n");
    EXPECT_EQ(GetPrivateProfileString("Map", "PortNum", "d", 100, "a.ini"), "d");
    EXPECT_EQ(GetPrivateProfileString("Host", "Port", "d", 100, "a.ini"), "d");
    EXPECT_EQ(GetPrivateProfileInt("Host", "Port", 77, "a.ini"), 77);
}

// The size counts a closing NUL, as a C buffer would: size 4 keeps 3 characters, and size 3 keeps
// "uv" of the default; size 0 gives an empty string.
TEST_F(PrivateProfile, StringsAreCutToTheBufferSize) {
    WriteFileText(Path("a.ini"), "[S]\nK=abcdef\n");
    EXPECT_EQ(GetPrivateProfileString("S", "K", "", 4, "a.ini"), "abc");
    EXPECT_EQ(GetPrivateProfileString("S", "Missing", "uvwxyz", 3, "a.ini"), "uv");
    EXPECT_EQ(GetPrivateProfileString("S", "K", "", 0, "a.ini"), "");
}

struct IntCase {
    std::string name;
    std::string value;
    int32_t expected;
};

class PrivateProfileInt : public PrivateProfile, public testing::WithParamInterface<IntCase> {};

// The default -7 comes back only for an empty value or a number outside int32_t. A value with no
// digits ("abc") gives 0, and reading stops at the first non-digit ("12abc" gives 12).
TEST_P(PrivateProfileInt, ReadsDecimalWithOverflowChecked) {
    WriteFileText(Path("a.ini"), "[S]\nK=" + GetParam().value + "\n");
    EXPECT_EQ(GetPrivateProfileInt("S", "K", -7, "a.ini"), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Values, PrivateProfileInt,
                         testing::Values(IntCase{"Plain", "4099", 4099},
                                         IntCase{"Negative", "-123", -123},
                                         IntCase{"Plus", "+12", 12},
                                         IntCase{"TrailingText", "12abc", 12},
                                         IntCase{"NoDigits", "abc", 0}, IntCase{"Empty", "", -7},
                                         IntCase{"Largest", "2147483647", 2147483647},
                                         IntCase{"Smallest", "-2147483648", INT32_MIN},
                                         IntCase{"TooLarge", "2147483648", -7},
                                         IntCase{"FarTooLarge", "99999999999999999999999", -7}),
                         testing_support::CaseName());

// Keys go at the end of their existing section, and a new section is added at the end of the file
// after a blank line.
TEST_F(PrivateProfile, WritingCreatesFileSectionAndKeyWithCrLf) {
    ASSERT_TRUE(WritePrivateProfileString("Host", "PortNum", "4100", "new.ini"));
    ASSERT_TRUE(WritePrivateProfileString("Map", "LatCorr", "-5", "new.ini"));
    ASSERT_TRUE(WritePrivateProfileString("Host", "BackupEnabled", "TRUE", "new.ini"));
    EXPECT_EQ(ReadFileText(Path("new.ini")),
              "[Host]\r\nPortNum=4100\r\nBackupEnabled=TRUE\r\n\r\n[Map]\r\nLatCorr=-5\r\n");
}

// The existing header "[host]" and key name "portnum" keep their case. The blanks around '=' are
// dropped ("portnum=2"), the comment line stays, and the new key goes after the section's last
// key, before the blank line.
TEST_F(PrivateProfile, WritingReplacesTheValueAndKeepsOtherLines) {
    WriteFileText(Path("a.ini"), "; settings\n[host]\nportnum = 1\nOther=x\n\n[Map]\nA=1\n");
    ASSERT_TRUE(WritePrivateProfileString("Host", "PortNum", "2", "a.ini"));
    ASSERT_TRUE(WritePrivateProfileString("HOST", "New", "3", "a.ini"));
    EXPECT_EQ(ReadFileText(Path("a.ini")),
              "; settings\r\n[host]\r\nportnum=2\r\nOther=x\r\nNew=3\r\n\r\n[Map]\r\nA=1\r\n");
}

TEST_F(PrivateProfile, KeysAreListedInFileOrderWithinTheListSize) {
    WriteFileText(Path("v.ini"), "[PROFILE]\nTruck 3=\nVan=\n\n[Truck 3]\nMOBILE_IP=1.2.3.4\n");
    // Keys come back in file order, and the lookup ignores the case of the section name.
    EXPECT_EQ(GetPrivateProfileKeys("profile", 1024, "v.ini"),
              (std::vector<std::string>{"Truck 3", "Van"}));
    // "Truck 3" NUL "Van" NUL NUL needs 13 bytes.
    EXPECT_EQ(GetPrivateProfileKeys("PROFILE", 12, "v.ini"), (std::vector<std::string>{"Truck 3"}));
    // A missing section gives an empty list, not an error.
    EXPECT_TRUE(GetPrivateProfileKeys("None", 1024, "v.ini").empty());
}

TEST_F(PrivateProfile, DeletesAKeyAndAWholeSection) {
    WriteFileText(Path("v.ini"),
                  "[PROFILE]\nTruck 3=\nVan=\n\n[Truck 3]\nMOBILE_IP=1.2.3.4\nMOBILE_PORT=3001\n"
                  "\n[_CONFIG_]\nSESSION=Van\n");
    // The key name is matched without regard to case. Deleting the section also removes one blank
    // line next to it, as the expected text shows. Deleting a section that does not exist still
    // reports success.
    ASSERT_TRUE(DeletePrivateProfileKey("PROFILE", "truck 3", "v.ini"));
    ASSERT_TRUE(DeletePrivateProfileSection("TRUCK 3", "v.ini"));
    ASSERT_TRUE(DeletePrivateProfileSection("Missing", "v.ini"));
    EXPECT_EQ(ReadFileText(Path("v.ini")),
              "[PROFILE]\r\nVan=\r\n\r\n[_CONFIG_]\r\nSESSION=Van\r\n");
}

TEST_F(PrivateProfile, AReadOnlyFileIsNeverWritten) {
    WriteFileText(Path("ro.ini"), "[Host]\nPortNum=1\n");
    // With mode 0444 the write fails, and the file keeps its value of 1.
    chmod(Path("ro.ini").c_str(), 0444);
    EXPECT_FALSE(WritePrivateProfileString("Host", "PortNum", "2", "ro.ini"));
    EXPECT_EQ(GetPrivateProfileInt("Host", "PortNum", 0, "ro.ini"), 1);
}

TEST_F(PrivateProfile, LineBreaksCannotBeWrittenIntoAValue) {
    // A value holding CR or LF is rejected before anything is written: the file is not even
    // created.
    EXPECT_FALSE(WritePrivateProfileString("Host", "K", "a\r\n[Evil]", "a.ini"));
    EXPECT_FALSE(std::filesystem::exists(Path("a.ini")));
}

// A name is matched against the existing file without regard to case, so the write updates
// "Fleetor.ini" instead of creating "FLEETOR.INI".
TEST_F(PrivateProfile, FileNameCaseDoesNotMatter) {
    WriteFileText(Path("Fleetor.ini"), "[Host]\nPortNum=4100\n");
    EXPECT_EQ(GetPrivateProfileInt("Host", "PortNum", 0, "fleetor.ini"), 4100);
    ASSERT_TRUE(WritePrivateProfileString("Host", "PortNum", "4200", "FLEETOR.INI"));
    EXPECT_EQ(ReadFileText(Path("Fleetor.ini")), "[Host]\r\nPortNum=4200\r\n");
}

// With WINDIR unset, the write creates the missing "vx32" folder under XDG_CONFIG_HOME; TearDown
// then restores WINDIR.
TEST_F(PrivateProfile, WritingToThePerUserFolderCreatesIt) {
    unsetenv("WINDIR");
    const std::string config = std::filesystem::current_path().string() + "/cfg";
    setenv("XDG_CONFIG_HOME", config.c_str(), 1);
    ASSERT_TRUE(WritePrivateProfileString("Host", "PortNum", "1", "x.ini"));
    EXPECT_EQ(ReadFileText(config + "/vx32/x.ini"), "[Host]\r\nPortNum=1\r\n");
    unsetenv("XDG_CONFIG_HOME");
}

}  // namespace
