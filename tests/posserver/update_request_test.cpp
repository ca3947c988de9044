/*
 * Checks that the document sends an update request, the two bytes W and CR, from its server socket
 * to a given address and port, and that it sends nothing before the server starts or when the
 * address or port is unusable. A local socket on a system-chosen port plays the receiver.
 */
#include <gtest/gtest.h>

#include <QNetworkDatagram>
#include <QUdpSocket>

#include "posserver/udp_doc.h"
#include "tests/posserver/event_loop.h"
#include "tests/posserver/windir_fixture.h"
#include "tests/support/recording_seam.h"

namespace {

using namespace testing_support;

class UpdateRequest : public WindirTest {
  protected:
    // Order matters here: the base fixture sets the Windows folder first, and the application
    // exists before the document resets and the listener binds. Port 0 lets the system pick a free
    // port for the listener.
    void SetUp() override {
        WindirTest::SetUp();
        EnsureApplication();
        doc_.OnNewDocument();
        ASSERT_TRUE(listener_.bind(QHostAddress::LocalHost, 0));
    }
    std::string ListenerPort() const { return std::to_string(listener_.localPort()); }

    testing_support::RecordingSeam seam_;
    CUDPDoc doc_{[](std::string_view) {}};
    QUdpSocket listener_;
};

TEST_F(UpdateRequest, SendsWAndCarriageReturnFromTheServerPort) {
    const quint16 serverPort = FreeUdpPort();
    doc_.StartServer(serverPort);
    ASSERT_TRUE(doc_.HasServerSocket());
    // A return of 1 here and 0 in the next case separate a request that went out from none.
    EXPECT_EQ(doc_.SendUpdateRequest("127.0.0.1", ListenerPort()), 1);
    ASSERT_TRUE(RunUntil([&] { return listener_.hasPendingDatagrams(); }));
    const QNetworkDatagram datagram = listener_.receiveDatagram();
    EXPECT_EQ(datagram.data(), QByteArray("W\r"));
    // The sender port shows that the request left through the server socket started above, not
    // through another socket.
    EXPECT_EQ(datagram.senderPort(), serverPort);
    EXPECT_FALSE(listener_.hasPendingDatagrams());
}

TEST_F(UpdateRequest, NothingIsSentWithoutAServerSocketOrAUsableAddress) {
    EXPECT_EQ(doc_.SendUpdateRequest("127.0.0.1", ListenerPort()), 0);
    doc_.StartServer(FreeUdpPort());
    ASSERT_TRUE(doc_.HasServerSocket());
    EXPECT_EQ(doc_.SendUpdateRequest("", ListenerPort()), 0);
    EXPECT_EQ(doc_.SendUpdateRequest("not an address", ListenerPort()), 0);
    // Ports 0 and 70000 fall outside 1 to 65535, so neither one counts as a port.
    EXPECT_EQ(doc_.SendUpdateRequest("127.0.0.1", "0"), 0);
    EXPECT_EQ(doc_.SendUpdateRequest("127.0.0.1", "70000"), 0);
    EXPECT_FALSE(RunUntil([&] { return listener_.hasPendingDatagrams(); }, 200));
}

}  // namespace
