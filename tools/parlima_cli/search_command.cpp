// SPDX-License-Identifier: GPL-3.0-or-later
// parlima-cli search: one page of the offline catalog search, as JSON.
#include "catalog_cli.h"
#include "cli_command.h"

#include <cstdio>

using namespace Qt::Literals::StringLiterals;

namespace parlima::cli {

namespace {

// Searches the catalog from an offset, optionally within a category, and prints the total with a
// short form of each symbol on the page. Options and the query may come in any order, and a
// repeated option keeps its last value. Wrong arguments exit with 2 before the catalog is opened;
// a failed search exits with 1.
constexpr const char *searchUsage = "search QUERY [--category NAME] [--offset N] [--catalog FILE]";

int usageError(const char *usage)
{
    std::fprintf(stderr, "usage: parlima-cli %s\n", usage);
    return 2;
}

int search(const QStringList &arguments)
{
    std::optional<QString> query;
    std::optional<QString> category;
    qsizetype offset = 0;
    QString catalogFile;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments.at(i);
        // An option in last place has no value, so it falls through to the "--" branch and is a
        // usage error.
        const bool hasValue = i + 1 < arguments.size();
        if (argument == u"--category"_s && hasValue) {
            category = arguments.at(++i);
        } else if (argument == u"--offset"_s && hasValue) {
            bool ok = false;
            offset = arguments.at(++i).toLongLong(&ok);
            if (!ok) {
                return usageError(searchUsage);
            }
        } else if (argument == u"--catalog"_s && hasValue) {
            catalogFile = arguments.at(++i);
        } else if (argument.startsWith(u"--"_s) || query) {
            return usageError(searchUsage);
        } else {
            query = argument;
        }
    }
    if (!query) {
        return usageError(searchUsage);
    }
    PictogramSearchPage page;
    try {
        page = runToCompletion(openCatalog(catalogFile)->search(*query, category, offset));
    } catch (const std::exception &) {
        std::fputs("No se pudo consultar la biblioteca local.\n", stderr);
        return 1;
    }
    auto items = nlohmann::ordered_json::array();
    for (const AacSymbol &symbol : page.symbols) {
        // Going through symbolToJson keeps field names and text conversion the same as in lookup.
        // The object is const, so each key read below must exist in it: a key renamed there has to
        // be renamed here too.
        const nlohmann::ordered_json full = symbolToJson(symbol);
        items.push_back({
            {"symbolId", full["symbolId"]},
            {"label", full["label"]},
            {"category", full["category"]},
            {"partOfSpeech", full["partOfSpeech"]},
            {"aliases", full["aliases"]},
        });
    }
    // The total is the one reported by the search page, not the number of items printed.
    printJson({{"total", page.total}, {"items", std::move(items)}});
    return 0;
}

const CommandRegistration registration({"search", searchUsage, search});

} // namespace

} // namespace parlima::cli
