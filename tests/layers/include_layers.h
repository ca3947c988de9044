// Reads the folder table of docs/architecture.md and checks the includes of a source tree
// against it. A row names a folder (its first cell, ending in '/') and the folders it uses
// (the third cell: every word ending in '/'; other words, such as Qt modules, are notes). A
// source file belongs to the row of the longest folder that holds it; it may include files of
// its own row and of every row its row uses, directly or through the rows those use.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace testing_support {

struct LayerRow {
    std::string folder;             // "platform/gui/"
    std::vector<std::string> uses;  // {"platform/paint/"}
};

// The rows of the first table whose header starts with "| folder |". Empty when the file has
// none or cannot be read.
std::vector<LayerRow> ReadLayerTable(const std::filesystem::path& document);

// Every include of a .cpp or .h file under `root` (outside the folders of `unchecked`) that
// names a file of a row its own row does not reach, as "FILE: #include "PATH"", and every
// such source file that lies in no row's folder, as "FILE: in no folder of the table". Paths
// are relative to `root`, sorted.
std::vector<std::string> FindIncludesAgainstLayers(const std::filesystem::path& root,
                                                   const std::vector<LayerRow>& rows,
                                                   const std::vector<std::string>& unchecked);

}  // namespace testing_support
