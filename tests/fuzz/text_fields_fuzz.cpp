// libFuzzer target of the text file's quoted comma-separated fields and lines: any bytes as a
// text file, read field by field, by field number and line by line; every read ends, keeps at
// most its limit and moves on.
#include <cstdint>
#include <cstring>
#include <string>

#include "mapdata/text_file.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

void Check(bool condition, const char* what) {
    testing_support::FuzzCheck(condition, "text_fields_fuzz", what);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    testing_support::EnterFreshFuzzFolder();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    testing_support::WriteFuzzInput("fuzz.txt", data, size, "text_fields_fuzz");
    char buffer[TextFile::kLimit + 1];
    {
        TextFile file;
        if (!file.Open("fuzz.txt", "rb")) return 0;
        file.SetFieldLimit(size > 0 ? data[0] : 100);
        // Each field takes at least one byte of the file (a comma or a line end).
        size_t fields = 0;
        int16_t got = 0;
        while ((got = file.ReadField(buffer)) != 0 && fields <= size) {
            Check(std::strlen(buffer) <= TextFile::kLimit, "a field past the limit");
            ++fields;
        }
        Check(fields <= size, "more fields than bytes");
    }
    {
        TextFile file;
        if (!file.Open("fuzz.txt", "rb")) return 0;
        for (int16_t n = 1; n <= 30; ++n) {
            if (file.ReadFieldAt(n, buffer, 0)) {
                Check(std::strlen(buffer) <= TextFile::kLimit, "a numbered field past the limit");
            } else {
                Check(buffer[0] == '\0', "a missing field that is not empty");
            }
        }
        file.Seek(0);
        size_t pieces = 0;
        std::string piece;
        bool ended = false;
        while (file.ReadLinePiece(piece, 40, ended) && pieces <= size) {
            Check(piece.size() <= 40, "a line piece past its length");
            ++pieces;
        }
        Check(pieces <= size + 1, "more line pieces than bytes");
    }
    return 0;
}
