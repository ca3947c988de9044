// The keyboard stays with a running modal dialog (offscreen, where activating a window is
// immediate): a window it blocks and that the window system makes active (a click on its owner
// under a window manager) gives the activation back; a window it does not block keeps it.
#include "platform/gui/modal_focus.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <QGuiApplication>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <memory>
#include <vector>

#include "tests/platform/gui/gui_test_app.h"

namespace {

// How long the window system may take to pass activations on, in rounds of the event loop.
constexpr int kRounds = 20;

struct Activation {
    std::vector<QWindow*> focused;  // each window made the focus window, in order
    QWindow* last = nullptr;        // the focus window once the activations have settled
    bool dialogLast = false;        // that is the dialog
};

// Runs `dialog` modally to `owner` and, while it runs, activates `other` as the window system
// does for a click on it.
Activation ActivateWhileModal(QWidget& owner, QWidget& other) {
    QDialog dialog(&owner);
    dialog.setWindowModality(Qt::WindowModal);
    Activation seen;
    const auto noted = QObject::connect(qApp, &QGuiApplication::focusWindowChanged,
                                        [&](QWindow* window) { seen.focused.push_back(window); });
    QTimer::singleShot(0, &dialog, [&] {
        QCoreApplication::processEvents();
        seen.focused.clear();
        other.windowHandle()->requestActivate();
        for (int round = 0; round < kRounds; ++round) QCoreApplication::processEvents();
        seen.last = QGuiApplication::focusWindow();
        seen.dialogLast = seen.last == dialog.windowHandle();
        dialog.done(0);
    });
    dialog.exec();
    QObject::disconnect(noted);
    return seen;
}

class ModalFocusTest : public testing::Test {
  protected:
    void SetUp() override {
        testing_support::GuiTestApp();
        platform::gui::KeepKeyboardWithModalWindows();
        owner_ = std::make_unique<QWidget>();
        owner_->setGeometry(100, 100, 600, 400);
        owner_->show();
    }
    std::unique_ptr<QWidget> owner_;
};

TEST_F(ModalFocusTest, TheOwnerMadeActiveGivesTheActivationBackToTheDialog) {
    const Activation seen = ActivateWhileModal(*owner_, *owner_);
    ASSERT_FALSE(seen.focused.empty());
    EXPECT_EQ(seen.focused.front(), owner_->windowHandle()) << "the owner was made active";
    EXPECT_TRUE(seen.dialogLast) << "the dialog has the keyboard";
}

// A window of no owner (the program's text window) is not blocked by a dialog of the main
// window, and keeps the activation it was given.
TEST_F(ModalFocusTest, AWindowTheDialogDoesNotBlockKeepsTheActivation) {
    QWidget other;
    other.setGeometry(700, 100, 200, 200);
    other.show();
    const Activation seen = ActivateWhileModal(*owner_, other);
    EXPECT_EQ(seen.last, other.windowHandle());
}

}  // namespace
