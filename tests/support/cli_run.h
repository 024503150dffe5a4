// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QProcess>
#include <QStringList>

#include <gtest/gtest.h>

namespace parlima::testing {

/** @brief What one run of the built parlima-cli gave back. */
struct CliRun
{
    int exitCode;
    QByteArray output;
};

/** Runs the built parlima-cli with @p arguments and waits (up to 30 s) for it to end. */
inline CliRun cli(const QStringList &arguments)
{
    QProcess process;
    process.start(QStringLiteral(PARLIMA_BIN_DIR "/parlima-cli"), arguments);
    EXPECT_TRUE(process.waitForFinished(30000));
    return {process.exitCode(), process.readAllStandardOutput()};
}

} // namespace parlima::testing
