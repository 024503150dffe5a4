// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/linux/pcm_audio_input.h"
#include "tests/support/private_sound_sink.h"
#include "tests/support/wait_until.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace parlima;
using parlima::testing::waitUntil;

// These tests record from the sound server and watch how a recording ends: with finished and its
// bytes once the limit is reached, or with failed when no server answers. In both cases
// isRecording must be false afterwards.
TEST(PcmAudioInputTest, ARecordingEndsByItselfAtItsLimit)
{
    parlima::testing::PrivateSoundSink sink(u"input_limit"_s);
    ASSERT_TRUE(sink.loaded()) << "no null sink of its own on the sound server (run with tests/run-tests.sh)";
    PcmAudioInput input;
    QSignalSpy finished(&input, &PcmAudioInput::finished);
    const PcmFormat format{16000, 1};
    // With two-byte frames this is 32000 * 3 / 10 + 1 = 9601 bytes; the result must hold 9600,
    // whole frames only.
    const qint64 limit = format.bytesPerSecond() * 3 / 10 + 1; // 0.3 s and half a frame
    ASSERT_TRUE(input.start(format, limit));
    EXPECT_TRUE(input.isRecording());
    ASSERT_TRUE(waitUntil([&] { return finished.count() == 1; }, std::chrono::seconds(5)));
    EXPECT_EQ(finished.first().first().toByteArray().size(), format.bytesPerSecond() * 3 / 10);
    EXPECT_FALSE(input.isRecording());
    EXPECT_FALSE(input.start(PcmFormat{96000, 1}, limit)) << "a format cards cannot keep";
}

TEST(PcmAudioInputTest, WithoutASoundServerTheRecordingFailsAtOnce)
{
    // Set before start so that this recording looks for a server that does not exist. start still
    // returns true, and the failure arrives later as a signal.
    qputenv("PULSE_SERVER", "unix:/nonexistent/parlima-no-server");
    PcmAudioInput input;
    QSignalSpy failed(&input, &PcmAudioInput::failed);
    QSignalSpy finished(&input, &PcmAudioInput::finished);
    ASSERT_TRUE(input.start(PcmFormat{16000, 1}, 32000));
    EXPECT_TRUE(waitUntil([&] { return failed.count() == 1; }, std::chrono::seconds(5)));
    // Removed again so that later tests in this process reach the real server.
    qunsetenv("PULSE_SERVER");
    EXPECT_EQ(finished.count(), 0);
    EXPECT_FALSE(input.isRecording());
}
