// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/linux/espeak_engine.h"

#include <QDeadlineTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <thread>

using namespace Qt::Literals::StringLiterals;
using namespace parlima;

namespace {

/** Samples whose loudness is above a whisper: speech, not silence or dither. */
qsizetype loudSamples(const QByteArray &pcm)
{
    // Two bytes make one sample, so the count of samples is half the byte count. An empty array
    // gives an empty range and a count of zero.
    const auto *samples = reinterpret_cast<const qint16 *>(pcm.constData());
    // Widening to int before std::abs matters for the lowest sample: -32768 becomes 32768, which a
    // 16-bit value cannot hold. The threshold of 1000 is about 3% of full scale.
    return std::count_if(samples, samples + pcm.size() / 2, [](qint16 s) { return std::abs(int(s)) > 1000; });
}

// A failed stream comes back as an empty array, so callers see zero loud samples and their minimum
// checks fail, with no separate error path to handle.
QByteArray synthesizeAll(EspeakEngine &engine, const QString &text, EspeakProsody prosody = {})
{
    const auto stream = engine.synthesize({u"roa/es"_s, prosody, text}, true);
    return stream->readAll().value_or(QByteArray());
}

} // namespace

class EspeakEngineTest : public ::testing::Test
{
protected:
    // Skipping here keeps the test bodies from running, so they may use the engine without
    // checking that it is available.
    void SetUp() override
    {
        engine = EspeakEngine::shared();
        if (!engine->isAvailable()) {
            GTEST_SKIP() << "eSpeak NG or its data (espeak-ng-data) is not installed";
        }
    }

    std::shared_ptr<EspeakEngine> engine;
};

TEST_F(EspeakEngineTest, ListsTheSpanishVoicesWithoutMbrola)
{
    EXPECT_EQ(engine->format(), (PcmFormat{22050, 1}));
    const std::vector<EspeakVoice> &voices = engine->voices();
    EXPECT_NE(std::find(voices.begin(), voices.end(), EspeakVoice{u"roa/es"_s, u"es-ES"_s}), voices.end());
    EXPECT_NE(std::find(voices.begin(), voices.end(), EspeakVoice{u"roa/es-419"_s, u"es-419"_s}),
              voices.end());
    // The two searches above also show that the list is not empty; without them this loop could
    // pass without checking a single voice.
    for (const EspeakVoice &voice : voices) {
        EXPECT_FALSE(voice.id.startsWith(u"mb/"_s)) << voice.id.toStdString();
        EXPECT_TRUE(voice.locale.startsWith(u"es-"_s)) << voice.locale.toStdString();
    }
    EXPECT_EQ(EspeakEngine::shared(), engine) << "one engine per process";
}

TEST_F(EspeakEngineTest, SpeaksTextAsPlainTextAtTheRequestedSpeed)
{
    const QByteArray normal = synthesizeAll(*engine, u"Hola, ¿cómo estás?"_s);
    EXPECT_GT(loudSamples(normal), 2000);

    // Markup is read out, not obeyed: as SSML this would be two seconds of silence.
    EXPECT_GT(loudSamples(synthesizeAll(*engine, u"<break time=\"2s\"/>"_s)), 2000);

    // The speed reaches eSpeak after the voice is chosen (choosing a voice resets it).
    const QByteArray fast = synthesizeAll(*engine, u"Hola, ¿cómo estás?"_s, {450, 50});
    // Size stands for duration, since both streams have the same format. The fast one must take
    // less than half the time of the normal one for the same sentence.
    EXPECT_LT(fast.size() * 2, normal.size());

    // An unknown voice fails the stream instead of speaking with another voice.
    const auto unknown = engine->synthesize({u"roa/xx"_s, {}, u"hola"_s}, true);
    // readAll gives no value on failure, which differs from an empty array, and the state must
    // agree that the stream failed rather than simply ended.
    EXPECT_FALSE(unknown->readAll());
    EXPECT_EQ(unknown->state(), PcmStream::State::failed);
}

TEST_F(EspeakEngineTest, AQuietUtteranceHasLowerPeaksAndLeavesTheNextOneAtItsOwnVolume)
{
    // Text, voice and prosody stay the same in each run, so a difference between peaks can come
    // only from the volume. A failed synthesis gives a peak of 0.
    const auto peakOf = [&](int volume) {
        const auto stream = engine->synthesize({u"roa/es"_s, {}, u"Quiero agua."_s, volume}, true);
        const QByteArray pcm = stream->readAll().value_or(QByteArray());
        const auto *samples = reinterpret_cast<const qint16 *>(pcm.constData());
        int peak = 0;
        for (qsizetype i = 0; i < pcm.size() / 2; ++i) {
            peak = std::max(peak, std::abs(int(samples[i])));
        }
        return peak;
    };
    const int normal = peakOf(100);
    const int quiet = peakOf(50);
    // A silent or failed quiet run would pass the next comparison with a peak of 0, so it is ruled
    // out first.
    EXPECT_GT(quiet, 0);
    // Cross-multiplying keeps "below three quarters" in integers: with a normal peak of 20000, the
    // quiet one must stay under 15000.
    EXPECT_LT(quiet * 4, normal * 3) << "normal " << normal << ", quiet " << quiet;
    // The third run comes after the quiet one on the same engine. It must exceed three quarters of
    // the first peak, which it would miss if the lower volume were still in force.
    EXPECT_GT(peakOf(100) * 4, normal * 3) << "the quiet utterance left eSpeak quiet";
}

TEST_F(EspeakEngineTest, ClosingTheStreamStopsALongSynthesisAndTheNextOneRuns)
{
    QString longText;
    // Eleven words repeated 400 times make 4,400 words, about 25 minutes of speech at 175 words a
    // minute, so synthesis cannot finish before the backlog fills.
    for (int i = 0; i < 400; ++i) {
        longText += u"Esta es una frase bastante larga para hablar durante mucho tiempo. "_s;
    }
    // Bounded backlog: synthesis waits for a reader that never comes, until the stream is closed.
    const auto stalled = engine->synthesize({u"roa/es"_s, {}, longText});
    // This request is made while the long one is still open, so it shows that a waiting utterance
    // survives the closing of the one before it.
    const auto next = engine->synthesize({u"roa/es"_s, {}, u"Listo."_s}, true);
    // The backlog is compared in bytes. At 22050 Hz, mono and 16 bits, each second counts for
    // 44,100 bytes.
    const qint64 backlog = EspeakEngine::backlogSeconds * engine->format().bytesPerSecond();
    QDeadlineTimer deadline(10000);
    // Nothing is read from the stalled stream here, so its available bytes can only build up. The
    // ten-second deadline turns a synthesis that stops early into a failed assertion instead of an
    // endless loop.
    while (stalled->bytesAvailable() < backlog && !deadline.hasExpired()) {
        std::this_thread::yield();
    }
    ASSERT_GE(stalled->bytesAvailable(), backlog) << "synthesis should fill the backlog and wait";
    // The close has to come before the blocking read below: the long synthesis is waiting for room
    // in its backlog, and the next utterance gets its turn only once that wait ends.
    stalled->close();
    const std::optional<QByteArray> done = next->readAll();
    ASSERT_TRUE(done);
    EXPECT_GT(loudSamples(*done), 1000);
}
