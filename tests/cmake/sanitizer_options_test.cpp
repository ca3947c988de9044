// The sanitizer build's programs run with the options of cmake/sanitizer_options.cpp: a dynamic
// TLS block that starts 16 bytes past a 4 KiB boundary no longer crashes the leak check at exit
// ("Tracer caught signal 11", as the PostgreSQL cases did on a fresh Debian 12), and the leak
// check still sees what the block holds and still reports a leak.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "tests/support/case_name.h"
#include "tests/support/tool_run.h"

namespace {

struct ProbeCase {
    std::string name;
    std::string mode;  // the probe's "keep" or "drop"
    bool leakReported;
};

// ASAN_OPTIONS for the probe while the test runs: a freed chunk is handed out again at once,
// which lets the probe choose where glibc's block goes.
class ImmediateReuse {
  public:
    ImmediateReuse() {
        if (const char* old = std::getenv("ASAN_OPTIONS")) old_ = old;
        setenv("ASAN_OPTIONS", "quarantine_size_mb=0:thread_local_quarantine_size_kb=0", 1);
    }
    ~ImmediateReuse() {
        if (old_)
            setenv("ASAN_OPTIONS", old_->c_str(), 1);
        else
            unsetenv("ASAN_OPTIONS");
    }
    ImmediateReuse(const ImmediateReuse&) = delete;
    ImmediateReuse& operator=(const ImmediateReuse&) = delete;

  private:
    std::optional<std::string> old_;
};

class DynamicTlsBlock : public testing::TestWithParam<ProbeCase> {};

TEST_P(DynamicTlsBlock, AtSixteenPastAPageTheLeakCheckEndsAndJudgesWhatItHolds) {
    testing_support::ToolRun run;
    {
        ImmediateReuse reuse;
        run = testing_support::RunTool(VX_TLS_PROBE, {VX_TLS_MODULE, GetParam().mode});
    }
    ASSERT_EQ(run.out, "block at 4 KiB + 16\n") << run.err;
    EXPECT_EQ(run.err.find("Tracer caught"), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find("LeakSanitizer has encountered a fatal error"), std::string::npos)
        << run.err;
    if (GetParam().leakReported) {
        EXPECT_NE(run.status, 0);
        EXPECT_NE(run.err.find("ERROR: LeakSanitizer: detected memory leaks"), std::string::npos)
            << run.err;
        EXPECT_NE(run.err.find("Direct leak of 1234 byte(s) in 1 object(s)"), std::string::npos)
            << run.err;
    } else {
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.err, "");
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, DynamicTlsBlock,
                         testing::Values(
                             // The pointer lives only in the block: reachable, no leak.
                             ProbeCase{"PointerKeptInTheBlock", "keep", false},
                             // The leak check is still on: the dropped allocation is reported.
                             ProbeCase{"PointerDropped", "drop", true}),
                         testing_support::CaseName());

}  // namespace
