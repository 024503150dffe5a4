// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/linux/passphrase_key_file.h"

#include <QtEndian>

#include <gtest/gtest.h>

#include <cstring>

using namespace parlima;

namespace {

// The tests seal a random vault key under a passphrase, open it again from the file's bytes alone,
// then damage the file and expect a refusal. deriveNew makes the wrapping key for a new file and
// wrap writes it, while deriveFor rebuilds that key from an existing file and unwrap gives the
// vault key back. A wrong passphrase is noticed only by unwrap, but limits out of range are
// refused already by deriveFor.
WipedBytes bytesOf(const char *text)
{
    WipedBytes bytes(qsizetype(std::strlen(text)));
    std::memcpy(bytes.data(), text, std::strlen(text));
    return bytes;
}

bool sameKey(const VaultKey &a, const VaultKey &b)
{
    return std::memcmp(a.data(), b.data(), VaultKey::size) == 0;
}

TEST(PassphraseKeyFile, OpensOnlyWithItsPassphraseAndOnlyWhenWholeAndUnchanged)
{
    const std::optional<VaultKey> key = VaultKey::generate();
    ASSERT_TRUE(key);
    const std::optional<PassphraseKeyFile::WrappingKey> wrapping =
        PassphraseKeyFile::deriveNew(bytesOf("una frase"));
    ASSERT_TRUE(wrapping);
    const QByteArray file = PassphraseKeyFile::wrap(*key, *wrapping);
    ASSERT_EQ(file.size(), PassphraseKeyFile::fileSize);
    EXPECT_FALSE(file.contains("una frase"));

    // The same passphrase opens it again from the file alone (salt and limits are in the file).
    const std::optional<PassphraseKeyFile::WrappingKey> again =
        PassphraseKeyFile::deriveFor(file, bytesOf("una frase"));
    ASSERT_TRUE(again);
    const std::optional<VaultKey> opened = PassphraseKeyFile::unwrap(file, *again);
    ASSERT_TRUE(opened);
    EXPECT_TRUE(sameKey(*opened, *key));

    // One letter in another case still derives a wrapping key, because nothing is checked against
    // the sealed key until unwrap.
    const std::optional<PassphraseKeyFile::WrappingKey> wrong =
        PassphraseKeyFile::deriveFor(file, bytesOf("una Frase"));
    ASSERT_TRUE(wrong);
    EXPECT_FALSE(PassphraseKeyFile::unwrap(file, *wrong));

    // Every byte counts: the header (limits, salt, nonce) is sealed with the key.
    const struct
    {
        const char *what;
        // Apart from the tag, each offset is the first byte of its field: operations fills bytes 5
        // to 12, memory 13 to 20, salt 21 to 36 and nonce 37 to 60.
        qsizetype offset;
    } changes[] = {
        {"magic", 0}, {"version", 4}, {"operations", 5},  {"memory", 13},
        {"salt", 21}, {"nonce", 37},  {"sealed key", 61}, {"tag", PassphraseKeyFile::fileSize - 1}};
    for (const auto &change : changes) {
        QByteArray changed = file;
        // Flips one bit in a fresh copy. The wrapping key still comes from the intact file, so a
        // refusal is due to unwrap and not to a differently derived key.
        changed[change.offset] = char(changed[change.offset] ^ 0x01);
        EXPECT_FALSE(PassphraseKeyFile::unwrap(changed, *again)) << change.what;
    }
    EXPECT_FALSE(PassphraseKeyFile::unwrap(file.left(file.size() - 1), *again));
    EXPECT_FALSE(PassphraseKeyFile::unwrap(file + '\0', *again));
    EXPECT_FALSE(PassphraseKeyFile::deriveNew(WipedBytes()));
}

TEST(PassphraseKeyFile, AFileCannotMakeTheDerivationSpendWithoutBound)
{
    const std::optional<VaultKey> key = VaultKey::generate();
    const std::optional<PassphraseKeyFile::WrappingKey> wrapping =
        PassphraseKeyFile::deriveNew(bytesOf("una frase"));
    ASSERT_TRUE(key && wrapping);
    const QByteArray file = PassphraseKeyFile::wrap(*key, *wrapping);
    const struct
    {
        const char *what;
        qsizetype offset;
        quint64 value;
    } limits[] = {
        {"operations far above the strongest", 5, 1'000'000},
        {"no operations", 5, 0},
        {"a terabyte of memory", 13, quint64(1) << 40},
        {"no memory", 13, 0},
    };
    for (const auto &limit : limits) {
        QByteArray hostile = file;
        // The limits are stored as 64-bit little-endian numbers, so eight bytes are overwritten in
        // place and the rest of the file stays valid.
        qToLittleEndian<quint64>(limit.value, hostile.data() + limit.offset);
        EXPECT_FALSE(PassphraseKeyFile::deriveFor(hostile, bytesOf("una frase"))) << limit.what;
    }
}

} // namespace
