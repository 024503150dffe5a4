// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <array>
#include <bit>
#include <initializer_list>
#include <optional>

namespace parlima {

/** Grammatical person. Several tables are indexed by this order; "ustedes" is `thirdPlural`. */
enum class SpanishPerson {
    firstSingular,  /**< yo */
    secondSingular, /**< vos */
    thirdSingular,  /**< él, ella, usted */
    firstPlural,    /**< nosotros */
    thirdPlural,    /**< ellos, ustedes */
};

enum class SpanishGender {
    masculine, /**< el */
    feminine,  /**< la */
};

enum class SpanishTense {
    present,   /**< como */
    past,      /**< comí (simple preterite) */
    imperfect, /**< comía */
    future,    /**< comeré */
};

inline constexpr std::array<SpanishPerson, 5> allSpanishPersons{
    SpanishPerson::firstSingular, SpanishPerson::secondSingular, SpanishPerson::thirdSingular,
    SpanishPerson::firstPlural, SpanishPerson::thirdPlural};
inline constexpr std::array<SpanishTense, 4> allSpanishTenses{SpanishTense::present, SpanishTense::past,
                                                              SpanishTense::imperfect, SpanishTense::future};

/** @brief A small set of enumeration members, held as bits. */
template <typename Enum>
class SpanishEnumSet
{
public:
    constexpr SpanishEnumSet() = default;
    constexpr SpanishEnumSet(std::initializer_list<Enum> members)
    {
        for (const Enum member : members) {
            insert(member);
        }
    }

    constexpr void insert(Enum member) { m_bits |= bit(member); }
    [[nodiscard]] constexpr bool contains(Enum member) const { return (m_bits & bit(member)) != 0; }
    [[nodiscard]] constexpr bool isEmpty() const { return m_bits == 0; }
    [[nodiscard]] constexpr int size() const { return std::popcount(m_bits); }
    /** The member that comes first in enumeration order; the set must not be empty. */
    [[nodiscard]] constexpr Enum first() const { return static_cast<Enum>(std::countr_zero(m_bits)); }

    constexpr bool operator==(const SpanishEnumSet &other) const = default;

private:
    static constexpr unsigned bit(Enum member) { return 1U << static_cast<unsigned>(member); }
    unsigned m_bits = 0;
};

using SpanishPersonSet = SpanishEnumSet<SpanishPerson>;
using SpanishTenseSet = SpanishEnumSet<SpanishTense>;

/**
 * @brief The forms of one verb: the present by person, the preterite and the imperfect by person,
 * and the stem of the future (the infinitive unless given).
 */
class SpanishVerbForms
{
public:
    struct Fields
    {
        QString infinitive;
        QString firstSingular;
        QString secondSingular;
        QString thirdSingular;
        QString firstPlural;
        QString thirdPlural;
        std::array<QString, 5> past;
        std::array<QString, 5> imperfect;
        std::optional<QString> futureStem;
        /** The command to "vos" («saltá»); absent for the built-in verbs, whose commands are fixed. */
        std::optional<QString> imperative{};
    };

    explicit SpanishVerbForms(Fields fields)
        : m(std::move(fields))
    {
    }

    [[nodiscard]] const QString &infinitive() const { return m.infinitive; }
    [[nodiscard]] const Fields &fields() const { return m; }

    /** The finite form for @p person in @p tense ("sos", "fuimos", "podrán"). */
    [[nodiscard]] QString conjugate(SpanishPerson person, SpanishTense tense) const;
    /** The infinitive, then every finite form by tense and person, each once (at most 21 strings). */
    [[nodiscard]] QStringList searchableForms() const;

private:
    Fields m;
};

/**
 * The built-in verbs, in their fixed order (the order settles ambiguous forms such as "fue"), as
 * written in `built_in_verbs.tsv`.
 */
[[nodiscard]] const QList<SpanishVerbForms> &spanishVerbTable();
/** The table verb whose infinitive is @p infinitive, or null. */
[[nodiscard]] const SpanishVerbForms *findSpanishVerb(const QString &infinitive);

/** @brief How one built-in noun behaves in a sentence: gender, number, articles by verb and phrases. */
struct SpanishNounGrammar
{
    SpanishGender gender = SpanishGender::masculine;
    /** After "comer" the noun takes the indefinite article. */
    bool countable = false;
    /** Ready-made phrase for motion towards it ("al baño"). */
    std::optional<QString> destination{};
    /** Ready-made phrase for being there ("en el baño"). */
    std::optional<QString> location{};
    /** Verb supplied when the noun is asked for without a verb. */
    std::optional<QString> requestVerb{};
    bool plural = false;
    bool bodyPart = false;
    QSet<QString> indefiniteArticleVerbs{};
    QSet<QString> definiteArticleVerbs{};
    /** Nouns that can fill it: «vaso agua» becomes «vaso de agua». */
    QSet<QString> contents{};
};

/** @brief The built-in nouns keyed by their lower-case form, in their fixed order. */
class SpanishNounTable
{
public:
    explicit SpanishNounTable(QList<std::pair<QString, SpanishNounGrammar>> entries);

    [[nodiscard]] const SpanishNounGrammar *find(const QString &noun) const;
    [[nodiscard]] bool contains(const QString &noun) const { return m_index.contains(noun); }
    [[nodiscard]] qsizetype size() const { return m_entries.size(); }
    [[nodiscard]] const QList<std::pair<QString, SpanishNounGrammar>> &entries() const { return m_entries; }

private:
    QList<std::pair<QString, SpanishNounGrammar>> m_entries;
    QHash<QString, qsizetype> m_index;
};

/** The built-in nouns as written in `built_in_nouns.tsv`. */
[[nodiscard]] const SpanishNounTable &spanishNounTable();

/** The closed word classes the realiser reasons with, each a set of lower-case words. */
namespace spanish_words {

[[nodiscard]] const QSet<QString> &articles();
[[nodiscard]] const QSet<QString> &possessives();
[[nodiscard]] const QSet<QString> &prepositions();
[[nodiscard]] const QSet<QString> &conjunctions();
[[nodiscard]] const QSet<QString> &subjectPronouns();
[[nodiscard]] const QSet<QString> &clitics();
[[nodiscard]] const QSet<QString> &stateAdjectives();
[[nodiscard]] const QSet<QString> &temporalExpressions();
[[nodiscard]] const QSet<QString> &interrogatives();
[[nodiscard]] const QSet<QString> &intensifiers();
[[nodiscard]] const QSet<QString> &sensationNouns();
[[nodiscard]] const QSet<QString> &modalVerbs();
[[nodiscard]] const QSet<QString> &motionVerbs();

/**
 * Verbs whose subject in the sentence is the thing felt, while the person who feels it is an
 * indirect object: «me gusta el helado», «a mamá le encantan los perros».
 */
[[nodiscard]] const QSet<QString> &experiencerVerbs();
/**
 * The noun that is a subject by itself and the company one goes with: «familia feliz» is «La familia
 * está feliz.», «ir con familia» is «Voy con la familia.».
 */
[[nodiscard]] const QString &familyNoun();
/** Nouns that take the indefinite article after these verbs of wanting: «necesito un médico». */
[[nodiscard]] const QHash<QString, QSet<QString>> &indefiniteWhenWanted();
/** Participles that are a state after «estar» without being state adjectives: «está cerrada». */
[[nodiscard]] const QSet<QString> &participleStates();
/** State adjectives that describe the noun before them rather than the subject: «agua fría». */
[[nodiscard]] const QSet<QString> &nounModifiers();
/** @brief A fixed command to the listener, said and refused («pará», «no pares»). */
struct SpanishCommand
{
    QString said;
    QString refused;
};
/** The verbs whose infinitive alone is a command, keyed by infinitive. */
[[nodiscard]] const QHash<QString, SpanishCommand> &commandVerbs();
/** Nouns that name people: as the object of a verb they take «a» («veo a la abuela»). */
[[nodiscard]] const QSet<QString> &personNouns();
/** Verbs that are said with the reflexive pronoun before a state: «me siento triste». */
[[nodiscard]] const QSet<QString> &reflexiveBeforeState();
/** Verbs after which a place says where it happens: «trabaja en el hospital», «vive en casa». */
[[nodiscard]] const QSet<QString> &placeOfBeingVerbs();
/** Kinship words used like names, without an article («mamá viene», not «la mamá viene»), with their gender.
 */
[[nodiscard]] const QHash<QString, SpanishGender> &nounsWithoutArticle();
/** Feminine nouns with a stressed initial «a» that take «el» in the singular («el agua»). */
[[nodiscard]] const QSet<QString> &feminineNounsWithEl();
/** Nouns ending in «-a» that are masculine («el día», «el mapa»). */
[[nodiscard]] const QSet<QString> &masculineNounsInA();
/** Nouns ending in «-o» that are feminine, and feminine nouns no ending tells («la mano», «la flor»). */
[[nodiscard]] const QSet<QString> &feminineNounsByUse();
/** Nouns of a substance or a mass, said without an article as an object: «quiero agua», «como pan». */
[[nodiscard]] const QSet<QString> &massNouns();
/** Verbs whose object is one of many rather than a known one: «dibujo una casa», «canto una canción». */
[[nodiscard]] const QSet<QString> &indefiniteObjectVerbs();
/** What «ser» says of no one: days, parts of the day, seasons («es lunes», «es tarde»). */
[[nodiscard]] const QSet<QString> &timeNouns();
/** What «hacer» says of the weather («hace frío», «hace sol»). */
[[nodiscard]] const QSet<QString> &weatherNouns();
/** Verbs whose object is not given an article: languages and subjects («hablo inglés»). */
[[nodiscard]] const QSet<QString> &bareObjectVerbs();

/** @brief The class of a core word: how it stands in a sentence, never as a noun. */
enum class CoreWordClass {
    demonstrative,      /**< esto, eso, aquello; este, esa… before a noun or alone */
    frequencyAdverb,    /**< ya, nunca, siempre, también: before the verb («Yo nunca como pescado.») */
    placeAdverb,        /**< acá, allá: where, after the verb and without an article */
    mannerAdverb,       /**< bien, mal: how, after the verb */
    quantifier,         /**< nada, algo, todo, alguien, nadie, otro: an object or a subject, no article */
    social,             /**< hola, chau, buen día, perdón: said on its own, before the rest */
    answer,             /**< claro, dale, bueno: an answer word after «sí»/«no» */
    questionWord,       /**< qué, cuánto, cuál, para qué */
    possessive,         /**< mi, tu, su, nuestro… before a noun */
    stressedPossessive, /**< mío, tuyo, suyo: after «ser» («Esto es tuyo.») */
    number,             /**< uno, dos, tres…: makes its noun plural */
};

/** @brief One core word: its class and, where it has them, its gender, number and value. */
struct SpanishCoreWord
{
    CoreWordClass wordClass;
    std::optional<SpanishGender> gender{};
    bool plural = false;
    /** The value of a number word; 0 for other words. */
    int value = 0;
    /** A negative word: after the verb it needs «no» before it («No quiero nada.»). */
    bool negative = false;
};

/**
 * The small words of everyday talk keyed by their written form (lower case; multi-word ones joined by
 * one space), whichever card or text they come from.
 */
[[nodiscard]] const QHash<QString, SpanishCoreWord> &coreWords();
/** The core word @p word, or null. */
[[nodiscard]] const SpanishCoreWord *findCoreWord(const QString &word);
/** Verbs said of no one, always in the third person singular: «llueve», «nevó». */
[[nodiscard]] const QSet<QString> &weatherVerbs();
/**
 * Verbs whose action is done to oneself when nothing else is named: «yo peinar» is «Yo me peino.»,
 * «peinar muñeca» «Peino la muñeca.».
 */
[[nodiscard]] const QSet<QString> &selfDirectedVerbs();
/** Verbs of giving and showing: asked of the listener, the speaker receives («Dame agua.»). */
[[nodiscard]] const QSet<QString> &givingVerbs();
/** The preposition a verb governs before a noun («llego a la escuela», «pienso en mamá»). */
[[nodiscard]] const QHash<QString, QString> &governedPrepositions();
/** Verbs that govern «con» only before a person or a pet («juego con el perro», «juego a la pelota»). */
[[nodiscard]] const QSet<QString> &companionVerbs();
/** Animals people keep: as objects they take «a» like people («Veo al perro.»). */
[[nodiscard]] const QSet<QString> &petNouns();
/** Verbs whose infinitive alone, with nothing else, is said to the listener («Esperá.», «Mirá.»). */
[[nodiscard]] const QSet<QString> &requestOnlyVerbs();
/** Verbs of states and events nobody is asked to do: never a command («vos tener frío»). */
[[nodiscard]] const QSet<QString> &unrequestableVerbs();
/** Means of transport: after «en» they take no article («voy en auto»). */
[[nodiscard]] const QSet<QString> &transportNouns();
/** Day names: «el lunes» for one day, «los lunes» for a habit. */
[[nodiscard]] const QSet<QString> &dayNames();

/** Time expressions that impose a tense ("ayer" the past, "mañana" the future). */
[[nodiscard]] const QHash<QString, SpanishTense> &tenseMarkers();
/** Typed lower-case words and their normal spelling ("medico" → "médico", "tú" → "vos"). */
[[nodiscard]] const QHash<QString, QString> &spellingCorrections();

} // namespace spanish_words

} // namespace parlima
