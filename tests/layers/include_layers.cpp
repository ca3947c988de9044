/*
 * Reads the layer table from a markdown document into LayerRow values, then walks a source tree
 * and checks every quoted include of each .cpp and .h file against it. ReadLayerTable runs first.
 * FindIncludesAgainstLayers takes its rows, places both the including file and the included path
 * on rows with RowOf, and uses Reach to gather the folders the file's row may include. Results are
 * sorted text lines, so an empty vector means every include keeps to the table.
 */
#include "tests/layers/include_layers.h"

#include <algorithm>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

namespace testing_support {

namespace fs = std::filesystem;

namespace {

// getline yields an empty first cell and no cell after a trailing '|', so "| low/ | vx_low | | x
// |" gives five cells: "", " low/ ", " vx_low ", " ", " x ".
std::vector<std::string> SplitCells(const std::string& line) {
    std::vector<std::string> cells;
    std::string cell;
    std::istringstream in(line);
    while (std::getline(in, cell, '|')) cells.push_back(cell);
    return cells;  // cells[0] is what precedes the first '|'
}

std::string Trim(const std::string& text) {
    const size_t begin = text.find_first_not_of(' ');
    if (begin == std::string::npos) return {};
    return text.substr(begin, text.find_last_not_of(' ') - begin + 1);
}

// Matches whole words such as "platform/gui/"; "Qt", "Core", "---" and any word with upper case or
// no final '/' fail.
bool IsFolderWord(const std::string& word) {
    static const std::regex kFolder("[a-z0-9_]+(/[a-z0-9_]+)*/");
    return std::regex_match(word, kFolder);
}

// The row whose folder is the longest that holds `path` (relative to the root), or nullptr.
const LayerRow* RowOf(const std::string& path, const std::vector<LayerRow>& rows) {
    const LayerRow* best = nullptr;
    for (const LayerRow& row : rows) {
        // With rows "top/" and "top/inner/", the path "top/inner/i.h" starts with both and takes
        // the longer one; the final '/' of each folder keeps "topx/a.h" out of "top/".
        if (path.compare(0, row.folder.size(), row.folder) == 0 &&
            (!best || row.folder.size() > best->folder.size())) {
            best = &row;
        }
    }
    return best;
}

// The folders `row` reaches: itself, what it uses and what those use.
std::set<std::string> Reach(const LayerRow& row, const std::vector<LayerRow>& rows) {
    std::set<std::string> reached{row.folder};
    // The worklist starts from the direct uses; with top/ using mid/ and mid/ using low/, the
    // result is {top/, mid/, low/}.
    std::vector<std::string> open = row.uses;
    while (!open.empty()) {
        const std::string folder = open.back();
        open.pop_back();
        // A folder met a second time is skipped, so a cycle in the table ends the walk.
        if (!reached.insert(folder).second) continue;
        for (const LayerRow& other : rows) {
            if (other.folder == folder)
                open.insert(open.end(), other.uses.begin(), other.uses.end());
        }
    }
    return reached;
}

}  // namespace

std::vector<LayerRow> ReadLayerTable(const fs::path& document) {
    // A file that cannot be opened makes the first getline fail, so the result is empty.
    std::ifstream in(document);
    std::vector<LayerRow> rows;
    std::string line;
    bool inTable = false;
    while (std::getline(in, line)) {
        if (!inTable) {
            inTable = line.rfind("| folder |", 0) == 0;
            continue;
        }
        // The first line not starting with '|', such as the blank line after the table, ends the
        // reading; later tables are never read.
        if (line.rfind("|", 0) != 0) break;
        const std::vector<std::string> cells = SplitCells(line);
        if (cells.size() < 5) continue;
        const std::string folder = Trim(cells[1]);
        if (!IsFolderWord(folder)) continue;  // the line under the header
        LayerRow row{folder, {}};
        std::istringstream uses(cells[3]);
        std::string word;
        while (uses >> word) {
            // Stripping the comma turns "low/, Qt Core" into "low/"; "Qt" and "Core" fail
            // IsFolderWord and are dropped.
            if (word.back() == ',') word.pop_back();
            if (IsFolderWord(word)) row.uses.push_back(word);
        }
        rows.push_back(row);
    }
    return rows;
}

std::vector<std::string> FindIncludesAgainstLayers(const fs::path& root,
                                                   const std::vector<LayerRow>& rows,
                                                   const std::vector<std::string>& unchecked) {
    // Only quoted includes match, with blanks allowed around '#'; angle-bracket includes never do.
    static const std::regex kInclude(R"re(^\s*#\s*include\s*"([^"]+)")re");
    std::vector<std::string> found;
    for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator();
         ++it) {
        const std::string path = fs::relative(it->path(), root).generic_string();
        if (it->is_directory()) {
            const std::string folder = path + "/";
            // Paths are relative to the root, so these tests match only top-level folders: hidden
            // ones, any whose name starts with "build", and the listed ones. A nested folder such
            // as "x/tests/" is still checked.
            const bool skip =
                folder[0] == '.' || folder.rfind("build", 0) == 0 ||
                std::find(unchecked.begin(), unchecked.end(), folder) != unchecked.end();
            if (skip) it.disable_recursion_pending();
            continue;
        }
        const std::string extension = it->path().extension().string();
        if (extension != ".cpp" && extension != ".h") continue;
        const LayerRow* row = RowOf(path, rows);
        if (!row) {
            found.push_back(path + ": in no folder of the table");
            continue;
        }
        const std::set<std::string> reached = Reach(*row, rows);
        std::ifstream in(it->path());
        std::string line;
        while (std::getline(in, line)) {
            std::smatch match;
            if (!std::regex_search(line, match, kInclude)) continue;
            const std::string included = match[1];
            // An include beside the file, or of a file that is not the tree's (a system
            // header), is not a folder's.
            if (!fs::exists(root / included)) continue;
            const LayerRow* target = RowOf(included, rows);
            // An included tree file that lies under no row is reported just like one its row does
            // not reach.
            if (!target || !reached.count(target->folder)) {
                found.push_back(path + ": #include \"" + included + "\"");
            }
        }
    }
    // Directory order is unspecified, so sorting makes the result comparable.
    std::sort(found.begin(), found.end());
    return found;
}

}  // namespace testing_support
