// SPDX-License-Identifier: GPL-3.0-or-later
// The voice dialog over a real profile session, the real eSpeak NG voices and the test run's speech
// service: the listed voices in their groups with their names, choosing one by keyboard, the pitch,
// the speed slider, a sample of a built-in variant and of a service voice, and the built-in voice
// taking over for a chosen voice that is not there.
#include "app/ui/core/access/access_clock.h"
#include "tests/support/dialog_harness.h"
#include "tests/support/run_task.h"
#include "tests/support/startup_fixture.h"

#include <QQuickWindow>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace parlima;
using parlima::testing::DialogHarness;
using parlima::testing::runTask;
using parlima::testing::waitUntil;

namespace {

/** Puts back the speech service's address of the run (none: the library's default). */
void restoreServiceAddress(const QByteArray &previous)
{
    if (previous.isEmpty()) {
        qunsetenv("SPEECHD_ADDRESS");
    } else {
        qputenv("SPEECHD_ADDRESS", previous);
    }
}

// Loads the voice dialog from small QML hosts, operates it with keys, clicks or a resting pointer,
// and compares what it shows with what the view model holds. The tests take the view model from
// the started fixture, request the voices, open the popup and wait for the list before they touch
// a control. Changes reach the view model asynchronously, so a test waits for the value after an
// input instead of reading it at once.
const QByteArray host = R"(
import QtQuick
import Parlima
Item {
    id: host
    required property CommunicationViewModel viewModel
    VoiceSettingsDialog { objectName: "voice-settings-dialog"; viewModel: host.viewModel; platformName: "Linux" }
}
)";

// The same dialog for a person with a head pointer, who chooses by resting on a control.
const QByteArray dwellHost = R"(
import QtQuick
import Parlima
Item {
    id: host
    required property CommunicationViewModel viewModel
    ManualAccessClock { id: clock; objectName: "clock" }
    AccessController {
        root: host
        clock: clock
        settings: AccessSettingsValues.of({ method: AccessController.Dwell, dwellMilliseconds: 1000 })
        onAdjustRequested: slider => adjuster.openFor(slider)
    }
    SliderAdjuster { id: adjuster }
    VoiceSettingsDialog { objectName: "voice-settings-dialog"; viewModel: host.viewModel; platformName: "Linux" }
}
)";

class VoiceSettingsDialogTest : public parlima::testing::UnlockedSessionFixture
{
protected:
    /** Opens the dialog as the screen does: the voice list is asked for just before. */
    void open(DialogHarness &harness)
    {
        ASSERT_NE(harness.loadQml(host, {{u"viewModel"_s, QVariant::fromValue(&viewModel())}}), nullptr);
        viewModel().voices()->requestLoadAvailableVoices();
        ASSERT_TRUE(harness.openPopup(u"voice-settings-dialog"_s));
        ASSERT_TRUE(waitUntil([this] {
            return viewModel().voices()->voicesLoaded() && !viewModel().voices()->loadingVoices();
        }));
    }

    bool storeProfile(UserProfile::Changes changes)
    {
        // saveProfile takes a function from one profile to the next, so the wanted fields are
        // wrapped in a lambda that copies the given profile with them. It holds its own copy of
        // the changes.
        const CommunicationViewModel::ProfileChange change = [changes](const UserProfile &profile) {
            return profile.copyWith(changes);
        };
        return runTask(viewModel().saveProfile(change));
    }

    static QString text(const DialogHarness &harness, const QString &name)
    {
        return harness.property(name, "text").toString();
    }
};

TEST_F(VoiceSettingsDialogTest, ListsTheOfflineVoicesAndTheKeyboardChoosesOne)
{
    DialogHarness harness;
    open(harness);
    EXPECT_EQ(harness.property(u"voice-settings-dialog"_s, "title"), u"Elegir voz"_s);
    EXPECT_EQ(text(harness, u"voice-rate-heading"_s), u"Velocidad: 46 %"_s);
    EXPECT_TRUE(harness.property(u"voice-pitch-lower"_s, "checked").toBool());
    // No desktop settings panel helps with voices here, so none is offered.
    EXPECT_FALSE(harness.property(u"voice-system-settings"_s, "visible").toBool());
    // Spain's and Latin America's voices, each as a man, a woman and a child, then the service's.
    const QStringList builtIn{u"Voz masculina (España)"_s,       u"Voz femenina (España)"_s,
                              u"Voz infantil (España)"_s,        u"Voz masculina (Latinoamérica)"_s,
                              u"Voz femenina (Latinoamérica)"_s, u"Voz infantil (Latinoamérica)"_s};
    ASSERT_EQ(viewModel().voices()->voiceList().size(), std::size_t(builtIn.size()) + 2);
    for (int i = 0; i < builtIn.size(); ++i) {
        const QString option = u"voice-option-%1"_s.arg(i + 1);
        EXPECT_EQ(harness.property(option, "title"), u"Opción %1 · %2"_s.arg(i + 1).arg(builtIn[i]));
    }
    EXPECT_EQ(harness.property(u"voice-option-7"_s, "title"),
              u"Opción 7 · Spanish (Latin America) · es-419"_s);
    EXPECT_EQ(harness.property(u"voice-option-8"_s, "title"), u"Opción 8 · Spanish (Spain) · es"_s);
    EXPECT_EQ(harness.accessibleName(u"voice-preview-5"_s), u"Probar opción 5"_s);
    EXPECT_EQ(harness.accessibleName(u"voice-option-5"_s), u"Opción 5 · Voz femenina (Latinoamérica)"_s);
    // Two group headings, and no hint about installing voices while the service offers some.
    for (int option = 1; option <= 8; ++option) {
        const QString heading = option == 1   ? u"Voces incluidas en Parlima"_s
                                : option == 7 ? u"Servicio de voz del escritorio: espeak-ng"_s
                                              : QString();
        const QString group = u"voice-group-%1"_s.arg(option);
        EXPECT_EQ(harness.property(group, "visible").toBool(), !heading.isEmpty()) << option;
        EXPECT_EQ(text(harness, group), heading) << option;
    }
    EXPECT_FALSE(harness.property(u"voice-more-hint"_s, "visible").toBool());

    ASSERT_TRUE(harness.tabTo(u"voice-option-5"_s));
    harness.key(Qt::Key_Space);
    ASSERT_TRUE(waitUntil([this] { return viewModel().voiceNameOrEmpty() == u"roa/es-419+f3"_s; }));
    ASSERT_TRUE(waitUntil([&] { return harness.property(u"voice-option-5"_s, "selected").toBool(); }));
    EXPECT_FALSE(harness.property(u"voice-option-1"_s, "selected").toBool());

    // Back up to the pitch, which the list had scrolled out of view.
    ASSERT_TRUE(harness.tabTo(u"voice-pitch-natural"_s));
    harness.key(Qt::Key_Space);
    ASSERT_TRUE(waitUntil([this] { return viewModel().voicePitch() == 1.0; }));
    EXPECT_TRUE(harness.property(u"voice-pitch-natural"_s, "checked").toBool());

    ASSERT_TRUE(harness.tabTo(u"voice-rate"_s));
    harness.key(Qt::Key_Right);
    ASSERT_TRUE(waitUntil([this] { return qAbs(viewModel().voiceRate() - 0.47) < 1e-9; }));
    EXPECT_EQ(text(harness, u"voice-rate-heading"_s), u"Velocidad: 47 %"_s);

    harness.click(u"voice-close"_s);
    EXPECT_TRUE(harness.waitClosed(u"voice-settings-dialog"_s));
}

TEST_F(VoiceSettingsDialogTest, DwellingOnTheSpeedSliderOpensItsAdjusterWhoseStepIsStored)
{
    DialogHarness harness;
    QQuickItem *root = harness.loadQml(dwellHost, {{u"viewModel"_s, QVariant::fromValue(&viewModel())}});
    ASSERT_NE(root, nullptr);
    auto *clock = root->findChild<ManualAccessClock *>(u"clock"_s);
    viewModel().voices()->requestLoadAvailableVoices();
    ASSERT_TRUE(harness.openPopup(u"voice-settings-dialog"_s));
    ASSERT_TRUE(waitUntil(
        [this] { return viewModel().voices()->voicesLoaded() && !viewModel().voices()->loadingVoices(); }));
    const double before = viewModel().voiceRate();
    const auto restOn = [&](const QString &name) {
        QQuickItem *item = harness.item(name);
        QTest::mouseMove(&harness.window(),
                         item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint());
        clock->advance(1000);
        QCoreApplication::processEvents();
    };

    restOn(u"voice-rate"_s);
    QObject *adjuster = harness.find(u"slider-adjuster"_s);
    ASSERT_TRUE(waitUntil([adjuster] { return adjuster->property("opened").toBool(); }));
    EXPECT_EQ(text(harness, u"slider-adjuster-value"_s),
              u"Velocidad de voz, %1 por ciento"_s.arg(qRound(before * 100)));
    // One step down, by the slider's own step, stored as a let-go drag is.
    restOn(u"slider-less"_s);
    ASSERT_TRUE(waitUntil([&] { return qAbs(viewModel().voiceRate() - (before - 0.01)) < 1e-9; }))
        << viewModel().voiceRate();
    EXPECT_EQ(text(harness, u"slider-adjuster-value"_s),
              u"Velocidad de voz, %1 por ciento"_s.arg(qRound(before * 100) - 1));
    restOn(u"slider-done"_s);
    EXPECT_TRUE(waitUntil([adjuster] { return !adjuster->property("visible").toBool(); }));
}

TEST_F(VoiceSettingsDialogTest, StoredValuesOutsideTheRangeShowClampedAndAPitchBelowNaturalShowsLower)
{
    // The rate is stored beyond the slider's top of 1.0, so the dialog has to show 100 % and not
    // 140 %.
    ASSERT_TRUE(storeProfile({.voicePitch = 0.85, .voiceRate = 1.4}));
    DialogHarness harness;
    open(harness);
    EXPECT_EQ(text(harness, u"voice-rate-heading"_s), u"Velocidad: 100 %"_s);
    EXPECT_DOUBLE_EQ(harness.property(u"voice-rate"_s, "value").toDouble(), 1.0);
    EXPECT_TRUE(harness.property(u"voice-pitch-lower"_s, "checked").toBool());
    // The dialog stays open here and follows the new profile. A pitch of 0.9 already counts as
    // natural while 0.85 counted as lower, so the boundary lies between them.
    ASSERT_TRUE(storeProfile({.voicePitch = 0.9}));
    EXPECT_TRUE(harness.property(u"voice-pitch-natural"_s, "checked").toBool());
}

TEST_F(VoiceSettingsDialogTest, ASampleCanBeStoppedFromItsOwnButton)
{
    DialogHarness harness;
    open(harness);
    EXPECT_EQ(text(harness, u"voice-preview-1"_s), u"Probar"_s);
    harness.click(u"voice-preview-1"_s);
    ASSERT_TRUE(waitUntil([&] { return text(harness, u"voice-preview-1"_s) == u"Detener prueba"_s; }));
    EXPECT_EQ(harness.accessibleName(u"voice-preview-1"_s), u"Detener prueba de opción 1"_s);
    harness.click(u"voice-preview-1"_s);
    ASSERT_TRUE(waitUntil([&] { return text(harness, u"voice-preview-1"_s) == u"Probar"_s; }));
    EXPECT_TRUE(viewModel().voices()->voiceErrorOrEmpty().isEmpty())
        << viewModel().voices()->voiceErrorOrEmpty().toStdString();
}

TEST_F(VoiceSettingsDialogTest, WithoutTheSpeechServiceTheBuiltInVoicesAreListedWithAHintForMore)
{
    // A speech service that cannot be reached: only the built-in voices, and where more come from.
    const QByteArray previous = qgetenv("SPEECHD_ADDRESS");
    qputenv("SPEECHD_ADDRESS", "unix_socket:/nonexistent-parlima-folder/speechd.sock");
    DialogHarness harness;
    open(harness);
    restoreServiceAddress(previous);
    EXPECT_EQ(viewModel().voices()->voiceList().size(), 6U);
    EXPECT_TRUE(harness.property(u"voice-more-hint"_s, "visible").toBool());
    EXPECT_EQ(
        text(harness, u"voice-more-hint"_s),
        u"Para tener más voces, instalá el servicio de voz del escritorio con los paquetes de Debian "
        u"speech-dispatcher y speech-dispatcher-espeak-ng (u otro módulo speech-dispatcher con voces en "
        u"español) y después tocá «Actualizar voces»."_s);
}

TEST_F(VoiceSettingsDialogTest, AVariantAndAServiceVoiceAreHeardAndChosenAndAMissingOneIsReplaced)
{
    DialogHarness harness;
    open(harness);
    // The sample of the female Latin-American voice, then of the service's Latin-American voice.
    for (const QString &number : {u"5"_s, u"7"_s}) {
        ASSERT_TRUE(harness.tabTo(u"voice-preview-"_s + number));
        harness.key(Qt::Key_Return);
        ASSERT_TRUE(
            waitUntil([&] { return text(harness, u"voice-preview-"_s + number) == u"Detener prueba"_s; }));
        ASSERT_TRUE(waitUntil([&] { return text(harness, u"voice-preview-"_s + number) == u"Probar"_s; }))
            << "the sample of option " << number.toStdString() << " did not end";
        EXPECT_TRUE(viewModel().voices()->voiceErrorOrEmpty().isEmpty())
            << viewModel().voices()->voiceErrorOrEmpty().toStdString();
    }
    ASSERT_TRUE(harness.tabTo(u"voice-option-7"_s));
    harness.key(Qt::Key_Return);
    ASSERT_TRUE(waitUntil(
        [this] { return viewModel().voiceNameOrEmpty() == u"espeak-ng/Spanish (Latin America)"_s; }));
    EXPECT_EQ(viewModel().profile().voiceEngine(), u"Speech Dispatcher"_s);

    // A message with it is spoken by the service, without a banner.
    runTask(viewModel().speak(u"Quiero agua."_s, false));
    EXPECT_TRUE(viewModel().errorMessageOrEmpty().isEmpty())
        << viewModel().errorMessageOrEmpty().toStdString();

    // A profile from a computer whose voice is not here: the built-in voice speaks, the banner says so once.
    ASSERT_TRUE(storeProfile({.voiceEngine = u"Speech Dispatcher"_s, .voiceName = u"rhvoice/Natalia"_s}));
    runTask(viewModel().speak(u"Quiero agua."_s, false));
    EXPECT_EQ(viewModel().errorMessageOrEmpty(),
              u"La voz elegida no está en esta computadora; se usa la voz incluida."_s);
    EXPECT_EQ(viewModel().playback(), CommunicationViewModel::Playback::Idle);
    viewModel().clearError();
    runTask(viewModel().speak(u"Quiero agua."_s, false));
    EXPECT_TRUE(viewModel().errorMessageOrEmpty().isEmpty());
}

} // namespace
