// One copy of the map program per user session. The first copy listens on a local socket named
// after its window class, "Vexmoor32Class", private to the user; a later copy that reaches it
// asks it to come to the front and ends before it creates anything.
#pragma once

#include <QLocalServer>
#include <QString>
#include <functional>

class QWidget;

class SingleInstance {
  public:
    // The socket: "Vexmoor32Class" in $XDG_RUNTIME_DIR (the user's own folder of the session),
    // or "Vexmoor32Class-<uid>" in the temporary folder when that is not set.
    static QString SocketName();

    // true when no other copy runs: this copy then listens and calls `bringToFront` whenever a
    // later copy starts. false when another copy runs: it has been asked to come to the front.
    bool FindPreviousInstance(std::function<void()> bringToFront);

    // What a later copy's start does to this one: the main frame, restored when minimised (it
    // keeps being maximised), or the modal box or pop-up open over it, comes to the front.
    static void BringToFront(QWidget* frame);

    // Stops listening: a later copy starts as the first one.
    void Release() { server_.close(); }

  private:
    bool HandOver(const QString& name);
    // Whether the process at the other end of a connected local socket runs as this user.
    static bool IsOwnUser(qintptr descriptor);

    QLocalServer server_;
    std::function<void()> bringToFront_;
};
