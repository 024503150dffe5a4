// SPDX-License-Identifier: GPL-3.0-or-later
// A caregiver makes a board card from a PNG picture and a sound recorded in Parlima's card editor,
// over the live start-up of a fresh profile, the real documents handler and eSpeak NG on a null sink
// of the test's own; the card's recording is heard when it is chosen and in the spoken message, and the
// stop control ends that message while the recording plays.
#include "app/domain/models/card_media.h"
#include "app/ui/features/communication/view_models/message_sounds.h"
#include "tests/support/home_screen_fixture.h"
#include "tests/support/private_sound_sink.h"
#include "tests/support/qt_printers.h"
#include "tests/support/run_task.h"
#include "tests/support/screen_driver.h"

#include <QColor>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QQuickItem>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>

using namespace Qt::Literals::StringLiterals;
using namespace parlima;
using namespace parlima::testing;

namespace {

constexpr int toneHertz = 440;
constexpr int windowSamples = 800; // 50 ms at 16 kHz

/** @brief What one 50 ms stretch of the sink's monitor held. */
enum class Stretch { quiet, tone, other };

/** Classifies 16 kHz mono samples by 50 ms: quiet, the test's tone, or some other sound (the voice). */
QList<Stretch> stretchesOf(const QByteArray &samples)
{
    QList<Stretch> stretches;
    const qsizetype count = samples.size() / 2;
    for (qsizetype start = 0; start + windowSamples <= count; start += windowSamples) {
        double energy = 0;
        double coefficient = 2 * std::cos(2 * M_PI * toneHertz / 16000.0);
        double s1 = 0;
        double s2 = 0;
        for (qsizetype i = start; i < start + windowSamples; ++i) {
            const double x = qFromLittleEndian<qint16>(samples.constData() + 2 * i);
            energy += x * x;
            const double s0 = x + coefficient * s1 - s2;
            s2 = s1;
            s1 = s0;
        }
        const double power = s1 * s1 + s2 * s2 - coefficient * s1 * s2;
        const double rms = std::sqrt(energy / windowSamples);
        // A pure tone puts all of its energy at its frequency: purity 1.
        const double purity = energy > 0 ? power / (energy * windowSamples / 2) : 0;
        stretches.append(rms < 300 ? Stretch::quiet : purity > 0.6 ? Stretch::tone : Stretch::other);
    }
    return stretches;
}

/**
 * Where the first run of at least three @p kind stretches begins; -1 when there is none. The edges of a
 * tone, half in a stretch, count as other sounds, but only one at a time.
 */
qsizetype firstRunOf(const QList<Stretch> &stretches, Stretch kind)
{
    for (qsizetype i = 0; i + 2 < stretches.size(); ++i) {
        if (stretches[i] == kind && stretches[i + 1] == kind && stretches[i + 2] == kind) {
            return i;
        }
    }
    return -1;
}

/** Records the sink's monitor while @p act runs and then until @p done holds (at most 20 s) and 300 ms more.
 */
template <typename Act, typename Done>
QByteArray recordWhile(const QString &monitor, Act act, Done done)
{
    QProcess recorder;
    recorder.start(u"parec"_s, {u"--device="_s + monitor, u"--format=s16le"_s, u"--rate=16000"_s,
                                u"--channels=1"_s, u"--latency-msec=20"_s});
    EXPECT_TRUE(recorder.waitForStarted(5000)) << "parec (pulseaudio-utils) did not start";
    QTest::qWait(300);
    act();
    EXPECT_TRUE(waitUntil(done));
    QTest::qWait(300);
    recorder.terminate();
    recorder.waitForFinished(5000);
    return recorder.readAllStandardOutput();
}

class CardSoundInMessageTest : public HomeScreenFixture
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_sink.loaded())
            << "no null sink of its own on the sound server (run with tests/run-tests.sh)";
        HomeScreenFixture::SetUp();
    }

    [[nodiscard]] bool shown(const QString &name) const
    {
        QQuickItem *item = screen.item(name);
        return item != nullptr && item->isVisible();
    }

    [[nodiscard]] PersonalBoards stored() { return runTask(viewModel().loadBoards()); }

    // Loaded before the fixture starts the voice and the documents handler, gone after them.
    PrivateSoundSink m_sink{u"card_sound"_s};
    QTemporaryDir m_files;
};

} // namespace

TEST_F(CardSoundInMessageTest, ACardMadeFromAPngAndARecordingIsHeardWhenChosenAndInTheSpokenMessage)
{
    ASSERT_TRUE(m_files.isValid());
    runTask(viewModel().updateLibrary(
        [](const ProfileLibrary &library) { return library.copyWith({.historyEnabled = true}); }));
    viewModel().toggleEditLock();
    runTask(viewModel().updateBoards([](const PersonalBoards &) {
        return PersonalBoards({PersonalBoard(u"d1"_s.repeated(16), u"Casa"_s)});
    }));
    // A drawing with a transparent background, as people save them.
    QImage drawing(300, 300, QImage::Format_ARGB32);
    drawing.fill(Qt::transparent);
    for (int y = 100; y < 200; ++y) {
        for (int x = 100; x < 200; ++x) {
            drawing.setPixelColor(x, y, QColor(200, 40, 40));
        }
    }
    const QString png = m_files.filePath(u"perro.png"_s);
    ASSERT_TRUE(drawing.save(png, "PNG"));
    dialogs->answers.push_back(FileDialogChoice::chosen(png));
    const QString tone = m_files.filePath(u"tono.wav"_s);
    {
        QFile file(tone);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(toneWav(toneHertz, 1500));
    }

    // The card editor: a text, the PNG, and a recording of what the microphone hears.
    ASSERT_TRUE(screen.click(u"open-personal-boards"_s));
    ASSERT_TRUE(waitUntil([this] { return shown(u"open-board-"_s + u"d1"_s.repeated(16)); }));
    ASSERT_TRUE(screen.click(u"open-board-"_s + u"d1"_s.repeated(16)));
    ASSERT_TRUE(waitUntil([this] { return shown(u"boards-main-action"_s); }));
    ASSERT_TRUE(screen.click(u"boards-main-action"_s));
    ASSERT_TRUE(waitUntil([this] { return shown(u"board-card-label"_s); }));
    ASSERT_TRUE(screen.click(u"board-card-label"_s));
    screen.type(u"Toby"_s);
    EXPECT_EQ(screen.item(u"board-card-label"_s)->property("text"), u"Toby"_s);
    ASSERT_TRUE(screen.click(u"board-card-pick-image"_s));
    ASSERT_TRUE(waitUntil([this] { return shown(u"board-card-image-preview"_s); }));
    ASSERT_TRUE(screen.click(u"board-card-record"_s));
    ASSERT_TRUE(waitUntil([this] { return shown(u"board-card-record-level"_s); }));
    EXPECT_EQ(screen.item(u"board-card-record"_s)->property("text"), u"Detener grabación"_s);
    EXPECT_LT(screen.item(u"board-card-record-level"_s)->property("value").toDouble(), 0.02);
    // Someone makes a sound: the meter moves with it.
    QProcess player;
    player.start(u"paplay"_s, {u"--device="_s + m_sink.name(), tone});
    ASSERT_TRUE(player.waitForStarted(5000)) << "paplay (pulseaudio-utils) did not start";
    double loudest = 0;
    bool meterShown = false;
    EXPECT_TRUE(waitUntil([&] {
        const double level = screen.item(u"board-card-record-level"_s)->property("value").toDouble();
        loudest = std::max(loudest, level);
        if (level > 0.3 && !meterShown) {
            // On screen, a quarter of the way along the meter is filled in its color.
            QQuickItem *track = screen.item(u"board-card-record-level"_s);
            QQuickItem *fill = screen.item(u"board-card-record-level-fill"_s);
            const QPointF at = track->mapToScene(QPointF(track->width() / 4, track->height() / 2));
            const QImage shot = m_window.grabWindow();
            const qreal ratio = shot.width() / qreal(m_window.width());
            const QColor seen = shot.pixelColor((at * ratio).toPoint());
            const QColor meant = fill->property("color").value<QColor>();
            meterShown = std::abs(seen.red() - meant.red()) < 24 &&
                         std::abs(seen.green() - meant.green()) < 24 &&
                         std::abs(seen.blue() - meant.blue()) < 24;
            if (!qEnvironmentVariableIsEmpty("PARLIMA_SCREENSHOT_DIR")) {
                shot.save(
                    QDir(qEnvironmentVariable("PARLIMA_SCREENSHOT_DIR")).filePath(u"card-recording.png"_s));
            }
        }
        return player.state() == QProcess::NotRunning;
    }));
    EXPECT_GT(loudest, 0.3) << "the level meter did not move";
    EXPECT_TRUE(meterShown) << "the level meter's fill is not on screen";
    EXPECT_TRUE(
        screen.item(u"board-card-record-time"_s)->property("text").toString().startsWith(u"Grabando: "_s));
    ASSERT_TRUE(screen.click(u"board-card-record"_s));
    ASSERT_TRUE(waitUntil([this] { return shown(u"board-card-preview-audio"_s); }));
    EXPECT_FALSE(shown(u"board-card-record-level"_s));
    EXPECT_FALSE(shown(u"board-card-audio-error"_s));
    ASSERT_TRUE(screen.click(u"board-card-save"_s));

    BoardCard card(BoardCard::Fields{});
    ASSERT_TRUE(waitUntil([&] {
        const PersonalBoards boards = stored();
        if (boards.boards().isEmpty() || boards.boards().first().cards().isEmpty()) {
            return false;
        }
        card = boards.boards().first().cards().first();
        return true;
    }));
    EXPECT_EQ(card.label(), u"Toby"_s);
    ASSERT_TRUE(card.media() && card.media()->image() && card.media()->audio());
    EXPECT_TRUE(CardMedia::isValidJpeg(*card.media()->image()));
    EXPECT_EQ(QImage::fromData(*card.media()->image(), "JPEG").pixelColor(20, 20), QColor(Qt::white));
    EXPECT_GT(peakOfWav(*card.media()->audio()), 10000) << "the recording is silent";

    // Chosen, the card is heard with its recording.
    viewModel().toggleEditLock();
    const QString tile = u"board-card-"_s + card.id();
    ASSERT_TRUE(waitUntil([&] { return shown(tile); }));
    bool began = false;
    const QList<Stretch> chosen = stretchesOf(recordWhile(
        m_sink.monitor(), [&] { ASSERT_TRUE(screen.click(tile)); },
        [&] {
            began = began || playingCardAudio();
            return began && !playingCardAudio();
        }));
    EXPECT_EQ(viewModel().message().size(), 1) << viewModel().literalText().toStdString();
    EXPECT_GE(chosen.count(Stretch::tone), 10) << "the recording was not heard when the card was chosen";
    EXPECT_EQ(firstRunOf(chosen, Stretch::other), -1) << "something else was heard with it";

    // In the message "Toby querer", the recording and then the voice, one after the other.
    ASSERT_TRUE(waitUntil([this] { return shown(u"quick-symbol_want"_s); }));
    ASSERT_TRUE(screen.click(u"quick-symbol_want"_s));
    ASSERT_TRUE(screen.click(u"review-message"_s));
    ASSERT_TRUE(waitUntil([this] { return screen.item(u"confirm-reviewed-message"_s) != nullptr; }));
    ASSERT_TRUE(waitUntil([this] { return screen.item(u"sentence-option-0"_s) != nullptr; }));
    const QString wording = screen.item(u"sentence-option-0"_s)->property("text").toString();
    EXPECT_TRUE(wording.contains(u"Toby"_s)) << wording.toStdString();
    began = false;
    const QList<Stretch> spoken = stretchesOf(recordWhile(
        m_sink.monitor(), [&] { ASSERT_TRUE(screen.click(u"confirm-reviewed-message"_s)); },
        [&] {
            began = began || viewModel().messageSounds().speaking();
            return began && !viewModel().messageSounds().speaking();
        }));
    const qsizetype firstTone = spoken.indexOf(Stretch::tone);
    const qsizetype lastTone = spoken.lastIndexOf(Stretch::tone);
    const qsizetype firstVoice = firstRunOf(spoken, Stretch::other);
    ASSERT_GE(firstTone, 0) << "the recording was not heard in the message";
    ASSERT_GE(firstVoice, 0) << "the voice did not say the other card";
    EXPECT_GE(spoken.count(Stretch::tone), 10);
    EXPECT_LT(lastTone, firstVoice) << "the voice and the recording overlap or come in the wrong order";
    EXPECT_EQ(viewModel().playbackStatus(), PlaybackStatus::idle);
    // The message is kept in the history as it was confirmed.
    const ProfileLibrary library = runTask(viewModel().loadLibrary());
    ASSERT_FALSE(library.recent().isEmpty());
    EXPECT_EQ(library.recent().first().text(), wording);

    // Heard again, it is stopped while the recording plays, with the stop control the voice shows:
    // after it nothing more is heard, neither the rest of the recording nor the voice.
    if (viewModel().message().isEmpty()) {
        ASSERT_TRUE(screen.click(tile));
        ASSERT_TRUE(waitUntil([&] { return viewModel().message().size() == 1 && !playingCardAudio(); }));
        ASSERT_TRUE(screen.click(u"quick-symbol_want"_s));
    }
    ASSERT_TRUE(screen.click(u"review-message"_s));
    ASSERT_TRUE(waitUntil([this] { return screen.item(u"confirm-reviewed-message"_s) != nullptr; }));
    ASSERT_TRUE(waitUntil([this] { return screen.item(u"sentence-option-0"_s) != nullptr; }));
    ASSERT_TRUE(screen.click(u"confirm-reviewed-message"_s));
    ASSERT_TRUE(waitUntil([this] { return playingCardAudio(); }));
    QQuickItem *control = screen.item(u"review-message"_s);
    ASSERT_NE(control, nullptr);
    ASSERT_TRUE(waitUntil([&] { return control->property("tip").toString() == u"Detener voz"_s; }))
        << "no stop control while the recording plays";
    ASSERT_TRUE(waitUntil([this] { return screen.item(u"sentence-review-dialog"_s) == nullptr; }));
    EXPECT_TRUE(playingCardAudio());
    // On screen, the control shows the stop sign in its colour.
    const QImage shot = m_window.grabWindow();
    const qreal ratio = shot.width() / qreal(m_window.width());
    const QColor sign = control->property("iconColor").value<QColor>();
    const QRect drawn = control->mapRectToScene(QRectF(0, 0, control->width(), control->height())).toRect();
    int signPixels = 0;
    for (int y = drawn.top(); y <= drawn.bottom(); ++y) {
        for (int x = drawn.left(); x <= drawn.right(); ++x) {
            const QColor seen = shot.pixelColor((QPointF(x, y) * ratio).toPoint());
            signPixels += std::abs(seen.red() - sign.red()) < 24 &&
                          std::abs(seen.green() - sign.green()) < 24 &&
                          std::abs(seen.blue() - sign.blue()) < 24;
        }
    }
    EXPECT_GE(signPixels, 40) << "the stop sign is not drawn";
    ASSERT_TRUE(screen.click(u"review-message"_s));
    ASSERT_TRUE(waitUntil([&] { return !viewModel().messageSounds().speaking() && !playingCardAudio(); }));
    EXPECT_TRUE(waitUntil([&] { return control->property("tip").toString() != u"Detener voz"_s; }));
    QElapsedTimer listened;
    const QList<Stretch> after = stretchesOf(recordWhile(
        m_sink.monitor(), [&] { listened.start(); }, [&] { return listened.elapsed() > 2500; }));
    EXPECT_EQ(after.count(Stretch::tone), 0) << "the recording went on after the stop";
    EXPECT_EQ(firstRunOf(after, Stretch::other), -1) << "the voice went on after the stop";
    EXPECT_EQ(viewModel().playbackStatus(), PlaybackStatus::idle);
}
