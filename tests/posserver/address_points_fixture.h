// "vovo.kvt" with three address points near '-12312345|4925000', written byte by byte: 44-byte
// records of longitude and latitude x 100000, the address number and a 32-byte name.
#pragma once

#include "tests/support/byte_writer.h"

namespace testing_support {

// Nearest to (-12312345, 4925000) are 1234 OAK AVE (distance 65), then 77 ELM ST (100), then
// 1200 MAIN ST (645).
inline void WriteThreeAddressPoints() {
    testing_support::ByteWriter w;
    w.I32(-12312000).I32(4925300).I32(1200).Text("MAIN ST", 32);
    w.I32(-12312400).I32(4925010).I32(1234).Text("OAK AVE", 32);
    w.I32(-12312345).I32(4924900).I32(77).Text("ELM ST", 32);
    w.WriteTo("vovo.kvt");
}

}  // namespace testing_support
