// The order of the server's log lines while rows of "Incoming Data" are stored on the storing
// thread (posserver/store/row_store.h). Each datagram's lines keep their order: its result line
// ("Database Updated", or "No Records Changed" after the reason of a refused row), and its
// "VEHICLE" lines before it, come once the storing thread has finished its row, and the lines
// that follow the result (the redirect's) wait with it.
//
// Normally nothing passes a result that is not known yet, so the log reads as if each datagram
// were stored before the next came. While rows wait (the database slow or gone, SetPassing), the
// lines of later datagrams pass the waiting ones: receiving stays visible, and each waiting
// datagram's result and the lines after it follow once its row is finished.
#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

class LogQueue {
  public:
    using Sink = std::function<void(std::string_view)>;
    using Clock = std::chrono::steady_clock;

    explicit LogQueue(Sink sink) : sink_(std::move(sink)) {}

    // The lines added from now on belong to a new datagram.
    void BeginDatagram();
    void Add(std::string_view line);
    void Add(std::string&& line);
    // The place of row `seq`'s result in the current datagram's lines.
    void AddSlot(uint64_t seq);
    // What the storing thread said: lines before a row's result, a refused row, every row up to
    // `seq` finished, a row not kept at all ("No Records Changed" at once).
    void Lines(uint64_t seq, std::vector<std::string> lines);
    void Refused(uint64_t seq, std::vector<std::string> lines);
    void Finished(uint64_t seq);
    void Dropped(uint64_t seq);
    // A line about no datagram, written at once (before lines held behind a result).
    void Note(std::string_view line);
    void SetPassing(bool passing);
    // Writes what may be written.
    void Flush();
    // Results not written yet, and since when the oldest has waited.
    size_t Unresolved() const { return slots_; }
    Clock::time_point OldestSince() const;

  private:
    struct Entry {
        enum Kind { kStart, kText, kSlot } kind;
        std::string text;
        uint64_t seq = 0;
        Clock::time_point since{};
    };
    // Nothing waits before a line added now: it is written at once.
    bool Direct() const { return queue_.empty() && !heldDatagram_ && (held_.empty() || passing_); }
    bool Resolved(uint64_t seq) const;
    void WriteSlot(const Entry& slot);

    Sink sink_;
    std::deque<Entry> queue_;  // not written yet, in order
    // While passing: the waiting datagrams, each its slot and the lines after it.
    std::deque<Entry> held_;
    bool heldDatagram_ = false;  // the entries being read belong to a datagram moved to held_
    bool passing_ = false;
    size_t slots_ = 0;
    uint64_t finished_ = 0;                                 // every row up to this is finished
    std::map<uint64_t, std::vector<std::string>> before_;   // lines before a result
    std::map<uint64_t, std::vector<std::string>> refused_;  // the reasons of refused rows
    std::set<uint64_t> dropped_;
};
