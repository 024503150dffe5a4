// SPDX-License-Identifier: GPL-3.0-or-later
#include "channels/standard_message_codec.h"
#include "host/vault_store.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace Qt::Literals::StringLiterals;
using namespace parlima;

namespace {

// Checks a store's plain form from both sides: what a filled store turns into, and which bytes can
// become a store again. Stores filled through set are turned into bytes by plainForm and compared
// with what StandardMessageCodec makes of the same map. In the other direction, codec output or
// hand-written bytes are copied into a WipedBytes, the type fromPlainForm reads, and the result
// must be a store or an empty optional. The tests share no state.
WipedBytes plainOf(const QByteArray &bytes)
{
    WipedBytes plain(bytes.size());
    std::memcpy(plain.data(), bytes.constData(), std::size_t(bytes.size()));
    return plain;
}

TEST(VaultStore, PlainFormIsTheChannelMapEncodingInByteOrderOfTheKeys)
{
    VaultStore store;
    // U+FF5E sorts before U+1F600 in UTF-8 but after it in UTF-16.
    const QString fullWidth = u"\uFF5E"_s;
    const QString emoji = u"\U0001F600"_s;
    // The emoji goes in first although it must come out last, so insertion order cannot satisfy
    // the comparison. The lengths 254, 65,535 and 65,536 lie at the borders where the codec's size
    // field changes from one byte to three and then to five.
    store.set(emoji.toUtf8(), QByteArray(65'536, 'e'));
    store.set(fullWidth.toUtf8(), QByteArray(65'535, 'f'));
    store.set("b", QByteArray(254, 'b'));
    store.set("a", QByteArray(253, 'a'));
    store.set("a", "replaced");
    const std::optional<WipedBytes> plain = store.plainForm();
    ASSERT_TRUE(plain);

    EncodableMap expected;
    expected.append(EncodableValue(u"a"_s), EncodableValue(u"replaced"_s));
    expected.append(EncodableValue(u"b"_s), EncodableValue(QString(254, u'b')));
    expected.append(EncodableValue(fullWidth), EncodableValue(QString(65'535, u'f')));
    expected.append(EncodableValue(emoji), EncodableValue(QString(65'536, u'e')));
    EXPECT_EQ(plain->bytes(), StandardMessageCodec::encode(EncodableValue(expected)));

    const std::optional<VaultStore> read = VaultStore::fromPlainForm(*plain);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->entries(), store.entries());

    // Four entries become three: "a" goes, while "b" and the two non-ASCII keys do not start with
    // that prefix.
    store.eraseWithPrefix("a");
    EXPECT_EQ(store.entries().size(), 3u);
    EXPECT_EQ(store.find("a"), nullptr);
}

TEST(VaultStore, ReadsOnlyAWholeMapOfDistinctUtf8Strings)
{
    const QByteArray good = StandardMessageCodec::encode(
        EncodableValue(EncodableMap{{EncodableValue(u"k"_s), EncodableValue(u"v"_s)}}));
    ASSERT_TRUE(VaultStore::fromPlainForm(plainOf(good)));
    // An empty map is a valid plain form. The length 2 is given because the second byte is zero
    // and would otherwise end the literal early.
    EXPECT_TRUE(VaultStore::fromPlainForm(plainOf(QByteArray("\x0d\x00", 2))));

    const struct
    {
        const char *what;
        QByteArray bytes;
    } refused[] = {
        {"empty", QByteArray()},
        {"a string, not a map", StandardMessageCodec::encode(EncodableValue(u"k"_s))},
        {"one byte short", good.chopped(1)},
        {"a byte left over", good + QByteArray(1, '\0')},
        {"more entries than present", QByteArray("\x0d\x02\x07\x01k\x07\x01v", 8)},
        {"a value that is no string", StandardMessageCodec::encode(EncodableValue(
                                          EncodableMap{{EncodableValue(u"k"_s), EncodableValue(true)}}))},
        {"a key that is no string", QByteArray("\x0d\x01\x01\x07\x01v", 6)},
        {"a repeated key", QByteArray("\x0d\x02\x07\x01k\x07\x01v\x07\x01k\x07\x01w", 14)},
        {"invalid UTF-8", QByteArray("\x0d\x01\x07\x01k\x07\x01\xff", 8)},
        {"a size past the end", QByteArray("\x0d\x01\x07\xfe\xff\xff", 6)},
    };
    for (const auto &item : refused) {
        EXPECT_FALSE(VaultStore::fromPlainForm(plainOf(item.bytes))) << item.what;
    }
}

TEST(VaultStore, RefusesAPlainFormOverItsLimit)
{
    // One entry costs 1 + 1 + 1 for the key "k" and 1 + 5 + n for its value; the map itself 2.
    const qsizetype fits = VaultStore::maxPlainFormBytes - 11;
    VaultStore store;
    store.set("k", QByteArray(fits, 'x'));
    const std::optional<WipedBytes> plain = store.plainForm();
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->size(), VaultStore::maxPlainFormBytes);
    // Setting the same key again replaces the value, so the form would be exactly one byte over
    // the limit. The refusal shows in plainForm, not in set.
    store.set("k", QByteArray(fits + 1, 'x'));
    EXPECT_FALSE(store.plainForm());
}

} // namespace
