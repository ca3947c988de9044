// The copies of part files that an import of a map leaves beside them while it runs or after it
// did not finish ("NAME.mp1.before-import" ...), as a test finds them in a folder.
#pragma once

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace testing_support {

// The names in `folder` that hold "before-import", sorted.
inline std::vector<std::string> ImportCopiesIn(const std::filesystem::path& folder = ".") {
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name.find("before-import") != std::string::npos) left.push_back(name);
    }
    std::sort(left.begin(), left.end());
    return left;
}

}  // namespace testing_support
