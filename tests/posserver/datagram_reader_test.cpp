#include "posserver/datagram_reader.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QHostAddress>
#include <QUdpSocket>
#include <QVariant>
#include <ostream>
#include <string>
#include <vector>

#include "tests/posserver/event_loop.h"
#include "tests/support/case_name.h"

namespace {

// One datagram as the server takes it: its bytes (none for a failed receive), the count it logs
// and its sender.
struct Taken {
    std::string bytes;
    int64_t count = -1;
    std::string address;
    uint16_t port = 0;
    bool operator==(const Taken&) const = default;
};

void PrintTo(const Taken& t, std::ostream* os) {
    *os << t.count << " bytes from " << t.address << ":" << t.port;
}

sockaddr_in Loopback(uint16_t port) {
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(port);
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return a;
}

// A UDP socket on 127.0.0.1 with a port of its own and room for every datagram of a test.
class Socket {
  public:
    Socket() : fd_(socket(AF_INET, SOCK_DGRAM, 0)) {
        const int room = 4 * 1024 * 1024;  // the kernel grants what its limit allows
        setsockopt(fd_, SOL_SOCKET, SO_RCVBUF, &room, sizeof room);
        const sockaddr_in a = Loopback(0);
        bind(fd_, reinterpret_cast<const sockaddr*>(&a), sizeof a);
        sockaddr_in bound{};
        socklen_t size = sizeof bound;
        getsockname(fd_, reinterpret_cast<sockaddr*>(&bound), &size);
        port_ = ntohs(bound.sin_port);
    }
    ~Socket() { close(fd_); }
    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;
    int Fd() const { return fd_; }
    uint16_t Port() const { return port_; }
    void SendTo(uint16_t port, const std::string& bytes) const {
        const sockaddr_in to = Loopback(port);
        ASSERT_EQ(sendto(fd_, bytes.data(), bytes.size(), 0, reinterpret_cast<const sockaddr*>(&to),
                         sizeof to),
                  static_cast<ssize_t>(bytes.size()));
    }

  private:
    int fd_;
    uint16_t port_ = 0;
};

// Every datagram waiting on `fd`, read `max` at a time; each read but the last is full.
std::vector<Taken> ReadAll(int fd, int max) {
    DatagramReader reader;
    std::vector<Taken> taken;
    for (;;) {
        const int got = reader.Read(fd, max);
        EXPECT_LE(got, max);
        for (int i = 0; i < got; ++i) {
            const ReceivedDatagram& d = reader[i];
            taken.push_back({d.count < 0 ? std::string() : std::string(d.bytes, d.count), d.count,
                             DottedAddress(d.address), d.port});
        }
        if (got < max) return taken;
    }
}

// The same datagrams as Qt's socket gives them one by one, the way the server reads the first
// of each notification.
std::vector<Taken> ReadOneByOne(QUdpSocket& socket) {
    std::vector<Taken> taken;
    while (socket.hasPendingDatagrams()) {
        char buffer[kMaxDatagram + 1];
        QHostAddress from;
        quint16 port = 0;
        int64_t count = socket.readDatagram(buffer, sizeof buffer, &from, &port);
        if (count > static_cast<int64_t>(kMaxDatagram)) count = -1;
        taken.push_back({count < 0 ? std::string() : std::string(buffer, count), count,
                         from.toString().toStdString(), port});
    }
    return taken;
}

// What was sent: each datagram's bytes, or a failed receive for one longer than the server takes.
std::vector<Taken> Expected(const std::vector<std::pair<const Socket*, std::string>>& sent) {
    std::vector<Taken> expected;
    for (const auto& [from, bytes] : sent) {
        const bool fits = bytes.size() <= kMaxDatagram;
        expected.push_back({fits ? bytes : std::string(),
                            fits ? static_cast<int64_t>(bytes.size()) : -1, "127.0.0.1",
                            from->Port()});
    }
    return expected;
}

struct ChunkCase {
    const char* name;
    int max;  // datagrams asked for with each read
};

void PrintTo(const ChunkCase& c, std::ostream* os) {
    *os << c.name;
}

class DatagramReaderChunks : public testing::TestWithParam<ChunkCase> {};

TEST_P(DatagramReaderChunks, GiveTheDatagramsInOrderAsQtsReadsOneByOne) {
    testing_support::EnsureApplication();
    // The same datagrams from two senders go to a socket read by the reader and to one read
    // through Qt: empty ones, NULs, the longest the server takes, longer ones (a failed
    // receive), more of them than the reader has slots.
    Socket many;
    QUdpSocket one;
    ASSERT_TRUE(one.bind(QHostAddress::LocalHost, 0));
    one.setSocketOption(QAbstractSocket::ReceiveBufferSizeSocketOption, QVariant(4 * 1024 * 1024));
    const Socket a;
    const Socket b;
    const std::vector<std::string> shapes = {"12|50|-12312345|4925000|43200|1|DOOR",
                                             "",
                                             std::string("x\0y", 3),
                                             std::string(kMaxDatagram, 'm'),
                                             std::string(kMaxDatagram + 1, 'o'),
                                             std::string(1000, 'l'),
                                             "a;b"};
    std::vector<std::pair<const Socket*, std::string>> sent;
    for (int i = 0; i < 100; ++i) {
        const Socket* from = i % 3 == 0 ? &b : &a;
        std::string bytes = shapes[static_cast<size_t>(i) % shapes.size()];
        if (bytes.size() > 3) bytes.replace(0, 3, std::to_string(100 + i));
        sent.emplace_back(from, bytes);
        from->SendTo(many.Port(), bytes);
        from->SendTo(one.localPort(), bytes);
    }
    const std::vector<Taken> expected = Expected(sent);
    EXPECT_EQ(ReadAll(many.Fd(), GetParam().max), expected);
    EXPECT_EQ(ReadOneByOne(one), expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, DatagramReaderChunks,
                         testing::Values(ChunkCase{"OneAtATime", 1}, ChunkCase{"SevenAtATime", 7},
                                         ChunkCase{"EverySlot", DatagramReader::kSlots}),
                         testing_support::CaseName());

TEST(DatagramReader, ReadsNothingFromAnEmptySocketAndAtMostItsSlots) {
    Socket socket;
    const Socket sender;
    DatagramReader reader;
    EXPECT_EQ(reader.Read(socket.Fd(), DatagramReader::kSlots), 0);
    const int total = DatagramReader::kSlots + 6;
    for (int i = 0; i < total; ++i) sender.SendTo(socket.Port(), std::to_string(i));
    EXPECT_EQ(reader.Read(socket.Fd(), 0), 0);
    EXPECT_EQ(reader.Read(socket.Fd(), 1000), DatagramReader::kSlots);
    EXPECT_EQ(std::string(reader[0].bytes, reader[0].count), "0");
    EXPECT_EQ(reader.Read(socket.Fd(), 1000), 6);
    EXPECT_EQ(std::string(reader[5].bytes, reader[5].count), std::to_string(total - 1));
    EXPECT_EQ(reader.Read(socket.Fd(), 1000), 0);
    EXPECT_EQ(reader.Read(-1, 1), 0);  // not a socket: nothing, as for an error
}

struct AddressCase {
    const char* name;
    uint32_t address;
    const char* dotted;
};

void PrintTo(const AddressCase& c, std::ostream* os) {
    *os << c.name;
}

class DottedAddressCases : public testing::TestWithParam<AddressCase> {};

TEST_P(DottedAddressCases, AsQtWritesAnIpv4Address) {
    EXPECT_EQ(DottedAddress(GetParam().address), GetParam().dotted);
    EXPECT_EQ(QHostAddress(GetParam().address).toString().toStdString(), GetParam().dotted);
}

INSTANTIATE_TEST_SUITE_P(Cases, DottedAddressCases,
                         testing::Values(AddressCase{"Zero", 0, "0.0.0.0"},
                                         AddressCase{"Loopback", 0x7F000001, "127.0.0.1"},
                                         AddressCase{"Broadcast", 0xFFFFFFFF, "255.255.255.255"},
                                         AddressCase{"ZeroInside", 0x0A00FF09, "10.0.255.9"},
                                         AddressCase{"ThreeDigits", 0xC0A80164, "192.168.1.100"}),
                         testing_support::CaseName());

}  // namespace
