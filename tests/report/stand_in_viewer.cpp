/*
 * Implements StandInViewer. The constructor writes a shell script, and three readers later poll or
 * read the files that script leaves in its own folder: starts, a copy of the given file, and the
 * arguments.
 */
#include "tests/report/stand_in_viewer.h"

#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "tests/support/byte_writer.h"

namespace testing_support {

// The folder is made absolute so that Path() stays valid when the working folder changes. The
// script cds into its folder, so its files land beside it. Its PATH is fixed so that a test's
// narrowed PATH cannot hide cat or mv.
StandInViewer::StandInViewer(const std::string& folder, const std::string& name,
                             const std::string& ending)
    : folder_(std::filesystem::absolute(folder).string()), path_(folder_ + "/" + name) {
    std::filesystem::create_directories(folder_);
    // Every start adds a line to the starts file first thing; the arguments file appears whole
    // (renamed into place) once the copy is made.
    WriteFileText(path_,
                  "#!/bin/sh\n"
                  "PATH=/usr/bin:/bin\n"
                  "cd \"$(dirname \"$0\")\"\n"
                  "echo started >> starts.txt\n"
                  "cat \"$1\" > seen.txt\n"
                  "{ echo \"$#\"; for a in \"$@\"; do echo \"$a\"; done; } > args.tmp\n"
                  "mv args.tmp args.txt\n" +
                      ending + "\n");
    chmod(path_.c_str(), 0755);
}

// Polls every 10 ms for up to 20 s. The first line gives the argument count, and that many lines
// follow. A file that never appears reads as an empty count and gives no arguments.
std::vector<std::string> StandInViewer::WaitForArguments() const {
    const std::string args = folder_ + "/args.txt";
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!std::filesystem::exists(args) && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    std::vector<std::string> lines;
    std::ifstream in(args);
    std::string line;
    std::getline(in, line);  // the count
    const int count = line.empty() ? 0 : std::stoi(line);
    for (int i = 0; i < count && std::getline(in, line); ++i) lines.push_back(line);
    return lines;
}

std::string StandInViewer::SeenText() const {
    return ReadFileText(folder_ + "/seen.txt");
}

// Counts the lines in starts.txt, one per start; a missing file counts 0.
int StandInViewer::Starts() const {
    std::ifstream in(folder_ + "/starts.txt");
    int starts = 0;
    std::string line;
    while (std::getline(in, line)) ++starts;
    return starts;
}

}  // namespace testing_support
