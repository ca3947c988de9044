/*
 * Keeps kSlots receive buffers, sender addresses and message headers in one heap block, wired
 * together once in the constructor, so each Read only resets the name lengths and makes one
 * non-waiting recvmmsg call. Read fills got_ for the datagrams taken; their byte pointers point
 * into the slots and are overwritten by the next Read.
 */
#include "posserver/datagram_reader.h"

#include <netinet/in.h>
#include <sys/socket.h>

#include <cerrno>
#include <charconv>

struct DatagramReader::Slots {
    // One byte beyond kMaxDatagram lets an over-long datagram be seen: a length above
    // kMaxDatagram, or MSG_TRUNC, makes its count -1.
    char bytes[kSlots][kMaxDatagram + 1];
    sockaddr_in from[kSlots];
    iovec vectors[kSlots];
    mmsghdr headers[kSlots];
};

DatagramReader::DatagramReader() : slots_(std::make_unique<Slots>()) {
    Slots& s = *slots_;
    for (int i = 0; i < kSlots; ++i) {
        s.vectors[i] = {s.bytes[i], sizeof s.bytes[i]};
        s.headers[i] = {};
        s.headers[i].msg_hdr.msg_name = &s.from[i];
        s.headers[i].msg_hdr.msg_iov = &s.vectors[i];
        s.headers[i].msg_hdr.msg_iovlen = 1;
    }
}

DatagramReader::~DatagramReader() = default;

int DatagramReader::Read(int fd, int max) {
    if (max > kSlots) max = kSlots;
    if (max <= 0) return 0;
    Slots& s = *slots_;
    // The kernel writes each header's name length and flags; the rest stays as made.
    for (int i = 0; i < max; ++i) s.headers[i].msg_hdr.msg_namelen = sizeof s.from[i];
    int got = 0;
    do {
        got = recvmmsg(fd, s.headers, static_cast<unsigned>(max), MSG_DONTWAIT, nullptr);
    } while (got < 0 && errno == EINTR);
    if (got <= 0) return 0;
    for (int i = 0; i < got; ++i) {
        const msghdr& h = s.headers[i].msg_hdr;
        ReceivedDatagram& d = got_[i];
        d.bytes = s.bytes[i];
        d.count = s.headers[i].msg_len > kMaxDatagram || (h.msg_flags & MSG_TRUNC) != 0
                      ? -1
                      : static_cast<int64_t>(s.headers[i].msg_len);
        // A sender without a whole IPv4 address is reported as address 0 and port 0.
        const bool named = h.msg_namelen >= sizeof(sockaddr_in) && s.from[i].sin_family == AF_INET;
        d.address = named ? ntohl(s.from[i].sin_addr.s_addr) : 0;
        d.port = named ? ntohs(s.from[i].sin_port) : 0;
    }
    return got;
}

std::string DottedAddress(uint32_t address) {
    char text[16];  // "255.255.255.255"
    char* end = text;
    for (int shift = 24; shift >= 0; shift -= 8) {
        end = std::to_chars(end, text + sizeof text, (address >> shift) & 0xFF).ptr;
        if (shift > 0) *end++ = '.';
    }
    return std::string(text, end);
}
