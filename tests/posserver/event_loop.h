// A Qt application object for tests that use sockets, and a bounded wait for events.
#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QUdpSocket>
#include <functional>

namespace posserver_testing {

inline void EnsureApplication() {
    static int argc = 1;
    static char name[] = "posserver_tests";
    static char* argv[] = {name, nullptr};
    if (!QCoreApplication::instance()) new QCoreApplication(argc, argv);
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
    QUdpSocket probe;
    probe.bind(QHostAddress::LocalHost, 0);
    return probe.localPort();
}

// A UDP port from 1025 to 9999 (the range the settings file keeps) that was free a moment ago,
// or 0.
inline quint16 FreeSettingsPort() {
    for (int i = 0; i < 8975; ++i) {
        const auto port =
            static_cast<quint16>(1025 + (QCoreApplication::applicationPid() * 13 + i) % 8975);
        QUdpSocket probe;
        if (probe.bind(QHostAddress::AnyIPv4, port, QAbstractSocket::DontShareAddress)) return port;
    }
    return 0;
}

}  // namespace posserver_testing
