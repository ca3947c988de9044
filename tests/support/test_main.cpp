// Test entry: every test case runs offscreen, in the "C" locale, in a fresh temporary folder
// that is its current folder and is removed afterwards.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/locale_setup.h"

namespace {

class TempFolderPerTest : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override {
        original_ = std::filesystem::current_path();
        std::string tmpl = (std::filesystem::temp_directory_path() / "vxtest-XXXXXX").string();
        char* made = mkdtemp(tmpl.data());
        ASSERT_NE(made, nullptr) << "cannot create a temporary folder";
        folder_ = made;
        std::filesystem::current_path(folder_);
    }
    void OnTestEnd(const testing::TestInfo&) override {
        std::filesystem::current_path(original_);
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }
    std::filesystem::path original_;
    std::filesystem::path folder_;
};

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    platform::UseCLocale();
    testing::InitGoogleTest(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new TempFolderPerTest);
    return RUN_ALL_TESTS();
}
