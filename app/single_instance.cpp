#include "app/single_instance.h"

#include <sys/socket.h>
#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QLocalSocket>
#include <QWidget>

namespace {

constexpr int kConnectMs = 1000;
const char kClassName[] = "Vexmoor32Class";

}  // namespace

QString SingleInstance::SocketName() {
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QDir(QString::fromLocal8Bit(runtime)).exists()) {
        return QString::fromLocal8Bit(runtime) + "/" + kClassName;
    }
    return QDir::tempPath() + "/" + kClassName + "-" + QString::number(getuid());
}

bool SingleInstance::IsOwnUser(qintptr descriptor) {
    ucred peer{};
    socklen_t size = sizeof peer;
    if (getsockopt(static_cast<int>(descriptor), SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0) {
        return false;
    }
    return peer.uid == getuid();
}

bool SingleInstance::HandOver(const QString& name) {
    QLocalSocket socket;
    socket.connectToServer(name);
    if (!socket.waitForConnected(kConnectMs)) return false;
    // In a shared temporary folder another user could listen under our name first: only a
    // copy of our own user is handed over to, so nobody else can keep the program from starting.
    if (!IsOwnUser(socket.socketDescriptor())) return false;
    socket.write("front\n");
    socket.waitForBytesWritten(kConnectMs);
    socket.disconnectFromServer();
    return true;
}

bool SingleInstance::FindPreviousInstance(std::function<void()> bringToFront) {
    const QString name = SocketName();
    if (HandOver(name)) return false;
    server_.setSocketOptions(QLocalServer::UserAccessOption);
    if (!server_.listen(name)) {
        // Someone listens now after all (two copies started together), or a copy that crashed
        // left its socket file: hand over, or take the name over.
        if (HandOver(name)) return false;
        QLocalServer::removeServer(name);
        server_.listen(name);  // without it the program still runs, as a copy of its own
    }
    bringToFront_ = std::move(bringToFront);
    QObject::connect(&server_, &QLocalServer::newConnection, &server_, [this] {
        while (QLocalSocket* peer = server_.nextPendingConnection()) {
            QObject::connect(peer, &QLocalSocket::disconnected, peer, &QObject::deleteLater);
            if (bringToFront_) bringToFront_();
        }
    });
    return true;
}

void SingleInstance::BringToFront(QWidget* frame) {
    if (!frame) return;
    if (frame->isMinimized()) frame->setWindowState(frame->windowState() & ~Qt::WindowMinimized);
    QWidget* popup = QApplication::activeModalWidget();
    if (!popup) popup = QApplication::activePopupWidget();
    QWidget* target = popup ? popup : frame;
    target->raise();
    target->activateWindow();
}
