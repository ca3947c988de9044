// Windows and their messages on Qt widgets. A window class derives from CWndOn<QtClass>, which
// is both the Qt widget and a CWnd:
//   SendMessage  calls the window's handler at once (a direct call);
//   PostMessage  queues a Qt event to the window, handled in order after the events already
//                queued, and never inside a long handler's event pump (event_pump.h);
//   SetTimer     a Qt timer per id; its ticks reach OnTimer(id);
//   controls     are found by id (GetDlgItem); their notifications reach the handlers given
//                with OnControl(id, code), then the command handlers of the id.
#pragma once

#include <QEvent>
#include <QWidget>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/gui/cmd_target.h"
#include "platform/gui/win_types.h"

class QTimer;

namespace platform::gui {

class CWnd : public CCmdTarget {
  public:
    CWnd();
    // The window's signal receiver goes first: from here on no control, timer or button of the
    // window reaches it, also while Qt deletes its widgets after this part is gone.
    ~CWnd() override;
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;

    virtual QWidget* GetWidget() = 0;

    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    void PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    // Handler of one message number (WM_USER+n ...); it gets wParam and lParam.
    void OnMessage(UINT message, std::function<LRESULT(WPARAM, LPARAM)> handler);
    // Every sent or posted message arrives here: its handler, WM_COMMAND to OnCommandMessage
    // (the low word is the id), WM_TIMER to OnTimer; else 0.
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    // A command sent to this window: its own handlers (frames route further).
    virtual bool OnCommandMessage(int id) { return OnCmdMsg(id); }

    // Starts (or restarts) timer `id`; ticks call OnTimer(id) every `elapseMs`.
    void SetTimer(UINT_PTR id, UINT elapseMs);
    void KillTimer(UINT_PTR id);
    virtual void OnTimer(UINT_PTR id);

    void ShowWindow(int command);
    bool IsWindowVisible();
    void EnableWindow(bool enable);
    virtual void Invalidate();
    void SetWindowText(std::string_view text);
    std::string GetWindowText();

    // Controls by id.
    void RegisterControl(int id, QWidget* control);
    QWidget* GetDlgItem(int id) const;
    const std::map<int, QWidget*>& Controls() const { return controls_; }
    std::string GetDlgItemText(int id) const;
    void SetDlgItemText(int id, std::string_view text);
    int GetDlgItemInt(int id, bool* translated = nullptr) const;
    void SetDlgItemInt(int id, int value);
    void CheckDlgButton(int id, int check);
    int IsDlgButtonChecked(int id) const;
    // Checks `checkId` and clears the other buttons of first..last.
    void CheckRadioButton(int firstId, int lastId, int checkId);
    // The checked button of first..last, or 0.
    int GetCheckedRadioButton(int firstId, int lastId) const;
    void EnableDlgItem(int id, bool enable);

    // Handler of a control notification (BN_CLICKED, EN_CHANGE, CBN_SELCHANGE ...).
    void OnControl(int id, int code, std::function<void()> handler);
    // A control told of a change or click; returns true when a handler ran.
    virtual bool OnControlNotify(int id, int code);

    // The receiver of every signal connection that calls into this window (its controls'
    // notifications, its timers, the buttons it makes), and the owner of the event filters
    // that do. It lives exactly as long as the CWnd part of the window: Qt hides a widget and
    // deletes its children only after the window's own destructors have run, and a child that
    // signals then (a line edit that loses the focus as its dialog goes) must not reach a
    // window that is no longer whole.
    QObject* Receiver() const { return receiver_.get(); }

  protected:
    // Called by CWndOn::event for the window's own event types.
    bool HandleWndEvent(QEvent* event);

  private:
    std::unique_ptr<QObject> receiver_;
    std::map<UINT, std::function<LRESULT(WPARAM, LPARAM)>> messages_;
    std::map<UINT_PTR, QTimer*> timers_;
    std::map<int, QWidget*> controls_;
    std::map<std::pair<int, int>, std::function<void()>> notifications_;
};

template <class QtBase>
class CWndOn : public QtBase, public CWnd {
  public:
    using QtBase::QtBase;
    QWidget* GetWidget() override { return this; }

  protected:
    bool event(QEvent* event) override {
        if (HandleWndEvent(event)) return true;
        return QtBase::event(event);
    }
};

// Wires a control made elsewhere (a dialog template, a form) to its window's notifications.
void ConnectControl(CWnd& window, int id, QWidget* control);

// The main window of the program (frames register themselves).
CWnd* AfxGetMainWnd();
void AfxSetMainWnd(CWnd* window);

}  // namespace platform::gui
