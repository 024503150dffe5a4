// SPDX-License-Identifier: GPL-3.0-or-later
// A stored library or boards record: any JSON either decodes, and then reads back the same once
// written, or fails with a FormatError (or a StateError for media over the budget).
#include "app/core/errors/app_errors.h"
#include "app/data/services/bounded_json.h"
#include "app/data/services/local_content_codec.h"
#include "tests/fuzz/fuzz_support.h"

using namespace parlima;
using Json = nlohmann::ordered_json;

namespace {

template <typename Decode, typename Encode>
void checkRoundTrip(const Json &document, Decode decode, Encode encode)
{
    try {
        const auto value = decode(document);
        try {
            FUZZ_CHECK(decode(encode(value)) == value);
        } catch (const AppError &) {
            FUZZ_CHECK(!"a decoded record does not decode again once encoded");
        }
    } catch (const FormatError &) {
    } catch (const StateError &) {
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    // Read as the stores read a record: within the size and nesting limits.
    const std::optional<Json> parsed = json::parseBoundedJson(
        std::string_view(reinterpret_cast<const char *>(data), size), json::storedRecordBounds);
    if (!parsed) {
        return 0;
    }
    const Json &document = *parsed;
    checkRoundTrip(document, decodeLibrary,
                   [](const ProfileLibrary &library) { return encodeLibrary(library); });
    checkRoundTrip(document, decodeBoards, encodeBoards);
    return 0;
}
