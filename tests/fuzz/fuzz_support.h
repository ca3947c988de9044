// What the fuzz entries share: the abort of a broken check, the input written as a file, the
// fresh folder libFuzzer runs a target in, and the long texts of the hostile corpora.
#pragma once

#include <unistd.h>

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace testing_support {

// Aborts, naming the target and the broken check, unless `condition` holds.
inline void FuzzCheck(bool condition, const char* target, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "%s: %s\n", target, what);
        std::abort();
    }
}

// Writes the input's bytes as the file `path` (created or truncated).
inline void WriteFuzzInput(const char* path, const void* data, size_t size, const char* target) {
    FILE* f = std::fopen(path, "wb");
    FuzzCheck(f != nullptr, target, "cannot write the input file");
    if (size > 0) {
        FuzzCheck(std::fwrite(data, 1, size, f) == size, target, "cannot write the input file");
    }
    std::fclose(f);
}

// Moves into a new temporary folder, so that the target's files meet nobody else's.
inline void EnterFreshFuzzFolder() {
    std::string folder = (std::filesystem::temp_directory_path() / "vx-fuzz-XXXXXX").string();
    if (mkdtemp(folder.data()) == nullptr || chdir(folder.c_str()) != 0) std::abort();
}

// `text` `times` times over.
inline std::string Repeat(const std::string& text, int times) {
    std::string all;
    for (int i = 0; i < times; ++i) all += text;
    return all;
}

}  // namespace testing_support
