// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>

#include <gtest/gtest.h>

#include <iostream>
#include <string>
#include <vector>

namespace parlima::testing {

/**
 * Whether every service the tests use must be there: in CI (CI=true) and whenever the test script is
 * asked to require them (PARLIMA_REQUIRE_SERVICES=1). Then no test may pass by not running.
 */
inline bool servicesRequired()
{
    return qgetenv("CI") == "true" || qgetenv("PARLIMA_REQUIRE_SERVICES") == "1";
}

/** The exit code CTest reads as "skipped" (the tests' SKIP_RETURN_CODE). */
inline constexpr int skippedExitCode = 77;

/**
 * @brief Makes a skipped test visible. When services are required, a skipped test fails with the
 * reason it gave; otherwise the run ends with a list of what was skipped and why, and a run that
 * skipped something but failed nothing exits as skipped.
 */
class SkipPolicy : public ::testing::EmptyTestEventListener
{
public:
    explicit SkipPolicy(bool required)
        : m_required(required)
    {
    }

    void OnTestEnd(const ::testing::TestInfo &test) override
    {
        const ::testing::TestResult &result = *test.result();
        if (!result.Skipped()) {
            return;
        }
        const std::string name = std::string(test.test_suite_name()) + "." + test.name();
        const std::string reason = skipReason(result);
        if (m_required) {
            // The test is still the current one here, so the failure is counted against it.
            ADD_FAILURE() << "skipped, but every service is required here (CI=true or "
                             "PARLIMA_REQUIRE_SERVICES=1): "
                          << reason;
        } else {
            m_skipped.push_back(name + ": " + reason);
        }
    }

    void OnTestProgramEnd(const ::testing::UnitTest &) override
    {
        for (const std::string &line : m_skipped) {
            std::cerr << "skipped " << line << '\n';
        }
    }

    [[nodiscard]] bool skippedAny() const { return !m_skipped.empty(); }

private:
    static std::string skipReason(const ::testing::TestResult &result)
    {
        for (int i = 0; i < result.total_part_count(); ++i) {
            const ::testing::TestPartResult &part = result.GetTestPartResult(i);
            if (part.skipped() && part.message() != nullptr && *part.message() != '\0') {
                return part.message();
            }
        }
        return "no reason given";
    }

    bool m_required;
    std::vector<std::string> m_skipped;
};

/**
 * Runs every test under the skip policy (call after InitGoogleTest). Returns the process's exit
 * code: failure when a test failed, skippedExitCode when tests were skipped and nothing failed.
 */
inline int runAllTestsUnderSkipPolicy()
{
    // End events reach listeners in reverse order: appended after the printer, the policy sees a
    // test's end first, so a failure it adds is printed and counted like any other.
    auto *policy = new SkipPolicy(servicesRequired());
    ::testing::UnitTest::GetInstance()->listeners().Append(policy);
    const int status = RUN_ALL_TESTS();
    if (status == 0 && policy->skippedAny()) {
        return skippedExitCode;
    }
    return status;
}

} // namespace parlima::testing
