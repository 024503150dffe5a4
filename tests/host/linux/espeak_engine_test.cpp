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
    // The size is in bytes and a sample takes two, hence the division by two.
    const auto *samples = reinterpret_cast<const qint16 *>(pcm.constData());
    return std::count_if(samples, samples + pcm.size() / 2, [](qint16 s) { return std::abs(int(s)) > 1000; });
}

// A stream that fails reads as empty bytes here, which then count as zero loud samples.
QByteArray synthesizeAll(EspeakEngine &engine, const QString &text, EspeakProsody prosody = {})
{
    const auto stream = engine.synthesize({u"roa/es"_s, prosody, text}, true);
    return stream->readAll().value_or(QByteArray());
}

/** The median fundamental frequency of the voiced stretches of 22,050 Hz mono speech, in hertz. */
double medianPitch(const QByteArray &pcm)
{
    // Estimates the pitch by autocorrelation: in each 40 ms frame it looks for the shift at which
    // the wave best matches itself, and that shift is one period. Quiet and unvoiced frames are
    // left out, and the median keeps a few wrong guesses from moving the result.
    const auto *samples = reinterpret_cast<const qint16 *>(pcm.constData());
    const qsizetype count = pcm.size() / 2;
    constexpr int rate = 22050;
    constexpr qsizetype frame = 882; // 40 ms
    std::vector<double> pitches;
    for (qsizetype start = 0; start + frame < count; start += frame) {
        const qint16 *x = samples + start;
        double energy = 0;
        for (qsizetype i = 0; i < frame; ++i) {
            energy += double(x[i]) * x[i];
        }
        // The energy is a sum of squares, so this skips frames whose root mean square is under
        // 500, such as pauses.
        if (energy < double(frame) * 500 * 500) {
            continue;
        }
        double best = 0;
        int bestLag = 0;
        // The lags run from 44 to 314 samples, which covers pitches from about 500 Hz down to
        // about 70 Hz.
        for (int lag = rate / 500; lag < rate / 70; ++lag) {
            double correlation = 0;
            for (qsizetype i = 0; i + lag < frame; ++i) {
                correlation += double(x[i]) * x[i + lag];
            }
            // Starting from zero ignores negative matches, and the strict comparison keeps the
            // shorter lag, the higher pitch, on a tie.
            if (correlation > best) {
                best = correlation;
                bestLag = lag;
            }
        }
        // A voiced frame repeats itself, so its best match keeps a good share of the energy;
        // noise-like consonants fall below 0.4. A lag of 105 samples gives 22050 / 105 = 210 Hz.
        if (bestLag > 0 && best > 0.4 * energy) {
            pitches.push_back(double(rate) / bestLag);
        }
    }
    // With no voiced frame there is no middle element to read, so the result is 0.
    if (pitches.empty()) {
        return 0;
    }
    // Puts just the middle element in its sorted place, which is all a median needs; for an even
    // count it is the upper of the two.
    std::nth_element(pitches.begin(), pitches.begin() + qsizetype(pitches.size() / 2), pitches.end());
    return pitches[pitches.size() / 2];
}

} // namespace

class EspeakEngineTest : public ::testing::Test
{
protected:
    // Skipping in SetUp keeps the test body from running, so the tests may use the engine without
    // checking it again.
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
    // The searches above prove that two voices are present; this loop holds the whole list to
    // Spanish and to ids outside mb/.
    for (const EspeakVoice &voice : voices) {
        EXPECT_FALSE(voice.id.startsWith(u"mb/"_s)) << voice.id.toStdString();
        EXPECT_TRUE(voice.locale.startsWith(u"es-"_s)) << voice.locale.toStdString();
    }
    EXPECT_EQ(EspeakEngine::shared(), engine) << "one engine per process";
}

TEST_F(EspeakEngineTest, OffersAFemaleAndAChildVariantOfEachVoiceThatSoundHigher)
{
    const std::vector<EspeakVoice> &voices = engine->voices();
    const auto at = std::find(voices.begin(), voices.end(), EspeakVoice{u"roa/es-419"_s, u"es-419"_s});
    // The distance is 0 when the voice is not found, so this one check covers both a missing voice
    // and missing variants before at[1] and at[2] are read.
    ASSERT_GE(voices.end() - at, 3);
    EXPECT_EQ(at[1], (EspeakVoice{u"roa/es-419+f3"_s, u"es-419"_s, EspeakVariant::female}));
    EXPECT_EQ(at[2], (EspeakVoice{u"roa/es-419+anika"_s, u"es-419"_s, EspeakVariant::child}));

    // The three voices speak the same sentence with the same prosody, so a difference in pitch
    // comes from the variant.
    std::vector<double> pitches;
    for (int i = 0; i < 3; ++i) {
        const auto stream = engine->synthesize(
            {at[i].id, EspeakProsody{}, u"Hola. Esta es mi voz para comunicarme."_s}, true);
        const QByteArray pcm = stream->readAll().value_or(QByteArray());
        ASSERT_GT(loudSamples(pcm), 5000) << at[i].id.toStdString();
        pitches.push_back(medianPitch(pcm));
    }
    // About 100, 210 and 260 Hz: a man's, a woman's and a child's range.
    EXPECT_LT(pitches[0], 150.0);
    EXPECT_GT(pitches[1], 170.0);
    EXPECT_GT(pitches[2], pitches[1] * 1.1);
    // The pitch setting still moves a variant.
    const auto raised = engine->synthesize(
        {at[1].id, EspeakProsody::fromSettings(std::nullopt, 1.5), u"Hola. Esta es mi voz."_s}, true);
    // A pitch setting of 1.5 becomes 95 on eSpeak's scale, against 50 when unset.
    EXPECT_GT(medianPitch(raised->readAll().value_or(QByteArray())), pitches[1] * 1.15);
}

TEST_F(EspeakEngineTest, SpeaksTextAsPlainTextAtTheRequestedSpeed)
{
    const QByteArray normal = synthesizeAll(*engine, u"Hola, ¿cómo estás?"_s);
    EXPECT_GT(loudSamples(normal), 2000);

    // Markup is read out, not obeyed: as SSML this would be two seconds of silence.
    EXPECT_GT(loudSamples(synthesizeAll(*engine, u"<break time=\"2s\"/>"_s)), 2000);

    // The speed reaches eSpeak after the voice is chosen (choosing a voice resets it).
    const QByteArray fast = synthesizeAll(*engine, u"Hola, ¿cómo estás?"_s, {450, 50});
    // 450 words per minute is about 2.6 times the default 175; asking for less than half the
    // length leaves room for pauses that do not shrink as much.
    EXPECT_LT(fast.size() * 2, normal.size());

    // An unknown voice fails the stream instead of speaking with another voice.
    const auto unknown = engine->synthesize({u"roa/xx"_s, {}, u"hola"_s}, true);
    EXPECT_FALSE(unknown->readAll());
    EXPECT_EQ(unknown->state(), PcmStream::State::failed);
}

TEST_F(EspeakEngineTest, AQuietUtteranceHasLowerPeaksAndLeavesTheNextOneAtItsOwnVolume)
{
    // Only the volume differs between calls, so the peaks can be compared directly.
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
    EXPECT_GT(quiet, 0);
    // Integer form of quiet < 75% of normal: with a normal peak of 20000 the quiet one must stay
    // under 15000.
    EXPECT_LT(quiet * 4, normal * 3) << "normal " << normal << ", quiet " << quiet;
    EXPECT_GT(peakOf(100) * 4, normal * 3) << "the quiet utterance left eSpeak quiet";
}

TEST_F(EspeakEngineTest, ClosingTheStreamStopsALongSynthesisAndTheNextOneRuns)
{
    // The text must be far longer than the backlog holds, or the synthesis would finish by itself
    // and closing it would prove nothing.
    QString longText;
    for (int i = 0; i < 400; ++i) {
        longText += u"Esta es una frase bastante larga para hablar durante mucho tiempo. "_s;
    }
    // Bounded backlog: synthesis waits for a reader that never comes, until the stream is closed.
    const auto stalled = engine->synthesize({u"roa/es"_s, {}, longText});
    // Requested while the first synthesis is still unfinished, so it can complete only if closing
    // the first one frees the engine.
    const auto next = engine->synthesize({u"roa/es"_s, {}, u"Listo."_s}, true);
    const qint64 backlog = EspeakEngine::backlogSeconds * engine->format().bytesPerSecond();
    // Without a deadline a synthesis that stops short of the backlog would hang the test; this way
    // the assertion below reports it.
    QDeadlineTimer deadline(10000);
    while (stalled->bytesAvailable() < backlog && !deadline.hasExpired()) {
        std::this_thread::yield();
    }
    ASSERT_GE(stalled->bytesAvailable(), backlog) << "synthesis should fill the backlog and wait";
    // Must come before readAll on the second stream, which could otherwise wait behind the stalled
    // one.
    stalled->close();
    const std::optional<QByteArray> done = next->readAll();
    ASSERT_TRUE(done);
    EXPECT_GT(loudSamples(*done), 1000);
}
