/*
 * Tests the vehicle list kept in Udp_VList.ini inside the fixture's Windows folder. Names are keys
 * under [PROFILE], and each name has its own section holding MOBILE_IP and MOBILE_PORT. The cases
 * cover a missing file, saving, overwriting and deleting units, and empty names. They also cover
 * the 99-character cut on values read back, the 1024-byte limit on the key list, and reading a
 * port from text.
 */
#include "posserver/vehicle_list.h"

#include <gtest/gtest.h>

#include "tests/posserver/windir_fixture.h"
#include "tests/support/byte_writer.h"
#include "tests/support/case_name.h"

namespace {

using testing_support::ReadFileText;
using testing_support::WriteFileText;

class VehicleList : public testing_support::WindirTest {
  protected:
    // The file sits in the folder the fixture points WINDIR at, where the list functions read and
    // write it.
    std::string ListPath() const { return windir_ + "/Udp_VList.ini"; }
};

TEST_F(VehicleList, MissingFileHasNoUnits) {
    EXPECT_TRUE(ReadVehicleNames().empty());
    EXPECT_EQ(ReadVehicleSession(), "");
    const VehicleUnit unit = ReadVehicleUnit("Truck 3");
    EXPECT_EQ(unit.ip, "");
    EXPECT_EQ(unit.port, "");
}

TEST_F(VehicleList, SavedUnitIsListedWithItsOwnSection) {
    ASSERT_TRUE(WriteVehicleUnit({"Truck 3", "192.168.0.7", "3001"}));
    // The exact bytes: CRLF line ends, the name as a key with an empty value, a blank line, then
    // the unit's own section.
    EXPECT_EQ(ReadFileText(ListPath()),
              "[PROFILE]\r\nTruck 3=\r\n\r\n[Truck 3]\r\nMOBILE_IP=192.168.0.7\r\n"
              "MOBILE_PORT=3001\r\n");
    ASSERT_TRUE(WriteVehicleUnit({"Van 1", "10.0.0.2", "3002"}));
    // Saving an existing name again replaces its address and port, and the name is still listed
    // once.
    ASSERT_TRUE(WriteVehicleUnit({"Truck 3", "192.168.0.8", "3003"}));
    EXPECT_EQ(ReadVehicleNames(), (std::vector<std::string>{"Truck 3", "Van 1"}));
    const VehicleUnit unit = ReadVehicleUnit("Truck 3");
    EXPECT_EQ(unit.ip, "192.168.0.8");
    EXPECT_EQ(unit.port, "3003");
}

TEST_F(VehicleList, DeleteRemovesTheKeyAndTheWholeSection) {
    WriteVehicleUnit({"Truck 3", "192.168.0.7", "3001"});
    WriteVehicleUnit({"Van 1", "10.0.0.2", "3002"});
    ASSERT_TRUE(DeleteVehicleUnit("Truck 3"));
    EXPECT_EQ(ReadVehicleNames(), (std::vector<std::string>{"Van 1"}));
    // Neither the key nor the section header may remain anywhere in the file.
    EXPECT_EQ(ReadFileText(ListPath()).find("Truck 3"), std::string::npos);
    EXPECT_EQ(ReadVehicleUnit("Van 1").ip, "10.0.0.2");
}

TEST_F(VehicleList, AnEmptyNameIsNeitherSavedNorDeleted) {
    // An empty name is refused with false, and the name list stays empty afterwards.
    EXPECT_FALSE(WriteVehicleUnit({"", "192.168.0.7", "3001"}));
    EXPECT_FALSE(DeleteVehicleUnit(""));
    EXPECT_TRUE(ReadVehicleNames().empty());
}

TEST_F(VehicleList, SessionAndFieldsAreCutAt99Characters) {
    const std::string longText(120, 'a');
    WriteVehicleSession(longText);
    // The Bus section is written by hand with no key under [PROFILE], so the 120-character values
    // reach the reader as stored. A unit is found by its section alone.
    WriteFileText(ListPath(), ReadFileText(ListPath()) + "[Bus]\r\nMOBILE_IP=" + longText +
                                  "\r\nMOBILE_PORT=" + longText + "\r\n");
    // 120 stored characters read back as 99, the first 99 of the stored text.
    EXPECT_EQ(ReadVehicleSession(), std::string(99, 'a'));
    EXPECT_EQ(ReadVehicleUnit("Bus").ip, std::string(99, 'a'));
    EXPECT_EQ(ReadVehicleUnit("Bus").port, std::string(99, 'a'));
}

TEST_F(VehicleList, KeyListHoldsOnlyTheNamesThatFit1024Bytes) {
    // 100 names of 9 characters and a NUL: 102 fit with the list's last NUL, 100 all fit.
    std::string ini = "[PROFILE]\r\n";
    // 120 keys, Unit 1000 to Unit 1119, each of them 9 characters long.
    for (int i = 0; i < 120; ++i) ini += "Unit " + std::to_string(1000 + i) + "=\r\n";
    WriteFileText(ListPath(), ini);
    const auto names = ReadVehicleNames();
    ASSERT_EQ(names.size(), 102u);  // 102 * 10 + 1 = 1021 bytes; one more would make 1031
    EXPECT_EQ(names.front(), "Unit 1000");
    // The names kept are the first ones in file order.
    EXPECT_EQ(names.back(), "Unit 1101");
}

// One port case: the name labels the generated test, the text is parsed, and expected holds the
// port, or -1 when no port should come out.
struct PortCase {
    std::string name;
    std::string text;
    int expected;  // -1: not a port
};

class VehiclePortText : public testing::TestWithParam<PortCase> {};

TEST_P(VehiclePortText, ReadsADecimalPort) {
    const auto port = VehiclePort(GetParam().text);
    // A negative expectation means VehiclePort yields no value at all.
    if (GetParam().expected < 0) {
        EXPECT_FALSE(port.has_value());
    } else {
        ASSERT_TRUE(port.has_value());
        EXPECT_EQ(*port, GetParam().expected);
    }
}

// Leading blanks are skipped and text after the digits is ignored. Only 1 to 65535 count, so 0,
// 65536, a minus sign, empty text and letters give no port.
INSTANTIATE_TEST_SUITE_P(Cases, VehiclePortText,
                         testing::Values(PortCase{"Plain", "3001", 3001},
                                         PortCase{"LeadingBlanks", "  3001", 3001},
                                         PortCase{"TrailingText", "3001x", 3001},
                                         PortCase{"Highest", "65535", 65535},
                                         PortCase{"TooHigh", "65536", -1},
                                         PortCase{"Zero", "0", -1}, PortCase{"Negative", "-5", -1},
                                         PortCase{"Empty", "", -1}, PortCase{"Word", "abc", -1}),
                         testing_support::CaseName());

}  // namespace
