// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/data/services/bounded_json.h"

#include <gtest/gtest.h>

#include <string>

using namespace parlima::json;

namespace {

// Checks the nesting counter on its own, then the parser that applies size and depth limits before
// it builds a value. The helper makes the deep inputs: it writes the opening text the given number
// of times, a 1, and as many closings, so two levels of brackets give "[[1]]". Refusal shows as an
// empty optional, not as an exception.
std::string nested(int levels, const std::string &open, const std::string &close)
{
    std::string text;
    for (int level = 0; level < levels; ++level) {
        text += open;
    }
    text += "1";
    for (int level = 0; level < levels; ++level) {
        text += close;
    }
    return text;
}

TEST(BoundedJsonTest, CountsNestingOutsideStringsOnly)
{
    // The depth is the smallest limit that accepts the text. An escaped quote leaves the string
    // open, so the brackets after it do not count; an escaped backslash lets the next quote close
    // it, so they do. In the last case the leading closings do not push the count below zero, and
    // the two openings give 2.
    const struct
    {
        const char *text;
        int depth;
    } cases[] = {
        {"1", 0},
        {"[]", 1},
        {"{\"a\": [1, {\"b\": []}]}", 4},
        {"[[], [], []]", 2},
        {"\"[[[[[[\"", 0},
        {"[\"\\\"[[[[\"]", 1},
        {"[\"\\\\\", [[]]]", 3},
        // Not JSON: counted as well as it can be, and left to the parser to refuse.
        {"]]]][[", 2},
    };
    for (const auto &item : cases) {
        EXPECT_TRUE(jsonNestingWithin(item.text, item.depth)) << item.text;
        // One level less must be refused, except at depth 0: there the limit becomes -1, and a
        // text that opens nothing still passes.
        EXPECT_EQ(jsonNestingWithin(item.text, item.depth - 1), item.depth == 0) << item.text;
    }
}

TEST(BoundedJsonTest, RefusesTooDeepOrTooLongBeforeBuildingAnything)
{
    const JsonBounds bounds{.maxBytes = 1024 * 1024, .maxDepth = 64};
    // The limit is inclusive: 64 levels pass and 65 do not.
    EXPECT_TRUE(parseBoundedJson(nested(64, "[", "]"), bounds).has_value());
    EXPECT_FALSE(parseBoundedJson(nested(65, "[", "]"), bounds).has_value());
    // Objects nested about 100,000 deep followed by one more key overflowed the stack while decoding.
    const std::string deep = "{\"x\": " + nested(100'000, "{\"a\":", "}") + ", \"b\": 2}";
    // About 600,000 bytes, well below the megabyte allowed, so the depth is the reason for the
    // refusal.
    EXPECT_FALSE(parseBoundedJson(deep, bounds).has_value());
    EXPECT_FALSE(
        parseBoundedJson(nested(100'000, "[", "]"), {.maxBytes = 1024 * 1024, .maxDepth = 100'000 - 1})
            .has_value());

    // 104 bytes in all: 100 letters, two quotes and two brackets. A limit of exactly that size
    // passes and 103 fails, for the QString overload as well.
    const std::string text = "[\"" + std::string(100, 'x') + "\"]";
    EXPECT_TRUE(parseBoundedJson(text, {.maxBytes = text.size()}).has_value());
    EXPECT_FALSE(parseBoundedJson(text, {.maxBytes = text.size() - 1}).has_value());
    EXPECT_FALSE(parseBoundedJson(QString::fromStdString(text), {.maxBytes = text.size() - 1}).has_value());
    // Broken JSON within both limits gives the same empty result as an exceeded limit.
    EXPECT_FALSE(parseBoundedJson(std::string("[1,"), bounds).has_value());
    EXPECT_EQ(parseBoundedJson(QStringLiteral("{\"ñ\": \"querés\"}"), bounds), Json({{"ñ", "querés"}}));
}

} // namespace
