/*
 * Makes the non-regular files that the reader and writer tests name, and provides the tables of
 * their kinds and the exact refusal texts the tests expect. The kind tables are function-local
 * statics, built once and returned by reference. MakeWrittenFile reuses MakeSpecialFile for the
 * kinds that live at a path and returns fixed device names for the others.
 */
#include "tests/support/special_file.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>

namespace testing_support {

const std::vector<SpecialKindCase>& SpecialKinds() {
    static const std::vector<SpecialKindCase> kinds = {{"CharDevice", SpecialKind::CharDevice},
                                                       {"Fifo", SpecialKind::Fifo},
                                                       {"Socket", SpecialKind::Socket},
                                                       {"Folder", SpecialKind::Folder}};
    return kinds;
}

bool MakeSpecialFile(SpecialKind kind, const std::string& path) {
    std::error_code error;
    switch (kind) {
        case SpecialKind::CharDevice:
            // The link itself is what the tests name, and opening it reaches the device.
            std::filesystem::create_symlink("/dev/zero", path, error);
            return !error;
        case SpecialKind::Fifo:
            return ::mkfifo(path.c_str(), 0666) == 0;
        case SpecialKind::Socket: {
            sockaddr_un address{};
            address.sun_family = AF_UNIX;
            // The path and its terminating NUL must both fit in sun_path, hence the >= test and
            // the copy of size() + 1 bytes.
            if (path.size() >= sizeof address.sun_path) return false;
            std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
            const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
            if (fd < 0) return false;
            const int bound =
                ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address);
            ::close(fd);
            return bound == 0;
        }
        case SpecialKind::Folder:
            // This is also false when something already exists at the path.
            return std::filesystem::create_directory(path, error);
    }
    return false;
}

std::string NotRegularBox(const std::string& path) {
    return "* \"" + path +
           "\" is not a regular file (a device, a pipe, a socket or a folder): not read.";
}

const std::vector<WrittenKindCase>& WrittenKinds() {
    static const std::vector<WrittenKindCase> kinds = {{"FifoWithoutReader", WrittenKind::Fifo},
                                                       {"Socket", WrittenKind::Socket},
                                                       {"DevNull", WrittenKind::DevNull},
                                                       {"DevFull", WrittenKind::DevFull},
                                                       {"Folder", WrittenKind::Folder}};
    return kinds;
}

bool IsMadeAtPath(WrittenKind kind) {
    return kind != WrittenKind::DevNull && kind != WrittenKind::DevFull;
}

const std::vector<WrittenKindCase>& MadeWrittenKinds() {
    // Filters WrittenKinds once and keeps its order, so the rows are the FIFO, the socket and the
    // folder.
    static const std::vector<WrittenKindCase> made = [] {
        std::vector<WrittenKindCase> rows;
        for (const WrittenKindCase& row : WrittenKinds()) {
            if (IsMadeAtPath(row.kind)) rows.push_back(row);
        }
        return rows;
    }();
    return made;
}

std::string MakeWrittenFile(WrittenKind kind, const std::string& path) {
    // `path` is used only for the kinds made at it, and the device kinds ignore it.
    const auto made = [&](SpecialKind special) {
        return MakeSpecialFile(special, path) ? path : std::string();
    };
    switch (kind) {
        case WrittenKind::Fifo:
            return made(SpecialKind::Fifo);
        case WrittenKind::Socket:
            return made(SpecialKind::Socket);
        case WrittenKind::Folder:
            return made(SpecialKind::Folder);
        case WrittenKind::DevNull:
            return "/dev/null";
        case WrittenKind::DevFull:
            return "/dev/full";
    }
    return {};
}

std::string PipeOrSocketBox(const std::string& path) {
    return "* \"" + path + "\" is a pipe or a socket: not written.";
}

std::string Naming(std::string text, const std::string& name) {
    for (size_t at = text.find("%s"); at != std::string::npos; at = text.find("%s", at)) {
        text.replace(at, 2, name);
        // Skipping past the inserted name stops a name that itself holds "%s" from being replaced
        // again. For example, "open %s" with the name "a%sb" becomes "open a%sb".
        at += name.size();
    }
    return text;
}

std::vector<std::string> BoxesNaming(const std::string& box, const std::string& name) {
    if (box.empty()) return {};
    return {Naming(box, name)};
}

}  // namespace testing_support
