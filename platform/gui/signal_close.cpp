#include "platform/gui/signal_close.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QSocketNotifier>
#include <QWidget>
#include <csignal>

#include "platform/gui/event_pump.h"
#include "platform/stop_request.h"

namespace platform::gui {
namespace {

int g_SignalPipe[2] = {-1, -1};
QPointer<QWidget> g_MainWindow;

// The close request travels as an event so that a long handler's pump holds it back.
class CloseRequestEvent : public QEvent {
  public:
    CloseRequestEvent() : QEvent(Type()) {}
    static QEvent::Type Type() {
        static const QEvent::Type type = RegisterDeferredEventType();
        return type;
    }
    QEvent* clone() const override { return new CloseRequestEvent(*this); }
};

class CloseRequestReceiver : public QObject {
  public:
    bool event(QEvent* event) override {
        if (event->type() != CloseRequestEvent::Type()) return QObject::event(event);
        // The stop request was for the long work that ran when the signal came; a pump holds
        // this event back, so that work has returned by now. Cleared before the close, whose
        // own work (the map views' last overlay redraw and the pictures saved at exit) must run
        // whole, as File, Exit runs it; a window that stays open (its close refused) runs its
        // next tasks whole as well.
        platform::ClearStopRequest();
        if (g_MainWindow) {
            g_MainWindow->close();
        } else {
            QCoreApplication::quit();
        }
        return true;
    }
};

void OnSignal(int) {
    // Long tasks of the user-interface thread look at the request between records; the close
    // itself comes from the event loop once they have returned.
    platform::RequestStop();
    const char byte = 1;
    const int saved = errno;
    [[maybe_unused]] const ssize_t written = write(g_SignalPipe[1], &byte, 1);
    errno = saved;
}

}  // namespace

void CloseMainWindowOnSignals(QWidget* mainWindow) {
    g_MainWindow = mainWindow;
    if (g_SignalPipe[0] >= 0) return;
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, g_SignalPipe) != 0) return;
    fcntl(g_SignalPipe[1], F_SETFL, O_NONBLOCK);
    auto* receiver = new CloseRequestReceiver;
    receiver->setParent(QCoreApplication::instance());
    auto* notifier = new QSocketNotifier(g_SignalPipe[0], QSocketNotifier::Read, receiver);
    QObject::connect(notifier, &QSocketNotifier::activated, receiver, [receiver] {
        char bytes[16];
        [[maybe_unused]] const ssize_t got = read(g_SignalPipe[0], bytes, sizeof bytes);
        QCoreApplication::postEvent(receiver, new CloseRequestEvent);
    });
    struct sigaction action = {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

}  // namespace platform::gui
