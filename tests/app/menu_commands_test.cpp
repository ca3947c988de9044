// The list of commands that the end-to-end run of every command goes through
// (tests/app/e2e/menu_commands.h) is the list of the menus' and the toolbar's commands: a command
// added to a menu or the toolbar is run there too, or this test says which one is missing.
#include "tests/app/e2e/menu_commands.h"

#include <gtest/gtest.h>

#include <set>

#include "resources/vx32/vx32_resources.h"

namespace {

TEST(MenuCommandsTest, TheRunOfEveryCommandCoversTheMenusAndTheToolbar) {
    std::set<int> menus;
    for (const auto* table : {&Vx32MainMenu(), &Vx32ViewMenu()}) {
        for (const platform::gui::MenuItemTemplate& item : *table) {
            if (item.text && item.id != 0) menus.insert(item.id);
        }
    }
    for (const platform::gui::ToolbarButtonTemplate& button : Vx32MainToolbar()) {
        if (button.id != 0) menus.insert(button.id);
    }
    std::set<int> run = {testing_support::kExitCommand};  // ends the run
    for (const testing_support::MenuCommand& command : testing_support::MenuCommands()) {
        EXPECT_TRUE(run.insert(command.id).second) << command.id << " is listed twice";
    }
    EXPECT_EQ(run, menus);
}

}  // namespace
