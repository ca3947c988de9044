// Builds the demo map "Demo" in a folder with the steps of scripts/build-demo.sh (vxmap tiger,
// create, import --latlong, sort, index), for the benchmarks that run on it.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

namespace bench {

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

// false when a step fails (its output is in build.log in the folder).
inline bool BuildDemoMap(const std::filesystem::path& folder, const std::string& vxmapPath,
                         const std::string& demoCsv) {
    const std::string vxmap = Quoted(vxmapPath);
    const std::string command = "cd " + Quoted(folder.string()) + " && (" + vxmap + " tiger " +
                                Quoted(demoCsv) + " demo.txt && " + vxmap + " create Demo && " +
                                vxmap + " import --latlong Demo demo.txt && " + vxmap +
                                " sort Demo && " + vxmap + " index Demo) >build.log 2>&1";
    return std::system(command.c_str()) == 0;
}

}  // namespace bench
