// The help file of the demo (resources/demo/Vx32.HLP) as Help, Contents reads it: every menu of
// the map window has a topic that names it, the command file has one, and every title is listed
// whole.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "report/help_viewer.h"
#include "resources/vx32/vx32_resources.h"
#include "tests/support/byte_writer.h"

namespace {

constexpr const char* kHelpSource = VX_SOURCE_DIR "/resources/demo/Vx32.HLP";
// The help viewer reads lines of at most 99 characters.
constexpr size_t kLineLength = 99;

struct Topic {
    std::string title;
    std::string text;
};

std::vector<Topic> Topics() {
    const std::string help = testing_support::ReadFileText(kHelpSource);
    std::vector<Topic> topics;
    size_t at = 0;
    bool titleNext = false;
    while (at < help.size()) {
        size_t eol = help.find('\n', at);
        if (eol == std::string::npos) eol = help.size();
        const std::string line = help.substr(at, eol - at);
        if (line.starts_with("*---")) {
            topics.push_back({});
            titleNext = true;
        } else if (!topics.empty()) {
            if (titleNext) topics.back().title = line;
            topics.back().text += line + "\n";
            titleNext = false;
        }
        at = eol + 1;
    }
    return topics;
}

// A menu's name as the user reads it: without its "&" marks.
std::string MenuName(const char* text) {
    std::string name;
    for (const char* c = text; *c; ++c) {
        if (*c != '&') name += *c;
    }
    return name;
}

TEST(HelpFileTest, EveryLineAndTitleIsReadWhole) {
    const std::string help = testing_support::ReadFileText(kHelpSource);
    ASSERT_FALSE(help.empty());
    size_t at = 0;
    while (at < help.size()) {
        size_t eol = help.find('\n', at);
        if (eol == std::string::npos) eol = help.size();
        EXPECT_LE(eol - at, kLineLength) << help.substr(at, eol - at);
        at = eol + 1;
    }
    for (const Topic& topic : Topics()) {
        EXPECT_FALSE(topic.title.empty());
        EXPECT_EQ(HelpTopicListText(topic.title), topic.title) << "listed cut";
    }
}

TEST(HelpFileTest, EveryMenuOfTheMapWindowHasATopicThatNamesIt) {
    const std::vector<Topic> topics = Topics();
    ASSERT_GE(topics.size(), 5u);
    for (const platform::gui::MenuItemTemplate& item : Vx32ViewMenu()) {
        if (item.depth != 0 || item.text == nullptr) continue;
        const std::string name = MenuName(item.text);
        bool named = false;
        for (const Topic& topic : topics)
            named = named || topic.text.find(name) != std::string::npos;
        EXPECT_TRUE(named) << "no topic names the menu " << name;
    }
}

TEST(HelpFileTest, TheCommandFileAndTheSearchesHaveTopics) {
    std::vector<std::string> titles;
    for (const Topic& topic : Topics()) titles.push_back(topic.title);
    for (const char* wanted :
         {"How to search", "How to plan a route", "Driving VX32 from a command file"}) {
        EXPECT_NE(std::find(titles.begin(), titles.end(), wanted), titles.end()) << wanted;
    }
}

}  // namespace
