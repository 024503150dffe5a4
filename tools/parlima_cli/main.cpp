// SPDX-License-Identifier: GPL-3.0-or-later
// parlima-cli: the application's realiser, catalog, prediction and speech without the window.
#include "cli_command.h"

#include <QCoreApplication>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace parlima::cli {

namespace {

// Collects the subcommands and runs the one named first on the command line. Registrations in
// other source files run during static initialisation, in no fixed order between files, so the
// list is a function-local static, created on first use. main then matches the name exactly and
// returns the command's exit code.
std::vector<Command> &registry()
{
    static std::vector<Command> all;
    return all;
}

} // namespace

CommandRegistration::CommandRegistration(Command command)
{
    registry().push_back(std::move(command));
}

const std::vector<Command> &commands()
{
    return registry();
}

} // namespace parlima::cli

namespace {

void printUsage(std::FILE *to)
{
    std::fputs("usage: parlima-cli COMMAND [ARGUMENTS]\n", to);
    // Copied, so that sorting leaves the registry as it is.
    auto sorted = parlima::cli::commands();
    std::sort(sorted.begin(), sorted.end(),
              [](const auto &a, const auto &b) { return std::strcmp(a.name, b.name) < 0; });
    for (const auto &command : sorted) {
        std::fprintf(to, "  %s\n", command.usage);
    }
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    QStringList arguments = QCoreApplication::arguments().mid(1);
    // Asking for help succeeds on standard output; giving no command prints the same text to
    // standard error and exits with 2.
    if (arguments.isEmpty() || arguments.first() == QLatin1String("--help")) {
        printUsage(arguments.isEmpty() ? stderr : stdout);
        return arguments.isEmpty() ? 2 : 0;
    }
    const QString name = arguments.takeFirst();
    for (const auto &command : parlima::cli::commands()) {
        if (name == QLatin1String(command.name)) {
            return command.run(arguments);
        }
    }
    std::fprintf(stderr, "parlima-cli: unknown command \"%s\"\n", qPrintable(name));
    printUsage(stderr);
    return 2;
}
