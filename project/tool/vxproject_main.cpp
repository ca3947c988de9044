// vxproject: writes a project file as the map program makes a new one (every style at its
// default, file names in the current folder) with the given maps in slots 0, 1, ...:
//
//   vxproject [--sign-range PREFIX DISTANCE]... PROJECT MAP [MAP ...]
//
// Each --sign-range gives the highway sign whose prefix is PREFIX ("I-", "CO-", ...) the show
// range DISTANCE (miles, the units of a new project) for its symbol and its number, in place of
// the default's 50: a sign is drawn only while the window is at most that wide.
//
// Run it in the program folder of the map program (its current folder), which it takes as its
// own: the macro and log names of the project lie there, and map names without a folder are
// found there. The demo build of scripts/run.sh writes "Default.PJ1" naming the demo map this
// way. Exit status 0 when the file was written, 1 when not, 2 on a wrong command line.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <vector>

#include "mapdata/fixed_text.h"
#include "platform/locale_setup.h"
#include "project/program_folders.h"
#include "project/project_record.h"
#include "project/settings_record.h"
#include "styles/colour_table.h"
#include "styles/style_default_tables.h"
#include "texts/user_texts.h"

namespace {

struct SignRange {
    const char* prefix;
    double distance;
};

int Usage() {
    std::fwrite(texts::kVxprojectUsage.data(), 1, texts::kVxprojectUsage.size(), stderr);
    return 2;
}

// The sign whose prefix is `prefix` exactly, or nullptr.
HighwaySignRecord* SignOfPrefix(std::string_view prefix) {
    for (HighwaySignRecord& sign : g_Project.highwaySigns) {
        if (!prefix.empty() &&
            fixed_text::View(sign.prefix, HighwaySignRecord::kPrefixSize) == prefix) {
            return &sign;
        }
    }
    return nullptr;
}

}  // namespace

int main(int argc, char** argv) {
    platform::UseCLocale();
    std::vector<SignRange> ranges;
    int first = 1;
    while (first < argc && std::strcmp(argv[first], "--sign-range") == 0) {
        if (first + 2 >= argc) return Usage();
        char* end = nullptr;
        const double distance = std::strtod(argv[first + 2], &end);
        // Up to the distance that stands for always.
        if (end == argv[first + 2] || *end != '\0' || !std::isfinite(distance) || distance <= 0.0 ||
            distance > kAlwaysDistance) {
            return Usage();
        }
        ranges.push_back({argv[first + 1], distance});
        first += 3;
    }
    const int maps = argc - first - 1;
    if (maps < 1 || maps > ProjectRecord::kMapSlots) return Usage();
    InitStartDir();
    InitProgramDir();
    // The styles take their colours from the colour table, as in the map program at start.
    g_ColorTable.SetDefaults();
    g_Project.Initialize();
    for (const SignRange& range : ranges) {
        HighwaySignRecord* sign = SignOfPrefix(range.prefix);
        if (!sign) {
            std::fprintf(stderr, texts::kVxprojectNoSignFormat, range.prefix);
            return 1;
        }
        const auto units = static_cast<int32_t>(g_Settings.units.DistanceToMap(range.distance));
        sign->symbol.showRange = units;
        sign->text.showRange = units;
    }
    for (int i = 0; i < maps; ++i) {
        const char* name = argv[first + 1 + i];
        if (std::strlen(name) >= ProjectRecord::kPathSize) {
            std::fprintf(stderr, texts::kVxprojectNameTooLongFormat, name);
            return 1;
        }
        char(&slot)[ProjectRecord::kPathSize] = g_Project.mapList[i];
        std::memset(slot, 0, sizeof slot);
        std::strcpy(slot, name);
    }
    const char* project = argv[first];
    if (!g_Project.Write(project)) {
        std::fprintf(stderr, texts::kVxprojectCannotWriteFormat, project);
        return 1;
    }
    std::printf(texts::kVxprojectWrittenFormat, project, maps);
    return 0;
}
