// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace parlima::testing {

/** @brief Applies seeded damage to a record, as text or as a JSON tree. */
class Mutator
{
public:
    using Json = nlohmann::ordered_json;

    // The same seed replays the same damage only for the same sequence of calls, since each draw
    // advances the one shared generator; adding or reordering a draw changes what every later step
    // gives. The standard leaves the distribution's algorithm open, so another standard library
    // may give other results.
    explicit Mutator(std::uint64_t seed)
        : m_random(seed)
    {
    }

    // Returns 0 to n - 1, as the distribution includes both bounds. n must be at least 1: for 0, n
    // - 1 wraps to the largest size_t.
    std::size_t below(std::size_t n)
    {
        return std::uniform_int_distribution<std::size_t>(0, n - 1)(m_random);
    }

    /** Flips bytes or cuts the text; the result may no longer be JSON at all. */
    std::string damageText(std::string text)
    {
        // One to four steps; a cut at position 0 empties the text and ends the loop early, so
        // below() never gets 0.
        const std::size_t flips = 1 + below(4);
        for (std::size_t i = 0; i < flips && !text.empty(); ++i) {
            const std::size_t at = below(text.size());
            switch (below(3)) {
            case 0:
                // Flips a single bit: 'A' (0x41) with bit 1 becomes 'C' (0x43).
                text[at] = char(text[at] ^ char(1 << below(8)));
                break;
            case 1:
                // The literal has 18 characters, so index 18 picks its terminating NUL and puts a
                // zero byte into the text.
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
        // The root is always collected, so the list is never empty, even for a scalar document.
        std::vector<Json::json_pointer> nodes;
        collect(document, Json::json_pointer(), 0, nodes);
        const Json::json_pointer target = nodes[below(nodes.size())];
        Json &node = document[target];
        switch (below(6)) {
        case 0:
            // The root has no parent to be erased from, so drawing it here leaves the document
            // unchanged.
            if (!target.empty()) {
                Json &parent = document[target.parent_pointer()];
                if (parent.is_object()) {
                    parent.erase(target.back());
                } else {
                    // For an array the last token is the index as text, and erase() needs it as a
                    // number to remove by position.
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
                // Appends 1 to 60 copies; the size is read afresh each time, so earlier copies can
                // be copied again.
                for (std::size_t copies = 1 + below(60); copies > 0; --copies) {
                    node.push_back(node[below(node.size())]);
                }
            }
            break;
        case 4:
            if (node.is_string()) {
                std::string text = node.get<std::string>();
                // The + 1 allows insertion at the end and keeps the range valid for an empty
                // string.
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
    // Lists nodes down to seven levels below the root: one at depth 7 is recorded but not entered.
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
        // Each object level takes six characters, five to open and one to close: depth 2 gives
        // {"a":{"a":1}}. Array levels need only two.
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

} // namespace parlima::testing
