/*
 * Fills the two folder globals from the current working folder and builds file names in the
 * program folder, cutting paths to kMaxPath characters.
 */
#include "project/program_folders.h"

#include <unistd.h>

#include <climits>

#include "mapdata/tools.h"
#include "platform/path_resolver.h"

std::string g_StartDir;
std::string g_ProgramDir;

namespace {

std::string CurrentFolder() {
    char buffer[PATH_MAX];
    // A failed getcwd gives an empty folder; InitProgramDir then makes it "/".
    if (getcwd(buffer, sizeof buffer) == nullptr) return {};
    std::string folder = buffer;
    if (folder.size() > kMaxPath) folder.resize(kMaxPath);
    return folder;
}

bool EndsInSeparator(std::string_view folder) {
    return !folder.empty() && (folder.back() == '/' || folder.back() == '\\');
}

}  // namespace

void InitStartDir() {
    g_StartDir = CurrentFolder();
}

void InitProgramDir() {
    g_ProgramDir = CurrentFolder();
    if (!EndsInSeparator(g_ProgramDir)) g_ProgramDir += '/';
}

std::string ProgramPath(std::string_view name) {
    std::string path = g_ProgramDir;
    path += name;
    if (path.size() > kMaxPath) path.resize(kMaxPath);
    return path;
}

void DeleteOldTempFiles() {
    // Only names 0 to 24 are tried, and a name with no file is skipped.
    for (int n = 0; n < 25; ++n) {
        char name[16];
        const std::string path = ProgramPath(Tools::TempFileName(n, name));
        if (platform::PathExists(path)) platform::RemoveFile(path);
    }
}
