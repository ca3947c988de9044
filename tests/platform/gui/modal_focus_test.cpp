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
#include <ostream>
#include <vector>

#include "tests/platform/gui/gui_test_app.h"
#include "tests/support/case_name.h"

namespace {

// How long the window system may take to pass activations on, in rounds of the event loop.
constexpr int kRounds = 20;

struct Activation {
    std::vector<QWindow*> focused;  // each window made the focus window, in order
    QWindow* last = nullptr;        // the focus window once the activations have settled
    bool dialogLast = false;        // that is the dialog
};

// Runs `dialog`, of `modality`, over `owner` and, while it runs, activates `other` as the window
// system does for a click on it.
Activation ActivateWhileModal(QWidget& owner, Qt::WindowModality modality, QWidget& other) {
    QDialog dialog(&owner);
    dialog.setWindowModality(modality);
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

// A dialog of `modality` over the owner runs while a window is made active: the owner, or a
// window of no owner (the program's text window).
struct ActivationCase {
    const char* name;
    Qt::WindowModality modality;
    bool owner;        // the owner is made active, else the window of no owner
    bool dialogTakes;  // the dialog takes the activation back, else that window keeps it
};

void PrintTo(const ActivationCase& c, std::ostream* os) {
    *os << c.name;
}

class ModalFocusTest : public testing::TestWithParam<ActivationCase> {
  protected:
    void SetUp() override {
        testing_support::GuiTestApp();
        platform::gui::KeepKeyboardWithModalWindows();
        owner_ = std::make_unique<QWidget>();
        owner_->setGeometry(100, 100, 600, 400);
        owner_->show();
        unowned_ = std::make_unique<QWidget>();
        unowned_->setGeometry(700, 100, 200, 200);
        unowned_->show();
    }
    std::unique_ptr<QWidget> owner_;
    std::unique_ptr<QWidget> unowned_;
};

TEST_P(ModalFocusTest, TheDialogTakesTheActivationBackFromAWindowItBlocksOnly) {
    const ActivationCase& c = GetParam();
    QWidget& activated = c.owner ? *owner_ : *unowned_;
    const Activation seen = ActivateWhileModal(*owner_, c.modality, activated);
    ASSERT_FALSE(seen.focused.empty());
    EXPECT_EQ(seen.focused.front(), activated.windowHandle()) << "the window was made active";
    if (c.dialogTakes) {
        EXPECT_TRUE(seen.dialogLast) << "the dialog has the keyboard";
    } else {
        EXPECT_EQ(seen.last, activated.windowHandle()) << "the window keeps the keyboard";
    }
}

// A dialog of the main window keeps only the main window from input; a box (application-modal)
// keeps every window but its own.
INSTANTIATE_TEST_SUITE_P(
    Cases, ModalFocusTest,
    testing::Values(ActivationCase{"OwnerUnderItsDialog", Qt::WindowModal, true, true},
                    ActivationCase{"UnownedWindowBesideADialog", Qt::WindowModal, false, false},
                    ActivationCase{"UnownedWindowUnderABox", Qt::ApplicationModal, false, true}),
    testing_support::CaseName());

}  // namespace
