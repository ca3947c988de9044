#include "tests/posserver/stalling_relay.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace testing_support {

namespace {

bool SocketAddress(const std::string& path, sockaddr_un& address) {
    std::memset(&address, 0, sizeof address);
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof address.sun_path) return false;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    return true;
}

// One client's connection and the server's for it.
struct Pair {
    int client = -1;
    int server = -1;
    std::string sent;  // the last bytes the client sent, for finding the trigger across reads
};

}  // namespace

StallingRelay::StallingRelay(const std::string& folder, const std::string& serverFolder, int port,
                             std::string trigger)
    : serverPath_(serverFolder + "/.s.PGSQL." + std::to_string(port)),
      trigger_(std::move(trigger)) {
    const std::string path = folder + "/.s.PGSQL." + std::to_string(port);
    sockaddr_un address;
    if (!SocketAddress(path, address) || !SocketAddress(serverPath_, address)) {
        error_ = "socket path too long: " + path;
        return;
    }
    SocketAddress(path, address);
    unlink(path.c_str());
    listener_ = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (listener_ < 0 ||
        bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        listen(listener_, 16) != 0 || pipe2(stopPipe_, O_CLOEXEC) != 0) {
        error_ = "cannot listen on " + path + ": " + std::strerror(errno);
        return;
    }
    thread_ = std::thread(&StallingRelay::Relay, this);
}

StallingRelay::~StallingRelay() {
    if (thread_.joinable()) {
        const char stop = 0;
        (void)!write(stopPipe_[1], &stop, 1);
        thread_.join();
    }
    for (int fd : {listener_, stopPipe_[0], stopPipe_[1]})
        if (fd >= 0) close(fd);
}

void StallingRelay::Relay() {
    std::vector<Pair> pairs;
    char buffer[16384];
    for (;;) {
        std::vector<pollfd> fds = {{stopPipe_[0], POLLIN, 0}, {listener_, POLLIN, 0}};
        for (const Pair& p : pairs) {
            fds.push_back({p.client, POLLIN, 0});
            fds.push_back({p.server, POLLIN, 0});
        }
        if (poll(fds.data(), fds.size(), -1) < 0) {
            if (errno == EINTR) continue;
            break;
        }
        if (fds[0].revents != 0) break;
        if (fds[1].revents & POLLIN) {
            const int client = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
            sockaddr_un address;
            SocketAddress(serverPath_, address);
            const int server = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
            if (client >= 0 && server >= 0 &&
                connect(server, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
                pairs.push_back({client, server, {}});
            } else {
                if (client >= 0) close(client);
                if (server >= 0) close(server);
            }
        }
        // The pairs as they were when poll() was called: fds[2 + 2i] and fds[3 + 2i].
        std::vector<Pair> open;
        for (size_t i = 0; i + 2 < fds.size() && i / 2 < pairs.size(); i += 2) {
            Pair& p = pairs[i / 2];
            bool closed = false;
            for (int side = 0; side < 2 && !closed; ++side) {
                if (fds[2 + i + side].revents == 0) continue;
                const int from = side == 0 ? p.client : p.server;
                const ssize_t n = read(from, buffer, sizeof buffer);
                if (n <= 0) {
                    closed = true;
                    break;
                }
                if (side == 0 && !stalled_) {
                    p.sent.append(buffer, static_cast<size_t>(n));
                    if (p.sent.find(trigger_) != std::string::npos) stalled_ = true;
                    if (p.sent.size() > trigger_.size())
                        p.sent.erase(0, p.sent.size() - trigger_.size());
                }
                // Once stalled, what comes is taken and goes nowhere.
                if (stalled_) continue;
                const int to = side == 0 ? p.server : p.client;
                for (ssize_t done = 0; done < n;) {
                    const ssize_t w = write(to, buffer + done, static_cast<size_t>(n - done));
                    if (w <= 0) {
                        closed = true;
                        break;
                    }
                    done += w;
                }
            }
            if (closed) {
                close(p.client);
                close(p.server);
            } else {
                open.push_back(p);
            }
        }
        // A pair accepted in this round was not polled yet.
        for (size_t i = (fds.size() - 2) / 2; i < pairs.size(); ++i) open.push_back(pairs[i]);
        pairs.swap(open);
    }
    for (const Pair& p : pairs) {
        close(p.client);
        close(p.server);
    }
}

}  // namespace testing_support
