#include "app/splash_wnd.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

#include "platform/gui/view.h"
#include "resources/vx32/vx32_pictures.h"
#include "texts/user_texts.h"

namespace {

bool g_SplashEnabled = false;
CSplashWnd* g_Splash = nullptr;  // cleared when the window goes

}  // namespace

void CSplashWnd::Enable(bool enable) {
    g_SplashEnabled = enable;
}

bool CSplashWnd::IsUp() {
    return g_Splash != nullptr;
}

CSplashWnd::CSplashWnd(QWidget* parent)
    : CWndOn<QWidget>(parent, Qt::SplashScreen | Qt::FramelessWindowHint),
      picture_(Vx32SplashPicture()) {
    setAttribute(Qt::WA_DeleteOnClose);
    // The size of the picture.
    setFixedSize(picture_.size());
    setCursor(Qt::ArrowCursor);
    // Centred on the screen, which the main frame fills once it is shown maximised.
    if (const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen()) {
        move(screen->availableGeometry().center() -
             QPoint(picture_.width() / 2, picture_.height() / 2));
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
    // The picture (with the program's name), and the version and the maker's line over its
    // dark lower band.
    QPainter painter(this);
    painter.drawPixmap(0, 0, picture_);
    painter.setPen(Qt::white);
    QFont font("Arial");
    font.setPixelSize(15);
    font.setBold(true);
    painter.setFont(font);
    const int band = height() * kTextBandTop / 100;
    const int line = (height() - band) / 2;
    painter.drawText(QRect(0, band, width(), line), Qt::AlignCenter,
                     QString::fromLatin1(texts::kSplashVersion));
    font.setBold(false);
    painter.setFont(font);
    painter.drawText(QRect(0, band + line, width(), line), Qt::AlignCenter,
                     QString::fromLatin1(texts::kSplashSubtitle));
}
