// SPDX-License-Identifier: GPL-3.0-or-later
// The real home screen over a real profile session with the activity switch on: a card touched, a
// card chosen with one switch and the message cleared with the switch land in the stored record with
// their sources and access methods; with the switch off the store holds nothing.
#include "app/data/services/activity_record_codec.h"
#include "app/ui/core/access/access_clock.h"
#include "app/ui/core/access/access_controller.h"
#include "app/ui/core/access/access_settings_value_type.h"
#include "app/ui/features/communication/view_models/symbol_list_model.h"
#include "tests/support/dialog_harness.h"
#include "tests/support/run_task.h"
#include "tests/support/startup_fixture.h"

#include <QQuickItem>
#include <QScopeGuard>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace parlima;
using parlima::testing::DialogHarness;
using parlima::testing::runTask;
using parlima::testing::waitUntil;

namespace {

// Drives the communication screen over a running profile session, then compares what was done on
// it with the activity record read straight from the store. Touch and one-switch input meet in the
// same window and view model: clicks go through the harness, while scanning moves with a clock
// that the test advances by hand and is answered with the space key. openScreen has to come before
// chooseByScanning, because it finds the controller whose highlight the latter follows. Since
// stored() goes past the view model, pending writes must have ended before it is called.
class ActivityOnHomeScreenTest : public parlima::testing::StartupFixture
{
protected:
    void SetUp() override
    {
        StartupFixture::SetUp();
        // A skip inside the base SetUp returns only from that function, so it is checked again
        // here; otherwise start() would run on a fixture that was not set up.
        if (IsSkipped()) {
            return;
        }
        ASSERT_TRUE(start());
    }

    QQuickItem *openScreen(DialogHarness &harness)
    {
        QQuickItem *screen = harness.load(u"features/communication/views/CommunicationScreen.qml"_s,
                                          {{u"viewModel"_s, QVariant::fromValue(&viewModel())},
                                           {u"session"_s, QVariant::fromValue(session().get())},
                                           {u"access"_s, QVariant::fromValue(session()->access())},
                                           {u"accessClock"_s, QVariant::fromValue(&m_clock)}});
        if (screen != nullptr) {
            // The switch is simulated by key events sent to this window, so it is made active
            // before a test begins.
            harness.window().requestActivate();
            EXPECT_TRUE(QTest::qWaitForWindowActive(&harness.window()));
            // Stays null if the screen has no child of this type and name, which is why the test
            // asserts the pointer before it scans.
            m_controller = screen->findChild<AccessController *>(u"access-controller"_s);
        }
        return screen;
    }

    /** What the vault holds, read from the store itself. */
    std::optional<ActivityRecord> stored()
    {
        // A missing record and a damaged one differ: with nothing stored the result is nullopt,
        // while text that is not JSON makes parse throw and fails the test.
        const std::optional<QString> text =
            runTask(snapshotsOf(LocalProfile::primaryId())->load(activityRecordName()));
        if (!text) {
            return std::nullopt;
        }
        return decodeActivityRecord(nlohmann::ordered_json::parse(text->toStdString()));
    }

    /** Waits with the highlight until it is on @p name, then presses the switch. */
    bool chooseByScanning(DialogHarness &harness, const QString &name)
    {
        // Each round either presses the switch or lets one interval pass, so a highlight that does
        // not reach the card ends in false after 60 rounds instead of hanging the test.
        for (int intervals = 0; intervals < 60; ++intervals) {
            QQuickItem *target = harness.item(name);
            if (target == nullptr) {
                return false;
            }
            // Mapped again in every round, so the comparison uses the card's present place on
            // screen.
            const QRectF wanted = target->mapRectToScene(QRectF(0, 0, target->width(), target->height()));
            const QRectF highlight = m_controller->highlightRect();
            // Position and width may differ by less than one pixel; height is not compared. An
            // offset of (0.4, 0.5) sums to 0.9 and matches, one of (0.6, 0.6) sums to 1.2 and does
            // not.
            const bool onTarget = (highlight.topLeft() - wanted.topLeft()).manhattanLength() < 1 &&
                                  qAbs(highlight.width() - wanted.width()) < 1;
            // A larger highlight around the card stands for its group. One flagged as back does
            // not count, even if its rectangle holds the card.
            const bool onGroupOfTarget = !m_controller->highlightIsBack() && highlight.contains(wanted);
            if (onTarget || onGroupOfTarget) {
                QTest::keyClick(&harness.window(), Qt::Key_Space);
                QCoreApplication::processEvents();
                // Only a press on the card itself finishes. After a press on a group the loop
                // looks at the highlight again without advancing the clock, so the first entry
                // inside is not passed over.
                if (onTarget) {
                    return true;
                }
                continue;
            }
            m_clock.advance(1000);
        }
        return false;
    }

    // The screen holds this clock's address. The harness is a local of the test body and is
    // destroyed before the fixture's members, so the pointer stays valid.
    ManualAccessClock m_clock;
    AccessController *m_controller = nullptr;
};

TEST_F(ActivityOnHomeScreenTest, TouchAndOneSwitchAreRecordedWithWhereTheCardsCameFrom)
{
    DialogHarness harness;
    // Declared after the harness, so it runs before the harness is destroyed. Events are processed
    // first so that late image warnings are already in the list when it is filtered.
    const auto droppedWarnings = qScopeGuard([]() {
        QCoreApplication::processEvents();
        DialogHarness::warnings().removeIf(
            [](const QString &warning) { return warning.contains(u"Failed to get image from provider"_s); });
    });
    ASSERT_NE(openScreen(harness), nullptr);
    ASSERT_NE(m_controller, nullptr);

    SymbolListModel *quick = viewModel().quickAccess();
    // Two different cards are needed to tell the touched one from the scanned one in the record.
    ASSERT_TRUE(waitUntil([&] { return quick->rowCount() >= 2; }));
    const QString first = quick->get(0).value(u"symbolId"_s).toString();
    const QString second = quick->get(1).value(u"symbolId"_s).toString();

    // Off (as every profile starts): a touched card and a cleared message leave the store empty.
    harness.click(u"quick-"_s + first);
    ASSERT_TRUE(waitUntil([&] { return viewModel().messageLength() == 1; }));
    harness.click(u"clear-message"_s);
    ASSERT_TRUE(waitUntil([&] { return viewModel().messageLength() == 0; }));
    // An empty store proves something only once every write still under way has ended.
    waitForWrites(*session()->barrier());
    EXPECT_EQ(stored(), std::nullopt);

    runTask(viewModel().activity()->setEnabled(true));
    harness.click(u"quick-"_s + first);
    ASSERT_TRUE(waitUntil([&] { return viewModel().messageLength() == 1; }));

    // Spoken by touch: "Reproducir" opens the review, whose confirmation speaks.
    harness.click(u"review-message"_s);
    ASSERT_TRUE(waitUntil([&] { return harness.property(u"sentence-review-dialog"_s, "opened").toBool(); }));
    harness.click(u"confirm-reviewed-message"_s);
    // The speech may be over before this wait first looks, so an emptied message counts as a sign
    // that it took place.
    ASSERT_TRUE(
        waitUntil([&] { return viewModel().playbackControlsShown() || viewModel().messageLength() == 0; }));
    ASSERT_TRUE(waitUntil([&] { return !viewModel().playbackControlsShown(); }, std::chrono::seconds(20)));
    // Measured rather than assumed, so the scanned card is checked as one more element whatever
    // speaking left in the message.
    const int before = viewModel().messageLength();

    ASSERT_TRUE(unlockEditing());
    ASSERT_TRUE(session()->access()->save(
        AccessSettingsFactory().of({{u"method"_s, 1}, {u"intervalMilliseconds"_s, 1000}})));
    ASSERT_TRUE(waitUntil([&] { return m_controller->scanning(); }));
    // Puts the later one-second steps at 250, 1250 and 2250 ms, away from whole multiples of the
    // 1000 ms interval.
    m_clock.advance(250);
    ASSERT_TRUE(chooseByScanning(harness, u"quick-"_s + second));
    ASSERT_TRUE(waitUntil([&] { return viewModel().messageLength() == before + 1; }));
    ASSERT_TRUE(chooseByScanning(harness, u"clear-message"_s));
    ASSERT_TRUE(waitUntil([&] { return viewModel().messageLength() == 0; }));
    waitForWrites(*session()->barrier());
    runTask(viewModel().activity()->flush());

    const std::optional<ActivityRecord> record = stored();
    ASSERT_TRUE(record);
    EXPECT_TRUE(record->enabled());
    // Touch, utterance, scanned card and clear. The card touched and the message cleared before
    // the switch went on add nothing, even afterwards.
    ASSERT_EQ(record->events().size(), 4);
    const ActivityEvent &touched = record->events()[0];
    EXPECT_EQ(touched.card(), first);
    EXPECT_EQ(touched.source(), ActivitySource::quickAccess);
    EXPECT_EQ(touched.method(), ActivityAccessMethod::touch);
    const ActivityEvent &spoken = record->events()[1];
    EXPECT_EQ(spoken.kind(), ActivityEventKind::utterance);
    EXPECT_EQ(spoken.selections(), 1);
    EXPECT_FALSE(spoken.text().isEmpty());
    const ActivityEvent &scanned = record->events()[2];
    EXPECT_EQ(scanned.card(), second);
    EXPECT_EQ(scanned.source(), ActivitySource::quickAccess);
    EXPECT_EQ(scanned.method(), ActivityAccessMethod::oneSwitch);
    EXPECT_EQ(record->events()[3].kind(), ActivityEventKind::clear);
}

} // namespace
