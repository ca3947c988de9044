// Test entry: every test case runs offscreen, in the "C" locale, in a fresh temporary folder
// that is its current folder and is removed afterwards.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/locale_setup.h"

#if defined(__SANITIZE_ADDRESS__)
#define VX_LEAK_CHECK_AT_END 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VX_LEAK_CHECK_AT_END 1
#endif
#endif
#ifdef VX_LEAK_CHECK_AT_END
#include <sanitizer/lsan_interface.h>
#endif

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
    const int result = RUN_ALL_TESTS();
#ifdef VX_LEAK_CHECK_AT_END
    // The leak check runs here, not at exit: at exit the finalisers of loaded libraries run
    // first (GnuTLS's, loaded with the PostgreSQL driver, makes its thread-local block then),
    // and LeakSanitizer misreads a thread-local block that malloc placed 16 bytes past a page
    // boundary as an older glibc's, scans a range that is not there and crashes; where the
    // block lands depends on the allocations before it, so on the folder the tests run in.
    __lsan_do_leak_check();
#endif
    return result;
}
