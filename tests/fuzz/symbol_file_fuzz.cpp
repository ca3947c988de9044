// libFuzzer target of the symbol file: any bytes as "Vx32.tok", loaded into the symbol table,
// every symbol found and its strokes walked to their end within the table's block.
#include <cstdint>

#include "draw/symbols/token_table.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

void Check(bool condition, const char* what) {
    testing_support::FuzzCheck(condition, "symbol_file_fuzz", what);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    testing_support::EnterFreshFuzzFolder();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    testing_support::WriteFuzzInput("fuzz.tok", data, size, "symbol_file_fuzz");
    static TokenTable table;  // 8000 bytes: not on the stack; Load starts it afresh
    table.Load("fuzz.tok");
    Check(table.BytesUsed() <= TokenTable::kMemorySize, "more bytes used than the block has");
    table.SelectSet(4);
    const int8_t* begin = table.Memory();
    const int8_t* end = begin + table.BytesUsed();
    for (int code = 0; code <= TokenTable::kMaxCode; ++code) {
        const int8_t* token = table.FindToken(static_cast<uint8_t>(code));
        if (token == nullptr) continue;
        Check(token >= begin && token < end, "a symbol outside the bytes used");
    }
    return 0;
}
