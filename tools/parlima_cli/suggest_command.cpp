// SPDX-License-Identifier: GPL-3.0-or-later
// parlima-cli suggest: the next cards the on-device engine offers for a message of built-in cards.
#include "cli_command.h"

#include "app/core/async/run_to_completion.h"
#include "app/core/errors/app_errors.h"
#include "app/data/repositories/configurable_recommendation_repository.h"
#include "app/data/repositories/local_recommendation_repository.h"
#include "app/data/repositories/local_symbol_repository.h"
#include "app/data/services/prediction_preference_store.h"
#include "app/domain/use_cases/get_recommendations.h"

#include <QFile>

#include <nlohmann/json.hpp>

#include <cstdio>
#include <exception>
#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace parlima::cli {

namespace {

/** @brief Learned counts read once from a file; what the command learns is not kept. */
class CountsFromFile : public PredictionPreferenceStore
{
public:
    explicit CountsFromFile(TransitionCounts counts)
        : m_counts(std::move(counts))
    {
    }

    // Hands out a copy, so a later increment does not alter counts that a caller already holds.
    QCoro::Task<TransitionCounts> loadTransitionCounts() override { co_return TransitionCounts(m_counts); }
    QCoro::Task<> incrementTransition(QString key) override
    {
        // The incremented counts are passed through limitedTo with maximumTransitionKeys before
        // they replace the member. The file they came from is not written.
        m_counts = m_counts.incremented(key).limitedTo(maximumTransitionKeys);
        co_return;
    }
    QCoro::Task<> erasePrivateData() override
    {
        m_counts = TransitionCounts();
        co_return;
    }
    // Emptiness alone stands for erased, so a store that was created with empty counts also
    // answers true.
    QCoro::Task<bool> isPrivateDataErased() override { co_return bool(m_counts.isEmpty()); }

private:
    TransitionCounts m_counts;
};

// Finds a card by id or by lemma, and gives nullopt when neither matches.
std::optional<AacSymbol> findCard(const QList<AacSymbol> &symbols, const QString &name)
{
    // The id pass covers the whole list before any lemma is tried, so an earlier card whose lemma
    // equals the name cannot hide the card with that id. Ids must match exactly, including case.
    for (const AacSymbol &symbol : symbols) {
        if (symbol.symbolId() == name) {
            return symbol;
        }
    }
    // Lemmas ignore case and the spaces around the typed name: " Agua " finds the lemma "agua". If
    // several cards share a lemma, the first in the list wins.
    const QString lemma = name.trimmed().toLower();
    for (const AacSymbol &symbol : symbols) {
        if (symbol.lemma().toLower() == lemma) {
            return symbol;
        }
    }
    return std::nullopt;
}

int fail(int code, const QString &message)
{
    std::fprintf(stderr, "parlima-cli suggest: %s\n", message.toUtf8().constData());
    return code;
}

// Returns 2 for wrong arguments and unknown cards, and 1 when the counts file cannot be read or
// decoded or the engine reports an AppError.
int suggest(const QStringList &arguments)
{
    QString category = u"Inicio"_s;
    QString transcript;
    std::optional<QString> countsPath;
    QStringList cards;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments.at(i);
        const bool takesValue =
            argument == u"--category"_s || argument == u"--transcript"_s || argument == u"--counts"_s;
        if (takesValue) {
            // An option in last place gets its own message here. Otherwise the next argument is
            // taken as the value even if it starts with two dashes.
            if (i + 1 >= arguments.size()) {
                return fail(2, argument + u" needs a value"_s);
            }
            const QString &value = arguments.at(++i);
            if (argument == u"--category"_s) {
                category = value;
            } else if (argument == u"--transcript"_s) {
                transcript = value;
            } else {
                countsPath = value;
            }
        } else if (argument.startsWith(u"--"_s)) {
            return fail(2, u"unknown option "_s + argument);
        } else {
            cards.append(argument);
        }
    }

    // Stays default-constructed without --counts, so the engine then starts with no learned counts
    // from a file.
    TransitionCounts counts;
    if (countsPath) {
        QFile file(*countsPath);
        if (!file.open(QIODevice::ReadOnly)) {
            return fail(1, u"cannot read "_s + *countsPath + u": "_s + file.errorString());
        }
        try {
            counts = decodeTransitionCounts(QString::fromUtf8(file.readAll()));
        } catch (const FormatError &error) {
            return fail(1, *countsPath + u": "_s + error.message());
        }
    }

    // The engine and the card lookup below share this repository, so the cards in the message come
    // from the same source the engine works with.
    auto symbols = std::make_shared<LocalSymbolRepository>(std::make_shared<LocalSymbolProvider>());
    auto engine = std::make_shared<LocalRecommendationRepository>(symbols, PredictionGraph::curated(),
                                                                  std::make_shared<CountsFromFile>(counts));
    const GetRecommendations recommendations(std::make_shared<ConfigurableRecommendationRepository>(engine));

    const QList<AacSymbol> builtIn = runToCompletion(symbols->all());
    CommunicationSequence message;
    for (const QString &name : cards) {
        const std::optional<AacSymbol> card = findCard(builtIn, name);
        if (!card) {
            return fail(2, u"unknown card \""_s + name + u"\""_s);
        }
        // add returns a new sequence, so the result must be assigned back. The id takes the size
        // before the addition: three cards become card-0, card-1 and card-2, and a repeated word
        // still gets a distinct id.
        message = message.add(SymbolElement::create(u"card-"_s + QString::number(message.size()), *card));
    }

    try {
        nlohmann::ordered_json ids = nlohmann::ordered_json::array();
        // With no cards given, the message is empty and the engine is still asked. The ids are
        // printed in the order in which the recommendations arrive.
        for (const Recommendation &recommendation :
             runToCompletion(recommendations.call(category, 1, message, transcript))) {
            ids.push_back(recommendation.symbol().symbolId().toStdString());
        }
        std::printf("%s\n", ids.dump().c_str());
    } catch (const AppError &error) {
        return fail(1, error.message());
    }
    return 0;
}

const CommandRegistration registration({
    "suggest",
    "suggest [--category NAME] [--transcript TEXT] [--counts FILE] LEMMA_OR_ID...",
    suggest,
});

} // namespace

} // namespace parlima::cli
