// SPDX-License-Identifier: GPL-3.0-or-later
#include "sound/wave_sound.h"
#include "tests/support/media_fixtures.h"

#include <gtest/gtest.h>

using namespace parlima;

// The acceptance rules are exercised through CardMedia; here: where the samples are found.
TEST(WaveSound, FindsTheFormatAndTheSamplesAfterSkippedChunks)
{
    const QByteArray plain = parlima::testing::wavBytes(44 + 8);
    const std::optional<WaveSound> sound = WaveSound::parse(plain);
    ASSERT_TRUE(sound);
    EXPECT_EQ(sound->channelCount, 2);
    EXPECT_EQ(sound->sampleRate, 48000);
    EXPECT_EQ(sound->dataOffset, 44);
    EXPECT_EQ(sound->dataSize, 8);

    // An odd-sized chunk and its pad byte between "fmt " and "data" move the samples along.
    QByteArray withList = plain;
    // Offset 36 is where the "data" chunk header starts (12 + 24 bytes). The length 12 is explicit
    // because the literal holds zero bytes, and the literal is split so that "abc" isn't read as
    // more hex digits of \x00.
    withList.insert(36, QByteArray("LIST\x03\x00\x00\x00"
                                   "abc\x00",
                                   12));
    // The RIFF size leaves out its own first 8 bytes: the file grew from 52 to 64, so 56 is
    // stored.
    qToLittleEndian(quint32(withList.size() - 8), withList.data() + 4);
    const std::optional<WaveSound> moved = WaveSound::parse(withList);
    ASSERT_TRUE(moved);
    EXPECT_EQ(moved->dataOffset, 56);
    EXPECT_EQ(moved->dataSize, 8);

    // One byte short of the 44 that precede the samples.
    EXPECT_FALSE(WaveSound::parse(plain.first(43)));
}

TEST(WaveSound, WritesRecordedSamplesAsASoundItAccepts)
{
    // 16000 mono samples a second, 2 bytes each: 320000 bytes.
    const QByteArray tenSeconds(16000 * 2 * 10, '\x11');
    const std::optional<WaveSound> sound = WaveSound::parse(WaveSound::fileOf(tenSeconds, 16000, 1));
    ASSERT_TRUE(sound.has_value());
    EXPECT_EQ(sound->sampleRate, 16000);
    EXPECT_EQ(sound->channelCount, 1);
    EXPECT_EQ(sound->dataOffset, 44);
    EXPECT_EQ(sound->dataSize, tenSeconds.size());
    // One whole sample more, 320002 bytes, is refused, so exactly ten seconds is the longest
    // accepted here.
    EXPECT_FALSE(WaveSound::parse(WaveSound::fileOf(tenSeconds + "\x11\x11", 16000, 1)).has_value());
}
