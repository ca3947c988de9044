// Names that stand for something other than a regular file, for the tests of the readers of
// files that a user, a dialog, a command file or a project names: each must refuse them, with a
// message naming them, and read nothing.
#pragma once

#include <cstdint>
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

// Names that a program may be given to write, for the tests of every file the programs write.
// None may keep a writer waiting: a FIFO that no reader has open and the socket file of a bound
// Unix socket are refused with a message naming them; a device is written as any file is
// (/dev/null takes everything, every write to /dev/full fails); a folder cannot be opened.
enum class WrittenKind { Fifo, Socket, DevNull, DevFull, Folder };

struct WrittenKindCase {
    std::string name;
    WrittenKind kind;
};
inline void PrintTo(const WrittenKindCase& row, std::ostream* os) {
    *os << row.name;
}

// The five kinds, as the rows of a table.
const std::vector<WrittenKindCase>& WrittenKinds();

// The name to give a writer for the kind: `path`, made a FIFO, a socket file or an empty folder,
// or the device itself ("/dev/null", "/dev/full": a writer that creates never follows a link at
// the name it is given, so a link to a device would only show that). Empty when it could not
// be made.
[[nodiscard]] std::string MakeWrittenFile(WrittenKind kind, const std::string& path);
// Whether the kind is one that the writer's own folder can hold under a name it makes (a map's
// part file, a program's fixed file): the FIFO, the socket and the folder; and those rows.
bool IsMadeAtPath(WrittenKind kind);
const std::vector<WrittenKindCase>& MadeWrittenKinds();

// The error box (and log line while a command runs) that refuses a pipe or a socket, spelt out.
std::string PipeOrSocketBox(const std::string& path);

// A row of a writer's table whose writer answers with a number (1 or 0, a count) and at most
// one box (its text with "%s" for the name given; empty for none).
struct WrittenBoxCase {
    std::string name;
    WrittenKind kind;
    int32_t result;
    std::string box;
};
inline void PrintTo(const WrittenBoxCase& row, std::ostream* os) {
    *os << row.name;
}

// A writer's table row gives its texts with "%s" for the name the writer was given (a made
// file's path, or a device's): the text with each "%s" replaced by `name`.
std::string Naming(std::string text, const std::string& name);
// The boxes of a row: none for an empty text, else the one text naming `name`.
std::vector<std::string> BoxesNaming(const std::string& box, const std::string& name);

}  // namespace testing_support
