// What the benchmark programs share: a temporary folder of their own, shell lines run in it with
// quoted arguments, the demo map "Demo" built with the steps of scripts/build-demo.sh
// (vxmap tiger, create, import --latlong, sort, index), and a reporter that keeps each run's
// time so that a program can print its ratios to a reference run at the end; and a quiet seam.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/modal_seam.h"

namespace bench {

// A new folder "/tmp/vx_<name>.XXXXXX"; aborts when none can be made.
inline std::filesystem::path MakeBenchFolder(const std::string& name) {
    std::string pattern = "/tmp/vx_" + name + ".XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    return pattern;
}

// `text` as one shell word.
inline std::string Quoted(const std::string& text) {
    std::string out = "'";
    for (char c : text) {
        if (c == '\'') {
            out += "'\\''";
        } else {
            out += c;
        }
    }
    return out + "'";
}

// Runs the shell line `steps` in `folder`, its output in build.log there; false when it fails.
inline bool RunInFolder(const std::filesystem::path& folder, const std::string& steps) {
    const std::string command =
        "cd " + Quoted(folder.string()) + " && (" + steps + ") >build.log 2>&1";
    return std::system(command.c_str()) == 0;
}

// false when a step fails (its output is in build.log in the folder).
inline bool BuildDemoMap(const std::filesystem::path& folder, const std::string& vxmapPath,
                         const std::string& demoCsv) {
    const std::string vxmap = Quoted(vxmapPath);
    return RunInFolder(folder, vxmap + " tiger " + Quoted(demoCsv) + " demo.txt && " + vxmap +
                                   " create Demo && " + vxmap +
                                   " import --latlong Demo demo.txt && " + vxmap +
                                   " sort Demo && " + vxmap + " index Demo");
}

// The console output as usual; besides, the real time per iteration of each run, by its name
// ("Streets/overall/real_time"): the median of its repetitions when it has some.
class TimeKeepingReporter : public benchmark::ConsoleReporter {
  public:
    TimeKeepingReporter() : ConsoleReporter(OO_None) {}
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred) continue;
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name != "median") continue;
            times_[run.run_name.str()] = run.GetAdjustedRealTime();
        }
    }
    // In the run's time unit; none when the run was not made or failed.
    [[nodiscard]] std::optional<double> RealTime(const std::string& name) const {
        const auto it = times_.find(name);
        if (it == times_.end()) return std::nullopt;
        return it->second;
    }

  private:
    std::map<std::string, double> times_;
};

// Boxes go to stderr (a benchmark never expects one); status texts are dropped.
class QuietSeam : public platform::ModalSeam {
  public:
    int MessageBox(std::string_view text, std::string_view, uint32_t) override {
        std::fprintf(stderr, "box: %.*s\n", static_cast<int>(text.size()), text.data());
        return platform::IDOK;
    }
    void SetStatusText(int, std::string_view) override {}
};

}  // namespace bench
