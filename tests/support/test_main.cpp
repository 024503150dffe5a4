// SPDX-License-Identifier: GPL-3.0-or-later
// Test entry of a test folder's executable. All test files of one folder are linked into it; CTest
// runs it once per file with --parlima-test-file=FOLDER/NAME_test.cpp, and only that file's tests run
// (together with any --gtest_filter given). With --parlima-window the tests get a QApplication
// (offscreen, as the host runs): they open windows, load QML or show widget dialogs; without it a
// QCoreApplication. QtTest's key and mouse helpers treat the application as a QApplication whenever
// the test links Qt Widgets, which every test does through the host.
#include "tests/support/skip_policy.h"

#include <QApplication>
#include <QCoreApplication>

#include <gtest/gtest.h>

#include <cstring>
#include <iostream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr std::string_view fileOption = "--parlima-test-file=";
constexpr std::string_view windowOption = "--parlima-window";

/** Google Test's wildcard match: '*' any run of characters, '?' any one. */
bool matchesPattern(std::string_view name, std::string_view pattern)
{
    if (pattern.empty()) {
        return name.empty();
    }
    if (pattern.front() == '*') {
        for (std::size_t skip = 0; skip <= name.size(); ++skip) {
            if (matchesPattern(name.substr(skip), pattern.substr(1))) {
                return true;
            }
        }
        return false;
    }
    return !name.empty() && (pattern.front() == '?' || pattern.front() == name.front()) &&
           matchesPattern(name.substr(1), pattern.substr(1));
}

bool matchesAny(std::string_view name, std::string_view patterns)
{
    while (true) {
        const std::size_t end = patterns.find(':');
        if (matchesPattern(name, patterns.substr(0, end))) {
            return true;
        }
        if (end == std::string_view::npos) {
            return false;
        }
        patterns.remove_prefix(end + 1);
    }
}

/** Whether a full test name passes a --gtest_filter value ("POSITIVE[-NEGATIVE]"). */
bool passesFilter(std::string_view name, std::string_view filter)
{
    const std::size_t dash = filter.find('-');
    const std::string_view positive = filter.substr(0, dash);
    const bool included = positive.empty() ? true : matchesAny(name, positive);
    return included && (dash == std::string_view::npos || !matchesAny(name, filter.substr(dash + 1)));
}

bool definedIn(const ::testing::TestInfo &test, std::string_view file)
{
    // The compiler records the path it was given: absolute, or relative to the build folder.
    const std::string_view defined = test.file();
    const std::string suffix = "tests/" + std::string(file);
    return defined.size() >= suffix.size() && defined.substr(defined.size() - suffix.size()) == suffix &&
           (defined.size() == suffix.size() || defined[defined.size() - suffix.size() - 1] == '/');
}

/**
 * Narrows the run to the tests defined in @p file. Returns false when the executable holds no test of
 * that file, which means the file was not built into it.
 */
bool selectTestsOf(std::string_view file)
{
    const std::string given = GTEST_FLAG_GET(filter);
    std::string filter;
    bool any = false;
    const ::testing::UnitTest &unit = *::testing::UnitTest::GetInstance();
    for (int s = 0; s < unit.total_test_suite_count(); ++s) {
        const ::testing::TestSuite &suite = *unit.GetTestSuite(s);
        for (int t = 0; t < suite.total_test_count(); ++t) {
            const ::testing::TestInfo &test = *suite.GetTestInfo(t);
            if (!definedIn(test, file)) {
                continue;
            }
            any = true;
            const std::string name = std::string(test.test_suite_name()) + "." + test.name();
            if (passesFilter(name, given)) {
                filter += (filter.empty() ? "" : ":") + name;
            }
        }
    }
    // An empty positive list would select every test; "-*" selects none.
    GTEST_FLAG_SET(filter, filter.empty() ? std::string("-*") : filter);
    return any;
}

} // namespace

int main(int argc, char **argv)
{
    std::string file;
    bool window = false;
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument.substr(0, fileOption.size()) == fileOption) {
            file = argument.substr(fileOption.size());
        } else if (argument == windowOption) {
            window = true;
        } else {
            argv[kept++] = argv[i];
        }
    }
    argc = kept;
    argv[argc] = nullptr;

    std::unique_ptr<QCoreApplication> application;
    if (window) {
        qputenv("QT_QPA_PLATFORM",
                qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
        application = std::make_unique<QApplication>(argc, argv);
    } else {
        application = std::make_unique<QCoreApplication>(argc, argv);
    }
    ::testing::InitGoogleTest(&argc, argv);
    if (!file.empty() && !selectTestsOf(file)) {
        std::cerr << "no test of tests/" << file << " is built into " << argv[0] << '\n';
        return 1;
    }
    return parlima::testing::runAllTestsUnderSkipPolicy();
}
