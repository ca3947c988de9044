/*
 * Tests QtSeam against real Qt widgets. MessageBox opens a QMessageBox whose icon and buttons
 * follow the style flags, returns the id of the button pressed and writes one transcript line per
 * box. SetStatusText fills the panes of the QStatusBar registered with RegisterStatusBar.
 * QtFileFilter turns pipe-separated filters into Qt's form. Each box is answered by a zero-delay
 * timer queued before the box opens.
 */
#include "platform/gui/qt_seam.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QStatusBar>
#include <QTimer>

#include "tests/platform/gui/gui_test_app.h"
#include "tests/support/byte_writer.h"

namespace {

using platform::gui::QtSeam;

struct SeenBox {
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QStringList buttons;
};

// Answers the real box that is about to open by clicking the button with `label`.
void ClickWhenShown(const QString& label, SeenBox& seen) {
    // The timer fires inside the box's own event loop, so the active modal widget is the box. The
    // '&' marks are stripped before labels are compared, and a failed ASSERT here returns only
    // from the lambda.
    QTimer::singleShot(0, [label, &seen] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        seen.title = box->windowTitle();
        seen.text = box->text();
        seen.icon = box->icon();
        for (QAbstractButton* b : box->buttons()) seen.buttons << b->text().remove('&');
        for (QAbstractButton* b : box->buttons()) {
            if (b->text().remove('&') == label) b->click();
        }
    });
}

TEST(QtSeamTest, ARealBoxHasTheStylesIconAndButtonsAndGivesTheIdOfThePressedOne) {
    testing_support::GuiTestApp();
    QtSeam seam("transcript.txt");
    SeenBox seen;
    ClickWhenShown("No", seen);
    // MB_YESNOCANCEL gives three buttons. The box shows Unicode quotes for the text's bytes, while
    // the transcript keeps the bytes as given.
    const int answer = seam.MessageBox("Save \x93this\x94?", "VX32",
                                       platform::MB_YESNOCANCEL | platform::MB_ICONQUESTION);
    EXPECT_EQ(answer, platform::IDNO);
    EXPECT_EQ(seen.title, "VX32");
    EXPECT_EQ(seen.text, QString::fromUtf8("Save \u201Cthis\u201D?"));
    EXPECT_EQ(seen.icon, QMessageBox::Question);
    EXPECT_EQ(seen.buttons.size(), 3);
    SeenBox stop;
    ClickWhenShown("OK", stop);
    EXPECT_EQ(seam.MessageBox("* Cannot open", "VX32", platform::MB_OK | platform::MB_ICONSTOP),
              platform::IDOK);
    EXPECT_EQ(stop.icon, QMessageBox::Critical);
    // Each box adds one line: "box", the answer, the title in brackets, then the text.
    EXPECT_EQ(testing_support::ReadFileText("transcript.txt"),
              "box NO [VX32] Save \x93this\x94?\nbox OK [VX32] * Cannot open\n");
}

TEST(QtSeamTest, StatusTextGoesToTheRegisteredStatusBarsPanes) {
    testing_support::GuiTestApp();
    QStatusBar bar;
    // QtSeam writes to whichever bar is registered; registering nullptr afterwards leaves none,
    // and the last call must then do nothing.
    platform::gui::RegisterStatusBar(&bar);
    QtSeam seam;
    seam.SetStatusText(1, "Range= 2.5 mi");
    seam.SetStatusText(0, "Drawing streets...");
    const auto labels = bar.findChildren<QLabel*>();
    QStringList texts;
    for (QLabel* label : labels) texts << label->text();
    EXPECT_TRUE(texts.contains("Range= 2.5 mi"));
    EXPECT_TRUE(texts.contains("Drawing streets..."));
    platform::gui::RegisterStatusBar(nullptr);
    seam.SetStatusText(0, "no bar, no crash");
}

TEST(QtSeamTest, FileFiltersBecomeQtFiltersInBothCases) {
    // Each pattern also gets its upper-case copy, "*.*" becomes "*", and patterns joined by ';'
    // are separated by spaces. Filters are joined by ";;", and the closing "||" adds no empty
    // filter.
    EXPECT_EQ(platform::gui::QtFileFilter("Project Files (*.PJ1)|*.pj1|All Files (*.*)|*.*||"),
              "Project Files (*.PJ1) (*.pj1 *.PJ1);;All Files (*.*) (*)");
    EXPECT_EQ(platform::gui::QtFileFilter("Text|*.txt;*.csv"), "Text (*.txt *.TXT *.csv *.CSV)");
}

}  // namespace
