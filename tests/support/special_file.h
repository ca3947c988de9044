// Names that stand for something other than a regular file, for the tests of the readers of
// files that a user, a dialog, a command file or a project names: each must refuse them, with a
// message naming them, and read nothing.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace testing_support {

enum class SpecialKind { CharDevice, Fifo, Socket, Folder };

struct SpecialKindCase {
    std::string name;
    SpecialKind kind;
};
// GoogleTest names a failing row by this.
inline void PrintTo(const SpecialKindCase& row, std::ostream* os) {
    *os << row.name;
}

// The four kinds, as the rows of a table.
const std::vector<SpecialKindCase>& SpecialKinds();

// Makes `path` name one: a character device through a symbolic link to /dev/zero (which reads
// zeros for ever), a FIFO that no writer has open, the socket file that a bound Unix socket
// leaves behind (nobody listens on it), or an empty folder. False when it could not be made.
[[nodiscard]] bool MakeSpecialFile(SpecialKind kind, const std::string& path);

// The error box (and log line while a command runs) that refuses one of them, spelt out.
std::string NotRegularBox(const std::string& path);

}  // namespace testing_support
