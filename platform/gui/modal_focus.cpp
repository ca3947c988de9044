#include "platform/gui/modal_focus.h"

#include <QGuiApplication>
#include <QPointer>
#include <QWindow>

namespace platform::gui {

namespace {

// `window` is `modal` or a window of its own (a box or dialog it opened in turn).
bool OwnWindow(const QWindow* modal, const QWindow* window) {
    for (const QWindow* w = window; w; w = w->transientParent()) {
        if (w == modal) return true;
    }
    return false;
}

// Whether the running `modal` window keeps `window` from input, as Qt blocks it: an
// application-modal window every window but its own, a window-modal one its owners.
bool Blocks(const QWindow* modal, const QWindow* window) {
    if (OwnWindow(modal, window)) return false;
    if (modal->modality() == Qt::ApplicationModal) return true;
    for (const QWindow* owner = modal->transientParent(); owner; owner = owner->transientParent()) {
        if (owner == window) return true;
    }
    return false;
}

}  // namespace

void KeepKeyboardWithModalWindows() {
    static QPointer<QGuiApplication> keptFor;
    if (!qGuiApp || keptFor == qGuiApp) return;
    keptFor = qGuiApp;
    QObject::connect(qGuiApp, &QGuiApplication::focusWindowChanged, qGuiApp, [](QWindow* focused) {
        // The most recently shown of the modal windows running: the innermost.
        QWindow* modal = QGuiApplication::modalWindow();
        if (!focused || !modal || !Blocks(modal, focused)) return;
        // Activated, the window manager brings it to the front too.
        modal->requestActivate();
    });
}

}  // namespace platform::gui
