// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/domain/grammar/spanish_grammar.h"
#include "app/domain/grammar/spanish_morphology.h"
#include "app/domain/grammar/spanish_verb_lexicon.h"
#include "app/domain/models/communication_element.h"

#include <QHash>
#include <QList>
#include <QString>

#include <optional>

namespace parlima {

/**
 * @brief The word class of a token. A card may impose a part of speech of its own; one that names
 * none of these classes is `other`, which no rule treats as any class.
 */
enum class TokenKind {
    article,            /**< el, una */
    possessive,         /**< mi, nuestras */
    preposition,        /**< a, con, en */
    conjunction,        /**< y, pero, que */
    pronoun,            /**< a subject pronoun: yo, vos, ellas */
    clitic,             /**< me, te, se */
    verb,               /**< any form of a known verb, and its «-se» infinitive */
    contraction,        /**< al, del */
    adjective,          /**< a state adjective: cansado, feliz */
    noun,               /**< a table noun, or a multi-word noun of the lexicon */
    adverb,             /**< time words, question words, intensifiers, sí, no */
    phrase,             /**< gracias, por favor, no sé */
    punctuation,        /**< . ? ! ¿ ¡ , ; : */
    text,               /**< any other word, written as typed */
    demonstrative,      /**< esto, eso; este, esa before a noun or alone */
    quantifier,         /**< nada, algo, todo, alguien, nadie, otro */
    social,             /**< hola, chau, buen día, perdón; claro, dale after «sí»/«no» */
    number,             /**< dos, tres, 3 */
    stressedPossessive, /**< mío, tuya, suyos */
    other,              /**< a part of speech imposed by a card that is none of the above */
};

/** The kind a part-of-speech name stands for ("verb" → `verb`); an unknown name is `other`. */
[[nodiscard]] TokenKind tokenKindFromName(QStringView name);
/** The lower-case name of a kind ("verb"). */
[[nodiscard]] QString tokenKindName(TokenKind kind);

/**
 * @brief One classified word of a message: its lemma, the text it puts in the sentence, its word
 * class and, for verb forms, the persons and tenses it can express. Immutable.
 */
class GrammarToken
{
public:
    struct Fields
    {
        QString lemma{};
        QString surface{};
        TokenKind kind = TokenKind::other;
        std::optional<SpanishPerson> person{};
        SpanishPersonSet persons{};
        SpanishTenseSet tenses{};
        bool fixedKind = false;
        std::optional<SpanishWordMorphology> morphology{};
        bool reflexive = false;
    };

    explicit GrammarToken(Fields fields)
        : m(std::move(fields))
    {
    }

    [[nodiscard]] const QString &lemma() const { return m.lemma; }
    [[nodiscard]] const QString &surface() const { return m.surface; }
    [[nodiscard]] TokenKind kind() const { return m.kind; }
    [[nodiscard]] std::optional<SpanishPerson> person() const { return m.person; }
    [[nodiscard]] SpanishPersonSet persons() const { return m.persons; }
    [[nodiscard]] SpanishTenseSet tenses() const { return m.tenses; }
    [[nodiscard]] bool fixedKind() const { return m.fixedKind; }
    [[nodiscard]] const std::optional<SpanishWordMorphology> &morphology() const { return m.morphology; }
    [[nodiscard]] bool reflexive() const { return m.reflexive; }
    [[nodiscard]] const Fields &fields() const { return m; }

    /** A conjugated form: it has at least one tense. */
    [[nodiscard]] bool isFinite() const { return !m.tenses.isEmpty(); }
    [[nodiscard]] bool isKind(TokenKind kind) const { return m.kind == kind; }
    [[nodiscard]] bool isVerb() const { return isKind(TokenKind::verb); }

    /** Kind "adjective", or a state adjective whose class the card did not fix. */
    [[nodiscard]] bool isAdjective() const;
    [[nodiscard]] bool isSensationNoun() const;
    /** Article, possessive, preposition, conjunction or contraction. */
    [[nodiscard]] bool isFunctionWord() const;
    /** Preposition or contraction. */
    [[nodiscard]] bool isPrepositionLike() const;
    /** A word the verbs beyond the built-in table may read as a verb: typed, or a guessed noun. */
    [[nodiscard]] bool mayBeVerbBeyondTable() const;

    /** The tokens of one message element, in order. */
    [[nodiscard]] static QList<GrammarToken> fromElement(const CommunicationElement &element);
    /**
     * Classifies one word. @p fallback is the kind of an otherwise unknown word; @p override fixes
     * the kind whatever the word is.
     */
    [[nodiscard]] static GrammarToken fromWord(const QString &word,
                                               const std::optional<QString> &fallback = std::nullopt,
                                               const std::optional<QString> &override = std::nullopt);
    /**
     * Joins multi-word expressions, turns verb-looking nouns after a determiner back into nouns and
     * tells "ser" from "ir" in their shared preterite forms.
     */
    [[nodiscard]] static QList<GrammarToken> combinePhrases(const QList<GrammarToken> &tokens,
                                                            const SpanishMorphologyLexicon &lexicon);
    /**
     * Reads the words the built-in table does not know as verbs of @p verbs: an infinitive, a «-se»
     * infinitive (reflexive) or a finite form not governed by a determiner or a preposition («el
     * paseo» stays a noun). Words whose class a card fixed to something other than a verb are kept.
     */
    [[nodiscard]] static QList<GrammarToken> withVerbLexicon(const QList<GrammarToken> &tokens,
                                                             const SpanishVerbLexicon &verbs);

private:
    Fields m;
};

/** Every finite form of the verb table with its readings, in table, tense and person order. */
[[nodiscard]] const QHash<QString, QList<VerbReading>> &verbReadings();
/** Accent-free spellings that stand for exactly one finite form («comi» → «comí»). */
[[nodiscard]] const QHash<QString, QString> &verbSpellings();

} // namespace parlima
