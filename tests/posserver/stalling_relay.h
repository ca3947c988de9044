// A database server that stops answering at a chosen moment, for the end-to-end tests: a Unix
// socket that passes each connection on to the test PostgreSQL server, bytes unchanged both ways,
// until a client has sent `trigger`. From then on nothing passes either way on any connection,
// though every connection stays open and what clients send is taken, as a paused server's
// kernel does. Unlike pausing the server, the moment is told by what the client sends, not by
// the clock.
#pragma once

#include <sys/un.h>

#include <atomic>
#include <string>
#include <thread>

namespace testing_support {

class StallingRelay {
  public:
    // Listens on "<folder>/.s.PGSQL.<port>" and passes on to the same name in `serverFolder`.
    StallingRelay(const std::string& folder, const std::string& serverFolder, int port,
                  std::string trigger);
    ~StallingRelay();
    StallingRelay(const StallingRelay&) = delete;
    StallingRelay& operator=(const StallingRelay&) = delete;

    // "" or why the relay could not listen.
    const std::string& Error() const { return error_; }
    // Whether a client has sent the trigger.
    bool Stalled() const { return stalled_.load(); }

  private:
    void Relay();
    // Reads what waits on `from` and writes it to `to`, unless stalled; `sent` (the client's
    // side only) finds the trigger. False when either end is closed.
    bool Pass(int from, int to, std::string* sent);

    sockaddr_un server_{};
    std::string trigger_;
    std::string error_;
    int listener_ = -1;
    int stopPipe_[2] = {-1, -1};
    std::atomic<bool> stalled_{false};
    std::thread thread_;
};

}  // namespace testing_support
