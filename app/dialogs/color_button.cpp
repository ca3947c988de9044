/*
 * Draws a button as a swatch of a bound 0x00BBGGRR colour field and lets a click replace the
 * colour through the platform colour dialog. Hook connects the click and installs the Painter
 * filter, which swallows each paint event and draws the swatch instead. OnClicked writes the
 * chosen colour and repaints at once. It then calls OnColorChanged and updates the companion.
 */
#include "app/dialogs/color_button.h"

#include <QEvent>
#include <QPainter>

#include "platform/modal_seam.h"

class CColorButton::Painter : public QObject {
  public:
    Painter(CColorButton& owner, QObject* parent) : QObject(parent), owner_(owner) {}

  protected:
    // The button's own drawing is replaced by the colour rectangle.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::Paint) return false;
        owner_.Draw();
        return true;
    }

  private:
    CColorButton& owner_;
};

bool CColorButton::Hook(QWidget* control) {
    auto* button = qobject_cast<QAbstractButton*>(control);
    if (button == nullptr) return false;
    QObject::connect(button, &QAbstractButton::clicked, Context(), [this] { OnClicked(); });
    painter_ = new Painter(*this, Context());
    button->installEventFilter(painter_);
    return true;
}

void CColorButton::OnClicked() {
    uint32_t chosen = 0;  // the dialog starts from black
    if (platform::Seam().ChooseColor(chosen) != platform::IDOK) return;
    *color_ = chosen;
    // repaint draws the new colour at once, before OnColorChanged and the companion run.
    if (GetWidget()) GetWidget()->repaint();
    OnColorChanged();
    if (companion_) companion_->update();
}

void CColorButton::Draw() {
    QWidget* button = GetWidget();
    QPainter painter(button);
    const QRect r = button->rect().adjusted(0, 0, -1, -1);
    const uint32_t c = *color_;
    // The low byte is red, so 0x000080FF fills with red 255, green 128, blue 0.
    painter.fillRect(r, QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF));
    painter.setPen(Qt::white);
    painter.drawLine(r.topLeft(), r.topRight());
    painter.drawLine(r.topLeft(), r.bottomLeft());
    painter.setPen(Qt::black);
    painter.drawLine(r.bottomLeft(), r.bottomRight());
    painter.drawLine(r.topRight(), r.bottomRight());
}
