// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/linux/pcm_audio_output.h"
#include "tests/support/wait_until.h"

#include <QAudioDevice>
#include <QElapsedTimer>
#include <QMediaDevices>

#include <gtest/gtest.h>

#include <cmath>

using namespace Qt::Literals::StringLiterals;
using namespace parlima;
using parlima::testing::waitUntil;

namespace {

// Plays generated sine tones through PcmAudioOutput and checks which signals arrive, in which
// order, and how long a sound takes. The fixture adds a word to a shared log for each signal, so
// one vector comparison also catches an unexpected failure. tone() derives its frame count from
// the duration, for example 22050 * 300 / 1000 = 6615 frames, and its loop fills the uninitialized
// buffer; the integer division gives all channels of a frame the same value. Without an audio
// device the tests are skipped.
QByteArray tone(PcmFormat format, int milliseconds)
{
    const qsizetype frames = qsizetype(format.sampleRate) * milliseconds / 1000;
    QByteArray pcm(frames * format.bytesPerFrame(), Qt::Uninitialized);
    auto *samples = reinterpret_cast<qint16 *>(pcm.data());
    for (qsizetype i = 0; i < frames * format.channelCount; ++i) {
        samples[i] = qint16(8000 * std::sin(double(i / format.channelCount) * 0.06));
    }
    return pcm;
}

} // namespace

class PcmAudioOutputTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (QMediaDevices::defaultAudioOutput().isNull()) {
            GTEST_SKIP() << "no sound server answers (run the tests with tests/run-tests.sh)";
        }
        QObject::connect(&output, &PcmAudioOutput::started, [this] { log.push_back("started"); });
        QObject::connect(&output, &PcmAudioOutput::finished, [this] { log.push_back("finished"); });
        QObject::connect(&output, &PcmAudioOutput::failed, [this] { log.push_back("failed"); });
    }

    PcmAudioOutput output;
    std::vector<std::string> log;
};

TEST_F(PcmAudioOutputTest, FinishesOnlyAfterTheWholeSoundHasPlayed)
{
    for (const PcmFormat format : {PcmFormat{22050, 1}, PcmFormat{48000, 2}, PcmFormat{8000, 1}}) {
        // One output serves all three formats, so the log has to start empty in each round.
        log.clear();
        QElapsedTimer clock;
        clock.start();
        ASSERT_EQ(output.play(tone(format, 300), format), std::nullopt);
        ASSERT_TRUE(waitUntil([&] { return !output.isPlaying(); }));
        EXPECT_EQ(log, (std::vector<std::string>{"started", "finished"})) << format.sampleRate;
        // A sound cannot have been heard to its end before its own length has passed.
        EXPECT_GE(clock.elapsed(), 300) << format.sampleRate;
    }
}

TEST_F(PcmAudioOutputTest, RefusesFormatsItCannotPlay)
{
    // 7999 Hz lies one below the 8000 Hz that plays in the test above; the other two exceed it in
    // rate and in channel count.
    for (const PcmFormat format : {PcmFormat{96000, 1}, PcmFormat{7999, 1}, PcmFormat{22050, 3}}) {
        EXPECT_TRUE(output.play(QByteArray(4000, '\0'), format).has_value()) << format.sampleRate;
        EXPECT_FALSE(output.isPlaying());
    }
    EXPECT_TRUE(log.empty());
}

TEST_F(PcmAudioOutputTest, StopEndsTheSoundSilentlyAndANewSoundReplacesTheCurrentOne)
{
    const PcmFormat format{22050, 1};
    ASSERT_EQ(output.play(tone(format, 5000), format), std::nullopt);
    // Waiting for "started" fixes the first log entry before stop() is called, while the
    // five-second tone is still far from its end.
    ASSERT_TRUE(waitUntil([&] { return !log.empty(); }));
    output.stop();
    EXPECT_FALSE(output.isPlaying());

    // Replacing a sound that is playing ends it without a signal too.
    ASSERT_EQ(output.play(tone(format, 5000), format), std::nullopt);
    // Three plays leave two "started" entries: this call replaces the second tone before its start
    // is reported.
    ASSERT_EQ(output.play(tone(format, 100), format), std::nullopt);
    ASSERT_TRUE(waitUntil([&] { return !output.isPlaying(); }));
    EXPECT_EQ(log, (std::vector<std::string>{"started", "started", "finished"}));
}
