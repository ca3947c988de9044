// A Qt application object for tests that use sockets, a bounded wait for events and free
// ports.
#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QNetworkProxyFactory>
#include <QTcpServer>
#include <QUdpSocket>
#include <functional>
#include <type_traits>

namespace testing_support {

// The tests' own sockets (probes for free ports, listeners, senders) reach 127.0.0.1 directly,
// as the server's do: asking for the system's proxy starts a lookup thread in Qt, whose end
// races the process's end and shows as a leak. The application and the port probes below
// switch it off, one of them coming before any other socket of a test.
inline void UseNoSystemProxy() {
    QNetworkProxyFactory::setUseSystemConfiguration(false);
}

inline void EnsureApplication() {
    static int argc = 1;
    static char name[] = "posserver_tests";
    static char* argv[] = {name, nullptr};
    if (!QCoreApplication::instance()) new QCoreApplication(argc, argv);
    UseNoSystemProxy();
}

// Runs events until `done` holds or `ms` milliseconds have passed; returns `done()`.
inline bool RunUntil(const std::function<bool()>& done, int ms = 5000) {
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
}

// A UDP port on 127.0.0.1 that was free a moment ago.
inline quint16 FreeUdpPort() {
    UseNoSystemProxy();
    QUdpSocket probe;
    probe.bind(QHostAddress::LocalHost, 0);
    return probe.localPort();
}

// A port from `low` to `high` - 1 that a socket of the kind (QUdpSocket or QTcpServer) could
// take on every IPv4 address a moment ago, or 0. The first port tried depends on the process,
// so test programs running side by side try different ones.
template <class Socket>
quint16 FreePort(quint16 low, quint16 high) {
    UseNoSystemProxy();
    const int span = high - low;
    for (int i = 0; i < span; ++i) {
        const auto port =
            static_cast<quint16>(low + (QCoreApplication::applicationPid() * 13 + i) % span);
        Socket probe;
        bool ok;
        if constexpr (std::is_same_v<Socket, QTcpServer>)
            ok = probe.listen(QHostAddress::AnyIPv4, port);
        else
            ok = probe.bind(QHostAddress::AnyIPv4, port, QAbstractSocket::DontShareAddress);
        if (ok) return port;
    }
    return 0;
}

// A UDP port from 1025 to 9999 (the range the settings file keeps), or 0.
inline quint16 FreeSettingsPort() {
    return FreePort<QUdpSocket>(1025, 10000);
}

}  // namespace testing_support
