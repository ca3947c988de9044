/*
 * Reads and writes the vehicle list file through the platform's private-profile calls. A unit is a
 * key under "PROFILE" that names its own section holding the address and port keys, and "_CONFIG_"
 * holds the name chosen last. Writing and deleting touch both the key and the section so the list
 * and the sections stay in step. VehiclePort turns the stored port text into a number for the
 * poll.
 */
#include "posserver/vehicle_list.h"

#include "platform/private_profile.h"
#include "posserver/number_text.h"

namespace {

constexpr const char* kProfileSection = "PROFILE";
constexpr const char* kConfigSection = "_CONFIG_";
// Room for the whole key list that ReadVehicleNames asks for; names beyond it are not returned.
constexpr size_t kKeyListBytes = 1024;
constexpr size_t kFieldBytes = 100;  // 99 characters and the NUL

}  // namespace

std::vector<std::string> ReadVehicleNames() {
    return platform::GetPrivateProfileKeys(kProfileSection, kKeyListBytes, kVehicleListFile);
}

std::string ReadVehicleSession() {
    return platform::GetPrivateProfileString(kConfigSection, "SESSION", "", kFieldBytes,
                                             kVehicleListFile);
}

void WriteVehicleSession(const std::string& name) {
    platform::WritePrivateProfileString(kConfigSection, "SESSION", name, kVehicleListFile);
}

VehicleUnit ReadVehicleUnit(const std::string& name) {
    VehicleUnit unit;
    unit.name = name;
    // An empty name gives a unit with empty address and port without reading the file.
    if (name.empty()) return unit;
    unit.ip =
        platform::GetPrivateProfileString(name, "MOBILE_IP", "", kFieldBytes, kVehicleListFile);
    unit.port =
        platform::GetPrivateProfileString(name, "MOBILE_PORT", "", kFieldBytes, kVehicleListFile);
    return unit;
}

bool WriteVehicleUnit(const VehicleUnit& unit) {
    if (unit.name.empty()) return false;
    // The name is listed first, then the two keys are written; && stops at the first write that
    // fails and returns false.
    return platform::WritePrivateProfileString(kProfileSection, unit.name, "", kVehicleListFile) &&
           platform::WritePrivateProfileString(unit.name, "MOBILE_IP", unit.ip, kVehicleListFile) &&
           platform::WritePrivateProfileString(unit.name, "MOBILE_PORT", unit.port,
                                               kVehicleListFile);
}

bool DeleteVehicleUnit(const std::string& name) {
    if (name.empty()) return false;
    // The key's result is kept before the section is deleted, so both deletions run even when the
    // first fails; true only when both succeed.
    const bool listed = platform::DeletePrivateProfileKey(kProfileSection, name, kVehicleListFile);
    return platform::DeletePrivateProfileSection(name, kVehicleListFile) && listed;
}

std::optional<uint16_t> VehiclePort(const std::string& text) {
    const auto value = ReadInteger(text);
    // Example: "3001" gives 3001; "0", "70000" or text that ReadInteger rejects give nothing.
    if (!value || *value < 1 || *value > 65535) return std::nullopt;
    return static_cast<uint16_t>(*value);
}
