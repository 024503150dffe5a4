// SPDX-License-Identifier: GPL-3.0-or-later
// Seeded mutations of a valid portable copy: every mutated copy must either decode or be refused with a
// format error, never crash or hang. A decoded copy must also survive being written and read again.
#include "app/core/errors/app_errors.h"
#include "app/data/services/portable_profile.h"
#include "tests/support/json_mutator.h"
#include "tests/support/media_fixtures.h"

#include <gtest/gtest.h>

#include <string>

using namespace Qt::Literals::StringLiterals;
using namespace parlima;
using parlima::testing::Mutator;
using Json = nlohmann::ordered_json;

namespace {

constexpr int iterations = 2000;

// Fills all the groups so that damage can land in any of them. One card has a symbol and media and
// the other has neither, which covers both forms of the optional fields.
QByteArray seedCopy()
{
    const UserProfile preferences(UserProfile::Fields{.voiceName = u"Sabina"_s, .microphoneConsent = true});
    const PersonalBoards boards({PersonalBoard(
        u"fedcba9876543210fedcba9876543210"_s, u"Casa"_s,
        {BoardCard({.id = u"11111111111111111111111111111111"_s,
                    .label = u"Cama"_s,
                    .symbol = u"arasaac:1"_s,
                    .color = 1,
                    .media = CardMedia(parlima::testing::jpegBytes(8), parlima::testing::wavBytes(52))}),
         BoardCard({.id = u"22222222222222222222222222222222"_s, .label = u"Perro"_s, .color = 4})})});
    const ProfileLibrary library(
        {FavoritePictogram(u"arasaac:2349"_s, u"AGUA"_s)},
        {SavedPhrase(u"0123456789abcdef0123456789abcdef"_s, u"Saludo"_s, u"Hola"_s, {u"symbol_yes"_s})}, {},
        false);
    const PortableProfile copy(allProfileCopySections(), LocalProfile(u"primary"_s, u"Sofía"_s), preferences,
                               {SavedPictogram(u"arasaac:7"_s, u"Mamá"_s, u"Familia"_s, u"noun"_s, 0),
                                SavedPictogram(u"arasaac:9"_s, u"Jugar"_s, u"Acciones"_s, u"verb"_s, 3)},
                               boards, library);
    return copy.encode();
}

/** Empty when the outcome is acceptable, otherwise what went wrong. */
std::string check(const QByteArray &bytes, bool &decoded)
{
    // The caller reuses one flag for all runs, so it is cleared first. A refusal returns an empty
    // string with the flag still false.
    decoded = false;
    try {
        const PortableProfile copy = PortableProfile::decode(bytes);
        decoded = true;
        try {
            // This second pass has its own try block. A format error that escaped to the outer
            // handlers would be taken for an acceptable refusal, although the copy had already
            // decoded.
            if (!(PortableProfile::decode(copy.encode()) == copy)) {
                return "a decoded copy reads back differently";
            }
        } catch (const AppError &error) {
            return "a decoded copy does not read back: " + error.message().toStdString();
        }
    } catch (const FormatError &) {
    } catch (const std::exception &error) {
        return std::string("untyped failure: ") + error.what();
    } catch (...) {
        return "unknown failure";
    }
    return {};
}

} // namespace

TEST(PortableProfileMutations, DamagedCopiesDecodeOrFailWithAFormatError)
{
    const QByteArray seed = seedCopy();
    bool decoded = false;
    ASSERT_EQ(check(seed, decoded), "");
    const std::string seedText = seed.toStdString();
    const Json seedDocument = Json::parse(seedText);
    int accepted = 0;
    int refused = 0;
    for (int i = 0; i < iterations; ++i) {
        // Each run has its own fixed seed, so a failure can be repeated alone. 0x6500 is 25856, so
        // a reported seed of 25861 means i = 5, an odd run that damages the tree.
        const std::uint64_t seedOfRun = 0x6500 + std::uint64_t(i);
        Mutator mutator(seedOfRun);
        std::string text;
        // Even runs damage the raw text and mostly test the parser. Odd runs write out a damaged
        // tree, which is still JSON and so reaches the checks on fields.
        if (i % 2 == 0) {
            text = mutator.damageText(seedText);
        } else {
            // A fresh copy each time, so that damage does not build up from run to run.
            Json document = seedDocument;
            // At least one round runs. If below gives 2, n goes 3, 2, 1 and only the last round
            // passes true.
            for (std::size_t n = 1 + mutator.below(3); n > 0; --n) {
                mutator.damageTree(document, n == 1);
            }
            // Damaged strings may hold invalid UTF-8. The default handler would throw from dump,
            // outside check, so bad bytes are replaced instead.
            text = document.dump(-1, ' ', false, Json::error_handler_t::replace);
        }
        const std::string fault = check(QByteArray(text.data(), qsizetype(text.size())), decoded);
        ASSERT_TRUE(fault.empty()) << "seed " << seedOfRun << ": " << fault;
        ++(decoded ? accepted : refused);
    }
    // Both paths must have been taken often enough to mean something.
    EXPECT_GT(accepted, iterations / 50);
    EXPECT_GT(refused, iterations / 4);
}
