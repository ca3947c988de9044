/*
 * Runs one thread that accepts Unix socket clients and opens a matching server connection for
 * each. A poll loop then copies bytes both ways for every pair. Once a client's bytes contain the
 * trigger, the shared stalled_ flag stops forwarding on every pair, though reads keep draining the
 * sockets. The destructor wakes the loop through the stop pipe and joins it.
 */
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

// Fails when the path plus its terminating NUL does not fit in sun_path. For example, with 108
// bytes, a path of 107 characters fits.
bool SocketAddress(const std::string& path, sockaddr_un& address) {
    std::memset(&address, 0, sizeof address);
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof address.sun_path) return false;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    return true;
}

}  // namespace

StallingRelay::StallingRelay(const std::string& folder, const std::string& serverFolder, int port,
                             std::string trigger)
    : trigger_(std::move(trigger)) {
    // The PostgreSQL socket file name, so a client given `folder` as its host directory and `port`
    // connects here.
    const std::string name = "/.s.PGSQL." + std::to_string(port);
    const std::string path = folder + name;
    sockaddr_un address;
    if (!SocketAddress(path, address) || !SocketAddress(serverFolder + name, server_)) {
        error_ = "socket path too long: " + path;
        return;
    }
    // Removes a socket file left from an earlier run, without which bind fails.
    unlink(path.c_str());
    listener_ = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (listener_ < 0 ||
        bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        listen(listener_, 16) != 0 || pipe2(stopPipe_, O_CLOEXEC) != 0) {
        error_ = "cannot listen on " + path + ": " + std::strerror(errno);
        return;
    }
    // The thread starts only after every step succeeded, so the destructor's joinable() check also
    // tells whether setup failed.
    thread_ = std::thread(&StallingRelay::Relay, this);
}

StallingRelay::~StallingRelay() {
    if (thread_.joinable()) {
        // One byte makes the stop pipe readable, which ends the poll loop.
        const char stop = 0;
        (void)!write(stopPipe_[1], &stop, 1);
        thread_.join();
    }
    for (int fd : {listener_, stopPipe_[0], stopPipe_[1]})
        if (fd >= 0) close(fd);
}

bool StallingRelay::Pass(int from, int to, std::string* sent) {
    char buffer[16384];
    const ssize_t n = read(from, buffer, sizeof buffer);
    if (n <= 0) return false;
    if (sent && !stalled_) {
        sent->append(buffer, static_cast<size_t>(n));
        // sent keeps only the last trigger_.size() bytes. With trigger "COMMIT", reads "xCOMM"
        // then "IT" leave "xCOMM" and then find "xCOMMIT".
        if (sent->find(trigger_) != std::string::npos) stalled_ = true;
        if (sent->size() > trigger_.size()) sent->erase(0, sent->size() - trigger_.size());
    }
    // Once stalled, what comes is taken and goes nowhere.
    if (stalled_) return true;
    // write may take only part of the buffer, so the loop resends the rest.
    for (ssize_t done = 0; done < n;) {
        const ssize_t w = write(to, buffer + done, static_cast<size_t>(n - done));
        if (w <= 0) return false;
        done += w;
    }
    return true;
}

void StallingRelay::Relay() {
    // One client's connection and the server's for it; `sent` holds the client's last bytes, for
    // finding the trigger across reads.
    struct Pair {
        int client;
        int server;
        std::string sent;
    };
    std::vector<Pair> pairs;
    for (;;) {
        // The stop pipe, the listener, then each pair's client and server.
        std::vector<pollfd> fds = {{stopPipe_[0], POLLIN, 0}, {listener_, POLLIN, 0}};
        for (const Pair& p : pairs) {
            fds.push_back({p.client, POLLIN, 0});
            fds.push_back({p.server, POLLIN, 0});
        }
        // Waits without a time limit. A signal interruption just polls again, and any other error
        // ends the relay.
        if (poll(fds.data(), fds.size(), -1) < 0) {
            if (errno == EINTR) continue;
            break;
        }
        // Any event on the stop pipe, even an error, ends the loop.
        if (fds[0].revents != 0) break;
        for (size_t i = 0; i < pairs.size(); ++i) {
            Pair& p = pairs[i];
            // Any nonzero revents, including a hang-up, calls Pass. A read of 0 then closes the
            // pair. The && skips the server side once the client side has failed.
            const bool open = (fds[2 + 2 * i].revents == 0 || Pass(p.client, p.server, &p.sent)) &&
                              (fds[3 + 2 * i].revents == 0 || Pass(p.server, p.client, nullptr));
            if (!open) {
                close(p.client);
                close(p.server);
                // Pairs are only marked here. Removing them inside the loop would misalign
                // pairs[i] with fds[2 + 2 * i].
                p.client = -1;
            }
        }
        std::erase_if(pairs, [](const Pair& p) { return p.client < 0; });
        if (fds[1].revents & POLLIN) {
            const int client = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
            const int server = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
            // If the server cannot be reached, the accepted client is closed at once and sees its
            // connection dropped.
            if (client >= 0 && server >= 0 &&
                connect(server, reinterpret_cast<const sockaddr*>(&server_), sizeof server_) == 0) {
                pairs.push_back({client, server, {}});
            } else {
                if (client >= 0) close(client);
                if (server >= 0) close(server);
            }
        }
    }
    // Pairs still open when the loop stops are closed here.
    for (const Pair& p : pairs) {
        close(p.client);
        close(p.server);
    }
}

}  // namespace testing_support
