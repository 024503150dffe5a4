// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringList>

#include <functional>

namespace parlima::cli {

/**
 * @brief One subcommand of parlima-cli. A command file registers itself with a static
 * CommandRegistration; `run` gets the arguments after the command name and returns the exit code.
 */
struct Command
{
    const char *name;
    const char *usage;
    std::function<int(const QStringList &arguments)> run;
};

class CommandRegistration
{
public:
    explicit CommandRegistration(Command command);
};

[[nodiscard]] const std::vector<Command> &commands();

} // namespace parlima::cli
