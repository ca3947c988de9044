// The list of mobile units that the Update Request command can poll, kept in the private
// profile "Udp_VList.ini" in the Windows folder:
//
//   [PROFILE]
//   Truck 3=              one key per unit, value empty: the keys list the units
//   [Truck 3]
//   MOBILE_IP=192.168.0.7 the unit's address
//   MOBILE_PORT=3001      the unit's UDP port, decimal
//   [_CONFIG_]
//   SESSION=Truck 3       the unit chosen last
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

inline constexpr const char* kVehicleListFile = "Udp_VList.ini";

struct VehicleUnit {
    std::string name;
    std::string ip;
    std::string port;  // as typed: the poll reads it as a decimal number
};

// The unit names, as many as fit a key list of 1024 bytes.
std::vector<std::string> ReadVehicleNames();
// The unit chosen last (at most 99 characters), "" when none.
std::string ReadVehicleSession();
void WriteVehicleSession(const std::string& name);
// "MOBILE_IP" and "MOBILE_PORT" of the unit (at most 99 characters each, "" when missing).
VehicleUnit ReadVehicleUnit(const std::string& name);
// Lists the unit in "PROFILE" and writes its two keys. An empty name is not a unit and writes
// nothing (it would make a key and a section without a name); false then or when the file
// cannot be written.
bool WriteVehicleUnit(const VehicleUnit& unit);
// Removes the unit's key from "PROFILE" and its whole section.
bool DeleteVehicleUnit(const std::string& name);

// The port text of a unit as a UDP port: read leniently as a decimal number (ReadInteger),
// from 1 to 65535, else nothing.
std::optional<uint16_t> VehiclePort(const std::string& text);
