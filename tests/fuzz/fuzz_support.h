// What the fuzz entries share: the abort of a broken check, the input written as a file, the
// fresh folder libFuzzer runs a target in, and the long texts of the hostile corpora.
#pragma once

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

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

// The input layout of the map targets: six little-endian u32 lengths, then the bytes of the
// part files .mp1 .. .mp6 one after the other (a length past the input's end takes what is
// left).
inline constexpr const char* kMapPartExtensions[] = {".mp1", ".mp2", ".mp3",
                                                     ".mp4", ".mp5", ".mp6"};

inline std::vector<uint8_t> PackMapFiles(const std::vector<std::vector<uint8_t>>& files) {
    std::vector<uint8_t> packed;
    for (size_t i = 0; i < 6; ++i) {
        const uint32_t length = i < files.size() ? static_cast<uint32_t>(files[i].size()) : 0;
        for (int b = 0; b < 4; ++b) packed.push_back(static_cast<uint8_t>(length >> (8 * b)));
    }
    for (const auto& file : files) packed.insert(packed.end(), file.begin(), file.end());
    return packed;
}

// Writes the six part files of such an input as the map `base` of the current folder.
inline void WriteMapFiles(const uint8_t* data, size_t size, const std::string& base,
                          const char* target) {
    constexpr size_t kLengthBytes = 6 * 4;
    size_t at = kLengthBytes < size ? kLengthBytes : size;
    for (size_t i = 0; i < 6; ++i) {
        uint32_t length = 0;
        for (size_t b = 0; b < 4 && 4 * i + b < size; ++b) {
            length |= static_cast<uint32_t>(data[4 * i + b]) << (8 * b);
        }
        const size_t take = length < size - at ? length : size - at;
        WriteFuzzInput((base + kMapPartExtensions[i]).c_str(), data + at, take, target);
        at += take;
    }
}

// `text` `times` times over.
inline std::string Repeat(const std::string& text, int times) {
    std::string all;
    for (int i = 0; i < times; ++i) all += text;
    return all;
}

}  // namespace testing_support
