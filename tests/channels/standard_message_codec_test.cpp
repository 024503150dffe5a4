// SPDX-License-Identifier: GPL-3.0-or-later
#include "channels/standard_message_codec.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace Qt::Literals::StringLiterals;
using parlima::CodecError;
using parlima::EncodableList;
using parlima::EncodableMap;
using parlima::EncodableValue;
using parlima::StandardMessageCodec;

namespace {

// Checks the binary message codec from both directions: values must survive encoding and decoding,
// chosen values must match bytes worked out by hand, and broken input must raise CodecError. Round
// trips alone would miss a mistake that encoder and decoder share, which is why fixed byte tables
// stand beside them. This helper builds those tables; it takes ints and casts them one by one, so
// 0xff can be listed without a narrowing error where char is signed. The later tests push sizes,
// nesting, truncation and map keys to their limits.
QByteArray bytes(std::initializer_list<int> values)
{
    QByteArray out;
    for (int v : values) {
        out.append(static_cast<char>(v));
    }
    return out;
}

// Compares values, not bytes; the encoded form is printed in hex only when they differ.
void expectRoundTrip(const EncodableValue &value)
{
    const QByteArray encoded = StandardMessageCodec::encode(value);
    EXPECT_EQ(StandardMessageCodec::decode(encoded), value) << encoded.toHex().toStdString();
}

} // namespace

TEST(StandardMessageCodec, RoundTripsEveryKind)
{
    expectRoundTrip(EncodableValue());
    expectRoundTrip(true);
    expectRoundTrip(false);
    expectRoundTrip(std::int32_t(-7));
    expectRoundTrip(std::numeric_limits<std::int32_t>::min());
    expectRoundTrip(std::numeric_limits<std::int64_t>::max());
    expectRoundTrip(-0.5);
    expectRoundTrip(std::numeric_limits<double>::infinity());
    expectRoundTrip(u""_s);
    // Holds two-byte letters, a four-byte emoji and U+FEFF, which a decoder that strips byte order
    // marks would lose.
    expectRoundTrip(u"querés ñandú 😀 \uFEFF"_s);
    // The explicit length keeps the leading zero byte, which would otherwise end the literal.
    expectRoundTrip(QByteArray("\x00\xff\x10", 3));
    expectRoundTrip(std::vector<std::int32_t>{1, -2, 3});
    expectRoundTrip(std::vector<std::int64_t>{std::numeric_limits<std::int64_t>::min(), 0});
    expectRoundTrip(std::vector<float>{1.5f, -2.25f});
    expectRoundTrip(std::vector<double>{3.25, -1e300});
    expectRoundTrip(EncodableList{});
    expectRoundTrip(EncodableMap{});
    expectRoundTrip(
        EncodableList{EncodableValue(true), EncodableValue(std::vector<double>{1.0}),
                      EncodableValue(EncodableMap{{EncodableValue(std::int32_t(1)), EncodableValue()}})});
    expectRoundTrip(
        EncodableMap{{EncodableValue(u"b"_s), EncodableValue(std::int32_t(1))},
                     {EncodableValue(u"a"_s), EncodableValue(EncodableList{EncodableValue(1.5)})}});

    // NaN is not equal to itself, so the comparison in expectRoundTrip() cannot serve here. The
    // double is copied out while the decoded temporary still exists.
    const double nan =
        StandardMessageCodec::decode(StandardMessageCodec::encode(std::nan(""))).getIf<double>()[0];
    EXPECT_TRUE(std::isnan(nan));
}

TEST(StandardMessageCodec, MatchesHandComputedBytes)
{
    struct Case
    {
        const char *name;
        EncodableValue value;
        QByteArray expected;
    };
    // The type bytes used here include 0 null, 1 true, 2 false, 3 int32, 4 int64, 6 float64, 7
    // string, 12 list and 13 map. String sizes count UTF-8 bytes, so "sí" has size 3. A lone int32
    // gets no padding (it starts at offset 3 in the second case), but the elements of wider typed
    // lists are aligned: in the last case the size stands at offset 4 and three zeros bring the
    // float to offset 8.
    const Case cases[] = {
        {"null, booleans", EncodableList{EncodableValue(), true, false}, bytes({12, 3, 0, 1, 2})},
        {"int32 and int64", EncodableList{std::int32_t(1), std::int64_t(-2)},
         bytes({12, 2, 3, 1, 0, 0, 0, 4, 0xfe, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff})},
        {"map of two strings", EncodableMap{{EncodableValue(u"id"_s), EncodableValue(u"sí"_s)}},
         bytes({13, 1, 7, 2, 'i', 'd', 7, 3, 's', 0xc3, 0xad})},
        {"nested list", EncodableList{EncodableList{EncodableValue(std::int32_t(5))}, EncodableList{}},
         bytes({12, 2, 12, 1, 3, 5, 0, 0, 0, 12, 0})},
        // After the list header and a null (3 bytes), the uint8 list needs no padding.
        {"uint8 list after an odd offset", EncodableList{EncodableValue(), QByteArray("\x01\x02", 2)},
         bytes({12, 2, 0, 8, 2, 1, 2})},
        // Type byte at offset 3 and size at 4: elements start at the next multiple of 8, offset 8.
        {"float64 list after an odd offset", EncodableList{EncodableValue(), std::vector<double>{1.0}},
         bytes({12, 2, 0, 11, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xf0, 0x3f})},
        // Type byte at offset 2, padding to 8.
        {"float64 scalar is aligned", EncodableList{EncodableValue(2.0)},
         bytes({12, 1, 6, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x40})},
        {"int32 list aligned to 4", EncodableList{std::vector<std::int32_t>{-1}},
         bytes({12, 1, 9, 1, 0xff, 0xff, 0xff, 0xff})},
        {"float32 list aligned to 4", EncodableList{EncodableValue(), std::vector<float>{1.0f}},
         bytes({12, 2, 0, 14, 1, 0, 0, 0, 0, 0, 0x80, 0x3f})},
    };
    for (const Case &c : cases) {
        // Comparing hex text makes a failure readable byte by byte.
        EXPECT_EQ(StandardMessageCodec::encode(c.value).toHex(' ').toStdString(),
                  c.expected.toHex(' ').toStdString())
            << c.name;
        EXPECT_EQ(StandardMessageCodec::decode(c.expected), c.value) << c.name;
    }
}

TEST(StandardMessageCodec, WritesLongSizesLittleEndian)
{
    const QString s254(254, u'a');
    const QByteArray encoded254 = StandardMessageCodec::encode(s254);
    // From 254 on, one byte no longer holds the size: the first 254 is the marker for a two-byte
    // size, and 254, 0 is the size itself.
    EXPECT_EQ(encoded254.first(4), bytes({7, 254, 254, 0}));
    EXPECT_EQ(encoded254.size(), 4 + 254);

    const QString s253(253, u'a');
    // 253 is the largest size written as a single byte.
    EXPECT_EQ(StandardMessageCodec::encode(s253).first(2), bytes({7, 253}));

    const QString s70000(70000, u'b');
    const QByteArray encoded70000 = StandardMessageCodec::encode(s70000);
    // 70,000 = 0x00011170
    EXPECT_EQ(encoded70000.first(6), bytes({7, 255, 0x70, 0x11, 0x01, 0x00}));
    // Six bytes of header: the type, the marker 255 and four size bytes.
    EXPECT_EQ(encoded70000.size(), 6 + 70000);
    EXPECT_EQ(StandardMessageCodec::decode(encoded70000), EncodableValue(s70000));

    const QString s65535(65535, u'c');
    // 65,535 is the largest size that still fits the two-byte form.
    EXPECT_EQ(StandardMessageCodec::encode(s65535).first(4), bytes({7, 254, 0xff, 0xff}));
}

TEST(StandardMessageCodec, RefusesMalformedInput)
{
    struct Case
    {
        const char *name;
        QByteArray input;
    };
    // A few cases need a closer look. The overlong UTF-8 spells "/" in two bytes where one is
    // enough. The sequence cut off in a list is followed by more input, which must not be used to
    // complete it. The huge float64 list claims 0x1fffffff elements, which is 4,294,967,288 bytes,
    // while the input ends after a few.
    const Case cases[] = {
        {"empty", QByteArray()},
        {"unknown type byte", bytes({99})},
        {"large-int type is not supported", bytes({5, 1, '1'})},
        {"trailing byte", bytes({0, 0})},
        {"truncated int32", bytes({3, 1, 0})},
        {"truncated int64", bytes({4, 1, 0, 0, 0, 0, 0, 0})},
        {"truncated float64 padding", bytes({6, 0, 0})},
        {"string longer than the input", bytes({7, 5, 'a', 'b'})},
        {"string with a 32-bit size past the end", bytes({7, 255, 0xff, 0xff, 0xff, 0xff, 'a'})},
        {"truncated 16-bit size", bytes({7, 254, 1})},
        {"invalid UTF-8", bytes({7, 2, 0xc3, 0x28})},
        {"overlong UTF-8", bytes({7, 2, 0xc0, 0xaf})},
        {"UTF-8 sequence cut off at the end", bytes({7, 3, 'a', 0xe2, 0x82})},
        {"four-byte UTF-8 sequence cut off in a list", bytes({12, 2, 7, 3, 0xf0, 0x9f, 0x98, 7, 1, 'b'})},
        {"two-byte UTF-8 sequence cut off", bytes({7, 1, 0xc3})},
        {"list count past the end", bytes({12, 3, 0, 0})},
        {"huge list count", bytes({12, 255, 0xff, 0xff, 0xff, 0xff, 0})},
        {"map missing a value", bytes({13, 1, 0})},
        {"map with a repeated key", bytes({13, 2, 7, 1, 'a', 0, 7, 1, 'a', 1})},
        {"map with a repeated int32 key", bytes({13, 2, 3, 5, 0, 0, 0, 0, 3, 5, 0, 0, 0, 1})},
        {"map with zero and minus zero as keys",
         bytes({13, 2, 6, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,    0, 6,
                0,  0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x80, 0})},
        {"map with a repeated list key", bytes({13, 2, 12, 1, 1, 0, 12, 1, 1, 0})},
        {"typed list past the end", bytes({9, 2, 0, 0, 1, 0, 0, 0})},
        {"huge float64 list", bytes({11, 255, 0xff, 0xff, 0xff, 0x1f, 0, 0, 0})},
        {"uint8 list past the end", bytes({8, 3, 1, 2})},
    };
    for (const Case &c : cases) {
        // An exception of another type fails the case as well, not just a missing one.
        EXPECT_THROW((void)StandardMessageCodec::decode(c.input), CodecError) << c.name;
    }
}

TEST(StandardMessageCodec, RefusesNestingDeeperThanTheLimit)
{
    QByteArray deep;
    for (int i = 0; i < 100000; ++i) {
        // One level of nesting is two bytes: the list type 12 and a count of 1.
        deep.append(char(12)).append(char(1));
    }
    // The null completes the innermost list, so depth is the only thing wrong with this input.
    // Unlimited recursion could exhaust the stack on it.
    deep.append(char(0));
    EXPECT_THROW((void)StandardMessageCodec::decode(deep), CodecError);

    QByteArray allowed;
    // Exactly maxDepth lists around a null must still decode, so the limit cannot be tightened
    // unnoticed.
    for (int i = 0; i < StandardMessageCodec::maxDepth; ++i) {
        allowed.append(char(12)).append(char(1));
    }
    allowed.append(char(0));
    EXPECT_NO_THROW((void)StandardMessageCodec::decode(allowed));
}

TEST(StandardMessageCodec, EveryTruncationOfAValidMessageIsRefused)
{
    const EncodableValue value = EncodableMap{
        {EncodableValue(u"id"_s), EncodableValue(u"local.directory.v1"_s)},
        {EncodableValue(u"n"_s),
         EncodableValue(EncodableList{std::int64_t(1), 2.5, std::vector<double>{1, 2}, QByteArray("xyz")})},
    };
    const QByteArray encoded = StandardMessageCodec::encode(value);
    // Stops one byte short of the full length, which is valid. The cuts fall between values as
    // well as inside strings, padding and numbers.
    for (qsizetype length = 0; length < encoded.size(); ++length) {
        EXPECT_THROW((void)StandardMessageCodec::decode(encoded.first(length)), CodecError) << length;
    }
}

// Repeated keys are found through a hash, not by comparing each key with all before it: a map of
// many keys of any kind decodes, and a repeat at its very end is still found.
TEST(StandardMessageCodec, LargeMapsOfNonStringKeysDecodeAndRepeatsAreFound)
{
    constexpr std::int32_t count = 100000;
    EncodableMap map;
    for (std::int32_t i = 0; i < count; ++i) {
        map.append(EncodableValue(i), EncodableValue());
    }
    const QByteArray encoded = StandardMessageCodec::encode(EncodableValue(map));
    const auto decoded = StandardMessageCodec::decode(encoded);
    ASSERT_TRUE(decoded.is<EncodableMap>());
    EXPECT_EQ(decoded.getIf<EncodableMap>()->size(), std::size_t(count));

    // The same map with its last key replaced by the first.
    QByteArray repeated = encoded;
    // The last key is 99,999, or 0x0001869F, written low byte first after the int32 type 3; the
    // final 0 is its null value.
    const QByteArray lastEntry = bytes({3, 0x9f, 0x86, 0x01, 0, 0});
    // If the message ended differently, the replacement below would overwrite the wrong bytes, so
    // the test stops here.
    ASSERT_TRUE(repeated.endsWith(lastEntry));
    // The new entry is as long as the old one, so the count and layout stay valid and the repeated
    // key 0 is the only reason left to refuse the message.
    repeated.replace(repeated.size() - lastEntry.size(), lastEntry.size(), bytes({3, 0, 0, 0, 0, 0}));
    EXPECT_THROW((void)StandardMessageCodec::decode(repeated), CodecError);

    // Keys that differ only in kind are different keys.
    EXPECT_NO_THROW((void)StandardMessageCodec::decode(
        StandardMessageCodec::encode(EncodableMap{{std::int32_t(1), true}, {std::int64_t(1), false}})));
}
