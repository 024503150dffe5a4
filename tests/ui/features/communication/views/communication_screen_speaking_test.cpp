// SPDX-License-Identifier: GPL-3.0-or-later
// Speaking from the home screen with fewer steps, over the live start-up of a fresh profile and eSpeak NG
// on the sound server: with and without review before speaking, a tap on the message lane, Enter on an
// edited wording, and each card said as it is chosen, heard on a null sink of the test's own.
#include "tests/support/home_screen_fixture.h"
#include "tests/support/qt_printers.h"
#include "tests/support/screen_driver.h"

#include <QProcess>
#include <QQuickItem>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>

using namespace Qt::Literals::StringLiterals;
using namespace parlima;
using namespace parlima::testing;

namespace {

/** @brief What the sound server's null sink played while it was recorded: its loudest sample and loud
 * samples. */
struct Heard
{
    int peak = 0;
    int loudSamples = 0;
};

/** Runs pactl with @p arguments; its output, or none when it failed. */
std::optional<QString> pactl(const QStringList &arguments)
{
    QProcess process;
    process.start(u"pactl"_s, arguments);
    if (!process.waitForFinished(10000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        return std::nullopt;
    }
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

/**
 * @brief A null sink of this test's own on the sound server, where the application's voice goes: other
 * tests running at the same time play into the shared sink, never into this one.
 */
class PrivateSink
{
public:
    PrivateSink()
        : m_name(u"parlima_speaking_%1"_s.arg(QCoreApplication::applicationPid()))
    {
        m_module =
            pactl({u"load-module"_s, u"module-null-sink"_s, u"sink_name="_s + m_name, u"norewinds=1"_s});
        if (m_module) {
            // Every stream the application opens without naming a device goes here.
            qputenv("PULSE_SINK", m_name.toUtf8());
        }
    }
    ~PrivateSink()
    {
        qunsetenv("PULSE_SINK");
        if (m_module) {
            (void)pactl({u"unload-module"_s, *m_module});
        }
    }
    PrivateSink(const PrivateSink &) = delete;
    PrivateSink &operator=(const PrivateSink &) = delete;

    [[nodiscard]] bool loaded() const { return m_module.has_value(); }
    [[nodiscard]] QString monitor() const { return m_name + u".monitor"_s; }

private:
    QString m_name;
    std::optional<QString> m_module;
};

/** Records @p monitor while @p act runs and for @p milliseconds after it. */
template <typename Act>
Heard recordWhile(const QString &monitor, Act act, int milliseconds)
{
    QProcess recorder;
    recorder.start(u"parec"_s, {u"--device="_s + monitor, u"--format=s16le"_s, u"--rate=16000"_s,
                                u"--channels=1"_s, u"--latency-msec=20"_s});
    EXPECT_TRUE(recorder.waitForStarted(5000)) << "parec (pulseaudio-utils) did not start";
    // The stream is connected before anything is said.
    QTest::qWait(300);
    act();
    QTest::qWait(milliseconds);
    recorder.terminate();
    recorder.waitForFinished(5000);
    const QByteArray bytes = recorder.readAllStandardOutput();
    Heard heard;
    for (qsizetype i = 0; i + 1 < bytes.size(); i += 2) {
        const auto sample =
            static_cast<qint16>(static_cast<quint8>(bytes[i]) | (static_cast<quint8>(bytes[i + 1]) << 8));
        const int level = std::abs(static_cast<int>(sample));
        heard.peak = std::max(heard.peak, level);
        heard.loudSamples += level > 500 ? 1 : 0;
    }
    return heard;
}

class CommunicationScreenSpeakingTest : public HomeScreenFixture
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_sink.loaded())
            << "no null sink of its own on the sound server (run with tests/run-tests.sh)";
        HomeScreenFixture::SetUp();
    }

    /** Stores the speaking choices as the accessibility dialog does, keeping the other settings. */
    void chooseSpeaking(bool review, bool eachCard)
    {
        ASSERT_TRUE(unlockEditing());
        viewModel().requestSaveSettings(1.0, false, false, 0, review, eachCard);
        ASSERT_TRUE(waitUntil([&] {
            return viewModel().reviewBeforeSpeaking() == review && viewModel().speakEachCard() == eachCard;
        }));
    }

    [[nodiscard]] bool speaking(const QString &text)
    {
        return waitUntil([&] {
            return viewModel().playbackStatus() == PlaybackStatus::speaking &&
                   viewModel().speakingText() == text;
        });
    }

    [[nodiscard]] bool idle()
    {
        return waitUntil([this] { return viewModel().playbackStatus() == PlaybackStatus::idle; });
    }

    [[nodiscard]] bool reviewShown()
    {
        return waitUntil([this] { return screen.item(u"sentence-option-0"_s) != nullptr; });
    }

    // Loaded before the fixture starts the voice, gone after it.
    PrivateSink m_sink;
};

TEST_F(CommunicationScreenSpeakingTest,
       WithoutReviewReproducirSaysTheFirstWordingAtOnceAndTheOptionsStayOnePressAway)
{
    EXPECT_EQ(screen.item(u"message-options"_s), nullptr) << "with review, the options button is not needed";
    chooseSpeaking(false, false);
    for (const QString &card : {u"quick-symbol_me"_s, u"quick-symbol_want"_s, u"quick-symbol_eat"_s}) {
        ASSERT_TRUE(screen.click(card));
    }
    ASSERT_TRUE(screen.click(u"review-message"_s));
    ASSERT_TRUE(speaking(u"Yo quiero comer."_s)) << "the first wording is said without a review";
    EXPECT_EQ(screen.item(u"sentence-review-dialog"_s), nullptr);
    EXPECT_TRUE(waitUntil([this] { return screen.focused() == screen.item(u"quick-symbol_me"_s); }))
        << "spoken, the focus is on the first card of the zone last used";
    ASSERT_TRUE(idle());

    // "Ver opciones del mensaje" opens the review for the same message; its wording is spoken from there.
    ASSERT_TRUE(screen.click(u"message-options"_s));
    ASSERT_TRUE(reviewShown());
    EXPECT_EQ(screen.item(u"sentence-option-0"_s)->property("text"), u"Yo quiero comer."_s);
    ASSERT_TRUE(screen.click(u"confirm-reviewed-message"_s));
    EXPECT_TRUE(speaking(u"Yo quiero comer."_s));
    EXPECT_EQ(WarningCatcher::caught(), QStringList());
}

TEST_F(CommunicationScreenSpeakingTest, ATapOnTheMessageLaneSpeaksItAsReproducirDoesAndATapWhileItSpeaksStops)
{
    ASSERT_TRUE(screen.click(u"quick-symbol_me"_s));
    ASSERT_TRUE(screen.click(u"quick-symbol_want"_s));
    // With review: the lane opens the review.
    ASSERT_TRUE(screen.tap(u"message-element-1"_s));
    ASSERT_TRUE(reviewShown());
    ASSERT_TRUE(screen.click(u"cancel-review"_s));
    ASSERT_TRUE(waitUntil([this] { return screen.item(u"sentence-review-dialog"_s) == nullptr; }));
    EXPECT_EQ(viewModel().playbackStatus(), PlaybackStatus::idle);

    // Without review the lane says it, by touch or by mouse, and a second tap stops the voice.
    chooseSpeaking(false, false);
    ASSERT_TRUE(screen.tap(u"message-element-0"_s));
    ASSERT_TRUE(speaking(u"Yo quiero."_s));
    EXPECT_NE(screen.focused(), screen.item(u"phrase-text-input"_s))
        << "a tap on the lane is not one on the field";
    ASSERT_TRUE(screen.click(u"message-element-1"_s));
    EXPECT_TRUE(idle()) << "a tap while the voice speaks stops it, as the button does";
    EXPECT_EQ(viewModel().message().size(), 2) << "tapping the lane never changes the message";
    EXPECT_EQ(WarningCatcher::caught(), QStringList());
}

TEST_F(CommunicationScreenSpeakingTest, EnterOnAnEditedWordingSpeaksIt)
{
    ASSERT_TRUE(screen.click(u"quick-symbol_me"_s));
    ASSERT_TRUE(screen.click(u"quick-symbol_want"_s));
    ASSERT_TRUE(screen.click(u"review-message"_s));
    ASSERT_TRUE(reviewShown());
    ASSERT_TRUE(screen.click(u"sentence-option-0"_s));
    screen.key(Qt::Key_End, Qt::ControlModifier);
    screen.key(Qt::Key_Backspace);
    screen.type(u" agua fría."_s);
    screen.key(Qt::Key_Return);
    ASSERT_TRUE(speaking(u"Yo quiero agua fría."_s));
    EXPECT_TRUE(waitUntil([this] { return screen.item(u"sentence-review-dialog"_s) == nullptr; }));
    EXPECT_EQ(WarningCatcher::caught(), QStringList());
}

TEST_F(CommunicationScreenSpeakingTest, EachCardIsHeardAsItIsChosenWithoutHoldingUpTheNextCardOrTheMessage)
{
    // Off (the default): choosing a card is silent.
    const Heard silent = recordWhile(
        m_sink.monitor(), [this] { ASSERT_TRUE(screen.click(u"quick-symbol_me"_s)); }, 1200);
    EXPECT_LT(silent.peak, 300) << "a card was heard although each card is not said";
    ASSERT_TRUE(screen.click(u"clear-message"_s));

    chooseSpeaking(true, true);
    const Heard heard = recordWhile(
        m_sink.monitor(),
        [this] {
            ASSERT_TRUE(screen.tap(u"quick-symbol_me"_s));
            // The next card is taken at once, while the label is said, and the speak button stays.
            ASSERT_TRUE(screen.tap(u"quick-symbol_want"_s));
            EXPECT_EQ(viewModel().message().size(), 2);
            EXPECT_EQ(viewModel().playbackStatus(), PlaybackStatus::idle);
            EXPECT_EQ(screen.item(u"review-message"_s)->property("tip"), u"Reproducir mensaje"_s);
        },
        1500);
    EXPECT_GT(heard.peak, 1000) << "the label was not heard on the sound server";
    EXPECT_GT(heard.loudSamples, 800);

    // The message is reviewed and spoken right after, the label cut off.
    ASSERT_TRUE(screen.click(u"quick-symbol_eat"_s));
    ASSERT_TRUE(screen.click(u"review-message"_s));
    ASSERT_TRUE(reviewShown()) << "a label being said must not hold up the review";
    ASSERT_TRUE(screen.click(u"confirm-reviewed-message"_s));
    EXPECT_TRUE(speaking(u"Yo quiero comer."_s));
    EXPECT_EQ(WarningCatcher::caught(), QStringList());
}

} // namespace
