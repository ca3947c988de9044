// The base of the bound controls: a control made by a dialog's template, found by its id and
// tied to one field of a record (the project, the settings, a style being edited). Binding
// shows the field's value; every change the user makes is written into the field at once.
// Showing a value never writes it back. The control object is a member of its dialog; it holds
// no widget of its own, and its signal connections end with it.
#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <memory>
#include <string>

namespace platform::gui {
class CWnd;
}

class BoundControl {
  public:
    BoundControl();
    virtual ~BoundControl();
    BoundControl(const BoundControl&) = delete;
    BoundControl& operator=(const BoundControl&) = delete;

    // Attaches to control `id` of the dialog; false when there is no such control or it is not
    // of this kind.
    bool SubclassDlgItem(int id, platform::gui::CWnd* parent);
    bool Attach(QWidget* control);
    // The widget, or nullptr before attaching (binds then do nothing).
    QWidget* GetWidget() const { return widget_; }
    void Invalidate();

  protected:
    // Connects the widget's signals (with Context() as the receiver); false when the widget is
    // of the wrong kind.
    virtual bool Hook(QWidget* control) = 0;
    QObject* Context() const { return context_.get(); }

    // Shows a value while its change signals are held off, so that it is not written back.
    class Showing {
      public:
        explicit Showing(BoundControl& control) : control_(control) { ++control_.showing_; }
        ~Showing() { --control_.showing_; }

      private:
        BoundControl& control_;
    };
    bool IsShowing() const { return showing_ > 0; }

  private:
    QPointer<QWidget> widget_;
    std::unique_ptr<QObject> context_;
    int showing_ = 0;
};

// The text with every white-space character removed, cut to its first 49 characters first.
std::string CompactNumberText(const std::string& text);

// "The number must be between %9.3lf and %9.3lf", as an error box.
void ShowRangeMessage(double min, double max);
