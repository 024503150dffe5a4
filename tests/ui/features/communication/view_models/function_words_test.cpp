// SPDX-License-Identifier: GPL-3.0-or-later
// Function words and the board's suggestion page over the real built-in cards.
#include "app/ui/features/communication/view_models/function_words.h"

#include "app/data/repositories/local_symbol_repository.h"
#include "app/data/services/local_symbol_provider.h"
#include "tests/support/built_in_vocabulary.h"
#include "tests/support/qt_printers.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace parlima;
using parlima::testing::builtInVocabulary;

namespace {

/** A message of built-in cards by id, and of texts for entries that start with "text:". */
CommunicationSequence messageOf(const SymbolVocabulary &vocabulary, const QStringList &entries)
{
    CommunicationSequence message;
    for (const QString &entry : entries) {
        // The id comes from the length so far, giving element-1, element-2 and so on, so ids stay
        // distinct within a message even when the same entry appears twice.
        const QString id = u"element-"_s + QString::number(message.size() + 1);
        if (entry.startsWith(u"text:"_s)) {
            // Five characters are the length of "text:", so "text:ya" becomes a text saying "ya".
            // add() returns the longer sequence, which has to be assigned back.
            message = message.add(TextElement::create(id, entry.mid(5)));
        } else {
            // An entry without the prefix must be the id of a card in the vocabulary: the lookup's
            // result is dereferenced directly.
            message = message.add(SymbolElement::create(id, *vocabulary.find(entry)));
        }
    }
    return message;
}

QStringList idsOf(const QList<Recommendation> &recommendations)
{
    QStringList ids;
    for (const Recommendation &recommendation : recommendations) {
        ids << recommendation.symbol().symbolId();
    }
    return ids;
}

TEST(FunctionWords, FollowTheLastCardUnlessItStandsAlone)
{
    const SymbolVocabulary vocabulary = builtInVocabulary();
    struct Case
    {
        QStringList message;
        QString firstWord; /**< empty: no function word at all */
    };
    const QList<Case> cases = {
        {{u"symbol_go"_s}, u"symbol_particle_al"_s},
        // A text after a card does not hide the card.
        {{u"symbol_go"_s, u"text:ya"_s}, u"symbol_particle_al"_s},
        // Already in the message: the next preferred word comes first.
        {{u"symbol_particle_al"_s, u"symbol_go"_s}, u"symbol_particle_a"_s},
        {{u"symbol_yes"_s}, {}},
        {{u"symbol_urgent"_s}, {}},
        {{u"symbol_go"_s, u"symbol_particle_al"_s}, {}},
        {{u"text:hola"_s}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.message.join(u' ').toStdString());
        // The 4 is the upper limit that the size check below relies on.
        const QList<Recommendation> words =
            functionWordsAfter(messageOf(vocabulary, c.message), vocabulary, {}, 4);
        if (c.firstWord.isEmpty()) {
            EXPECT_TRUE(words.isEmpty()) << idsOf(words).join(u' ').toStdString();
        } else {
            // Fatal on purpose: first() on an empty list must not be reached.
            ASSERT_FALSE(words.isEmpty());
            EXPECT_EQ(words.first().symbol().symbolId(), c.firstWord);
            EXPECT_LE(words.size(), 4);
        }
    }
}

TEST(FunctionWords, ALaterParticleWithTheSameLemmaReplacesTheEarlierOne)
{
    QList<AacSymbol> symbols = builtInVocabulary().symbols();
    // Copies all the fields of the built-in particle, so only the id changed below differs and
    // both cards share one lemma.
    AacSymbol::Fields other = builtInVocabulary().find(u"symbol_particle_al"_s)->fields();
    other.symbolId = u"symbol_particle_al_bis"_s;
    // Appended last, because the order in the vocabulary decides which of two particles with the
    // same lemma is offered.
    symbols << AacSymbol(other);
    const SymbolVocabulary vocabulary(symbols);
    // With a limit of 10 instead of 4 there is more room for the earlier particle to show up, so
    // its absence says more than a short list would.
    const QStringList offered =
        idsOf(functionWordsAfter(messageOf(vocabulary, {u"symbol_go"_s}), vocabulary, {}, 10));
    EXPECT_EQ(offered.first(), u"symbol_particle_al_bis"_s);
    EXPECT_FALSE(offered.contains(u"symbol_particle_al"_s));
}

TEST(FunctionWords, TheSuggestionPageFillsUpUnlessAParticleIsLast)
{
    const SymbolVocabulary vocabulary = builtInVocabulary();
    // One engine suggestion only, so whatever else is on the page was filled in by
    // suggestionPage().
    const QList<Recommendation> engine = {Recommendation(*vocabulary.find(u"symbol_eat"_s))};

    const QList<Recommendation> page =
        suggestionPage(engine, messageOf(vocabulary, {u"symbol_want"_s}), vocabulary);
    EXPECT_EQ(page.size(), suggestionPageSize);
    QStringList ids = idsOf(page);
    // The engine's suggestion keeps the first place and the fillers follow it.
    EXPECT_EQ(ids.first(), u"symbol_eat"_s);
    EXPECT_FALSE(ids.contains(u"symbol_want"_s));
    // removeDuplicates() returns how many entries it took out, so 0 means each card is on the page
    // once. It changes the list, hence its place after the other checks.
    EXPECT_EQ(ids.removeDuplicates(), 0);

    const CommunicationSequence afterParticle =
        messageOf(vocabulary, {u"symbol_go"_s, u"symbol_particle_al"_s});
    // With a particle last nothing is filled in: the page is the engine's single card, well short
    // of the full size.
    EXPECT_EQ(idsOf(suggestionPage(engine, afterParticle, vocabulary)), QStringList{u"symbol_eat"_s});
}

} // namespace
