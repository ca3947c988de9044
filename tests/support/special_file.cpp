#include "tests/support/special_file.h"

#include <gtest/gtest.h>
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

void MakeSpecialFile(SpecialKind kind, const std::string& path) {
    switch (kind) {
        case SpecialKind::CharDevice:
            std::filesystem::create_symlink("/dev/zero", path);
            break;
        case SpecialKind::Fifo:
            ASSERT_EQ(::mkfifo(path.c_str(), 0666), 0) << path;
            break;
        case SpecialKind::Socket: {
            sockaddr_un address{};
            address.sun_family = AF_UNIX;
            ASSERT_LT(path.size(), sizeof address.sun_path) << path;
            std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
            const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
            ASSERT_GE(fd, 0);
            const int bound =
                ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address);
            ::close(fd);
            ASSERT_EQ(bound, 0) << path;
            break;
        }
        case SpecialKind::Folder:
            std::filesystem::create_directory(path);
            break;
    }
}

std::string NotRegularBox(const std::string& path) {
    return "* \"" + path +
           "\" is not a regular file (a device, a pipe, a socket or a folder): not read.";
}

}  // namespace testing_support
