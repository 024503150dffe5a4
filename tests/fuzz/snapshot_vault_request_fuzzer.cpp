// SPDX-License-Identifier: GPL-3.0-or-later
// A vault call as it arrives on the channel: decoded, its record id checked, and a write applied to a
// store that already holds a directory and two profiles. Whatever the call, the store then holds only
// known record ids, never more than the write may add, and writes a plain form that reads back.
#include "channels/snapshot_vault_channel.h"
#include "channels/standard_method_codec.h"
#include "host/snapshot_vault_request.h"
#include "host/vault_store.h"
#include "tests/fuzz/fuzz_support.h"

using namespace parlima;
using namespace Qt::Literals::StringLiterals;

namespace {

VaultStore seededStore()
{
    VaultStore store;
    store.set(channels::vault::directoryId.toString().toUtf8(), R"({"version":1})");
    for (const char *id :
         {"local.primary.v1.library.v1", "local.0123456789abcdef0123456789abcdef.v1.boards.v1",
          "local.0123456789abcdef0123456789abcdef.v1.profile.snapshot.v2"}) {
        store.set(id, "{}");
    }
    return store;
}

bool isKnownId(const QByteArray &id)
{
    const QString text = QString::fromUtf8(id);
    return text == channels::vault::directoryId || snapshot_vault::profileRecordNamespace(text);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    MethodCall call;
    try {
        call = StandardMethodCodec::decodeMethodCall(fuzzing::bytesOf(data, size));
    } catch (const CodecError &) {
        return 0;
    }
    const std::optional<QString> id = snapshot_vault::requestedRecordId(call.arguments);
    if (!id) {
        return 0;
    }
    FUZZ_CHECK(call.arguments.is<EncodableMap>());
    FUZZ_CHECK(isKnownId(id->toUtf8()));
    VaultStore store = seededStore();
    const std::size_t before = store.entries().size();
    const bool applied = snapshot_vault::applyWrite(store, *id, *call.arguments.getIf<EncodableMap>());
    for (const auto &[key, value] : store.entries()) {
        FUZZ_CHECK(isKnownId(key));
        FUZZ_CHECK(value.size() <= snapshot_vault::maxValueBytes);
    }
    if (applied) {
        FUZZ_CHECK(store.find(id->toUtf8()) != nullptr);
        FUZZ_CHECK(store.entries().size() <= before + 1 + std::size_t(snapshot_vault::maxRecordsPerWrite));
    }
    const std::optional<WipedBytes> plain = store.plainForm();
    FUZZ_CHECK(plain.has_value());
    const std::optional<VaultStore> again = VaultStore::fromPlainForm(*plain);
    FUZZ_CHECK(again.has_value() && again->entries() == store.entries());
    return 0;
}
