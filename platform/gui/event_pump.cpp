#include "platform/gui/event_pump.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QWidget>
#include <QWindow>
#include <memory>
#include <set>
#include <vector>

namespace platform::gui {
namespace {

std::set<int> g_DeferredTypes;
int g_PumpDepth = 0;

bool IsHeldInput(QEvent::Type type) {
    switch (type) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::Shortcut:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
            return true;
        default:
            return false;
    }
}

bool IsLeftButtonEvent(QEvent* event) {
    switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
            return static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton;
        case QEvent::MouseMove:
            return static_cast<QMouseEvent*>(event)->buttons() == Qt::LeftButton;
        default:
            return false;
    }
}

class PumpFilter : public QObject {
  public:
    explicit PumpFilter(QWidget* mouseWindow) : mouseWindow_(mouseWindow) {}

    bool eventFilter(QObject* receiver, QEvent* event) override {
        const QEvent::Type type = event->type();
        const bool seen = result_.escape || result_.mouseEvent;
        if (type == QEvent::KeyPress && !seen &&
            static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
            result_.escape = 1;
            return true;
        }
        if (QWidget* widget = PolledWidget(receiver); widget && IsLeftButtonEvent(event)) {
            if (seen) return Hold(receiver, event);
            const auto* mouse = static_cast<QMouseEvent*>(event);
            result_.mouseEvent = type == QEvent::MouseButtonPress ? 1
                                 : type == QEvent::MouseMove      ? 2
                                                                  : 3;
            const QPoint at = widget->mapTo(mouseWindow_.data(), mouse->position().toPoint());
            result_.x = at.x();
            result_.y = at.y();
            return true;
        }
        if (type == QEvent::Close) return HoldClose(receiver, event);
        if (IsHeldInput(type) || g_DeferredTypes.count(static_cast<int>(type)) != 0) {
            return Hold(receiver, event);
        }
        return false;
    }

    void PostHeld() {
        for (auto& held : held_) {
            if (held.receiver) QCoreApplication::postEvent(held.receiver, held.event.release());
        }
        held_.clear();
    }

    const PumpResult& Result() const { return result_; }

  private:
    // The receiver when it is the polled window or one of its child widgets (not a window of
    // its own, such as a dialog), else nullptr. The top-level QWindow that first gets a mouse
    // event hands it to the widget under the mouse, which is the one looked at.
    QWidget* PolledWidget(QObject* receiver) const {
        if (!mouseWindow_ || !receiver->isWidgetType()) return nullptr;
        auto* widget = static_cast<QWidget*>(receiver);
        return widget == mouseWindow_ || mouseWindow_->isAncestorOf(widget) ? widget : nullptr;
    }

    struct Held {
        QPointer<QObject> receiver;
        std::unique_ptr<QEvent> event;
    };

    bool Hold(QObject* receiver, QEvent* event) {
        held_.push_back({receiver, std::unique_ptr<QEvent>(event->clone())});
        return true;
    }

    // A window's close request (its close box, or close() called by a handler that runs in the
    // round) waits as well: it is refused now and comes back to the window after the round,
    // where it runs the window's whole close (closeEvent, then hide or delete). Closing a child
    // widget only hides it and passes.
    bool HoldClose(QObject* receiver, QEvent* event) {
        QObject* target = receiver;
        if (receiver->isWidgetType()) {
            auto* widget = static_cast<QWidget*>(receiver);
            if (!widget->isWindow() || !widget->windowHandle()) return false;
            target = widget->windowHandle();
        }
        event->ignore();
        held_.push_back({target, std::make_unique<QCloseEvent>()});
        return true;
    }

    QPointer<QWidget> mouseWindow_;
    PumpResult result_;
    std::vector<Held> held_;
};

}  // namespace

PumpResult PumpEvents(QWidget* mouseWindow) {
    if (!QCoreApplication::instance()) return {};
    PumpFilter filter(mouseWindow);
    QCoreApplication::instance()->installEventFilter(&filter);
    ++g_PumpDepth;
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    --g_PumpDepth;
    QCoreApplication::instance()->removeEventFilter(&filter);
    filter.PostHeld();
    return filter.Result();
}

QEvent::Type RegisterDeferredEventType() {
    const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    g_DeferredTypes.insert(static_cast<int>(type));
    return type;
}

bool InsidePump() {
    return g_PumpDepth > 0;
}

}  // namespace platform::gui
