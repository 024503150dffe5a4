// SPDX-License-Identifier: GPL-3.0-or-later
// Seeded mutations of valid library and boards records: every mutated record must either decode or be
// refused with one of the typed errors. A decoded record must also survive being written and read again.
#include "app/core/errors/app_errors.h"
#include "app/data/services/local_content_codec.h"
#include "tests/support/json_mutator.h"
#include "tests/support/media_fixtures.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

using namespace Qt::Literals::StringLiterals;
using namespace parlima;
using Json = nlohmann::ordered_json;

namespace {

using parlima::testing::Mutator;

// Builds one valid record per kind, damages it in a reproducible way and passes the result to
// check, which classifies it as decoded, refused or faulty. mutate drives the runs, stops at the
// first fault and finally checks that both good outcomes were frequent enough. The tests differ in
// their seed record, codec functions and base seed.
constexpr int iterationsPerKind = 2000;

// The seed spans optional and unusual content: a phrase with symbols and one without, accented
// text, and times with milliseconds and microseconds.
Json librarySeed()
{
    const ProfileLibrary library(
        {FavoritePictogram(u"arasaac:2349"_s, u"AGUA"_s), FavoritePictogram(u"symbol_yes"_s, u"SÍ"_s)},
        {SavedPhrase(u"0123456789abcdef0123456789abcdef"_s, u"Saludo"_s, u"Hola, ¿cómo estás?"_s,
                     {u"symbol_yes"_s, u"arasaac:1"_s}),
         SavedPhrase(u"fedcba9876543210fedcba9876543210"_s, u"Pedido"_s, u"Quiero agua"_s, {})},
        {RecentPhrase(u"Quiero agua"_s, *parseIsoDateTime(u"2024-03-01T18:05:09.120Z"_s)),
         RecentPhrase(u"Hola"_s, *parseIsoDateTime(u"2024-02-28T07:00:00.000001Z"_s))},
        true);
    return encodeLibrary(library);
}

// The three cards cover both media, no media and a picture alone, so damage can reach each of
// these shapes.
Json boardsSeed()
{
    const PersonalBoards boards(
        {PersonalBoard(
             u"0123456789abcdef0123456789abcdef"_s, u"Casa"_s,
             {BoardCard({.id = u"11111111111111111111111111111111"_s,
                         .label = u"Cama"_s,
                         .symbol = u"arasaac:1"_s,
                         .color = 1,
                         .media = CardMedia(parlima::testing::jpegBytes(8), parlima::testing::wavBytes(52))}),
              BoardCard({.id = u"22222222222222222222222222222222"_s, .label = u"Perro"_s, .color = 4})}),
         PersonalBoard(u"fedcba9876543210fedcba9876543210"_s, u"Escuela"_s,
                       {BoardCard({.id = u"33333333333333333333333333333333"_s,
                                   .label = u"Lápiz"_s,
                                   .media = CardMedia(parlima::testing::jpegBytes(4))})})});
    return encodeBoards(boards);
}

/** @brief What became of one mutated record. */
struct Outcome
{
    // Stays true when the first decode worked but the rewritten record did not match, so fault
    // must be examined first.
    bool decoded = false;
    // Empty for both accepted outcomes, a clean round trip and a typed refusal.
    std::string fault;
};

/** Decodes, and when that works writes and reads again. */
template <typename Decode, typename Encode>
Outcome check(const Json &document, Decode decode, Encode encode)
{
    try {
        const auto value = decode(document);
        // The inner try separates the second decode from the first. Refusing the input is fine,
        // but refusing what the codec itself wrote is a fault.
        try {
            if (!(decode(encode(value)) == value)) {
                return {true, "a decoded record reads back differently"};
            }
        } catch (const AppError &error) {
            return {true, "a decoded record does not read back: " + error.message().toStdString()};
        }
        return {true, {}};
    } catch (const FormatError &) {
    } catch (const StateError &) {
    } catch (const std::exception &error) {
        return {false, std::string("untyped failure: ") + error.what()};
    } catch (...) {
        return {false, "unknown failure"};
    }
    // Reached after either typed refusal: decoded is false and fault is empty.
    return {};
}

template <typename Decode, typename Encode>
void mutate(const Json &seed, std::uint64_t baseSeed, Decode decode, Encode encode)
{
    const std::string seedText = seed.dump();
    int decoded = 0;
    int refused = 0;
    for (int i = 0; i < iterationsPerKind; ++i) {
        // A failure message prints this number, which is enough to rebuild the same damage.
        const std::uint64_t seedOfRun = baseSeed + std::uint64_t(i);
        Mutator mutator(seedOfRun);
        Json document;
        if (i % 2 == 0) {
            // With exceptions turned off, broken JSON gives a discarded value instead of a throw.
            // Such runs count as neither decoded nor refused.
            document = Json::parse(mutator.damageText(seedText), nullptr, false);
            if (document.is_discarded()) {
                continue; // the caller's JSON reader refuses it before the codec sees it
            }
        } else {
            document = seed;
            for (std::size_t n = 1 + mutator.below(3); n > 0; --n) {
                // The flag is true just for the last change: starting from n = 3, the calls pass
                // false, false, true.
                mutator.damageTree(document, n == 1);
            }
        }
        const Outcome outcome = check(document, decode, encode);
        ASSERT_TRUE(outcome.fault.empty()) << "seed " << seedOfRun << ": " << outcome.fault;
        ++(outcome.decoded ? decoded : refused);
    }
    // Both paths must have been taken often enough to mean something.
    EXPECT_GT(decoded, iterationsPerKind / 50);
    EXPECT_GT(refused, iterationsPerKind / 4);
}

} // namespace

TEST(LocalContentCodecMutations, LibraryRecordsDecodeOrFailTyped)
{
    const Json seed = librarySeed();
    // The lambda is needed because encodeLibrary has an optional second argument, and default
    // arguments are lost when a function is passed as a value.
    ASSERT_EQ(check(seed, decodeLibrary, [](const ProfileLibrary &l) { return encodeLibrary(l); }).fault, "");
    mutate(seed, 0x1000, decodeLibrary, [](const ProfileLibrary &l) { return encodeLibrary(l); });
}

TEST(LocalContentCodecMutations, BoardsRecordsDecodeOrFailTyped)
{
    const Json seed = boardsSeed();
    ASSERT_EQ(check(seed, decodeBoards, encodeBoards).fault, "");
    // Run seeds here go from 36864 to 38863, apart from the library's 4096 to 6095.
    mutate(seed, 0x9000, decodeBoards, encodeBoards);
}
