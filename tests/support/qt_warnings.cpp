/*
 * Splits a program's error output at each newline and keeps every line that begins with one of
 * Qt's message kinds. It drops such a line when its message starts with the offscreen platform's
 * notice.
 */
#include "tests/support/qt_warnings.h"

namespace testing_support {
namespace {

constexpr std::string_view kKinds[] = {"qt-warning: ", "qt-critical: ", "qt-fatal: "};
constexpr std::string_view kPlatformNotice = "This plugin does not support ";

}  // namespace

std::vector<std::string> QtWarnings(std::string_view errorOutput) {
    std::vector<std::string> warnings;
    size_t start = 0;
    while (start < errorOutput.size()) {
        size_t end = errorOutput.find('\n', start);
        if (end == std::string_view::npos) end = errorOutput.size();
        const std::string_view line = errorOutput.substr(start, end - start);
        // After a trailing newline, start equals the size, so no empty last line is examined.
        start = end + 1;
        for (const std::string_view kind : kKinds) {
            if (line.substr(0, kind.size()) != kind) continue;
            if (line.substr(kind.size(), kPlatformNotice.size()) != kPlatformNotice) {
                warnings.emplace_back(line);
            }
            break;
        }
    }
    return warnings;
}

}  // namespace testing_support
