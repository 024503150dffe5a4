// SPDX-License-Identifier: GPL-3.0-or-later
#include "bounded_json.h"

namespace parlima::json {

bool jsonNestingWithin(std::string_view text, int maxDepth)
{
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    for (const char byte : text) {
        if (inString) {
            if (escaped) {
                escaped = false;
            } else if (byte == '\\') {
                escaped = true;
            } else if (byte == '"') {
                inString = false;
            }
            continue;
        }
        switch (byte) {
        case '"':
            inString = true;
            break;
        case '[':
        case '{':
            if (++depth > maxDepth) {
                return false;
            }
            break;
        case ']':
        case '}':
            // An unbalanced closer makes the text invalid; the parser says so.
            if (depth > 0) {
                --depth;
            }
            break;
        default:
            break;
        }
    }
    return true;
}

std::optional<Json> parseBoundedJson(std::string_view text, JsonBounds bounds)
{
    if (text.size() > bounds.maxBytes || !jsonNestingWithin(text, bounds.maxDepth)) {
        return std::nullopt;
    }
    Json document = Json::parse(text.begin(), text.end(), nullptr, false);
    if (document.is_discarded()) {
        return std::nullopt;
    }
    return document;
}

std::optional<Json> parseBoundedJson(const QByteArray &bytes, JsonBounds bounds)
{
    return parseBoundedJson(std::string_view(bytes.constData(), std::size_t(bytes.size())), bounds);
}

std::optional<Json> parseBoundedJson(const QString &text, JsonBounds bounds)
{
    // Each UTF-16 unit is at least one UTF-8 byte: a text with more units than that is too long already.
    if (std::size_t(text.size()) > bounds.maxBytes) {
        return std::nullopt;
    }
    return parseBoundedJson(text.toUtf8(), bounds);
}

} // namespace parlima::json
