// A modal seam whose message boxes wait the way a real one does: each box runs its own event
// loop, in which sockets go on notifying, until the test's condition holds or a time limit
// runs out, and then gives the next queued answer (or the default answer).
#pragma once

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/modal_seam.h"

namespace testing_support {

class LoopingSeam : public platform::ModalSeam {
  public:
    LoopingSeam() { platform::SetSeam(this); }
    ~LoopingSeam() override { platform::SetSeam(nullptr); }

    int MessageBox(std::string_view text, std::string_view, uint32_t style) override {
        texts.emplace_back(text);
        QEventLoop loop;
        QElapsedTimer open;
        open.start();
        QTimer turn;
        QObject::connect(&turn, &QTimer::timeout, &loop, [&] {
            if ((!whileOpen || whileOpen()) || open.elapsed() > limitMs) loop.quit();
        });
        turn.start(1);
        loop.exec();
        if (answers.empty()) return platform::DefaultBoxAnswer(style);
        const int answer = answers.front();
        answers.pop_front();
        return answer;
    }
    void SetStatusText(int, std::string_view) override {}

    // Runs at every turn of an open box's loop; the box closes once it gives true.
    std::function<bool()> whileOpen;
    int limitMs = 5000;
    std::deque<int> answers;
    std::vector<std::string> texts;  // every box shown, in order
};

}  // namespace testing_support
