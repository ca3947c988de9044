// A program started by a test with its Qt messages marked and its error output in a file
// (qt_warnings.h), and the check at the end of the test: the output is shown on the test's
// error output (sanitizer reports included) and each Qt warning in it fails the test.
#pragma once

#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "tests/support/byte_writer.h"
#include "tests/support/qt_warnings.h"

namespace testing_support {

// Sets `program`'s environment to `env` with the marking pattern, its output forwarded and its
// error output into `errorFile`.
inline void WatchQtMessages(QProcess& program, QProcessEnvironment env,
                            const std::string& errorFile) {
    env.insert("QT_MESSAGE_PATTERN", kQtMessagePattern);
    program.setProcessEnvironment(env);
    program.setProcessChannelMode(QProcess::ForwardedOutputChannel);
    program.setStandardErrorFile(QString::fromStdString(errorFile));
}

// Shows the error output of `program` (its name, for the failure) and fails the test for each
// Qt warning in it, but those that begin with one of `expected` (after "qt-warning: "): what a
// test brings about on purpose, such as Qt's database driver reporting a statement that failed
// while the test had stopped the database server.
inline void ExpectNoQtWarnings(const std::string& errorFile, const std::string& program,
                               const std::vector<std::string>& expected = {}) {
    const std::string output = ReadFileText(errorFile);
    std::fputs(output.c_str(), stderr);
    for (const std::string& warning : QtWarnings(output)) {
        const bool allowed = std::any_of(expected.begin(), expected.end(), [&](const auto& start) {
            return warning.rfind("qt-warning: " + start, 0) == 0;
        });
        if (!allowed) ADD_FAILURE() << program << " printed a Qt warning: " << warning;
    }
}

}  // namespace testing_support
