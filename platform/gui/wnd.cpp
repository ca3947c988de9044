/*
 * Builds the message, timer and control layer of windows on Qt. SendMessage calls WindowProc
 * directly, while PostMessage wraps the message in a private event that CWndOn::event hands back
 * to WindowProc through HandleWndEvent when Qt delivers it. WindowProc tries the per-window
 * handler map first, then routes WM_COMMAND and WM_TIMER; timer ticks and control signals both end
 * up in WindowProc or OnControlNotify. Controls are kept by id and read or written by probing
 * their Qt type, with text converted between Windows-1252 and QString.
 */
#include "platform/gui/wnd.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTimer>
#include <cstdlib>

#include "platform/gui/event_pump.h"
#include "platform/paint/windows_text.h"

namespace platform::gui {

using paint::FromWindows1252;
using paint::ToWindows1252;

namespace {

// Set by AfxSetMainWnd; the destructor resets it to null when the registered window dies.
CWnd* g_MainWnd = nullptr;

class PostedMessageEvent : public QEvent {
  public:
    PostedMessageEvent(UINT message, WPARAM wParam, LPARAM lParam)
        : QEvent(Type()), message_(message), wParam_(wParam), lParam_(lParam) {}
    static QEvent::Type Type() {
        static const QEvent::Type type = RegisterDeferredEventType();
        return type;
    }
    QEvent* clone() const override { return new PostedMessageEvent(*this); }

    UINT message_;
    WPARAM wParam_;
    LPARAM lParam_;
};

}  // namespace

CWnd::CWnd() : receiver_(std::make_unique<QObject>()) {}

CWnd::~CWnd() {
    // Destroying the receiver first disconnects every connection that used it as context, so
    // timers and controls that Qt deletes later cannot call into this half-destroyed window.
    receiver_.reset();
    if (g_MainWnd == this) g_MainWnd = nullptr;
}

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    return WindowProc(message, wParam, lParam);
}

void CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    QCoreApplication::postEvent(GetWidget(), new PostedMessageEvent(message, wParam, lParam));
}

void CWnd::OnMessage(UINT message, std::function<LRESULT(WPARAM, LPARAM)> handler) {
    messages_[message] = std::move(handler);
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (auto it = messages_.find(message); it != messages_.end()) {
        // The handler is copied before it runs, so a handler that replaces its own entry through
        // OnMessage does not destroy the function it is executing.
        const auto handler = it->second;
        return handler(wParam, lParam);
    }
    // Only the low word of wParam is the command id, e.g. 0x00010064 gives id 100; the result is 1
    // when OnCommandMessage handled it.
    if (message == WM_COMMAND) return OnCommandMessage(static_cast<int>(wParam & 0xFFFF)) ? 1 : 0;
    if (message == WM_TIMER) OnTimer(wParam);
    return 0;
}

bool CWnd::HandleWndEvent(QEvent* event) {
    if (event->type() != PostedMessageEvent::Type()) return false;
    const auto* posted = static_cast<PostedMessageEvent*>(event);
    WindowProc(posted->message_, posted->wParam_, posted->lParam_);
    return true;
}

void CWnd::SetTimer(UINT_PTR id, UINT elapseMs) {
    // operator[] inserts a null entry for a new id, so the first call creates the timer and later
    // calls only restart it with the new interval.
    QTimer*& timer = timers_[id];
    if (!timer) {
        // As a child of the widget the timer is deleted with it; the Receiver context stops ticks
        // once the CWnd part is gone.
        timer = new QTimer(GetWidget());
        QObject::connect(timer, &QTimer::timeout, Receiver(),
                         [this, id] { WindowProc(WM_TIMER, id, 0); });
    }
    timer->start(static_cast<int>(elapseMs));
}

void CWnd::KillTimer(UINT_PTR id) {
    // An unknown id is ignored; a stopped timer is kept for a later SetTimer.
    if (auto it = timers_.find(id); it != timers_.end() && it->second) it->second->stop();
}

void CWnd::OnTimer(UINT_PTR) {}

void CWnd::ShowWindow(int command) {
    QWidget* w = GetWidget();
    switch (command) {
        case SW_HIDE:
            w->hide();
            break;
        case SW_SHOWMAXIMIZED:
            w->showMaximized();
            break;
        case SW_RESTORE:
            w->showNormal();
            break;
        default:
            w->show();
            break;
    }
}

bool CWnd::IsWindowVisible() {
    return GetWidget()->isVisible();
}

void CWnd::EnableWindow(bool enable) {
    GetWidget()->setEnabled(enable);
}

void CWnd::Invalidate() {
    GetWidget()->update();
}

void CWnd::SetWindowText(std::string_view text) {
    GetWidget()->setWindowTitle(FromWindows1252(text));
}

std::string CWnd::GetWindowText() {
    return ToWindows1252(GetWidget()->windowTitle());
}

void CWnd::RegisterControl(int id, QWidget* control) {
    if (id != IDC_STATIC) controls_[id] = control;
}

QWidget* CWnd::GetDlgItem(int id) const {
    auto it = controls_.find(id);
    return it == controls_.end() ? nullptr : it->second;
}

std::string CWnd::GetDlgItemText(int id) const {
    QWidget* c = GetDlgItem(id);
    QString text;
    if (auto* edit = qobject_cast<QLineEdit*>(c)) {
        text = edit->text();
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(c)) {
        text = plain->toPlainText();
        // Qt's plain text uses LF only; the text is returned with CR LF, and SetDlgItemText strips
        // the CRs again.
        text.replace('\n', "\r\n");
    } else if (auto* combo = qobject_cast<QComboBox*>(c)) {
        text = combo->currentText();
    } else if (auto* list = qobject_cast<QListWidget*>(c)) {
        text = list->currentItem() ? list->currentItem()->text() : QString();
    } else if (auto* label = qobject_cast<QLabel*>(c)) {
        text = label->text();
    } else if (auto* button = qobject_cast<QAbstractButton*>(c)) {
        text = button->text();
    } else if (auto* group = qobject_cast<QGroupBox*>(c)) {
        text = group->title();
    }
    // An unknown id or an unhandled widget type gives an empty string.
    return ToWindows1252(text);
}

void CWnd::SetDlgItemText(int id, std::string_view value) {
    QWidget* c = GetDlgItem(id);
    QString text = FromWindows1252(value);
    if (auto* edit = qobject_cast<QLineEdit*>(c)) {
        edit->setText(text);
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(c)) {
        text.remove('\r');
        plain->setPlainText(text);
    } else if (auto* combo = qobject_cast<QComboBox*>(c)) {
        if (combo->isEditable()) {
            combo->setEditText(text);
        } else {
            // A text not in the list makes findText return -1, which clears the selection.
            combo->setCurrentIndex(combo->findText(text));
        }
    } else if (auto* label = qobject_cast<QLabel*>(c)) {
        label->setText(text);
    } else if (auto* button = qobject_cast<QAbstractButton*>(c)) {
        button->setText(text);
    } else if (auto* group = qobject_cast<QGroupBox*>(c)) {
        group->setTitle(text);
    }
}

int CWnd::GetDlgItemInt(int id, bool* translated) const {
    const std::string text = GetDlgItemText(id);
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    // Only a non-empty text that strtol consumes entirely counts: "42" gives 42, while "42x" and
    // "" give 0 with translated false.
    const bool ok = !text.empty() && end && *end == '\0';
    if (translated) *translated = ok;
    return ok ? static_cast<int>(value) : 0;
}

void CWnd::SetDlgItemInt(int id, int value) {
    SetDlgItemText(id, std::to_string(value));
}

void CWnd::CheckDlgButton(int id, int check) {
    if (auto* button = qobject_cast<QAbstractButton*>(GetDlgItem(id))) {
        button->setChecked(check != 0);
    }
}

int CWnd::IsDlgButtonChecked(int id) const {
    auto* button = qobject_cast<QAbstractButton*>(GetDlgItem(id));
    return button && button->isChecked() ? 1 : 0;
}

void CWnd::CheckRadioButton(int firstId, int lastId, int checkId) {
    for (int id = firstId; id <= lastId; ++id) CheckDlgButton(id, id == checkId ? 1 : 0);
}

int CWnd::GetCheckedRadioButton(int firstId, int lastId) const {
    for (int id = firstId; id <= lastId; ++id) {
        if (IsDlgButtonChecked(id)) return id;
    }
    return 0;
}

void CWnd::EnableDlgItem(int id, bool enable) {
    if (QWidget* c = GetDlgItem(id)) c->setEnabled(enable);
}

void CWnd::OnControl(int id, int code, std::function<void()> handler) {
    notifications_[{id, code}] = std::move(handler);
}

bool CWnd::OnControlNotify(int id, int code) {
    if (auto it = notifications_.find({id, code}); it != notifications_.end()) {
        // Copied for the same reason as in WindowProc: a handler may re-register its own id and
        // code.
        const auto handler = it->second;
        handler();
        return true;
    }
    // An unhandled click falls back to the command route, as a WM_COMMAND with that id would.
    if (code == BN_CLICKED) return OnCommandMessage(id);
    return false;
}

void ConnectControl(CWnd& window, int id, QWidget* control) {
    window.RegisterControl(id, control);
    if (id == IDC_STATIC) return;
    CWnd* w = &window;
    QObject* receiver = window.Receiver();
    if (auto* button = qobject_cast<QAbstractButton*>(control)) {
        // Every connection uses the window's Receiver as context, so notifications stop once the
        // CWnd part is destroyed.
        QObject::connect(button, &QAbstractButton::clicked, receiver,
                         [w, id] { w->OnControlNotify(id, BN_CLICKED); });
    } else if (auto* edit = qobject_cast<QLineEdit*>(control)) {
        // textChanged fires also for setText, so SetDlgItemText on a line edit raises EN_CHANGE;
        // editingFinished stands in for losing the focus.
        QObject::connect(edit, &QLineEdit::textChanged, receiver,
                         [w, id] { w->OnControlNotify(id, EN_CHANGE); });
        QObject::connect(edit, &QLineEdit::editingFinished, receiver,
                         [w, id] { w->OnControlNotify(id, EN_KILLFOCUS); });
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(control)) {
        QObject::connect(plain, &QPlainTextEdit::textChanged, receiver,
                         [w, id] { w->OnControlNotify(id, EN_CHANGE); });
    } else if (auto* combo = qobject_cast<QComboBox*>(control)) {
        // This signal fires for programmatic changes too, so SetDlgItemText on a non-editable
        // combo raises CBN_SELCHANGE.
        QObject::connect(combo, &QComboBox::currentIndexChanged, receiver,
                         [w, id] { w->OnControlNotify(id, CBN_SELCHANGE); });
        QObject::connect(combo, &QComboBox::editTextChanged, receiver, [w, id, combo] {
            // The editable check runs at signal time, so a combo made editable later still reports
            // edits.
            if (combo->isEditable()) w->OnControlNotify(id, CBN_EDITCHANGE);
        });
    } else if (auto* list = qobject_cast<QListWidget*>(control)) {
        QObject::connect(list, &QListWidget::currentRowChanged, receiver,
                         [w, id] { w->OnControlNotify(id, LBN_SELCHANGE); });
        QObject::connect(list, &QListWidget::itemDoubleClicked, receiver,
                         [w, id] { w->OnControlNotify(id, LBN_DBLCLK); });
    }
}

CWnd* AfxGetMainWnd() {
    return g_MainWnd;
}

void AfxSetMainWnd(CWnd* window) {
    g_MainWnd = window;
}

}  // namespace platform::gui
