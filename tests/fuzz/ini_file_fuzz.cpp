// libFuzzer target of the INI layer: any bytes as a profile file, its sections' keys listed and
// read, then a key written, read back and deleted; what was written must read back exactly.
#include <unistd.h>

#include <climits>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/private_profile.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

void Check(bool condition, const char* what) {
    testing_support::FuzzCheck(condition, "ini_file_fuzz", what);
}

// The section names in the input: the text between '[' and ']' at a line's start.
std::vector<std::string> Sections(const uint8_t* data, size_t size) {
    std::vector<std::string> names;
    for (size_t i = 0; i < size && names.size() < 8; ++i) {
        if (data[i] != '[' || (i > 0 && data[i - 1] != '\n')) continue;
        size_t end = i + 1;
        while (end < size && data[end] != ']' && data[end] != '\n') ++end;
        if (end < size && data[end] == ']') {
            names.emplace_back(reinterpret_cast<const char*>(data + i + 1), end - i - 1);
        }
    }
    return names;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    testing_support::EnterFreshFuzzFolder();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    char folder[PATH_MAX];
    if (getcwd(folder, sizeof folder) == nullptr) return 0;
    const std::string file = std::string(folder) + "/fuzz.ini";  // absolute: not in WINDIR
    testing_support::WriteFuzzInput(file.c_str(), data, size, "ini_file_fuzz");

    std::vector<std::string> sections = Sections(data, size);
    sections.emplace_back("Server");
    for (const std::string& section : sections) {
        const std::vector<std::string> keys = platform::GetPrivateProfileKeys(section, 4096, file);
        for (const std::string& key : keys) {
            const std::string value =
                platform::GetPrivateProfileString(section, key, "none", 256, file);
            Check(value.size() < 256, "a value longer than its buffer");
            platform::GetPrivateProfileInt(section, key, 7, file);
        }
        if (section.find_first_of("\r\n") != std::string::npos) continue;
        Check(platform::WritePrivateProfileString(section, "FuzzKey", "a value", file),
              "a key not written");
        Check(platform::GetPrivateProfileString(section, "FuzzKey", "", 256, file) == "a value",
              "a key written does not read back");
        Check(platform::DeletePrivateProfileKey(section, "FuzzKey", file), "a key not deleted");
        Check(platform::GetPrivateProfileString(section, "FuzzKey", "gone", 256, file) == "gone",
              "a deleted key still reads");
    }
    return 0;
}
