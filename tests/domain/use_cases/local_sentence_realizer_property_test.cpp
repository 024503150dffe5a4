// SPDX-License-Identifier: GPL-3.0-or-later
// Property: whatever cards a message holds, every content card comes back in the realised text, as
// its word or one of its forms. Messages are drawn at random (fixed seed) from the built-in cards, the
// core words and the catalog built beside the tests, and realised with the shipped lexicon and verbs.
#include "app/data/repositories/local_symbol_repository.h"
#include "app/data/repositories/pictogram_catalog_index.h"
#include "app/data/services/asset_bundle.h"
#include "app/data/services/bundled_spanish_morphology.h"
#include "app/data/services/offline_pictogram_catalog_service.h"
#include "app/domain/grammar/spanish_predicate.h"
#include "app/domain/use_cases/local_sentence_realizer.h"
#include "tests/support/qt_printers.h"
#include "tests/support/run_task.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

#include <random>

using namespace Qt::Literals::StringLiterals;
using namespace parlima;
using parlima::testing::runTask;

namespace {

/** Built-in cards, core words, and one in seven catalog pictograms when the catalog was built. */
QList<AacSymbol> cardPool(const std::shared_ptr<AssetBundle> &assets)
{
    QList<AacSymbol> pool;
    for (const SymbolRecord &record : builtInSymbolRecords()) {
        pool.append(toSymbol(record));
    }
    // Core words as a card set of their own would give them, each marked a noun the way the catalog
    // guesses one.
    for (auto it = spanish_words::coreWords().constBegin(); it != spanish_words::coreWords().constEnd();
         ++it) {
        AacSymbol::Fields card;
        card.symbolId = u"core:"_s + it.key();
        card.lemma = it.key();
        card.label = it.key().toUpper();
        card.partOfSpeech = u"noun"_s;
        pool.append(AacSymbol(card));
    }
    auto catalog =
        std::make_shared<OfflinePictogramCatalogService>(assets, u"assets/arasaac/catalog/es.compact.tsv"_s);
    try {
        const PictogramCatalogIndex index(runTask(catalog->loadAll()));
        for (qsizetype i = 0; i < index.pictograms().size(); i += 7) {
            pool.append(PictogramCatalogIndex::toSymbol(index.pictograms()[i]));
        }
    } catch (const AssetNotFound &) {
        // Without the ARASAAC data the built-in cards alone make the messages.
    }
    return pool;
}

/** The words a pronoun may become: «yo» is «me» before «gusta», «mí» after «a». */
QStringList pronounForms(const QString &pronoun)
{
    if (pronoun == u"yo") {
        return {u"yo"_s, u"me"_s, u"mí"_s, u"conmigo"_s};
    }
    if (pronoun == u"vos") {
        return {u"vos"_s, u"te"_s};
    }
    if (pronoun == u"nosotros" || pronoun == u"nosotras") {
        return {pronoun, u"nos"_s};
    }
    return {pronoun, u"le"_s, u"les"_s, u"se"_s};
}

/** Whether the content of @p token shows in @p words (the text's lower-case words) or @p text. */
bool appears(const GrammarToken &token, const QStringList &words, const QString &text,
             const SpanishVerbLexicon &verbs)
{
    const QString lemma = token.lemma().toLower();
    const QString surface = token.surface().toLower();
    if (text.contains(lemma) || text.contains(surface)) {
        return true;
    }
    if (token.isKind(TokenKind::pronoun)) {
        for (const QString &form : pronounForms(lemma)) {
            if (words.contains(form)) {
                return true;
            }
        }
    }
    const SpanishVerbForms *verb = verbs.find(token.lemma());
    if (!verb && lemma.endsWith(u"rse")) {
        verb = verbs.find(lemma.chopped(2));
    }
    // A card that is itself a finite form («nieva») may come out as another form of its verb.
    if (const QList<VerbReading> *readings = verb ? nullptr : verbs.shippedReadings(lemma)) {
        verb = verbs.find(readings->front().lemma);
    }
    if (verb) {
        QStringList forms = verb->searchableForms();
        forms.append(verb->fields().imperative.value_or(QString()));
        forms.append(
            {u"pará"_s, u"pares"_s, u"repetí"_s, u"repitas"_s, gerundOf(*verb), refusedCommand(*verb)});
        const QString command = voseoCommand(*verb);
        QString plainCommand = command;
        plainCommand.replace(u'á', u'a').replace(u'é', u'e').replace(u'í', u'i');
        for (const QString &word : words) {
            // «lavarme» is the infinitive with its clitic, «ayudame» the command with its own.
            if (forms.contains(word) || word == command || word.startsWith(verb->infinitive()) ||
                (word.startsWith(plainCommand) && word.size() <= plainCommand.size() + 4)) {
                return true;
            }
        }
    }
    // A demonstrative agrees with its noun: «aquellos» may be «aquel» before «hijo», «ese» «esas».
    if (token.isKind(TokenKind::demonstrative)) {
        for (const QString &word : words) {
            if (word.startsWith(lemma.left(2))) {
                return true;
            }
        }
    }
    // A number makes its noun plural: «cuatro balones de fútbol».
    const qsizetype space = lemma.indexOf(u' ');
    if (text.contains(space < 0 ? pluralNoun(lemma) : pluralNoun(lemma.left(space)) + lemma.mid(space))) {
        return true;
    }
    // An adjective agrees: «cansado» may be «cansadas», «feliz» «felices».
    static const QRegularExpression ending(u"(os|as|o|a|es|s)$"_s);
    QString stem = lemma;
    stem.remove(ending);
    if (stem.endsWith(u'z')) {
        stem.chop(1);
    }
    if (stem.size() >= 2) {
        for (const QString &word : words) {
            if (word.startsWith(stem) && word.size() <= stem.size() + 4) {
                return true;
            }
        }
    }
    return false;
}

bool isContent(const GrammarToken &token)
{
    return !(token.isFunctionWord() || token.isKind(TokenKind::clitic) ||
             token.isKind(TokenKind::punctuation));
}

TEST(LocalSentenceRealizerPropertyTest, NoContentCardIsLost)
{
    auto assets = std::make_shared<FileAssetBundle>(QStringLiteral(PARLIMA_BUILD_DATA_DIR));
    auto morphology = std::make_shared<BundledSpanishMorphology>(assets);
    const std::shared_ptr<const SpanishVerbLexicon> verbs = runTask(morphology->loadVerbs());
    // With the shipped verbs, and with the built-in table alone.
    const QList<std::shared_ptr<LocalSentenceRealizer>> realizers{
        std::make_shared<LocalSentenceRealizer>([morphology] { return morphology->load(); },
                                                [morphology] { return morphology->loadVerbs(); }),
        std::make_shared<LocalSentenceRealizer>([morphology] { return morphology->load(); })};
    const UserProfile profile = UserProfile().copyWith({.keepExplicitPronoun = true});
    const QList<AacSymbol> pool = cardPool(assets);
    ASSERT_FALSE(pool.isEmpty());

    std::mt19937 random(20261220U);
    std::uniform_int_distribution<int> lengths(1, 6);
    std::uniform_int_distribution<qsizetype> picks(0, pool.size() - 1);
    static const QRegularExpression wordSeparator(u"[^\\p{L}\\p{N}]+"_s);
    int failures = 0;
    for (int m = 0; m < 4000 && failures < 15; ++m) {
        QList<ElementPtr> elements;
        QStringList labels;
        const int length = lengths(random);
        for (int c = 0; c < length; ++c) {
            const AacSymbol &card = pool[picks(random)];
            elements.append(SymbolElement::create(u"element-%1"_s.arg(c + 1), card));
            labels.append(card.lemma().isEmpty() ? card.label() : card.lemma());
        }
        const CommunicationSequence message(elements);
        for (const auto &realizer : realizers) {
            const RealizedSentence sentence = runTask(realizer->realize(message, profile));
            // The alternatives keep every card too, but for the subject pronoun that some leave unsaid
            // («Quiero agua.» beside «Yo quiero agua.»).
            const QStringList options = sentence.options();
            for (qsizetype o = 0; o < options.size(); ++o) {
                const QString text = options[o].toLower();
                const QStringList words = text.split(wordSeparator, Qt::SkipEmptyParts);
                for (const ElementPtr &element : elements) {
                    for (const GrammarToken &token : GrammarToken::fromElement(*element)) {
                        const bool unsaidPronoun = o > 0 && token.isKind(TokenKind::pronoun);
                        if (!token.lemma().isEmpty() && isContent(token) && !unsaidPronoun &&
                            !appears(token, words, text, *verbs)) {
                            ADD_FAILURE()
                                << "«" << labels.join(u' ').toStdString() << "» gave «" << text.toStdString()
                                << "» without «" << token.lemma().toStdString() << "»";
                            ++failures;
                        }
                    }
                }
            }
        }
    }
}

} // namespace
