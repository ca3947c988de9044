/*
 * Builds the numbered temporary file names. It either finds the first free name in a folder or
 * deletes the first twenty-five left in the program folder.
 */
#include "app/project/temp_files.h"

#include <cstdio>

#include "app/project/program_folders.h"
#include "platform/path_resolver.h"

namespace {

std::string TempName(int n) {
    char name[16];
    // %.6d pads n with zeros to six digits: n = 7 gives VX000007.TMP.
    std::snprintf(name, sizeof name, "VX%.6d.TMP", n);
    return name;
}

}  // namespace

int16_t MakeTempFileName(std::string_view folder, std::string& name) {
    std::string prefix(folder);
    // An empty folder adds no separator, so the bare name is checked.
    if (!prefix.empty() && prefix.back() != '/' && prefix.back() != '\\') prefix += '/';
    for (int n = 0; n < kTempFileNames; ++n) {
        std::string candidate = prefix + TempName(n);
        if (!platform::PathExists(candidate)) {
            name = std::move(candidate);
            return 1;
        }
    }
    name.clear();
    return 0;
}

void DeleteOldTempFiles() {
    for (int n = 0; n < kTempFilesCleanedAtStart; ++n) {
        const std::string path = ProgramPath(TempName(n));
        if (platform::PathExists(path)) platform::RemoveFile(path);
    }
}
