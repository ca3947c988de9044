// Points the Windows folder at a folder "win" inside the case's temporary folder.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace testing_support {

class WindirTest : public testing::Test {
  protected:
    void SetUp() override {
        windir_ = std::filesystem::current_path().string() + "/win";
        std::filesystem::create_directory(windir_);
        setenv("WINDIR", windir_.c_str(), 1);
    }
    void TearDown() override { unsetenv("WINDIR"); }
    std::string IniPath() const { return windir_ + "/fleetor.ini"; }

    std::string windir_;
};

}  // namespace testing_support
