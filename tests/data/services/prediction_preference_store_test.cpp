// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/core/errors/app_errors.h"
#include "app/data/services/prediction_preference_store.h"
#include "tests/support/qt_printers.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace parlima;

namespace {

QString numberedKey(int i)
{
    return u"k"_s + QString::number(i) + u">x"_s;
}

/** 400 keys k0>x … k399>x; key i has the count @p countOf(i). */
template <typename CountOf>
TransitionCounts fullCounts(CountOf countOf)
{
    QList<TransitionCounts::Entry> entries;
    for (int i = 0; i < 400; ++i) {
        entries.append({numberedKey(i), countOf(i)});
    }
    return TransitionCounts(entries);
}

} // namespace

TEST(TransitionCountsRecord, KeepsPositiveIntegerCountsUnderNonBlankKeys)
{
    const TransitionCounts counts = decodeTransitionCounts(
        uR"({"a>b": 2, " ": 4, "c>d": 0, "e>f": "3", "g>h": 1.5, "x>y": -1, "i>j": 1, "k>l": null})"_s);
    EXPECT_EQ(counts.entries(), (QList<TransitionCounts::Entry>{{u"a>b"_s, 2}, {u"i>j"_s, 1}}));

    for (const QString &text : {u"[]"_s, u"3"_s, u"\"x\""_s, u"{"_s, u""_s, u"{\"a\":1} x"_s}) {
        try {
            (void)decodeTransitionCounts(text);
            ADD_FAILURE() << "decoded " << qPrintable(text);
        } catch (const FormatError &error) {
            EXPECT_EQ(error.message(), u"Conteos locales desconocidos."_s);
        }
    }
}

TEST(TransitionCountsRecord, CountsLearnedForBuiltInIdsWithAccentsCountForTheirIdsNow)
{
    // Earlier versions named the card ÉL "symbol_expanded_6480_él"; what was learned for it stays.
    const TransitionCounts counts = decodeTransitionCounts(
        uR"({"symbol_me>symbol_expanded_6480_él": 2, "symbol_expanded_6480_él>symbol_expanded_7152_mañana": 1,
             "symbol_me>symbol_expanded_6480_el": 3, "arasaac:1>arasaac:2": 4})"_s);
    EXPECT_EQ(counts.entries(),
              (QList<TransitionCounts::Entry>{{u"symbol_me>symbol_expanded_6480_el"_s, 5},
                                              {u"symbol_expanded_6480_el>symbol_expanded_7152_manana"_s, 1},
                                              {u"arasaac:1>arasaac:2"_s, 4}}));
}

TEST(TransitionCountsRecord, EncodesInInsertionOrderAndReadsBack)
{
    const TransitionCounts counts = TransitionCounts()
                                        .incremented(u"symbol_me>symbol_want"_s)
                                        .incremented(u"__root__>symbol_me"_s)
                                        .incremented(u"symbol_me>symbol_want"_s);
    const QString text = encodeTransitionCounts(counts);
    EXPECT_EQ(text, uR"({"symbol_me>symbol_want":2,"__root__>symbol_me":1})"_s);
    EXPECT_EQ(decodeTransitionCounts(text), counts);
    EXPECT_EQ(encodeTransitionCounts(TransitionCounts()), u"{}"_s);

    // A count too large for the counter is kept at its largest value, and incrementing it stays there.
    const TransitionCounts huge = decodeTransitionCounts(u"{\"a>b\": 18446744073709551615}"_s);
    EXPECT_EQ(huge.count(u"a>b"_s), std::numeric_limits<qint64>::max());
    EXPECT_EQ(huge.incremented(u"a>b"_s).count(u"a>b"_s), std::numeric_limits<qint64>::max());
}

TEST(TransitionCountsRecord, LimitDropsTheRarestEarliestKeys)
{
    // Some older keys have count 1: the oldest of them goes, the new key stays.
    const TransitionCounts withOnes = fullCounts([](int i) { return i % 3 == 1 ? 1 : 5; });
    const TransitionCounts grown = withOnes.incremented(u"new>x"_s).limitedTo(maximumTransitionKeys);
    EXPECT_EQ(grown.size(), 400);
    EXPECT_EQ(grown.count(numberedKey(1)), 0);
    EXPECT_EQ(grown.count(numberedKey(4)), 1);
    EXPECT_EQ(grown.count(u"new>x"_s), 1);
    EXPECT_EQ(grown.entries().last().first, u"new>x"_s);

    // Every older key counts more: the new key itself goes at once.
    const TransitionCounts allHigher = fullCounts([](int) { return 2; });
    EXPECT_EQ(allHigher.incremented(u"new>x"_s).limitedTo(maximumTransitionKeys), allHigher);

    // Decoding applies the same limit, keeping the stored order of the survivors.
    QString text = u"{"_s;
    for (int i = 0; i < 402; ++i) {
        text += (i ? u","_s : u""_s) + u"\""_s + numberedKey(i) + u"\":"_s +
                QString::number(i == 3 || i == 5 || i == 7 ? 3 : 8);
    }
    const TransitionCounts decoded = decodeTransitionCounts(text + u"}"_s);
    EXPECT_EQ(decoded.size(), 400);
    EXPECT_EQ(decoded.entries().at(0).first, numberedKey(0));
    EXPECT_EQ(decoded.count(numberedKey(3)), 0);
    EXPECT_EQ(decoded.count(numberedKey(5)), 0);
    EXPECT_EQ(decoded.count(numberedKey(7)), 3);
}
