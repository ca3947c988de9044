#include "app/splash_wnd.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

#include "platform/gui/view.h"
#include "resources/texts/user_texts.h"

namespace {

bool g_SplashEnabled = false;
CSplashWnd* g_Splash = nullptr;  // cleared when the window goes

constexpr int kWidth = 360;  // the size of the splash picture, in pixels
constexpr int kHeight = 200;

}  // namespace

void CSplashWnd::Enable(bool enable) {
    g_SplashEnabled = enable;
}

bool CSplashWnd::IsUp() {
    return g_Splash != nullptr;
}

CSplashWnd::CSplashWnd(QWidget* parent)
    : CWndOn<QWidget>(parent, Qt::SplashScreen | Qt::FramelessWindowHint) {
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(kWidth, kHeight);
    setCursor(Qt::ArrowCursor);
    // Centred on the screen, which the main frame fills once it is shown maximised.
    if (const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen()) {
        move(screen->availableGeometry().center() - QPoint(kWidth / 2, kHeight / 2));
    }
}

CSplashWnd::~CSplashWnd() {
    if (g_Splash == this) g_Splash = nullptr;
}

void CSplashWnd::Show(QWidget* parent) {
    if (!g_SplashEnabled || g_Splash) return;
    g_Splash = new CSplashWnd(parent);
    g_Splash->show();
    g_Splash->SetTimer(kTimerId, kTimerMs);
}

bool CSplashWnd::HideOnInput(QEvent* event) {
    if (!g_Splash) return false;
    switch (event->type()) {
        case QEvent::ShortcutOverride:
            // Taken by "the focus widget", so that no accelerator runs on the key press.
            event->accept();
            return true;
        case QEvent::KeyPress:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::NonClientAreaMouseButtonPress:
        case QEvent::NonClientAreaMouseButtonDblClick:
            g_Splash->Hide();
            return true;
        default:
            return false;
    }
}

void CSplashWnd::OnTimer(platform::gui::UINT_PTR id) {
    if (id != kTimerId) return;
    KillTimer(kTimerId);
    Hide();
}

void CSplashWnd::Hide() {
    QWidget* owner = parentWidget();
    g_Splash = nullptr;
    hide();
    deleteLater();
    if (!owner) return;
    // The windows it uncovered are painted again; the views draw themselves anew (a Qt paint
    // only shows a view's picture), so the map views complete their first drawing now.
    owner->update();
    for (QWidget* child : owner->findChildren<QWidget*>()) {
        if (auto* view = dynamic_cast<platform::gui::CView*>(child)) {
            view->Invalidate();
        } else {
            child->update();
        }
    }
}

void CSplashWnd::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), QColor(0, 0, 128));
    painter.setPen(Qt::white);
    QFont font("Arial");
    font.setPixelSize(28);
    font.setBold(true);
    painter.setFont(font);
    painter.drawText(QRect(0, 40, kWidth, 40), Qt::AlignCenter,
                     QString::fromLatin1(texts::kSplashName));
    font.setPixelSize(15);
    font.setBold(false);
    painter.setFont(font);
    painter.drawText(QRect(0, 95, kWidth, 20), Qt::AlignCenter,
                     QString::fromLatin1(texts::kSplashVersion));
    painter.drawText(QRect(0, 130, kWidth, 20), Qt::AlignCenter,
                     QString::fromLatin1(texts::kSplashSubtitle));
}
