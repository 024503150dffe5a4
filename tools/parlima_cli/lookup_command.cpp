// SPDX-License-Identifier: GPL-3.0-or-later
// parlima-cli lookup: one catalog pictogram by symbol id, as JSON (null when there is none).
#include "catalog_cli.h"
#include "cli_command.h"

#include <cstdio>

using namespace Qt::Literals::StringLiterals;

namespace parlima::cli {

namespace {

// Looks up one symbol id in the catalog and prints the symbol with all its fields. The arguments
// are parsed first, so a usage error (exit code 2) never opens the catalog. A failed query gives
// exit code 1.
constexpr const char *lookupUsage = "lookup arasaac:NUMBER [--catalog FILE]";

int lookup(const QStringList &arguments)
{
    std::optional<QString> symbolId;
    QString catalogFile;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments.at(i);
        // A trailing "--catalog" without a value falls through to the next branch and is a usage
        // error, as is a second symbol id.
        if (argument == u"--catalog"_s && i + 1 < arguments.size()) {
            catalogFile = arguments.at(++i);
        } else if (argument.startsWith(u"--"_s) || symbolId) {
            std::fprintf(stderr, "usage: parlima-cli %s\n", lookupUsage);
            return 2;
        } else {
            symbolId = argument;
        }
    }
    if (!symbolId) {
        std::fprintf(stderr, "usage: parlima-cli %s\n", lookupUsage);
        return 2;
    }
    std::optional<AacSymbol> symbol;
    try {
        symbol = runToCompletion(openCatalog(catalogFile)->findById(*symbolId));
    } catch (const std::exception &) {
        std::fputs("No se pudo consultar la biblioteca local.\n", stderr);
        return 1;
    }
    // An id that is not found still exits with 0; callers tell it apart by the null.
    printJson(symbol ? symbolToJson(*symbol) : nlohmann::ordered_json(nullptr));
    return 0;
}

const CommandRegistration registration({"lookup", lookupUsage, lookup});

} // namespace

} // namespace parlima::cli
