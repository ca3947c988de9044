// libFuzzer target of the address parser: any bytes as an address text, parsed and formatted
// again; every field of the record stays a text within its size.
#include <cstdint>
#include <cstring>
#include <string>

#include "mapdata/address_record.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

void Check(bool condition, const char* what) {
    testing_support::FuzzCheck(condition, "address_parser_fuzz", what);
}

template <size_t N>
bool Ends(const char (&text)[N]) {
    return std::memchr(text, '\0', N) != nullptr;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);  // ends at its first NUL
    AddressRecord address;
    address.Parse(text.c_str());
    Check(Ends(address.prefix) && Ends(address.name) && Ends(address.type) &&
              Ends(address.suffix) && Ends(address.zip),
          "a field without its end");
    char line[101] = {};
    address.Format(line, 0);
    Check(std::strlen(line) < 100, "a formatted address past its line");
    address.Format(line, 1);
    Check(std::strlen(line) < 100, "a formatted address with zip past its line");
    return 0;
}
