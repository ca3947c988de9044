// The datagrams waiting on the server socket, read many at a time: one recvmmsg() call takes up
// to kSlots of them into buffers kept from one read to the next, where a read through Qt's
// socket costs two system calls for each datagram (whether one waits, then the datagram) and a
// host address object for its sender.
//
// Each slot holds kMaxDatagram + 1 bytes: a longer datagram fills it (the kernel drops the rest)
// and reads as a failed receive, as the server has always reported one.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "posserver/datagram_parser.h"

struct ReceivedDatagram {
    const char* bytes = nullptr;  // valid until the next Read
    int64_t count = -1;           // bytes received; -1 when longer than kMaxDatagram
    uint32_t address = 0;         // the sender's IPv4 address, host byte order
    uint16_t port = 0;            // the sender's port
};

class DatagramReader {
  public:
    static constexpr int kSlots = 64;

    DatagramReader();
    ~DatagramReader();
    DatagramReader(const DatagramReader&) = delete;
    DatagramReader& operator=(const DatagramReader&) = delete;

    // Reads at most `max` (at most kSlots) of the datagrams waiting on the IPv4 UDP socket `fd`,
    // oldest first, without waiting for more. How many were read: fewer than `max` when no more
    // were waiting, 0 when none was or the socket reported an error (an ICMP error of an
    // earlier send is reported once; the next read goes on).
    [[nodiscard]] int Read(int fd, int max);
    // The i-th datagram of the last Read.
    const ReceivedDatagram& operator[](int i) const { return got_[i]; }

  private:
    struct Slots;
    std::unique_ptr<Slots> slots_;
    ReceivedDatagram got_[kSlots];
};

// An IPv4 address in host byte order as the log shows it: "a.b.c.d", each part in decimal.
std::string DottedAddress(uint32_t address);
