// Runs one of the project's command-line tools (vxmap, vxproject) the way a user does: with an
// argument list, no shell, its standard output and error in files of the test's folder.
#pragma once

#include <string>
#include <vector>

namespace testing_support {

struct ToolRun {
    int status = -1;  // the exit status; -1 when the tool did not start or did not exit
    std::string out;
    std::string err;
};

// Runs `program` with `args` and waits for it; a tool that cannot be started fails the test.
ToolRun RunTool(const char* program, const std::vector<std::string>& args);

}  // namespace testing_support
