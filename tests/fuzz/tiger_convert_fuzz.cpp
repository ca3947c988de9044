// libFuzzer target of the TIGER address range converter: any bytes as a CSV file; the import
// text it writes must be well formed and import whole into a new map.
#include "tests/fuzz/tiger_convert_fuzz.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "mapdata/line_import.h"
#include "mapdata/map_file.h"
#include "mapdata/map_set.h"
#include "tests/fuzz/fuzz_support.h"
#include "tiger/convert.h"

namespace {

constexpr const char* kCsvFile = "fuzz-tiger.csv";
constexpr const char* kImportFile = "fuzz-tiger.txt";

void Check(bool condition, const char* what) {
    testing_support::FuzzCheck(condition, "tiger_convert_fuzz", what);
}

std::string ReadAll(const char* path) {
    std::string text;
    FILE* f = std::fopen(path, "rb");
    Check(f != nullptr, "the import text was not written");
    char buffer[65536];
    size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, f)) > 0) text.append(buffer, got);
    std::fclose(f);
    return text;
}

bool IsNumber(const std::string& field, bool decimal) {
    if (field.empty()) return false;
    size_t i = field[0] == '-' ? 1 : 0;
    if (i == field.size()) return false;
    for (; i < field.size(); ++i) {
        const char c = field[i];
        if (!((c >= '0' && c <= '9') || (decimal && c == '.'))) return false;
    }
    return true;
}

bool IsQuotedText(const std::string& field) {
    if (field.size() < 2 || field.front() != '"' || field.back() != '"') return false;
    for (size_t i = 1; i + 1 < field.size(); ++i) {
        const auto c = static_cast<unsigned char>(field[i]);
        if (c == '"' || c < 0x20) return false;
    }
    return true;
}

// Checks one record; true when its two ends differ.
bool CheckRecord(const std::string& line) {
    // Texts hold no quotes, so a comma inside quotes is found by counting them.
    std::vector<std::string> fields;
    std::string field;
    bool quoted = false;
    for (const char c : line) {
        if (c == '"') quoted = !quoted;
        if (c == ',' && !quoted) {
            fields.push_back(field);
            field.clear();
        } else {
            field += c;
        }
    }
    fields.push_back(field);
    Check(fields.size() == 25, "a record without 25 fields");
    for (const int i : {0, 3, 17, 18, 23, 24})
        Check(IsQuotedText(fields[i]), "a broken text field");
    Check(fields[0].size() - 2 <= 29, "a name longer than 29 characters");
    Check(fields[6] == "0" || fields[6] == "1" || fields[6] == "3", "an unexpected line type");
    for (const int i : {1, 2, 4, 5, 7, 8, 9, 10, 11, 12, 13, 14}) {
        Check(IsNumber(fields[i], false), "a field that is not a number");
    }
    // ZIPs of five digits and ZIP+4 add-ons of four, or none (quoted).
    for (const auto& [i, digits] : {std::pair{17, 5u}, {18, 5u}, {23, 4u}, {24, 4u}}) {
        const std::string text = fields[i].substr(1, fields[i].size() - 2);
        Check(text.empty() || (text.size() == digits &&
                               text.find_first_not_of("0123456789") == std::string::npos),
              "a ZIP or add-on that is not all digits");
    }
    for (const int i : {15, 16}) {
        Check(fields[i].size() <= 2, "a direction longer than 2 characters");
        for (const char c : fields[i]) Check(c >= 'A' && c <= 'Z', "a direction not of letters");
    }
    double v[4];
    for (int i = 0; i < 4; ++i) {
        Check(IsNumber(fields[19 + i], true), "a coordinate that is not a number");
        v[i] = std::strtod(fields[19 + i].c_str(), nullptr);
        const double limit = i % 2 == 0 ? 90.0 : 180.0;
        Check(v[i] >= -limit && v[i] <= limit, "a coordinate out of range");
    }
    return fields[19] != fields[21] || fields[20] != fields[22];
}

}  // namespace

namespace testing_support {

int32_t ConvertTigerOnce(const uint8_t* data, size_t size) {
    WriteFuzzInput(kCsvFile, data, size, "tiger_convert_fuzz");
    std::remove(kImportFile);
    tiger::ConvertCounts counts;
    if (!tiger::ConvertFile(kCsvFile, kImportFile, counts)) {
        // Only an input over the converter's bound or whose header lacks a column is refused,
        // and then nothing is written.
        Check(counts.overBound || !counts.missingColumn.empty(), "the conversion failed");
        Check(!std::filesystem::exists(kImportFile), "a refused input left a text");
        return 0;
    }
    const std::string text = ReadAll(kImportFile);
    int32_t records = 0, distinct = 0;
    size_t start = 0;
    while (start < text.size()) {
        const size_t end = text.find("\r\n", start);
        Check(end != std::string::npos, "a record without its line end");
        if (CheckRecord(text.substr(start, end - start))) ++distinct;
        ++records;
        start = end + 2;
    }
    Check(records == counts.segments, "the count is not the number of records");

    for (const char* extension : {".mp1", ".mp2", ".mp3", ".mp4", ".mp5", ".mp6"}) {
        std::remove((std::string("fuzz-tiger") + extension).c_str());
    }
    {
        MapFile map;
        char name[256] = "fuzz-tiger";
        Check(map.Create(name) == 1, "cannot create the map");
    }
    MapSet set;
    char name[256] = "fuzz-tiger";
    Check(set.OpenMap(0, name) == 1 && set.SelectMap(0) == 1, "cannot open the map");
    const LineImportResult imported = ImportLines(kImportFile, 1, set);
    const int32_t count = imported.count;
    // The import takes the text whole: every point lands on a new map.
    Check(imported.complete, "the import stopped at a record");
    // A segment whose ends meet at one map point is passed over; no other is. The corpus test
    // checks the exact count and that the import gave no error.
    Check(count <= distinct, "more segments than records");
    Check(set.Mp1().Count() == count, "the map does not hold the count");
    set.Close();
    return count;
}

}  // namespace testing_support

// libFuzzer runs the target in a folder of its own, so that its files meet nobody else's.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    testing_support::EnterFreshFuzzFolder();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    testing_support::ConvertTigerOnce(data, size);
    return 0;
}
