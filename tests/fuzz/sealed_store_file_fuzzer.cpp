// SPDX-License-Identifier: GPL-3.0-or-later
// The sealed vault file as found on disk: opened with the vault's key, anything but a file that key
// sealed is refused, whatever its header says; and whatever is sealed opens to the same bytes.
#include "host/linux/sealed_store_file.h"
#include "host/linux/vault_key.h"
#include "tests/fuzz/fuzz_support.h"

#include <cstring>

using namespace parlima;

namespace {

const VaultKey &fixedKey()
{
    static const VaultKey key = *VaultKey::fromBytes(QByteArray(VaultKey::size, '\x5a'));
    return key;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray file = fuzzing::bytesOf(data, size);
    const std::optional<WipedBytes> opened = SealedStoreFile::open(file, fixedKey());
    if (opened) {
        // Only a whole, unchanged file this key sealed opens.
        FUZZ_CHECK(file.size() == SealedStoreFile::headerSize + opened->size() + SealedStoreFile::tagSize);
        FUZZ_CHECK(std::memcmp(file.constData(), SealedStoreFile::magic, sizeof(SealedStoreFile::magic)) ==
                   0);
    }
    if (qsizetype(size) <= 65'536) {
        WipedBytes plain{qsizetype(size)};
        if (size > 0) {
            std::memcpy(plain.data(), data, size);
        }
        const std::optional<WipedBytes> again =
            SealedStoreFile::open(SealedStoreFile::seal(plain, fixedKey()), fixedKey());
        FUZZ_CHECK(again && again->bytes() == plain.bytes());
    }
    return 0;
}
