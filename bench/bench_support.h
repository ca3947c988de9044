// What the benchmark programs share: a temporary folder of their own, shell lines run in it with
// quoted arguments, and the demo map "Demo" built with the steps of scripts/build-demo.sh
// (vxmap tiger, create, import --latlong, sort, index).
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

namespace bench {

// A new folder "/tmp/vx_<name>.XXXXXX"; aborts when none can be made.
inline std::filesystem::path MakeBenchFolder(const std::string& name) {
    std::string pattern = "/tmp/vx_" + name + ".XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    return pattern;
}

// `text` as one shell word.
inline std::string Quoted(const std::string& text) {
    std::string out = "'";
    for (char c : text) {
        if (c == '\'') {
            out += "'\\''";
        } else {
            out += c;
        }
    }
    return out + "'";
}

// Runs the shell line `steps` in `folder`, its output in build.log there; false when it fails.
inline bool RunInFolder(const std::filesystem::path& folder, const std::string& steps) {
    const std::string command =
        "cd " + Quoted(folder.string()) + " && (" + steps + ") >build.log 2>&1";
    return std::system(command.c_str()) == 0;
}

// false when a step fails (its output is in build.log in the folder).
inline bool BuildDemoMap(const std::filesystem::path& folder, const std::string& vxmapPath,
                         const std::string& demoCsv) {
    const std::string vxmap = Quoted(vxmapPath);
    return RunInFolder(folder, vxmap + " tiger " + Quoted(demoCsv) + " demo.txt && " + vxmap +
                                   " create Demo && " + vxmap +
                                   " import --latlong Demo demo.txt && " + vxmap +
                                   " sort Demo && " + vxmap + " index Demo");
}

}  // namespace bench
