// The order of the log lines while rows are stored on their own thread.
#include "posserver/log_queue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class LogQueueTest : public testing::Test {
  protected:
    // A datagram numbered `seq`: its data line, its result's place, its redirect line.
    void Datagram(uint64_t seq) {
        log_.BeginDatagram();
        log_.Add("Data = " + std::to_string(seq));
        log_.AddSlot(seq);
        log_.Add("Data ReSent " + std::to_string(seq));
        log_.Flush();
    }
    std::vector<std::string> Take() {
        std::vector<std::string> out;
        out.swap(lines_);
        return out;
    }
    std::vector<std::string> lines_;
    LogQueue log_{[this](std::string_view line) { lines_.emplace_back(line); }};
};

// Nothing passes a result not known yet: the log reads as if each row were stored at once.
TEST_F(LogQueueTest, LinesWaitForTheResultBeforeThem) {
    Datagram(1);
    Datagram(2);
    EXPECT_EQ(Take(), (std::vector<std::string>{"Data = 1"}));
    log_.Lines(1, {"Opening Current Table"});
    log_.Finished(1);
    log_.Flush();
    EXPECT_EQ(Take(), (std::vector<std::string>{"Opening Current Table", "Database Updated",
                                                "Data ReSent 1", "Data = 2"}));
    EXPECT_EQ(log_.Unresolved(), 1u);
    log_.Finished(2);
    log_.Flush();
    EXPECT_EQ(Take(), (std::vector<std::string>{"Database Updated", "Data ReSent 2"}));
    EXPECT_EQ(log_.Unresolved(), 0u);
}

// While rows wait, later datagrams' lines pass; each waiting datagram's result, and the lines
// after it, follow in order once its row is finished.
TEST_F(LogQueueTest, WhilePassingLaterDatagramsGoOnAndResultsFollow) {
    Datagram(1);
    log_.SetPassing(true);
    log_.Flush();
    Datagram(2);
    Datagram(3);
    EXPECT_EQ(Take(), (std::vector<std::string>{"Data = 1", "Data = 2", "Data = 3"}));
    log_.Refused(2, {"Data source Quorvane, table \"Incoming Data\": refused"});
    log_.Finished(2);
    log_.Flush();
    EXPECT_EQ(Take(),
              (std::vector<std::string>{"Database Updated", "Data ReSent 1",
                                        "Data source Quorvane, table \"Incoming Data\": refused",
                                        "No Records Changed", "Data ReSent 2"}));
    log_.Dropped(4);
    Datagram(4);
    EXPECT_EQ(Take(), (std::vector<std::string>{"Data = 4"}));
    log_.Finished(3);
    log_.Flush();
    EXPECT_EQ(Take(), (std::vector<std::string>{"Database Updated", "Data ReSent 3",
                                                "No Records Changed", "Data ReSent 4"}));
    EXPECT_EQ(log_.Unresolved(), 0u);
}

}  // namespace
