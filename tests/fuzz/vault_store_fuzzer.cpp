// SPDX-License-Identifier: GPL-3.0-or-later
// The vault's plain form, read by its own strict reader and by the standard decoder: the strict
// reader accepts exactly the maps of distinct string keys to string values the decoder reads, with
// the same entries, and an accepted store writes a plain form that reads back the same.
#include "channels/standard_message_codec.h"
#include "host/vault_store.h"
#include "tests/fuzz/fuzz_support.h"

#include <cstring>

using namespace parlima;

namespace {

/** The entries of a decoded value when it is a map of strings to strings. */
std::optional<std::map<QByteArray, QByteArray>> stringMapOf(const EncodableValue &value)
{
    const auto *map = value.getIf<EncodableMap>();
    if (map == nullptr) {
        return std::nullopt;
    }
    std::map<QByteArray, QByteArray> entries;
    for (const EncodableEntry &entry : map->entries()) {
        const auto *key = entry.key.getIf<QString>();
        const auto *text = entry.value.getIf<QString>();
        if (key == nullptr || text == nullptr) {
            return std::nullopt;
        }
        entries.emplace(key->toUtf8(), text->toUtf8());
    }
    return entries;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    WipedBytes plain{qsizetype(size)};
    if (size > 0) {
        std::memcpy(plain.data(), data, size);
    }
    const std::optional<VaultStore> store = VaultStore::fromPlainForm(plain);

    std::optional<std::map<QByteArray, QByteArray>> decoded;
    try {
        decoded = stringMapOf(StandardMessageCodec::decode(plain.bytes()));
    } catch (const CodecError &) {
    }
    FUZZ_CHECK(store.has_value() == decoded.has_value());
    if (!store) {
        return 0;
    }
    FUZZ_CHECK(store->entries() == *decoded);

    const std::optional<WipedBytes> written = store->plainForm();
    FUZZ_CHECK(written.has_value());
    const std::optional<VaultStore> again = VaultStore::fromPlainForm(*written);
    FUZZ_CHECK(again.has_value() && again->entries() == store->entries());
    return 0;
}
