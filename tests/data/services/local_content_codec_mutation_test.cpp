// SPDX-License-Identifier: GPL-3.0-or-later
// Seeded mutations of valid library and boards records: every mutated record must either decode or be
// refused with one of the typed errors. A decoded record must also survive being written and read again.
#include "app/core/errors/app_errors.h"
#include "app/data/services/local_content_codec.h"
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

constexpr int iterationsPerKind = 2000;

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

/** @brief Applies seeded damage to a record, as text or as a JSON tree. */
class Mutator
{
public:
    explicit Mutator(std::uint64_t seed)
        : m_random(seed)
    {
    }

    std::size_t below(std::size_t n)
    {
        return std::uniform_int_distribution<std::size_t>(0, n - 1)(m_random);
    }

    /** Flips bytes or cuts the text; the result may no longer be JSON at all. */
    std::string damageText(std::string text)
    {
        const std::size_t flips = 1 + below(4);
        for (std::size_t i = 0; i < flips && !text.empty(); ++i) {
            const std::size_t at = below(text.size());
            switch (below(3)) {
            case 0:
                text[at] = char(text[at] ^ char(1 << below(8)));
                break;
            case 1:
                text[at] = "{}[]\",:0-9.eE\\ntfu"[below(19)];
                break;
            default:
                text.resize(at);
                break;
            }
        }
        return text;
    }

    /**
     * One structural change at a random node: removal, another type, a huge number, deep nesting, …
     * Deep nesting only when `mayNest`: copying a deeply nested value recurses, so it comes last.
     */
    void damageTree(Json &document, bool mayNest)
    {
        std::vector<Json::json_pointer> nodes;
        collect(document, Json::json_pointer(), 0, nodes);
        const Json::json_pointer target = nodes[below(nodes.size())];
        Json &node = document[target];
        switch (below(6)) {
        case 0:
            if (!target.empty()) {
                Json &parent = document[target.parent_pointer()];
                if (parent.is_object()) {
                    parent.erase(target.back());
                } else {
                    parent.erase(std::stoul(target.back()));
                }
            }
            break;
        case 1:
            node = replacement();
            break;
        case 2:
            if (mayNest) {
                node = nested(node.is_object() ? '{' : '[', 1 + below(600));
            }
            break;
        case 3:
            if (node.is_array() && !node.empty()) {
                for (std::size_t copies = 1 + below(60); copies > 0; --copies) {
                    node.push_back(node[below(node.size())]);
                }
            }
            break;
        case 4:
            if (node.is_string()) {
                std::string text = node.get<std::string>();
                text.insert(below(text.size() + 1), 1, char(below(256)));
                node = text; // possibly not UTF-8 any more
            }
            break;
        default:
            if (node.is_object()) {
                node["extra"] = replacement();
            }
            break;
        }
    }

private:
    static void collect(const Json &value, const Json::json_pointer &at, int depth,
                        std::vector<Json::json_pointer> &out)
    {
        out.push_back(at);
        if (depth > 6) {
            return;
        }
        if (value.is_object()) {
            for (const auto &[key, child] : value.items()) {
                collect(child, at / key, depth + 1, out);
            }
        } else if (value.is_array()) {
            for (std::size_t i = 0; i < value.size(); ++i) {
                collect(value[i], at / i, depth + 1, out);
            }
        }
    }

    Json replacement()
    {
        switch (below(14)) {
        case 0:
            return nullptr;
        case 1:
            return bool(below(2));
        case 2:
            return 1;
        case 3:
            return -1;
        case 4:
            return std::numeric_limits<std::uint64_t>::max();
        case 5:
            return std::numeric_limits<std::int64_t>::min();
        case 6:
            return 1e308;
        case 7:
            return -4.5e-300;
        case 8:
            return "";
        case 9:
            return std::string(5000, 'A');
        case 10:
            return Json::array();
        case 11:
            return Json::object();
        case 12:
            return "2024-03-01T18:05:09.120+14:00";
        default:
            return "0123456789abcdef0123456789abcdef";
        }
    }

    static Json nested(char open, std::size_t depth)
    {
        std::string text;
        text.reserve(depth * 6);
        for (std::size_t i = 0; i < depth; ++i) {
            text += open == '{' ? "{\"a\":" : "[";
        }
        text += "1";
        for (std::size_t i = 0; i < depth; ++i) {
            text += open == '{' ? '}' : ']';
        }
        return Json::parse(text);
    }

    std::mt19937_64 m_random;
};

/** @brief What became of one mutated record. */
struct Outcome
{
    bool decoded = false;
    std::string fault;
};

/** Decodes, and when that works writes and reads again. */
template <typename Decode, typename Encode>
Outcome check(const Json &document, Decode decode, Encode encode)
{
    try {
        const auto value = decode(document);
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
    return {};
}

template <typename Decode, typename Encode>
void mutate(const Json &seed, std::uint64_t baseSeed, Decode decode, Encode encode)
{
    const std::string seedText = seed.dump();
    int decoded = 0;
    int refused = 0;
    for (int i = 0; i < iterationsPerKind; ++i) {
        const std::uint64_t seedOfRun = baseSeed + std::uint64_t(i);
        Mutator mutator(seedOfRun);
        Json document;
        if (i % 2 == 0) {
            document = Json::parse(mutator.damageText(seedText), nullptr, false);
            if (document.is_discarded()) {
                continue; // the caller's JSON reader refuses it before the codec sees it
            }
        } else {
            document = seed;
            for (std::size_t n = 1 + mutator.below(3); n > 0; --n) {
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
    ASSERT_EQ(check(seed, decodeLibrary, [](const ProfileLibrary &l) { return encodeLibrary(l); }).fault, "");
    mutate(seed, 0x1000, decodeLibrary, [](const ProfileLibrary &l) { return encodeLibrary(l); });
}

TEST(LocalContentCodecMutations, BoardsRecordsDecodeOrFailTyped)
{
    const Json seed = boardsSeed();
    ASSERT_EQ(check(seed, decodeBoards, encodeBoards).fault, "");
    mutate(seed, 0x9000, decodeBoards, encodeBoards);
}
