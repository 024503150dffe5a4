// SPDX-License-Identifier: GPL-3.0-or-later
// One switch on the real home screen over a real profile session: composing «yo quiero agua»,
// reviewing it and speaking it with nothing but the space bar, on a clock the test moves.
#include "app/ui/core/access/access_clock.h"
#include "app/ui/core/access/access_controller.h"
#include "app/ui/core/access/access_settings_value_type.h"
#include "app/ui/core/images/decoded_image_cache.h"
#include "app/ui/core/images/pictogram_image_provider.h"
#include "app/ui/features/communication/view_models/message_suggestions.h"
#include "tests/support/dialog_harness.h"
#include "tests/support/home_screen_fixture.h"
#include "tests/support/qt_printers.h"
#include "tests/support/scan_highlight.h"
#include "tests/support/startup_fixture.h"

#include <QPointer>
#include <QQuickItem>
#include <QQuickStyle>
#include <QScopeGuard>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <iostream>

using namespace Qt::Literals::StringLiterals;
using namespace parlima;
using parlima::testing::DialogHarness;
using parlima::testing::HighlightOver;
using parlima::testing::highlightOver;
using parlima::testing::waitUntil;

namespace {

/** The object called @p name under @p root (objects and items), or null; missing is not a failure here. */
QObject *lookUp(QObject *root, const QString &name)
{
    // Accepting null lets a caller pass a root that may not exist and get null back, the same
    // answer as for a name that is not found.
    if (root == nullptr) {
        return nullptr;
    }
    if (root->objectName() == name) {
        return root;
    }
    // The search goes depth first through the object children and returns the first match, so a
    // name used twice gives the one met first.
    for (QObject *child : root->children()) {
        if (QObject *found = lookUp(child, name)) {
            return found;
        }
    }
    // The visual tree is walked as well, because an item can be shown inside another without being
    // its object child. Items that belong to both trees may be visited twice, which costs time but
    // does not change the result.
    if (auto *item = qobject_cast<QQuickItem *>(root)) {
        for (QQuickItem *child : item->childItems()) {
            if (QObject *found = lookUp(child, name)) {
                return found;
            }
        }
    }
    return nullptr;
}

class CommunicationScreenScanningTest : public parlima::testing::UnlockedSessionFixture
{
protected:
    void SetUp() override
    {
        UnlockedSessionFixture::SetUp();
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        ASSERT_TRUE(session()->access()->save(
            AccessSettingsFactory().of({{u"method"_s, 1}, {u"intervalMilliseconds"_s, 1000}})));
    }

    /** The home screen over the session, active, with its access controller in `m_controller`. */
    QQuickItem *openScreen(DialogHarness &harness)
    {
        QQuickItem *screen = harness.load(u"features/communication/views/CommunicationScreen.qml"_s,
                                          {{u"viewModel"_s, QVariant::fromValue(&viewModel())},
                                           {u"session"_s, QVariant::fromValue(session().get())},
                                           {u"access"_s, QVariant::fromValue(session()->access())},
                                           {u"accessClock"_s, QVariant::fromValue(&m_clock)}});
        if (screen == nullptr) {
            return nullptr;
        }
        harness.window().requestActivate();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&harness.window()));
        m_controller = screen->findChild<AccessController *>(u"access-controller"_s);
        EXPECT_NE(m_controller, nullptr);
        return screen;
    }

    /**
     * Chooses @p target the way a person with one switch does: waits while the highlight moves,
     * presses when it is on a group that holds the target (to enter it) or on the target itself.
     */
    bool chooseByScanning(DialogHarness &harness, const QString &name)
    {
        for (int intervals = 0; intervals < 60; ++intervals) {
            auto *target = qobject_cast<QQuickItem *>(lookUp(harness.window().contentItem(), name));
            if (target == nullptr || !target->isVisible()) {
                ADD_FAILURE() << "no " << name.toStdString() << " on the screen";
                return false;
            }
            const HighlightOver over = highlightOver(*m_controller, *target);
            const bool onTarget = over == HighlightOver::target;
            if (over != HighlightOver::elsewhere) {
                QTest::keyClick(&harness.window(), Qt::Key_Space);
                QCoreApplication::processEvents();
                if (onTarget) {
                    return true;
                }
                continue;
            }
            m_clock.advance(1000);
        }
        ADD_FAILURE() << "the highlight never reached " << name.toStdString();
        return false;
    }

    // The screen keeps using this clock through a plain pointer. As a fixture member it outlives
    // the harness, which is a local of each test body.
    ManualAccessClock m_clock;
    // Belongs to the loaded screen and is null until a test finds it there. It must be set before
    // chooseByScanning is called, which uses it without a check.
    AccessController *m_controller = nullptr;
};

} // namespace

TEST_F(CommunicationScreenScanningTest, OneSwitchTypesIntoTheSearchFieldWithTheKeyboardOfButtons)
{
    DialogHarness harness;
    QQuickItem *screen = openScreen(harness);
    ASSERT_TRUE(screen != nullptr && m_controller != nullptr);
    const auto droppedWarnings = qScopeGuard([]() {
        QCoreApplication::processEvents();
        DialogHarness::warnings().removeIf(
            [](const QString &warning) { return warning.contains(u"Failed to get image from provider"_s); });
    });

    // The field opens the keyboard; its rows and keys type as keys would, and the list follows.
    ASSERT_TRUE(chooseByScanning(harness, u"phrase-text-input"_s));
    QObject *keyboard = lookUp(screen, u"on-screen-keyboard"_s);
    ASSERT_NE(keyboard, nullptr);
    ASSERT_TRUE(waitUntil([&]() { return keyboard->property("opened").toBool(); }));
    for (const QString &letter : {u"h"_s, u"o"_s, u"l"_s, u"a"_s}) {
        ASSERT_TRUE(chooseByScanning(harness, u"key-"_s + letter));
    }
    EXPECT_EQ(harness.property(u"phrase-text-input"_s, "text"), u"hola"_s);
    EXPECT_EQ(harness.property(u"on-screen-keyboard-text"_s, "text"), u"hola"_s);

    // "Listo" is Enter in the field: the word goes into the message.
    ASSERT_TRUE(chooseByScanning(harness, u"key-done"_s));
    ASSERT_TRUE(waitUntil([&]() { return viewModel().messageLength() == 1; }));
    EXPECT_TRUE(waitUntil([&]() { return !keyboard->property("visible").toBool(); }));
    EXPECT_EQ(harness.property(u"phrase-text-input"_s, "text"), QString());
}

TEST_F(CommunicationScreenScanningTest, OneSwitchChoosesTheSecondMatchOfWhatItTypedFromTheKeyboard)
{
    DialogHarness harness;
    QQuickItem *screen = openScreen(harness);
    ASSERT_TRUE(screen != nullptr && m_controller != nullptr);
    const auto droppedWarnings = qScopeGuard([]() {
        QCoreApplication::processEvents();
        DialogHarness::warnings().removeIf(
            [](const QString &warning) { return warning.contains(u"Failed to get image from provider"_s); });
    });

    ASSERT_TRUE(chooseByScanning(harness, u"phrase-text-input"_s));
    QObject *keyboard = lookUp(screen, u"on-screen-keyboard"_s);
    ASSERT_NE(keyboard, nullptr);
    ASSERT_TRUE(waitUntil([&]() { return keyboard->property("opened").toBool(); }));
    // No matches before anything is typed.
    EXPECT_FALSE(harness.property(u"on-screen-keyboard-matches"_s, "visible").toBool());
    ASSERT_TRUE(chooseByScanning(harness, u"key-a"_s));
    ASSERT_TRUE(chooseByScanning(harness, u"key-g"_s));

    // The field's matches, as its own list shows them, are the keyboard's first row.
    SymbolListModel *results = viewModel().searchResults();
    ASSERT_TRUE(waitUntil([&]() {
        return results->rowCount() >= 2 && harness.property(u"key-match-1"_s, "visible").toBool();
    }));
    const QString second = results->get(1).value(u"label"_s).toString();
    const QString secondId = results->get(1).value(u"symbolId"_s).toString();
    EXPECT_EQ(harness.property(u"key-match-0"_s, "text"), results->get(0).value(u"label"_s));
    EXPECT_EQ(harness.property(u"key-match-1"_s, "text"), second);
    QStringList groups;
    for (int intervals = 0; intervals < 3; ++intervals) {
        groups.append(m_controller->highlightLabel());
        m_clock.advance(1000);
    }
    EXPECT_TRUE(groups.first().startsWith(u"Coincidencias: "_s)) << groups.join(u" | "_s).toStdString();

    // Choosing the second adds it to the message, empties the field and closes the keyboard.
    ASSERT_TRUE(chooseByScanning(harness, u"key-match-1"_s));
    ASSERT_TRUE(waitUntil([&]() { return viewModel().messageLength() == 1; }));
    EXPECT_EQ(viewModel().messageSymbols().first().symbolId(), secondId) << second.toStdString();
    EXPECT_TRUE(waitUntil([&]() { return !keyboard->property("visible").toBool(); }));
    EXPECT_TRUE(waitUntil([&]() { return harness.property(u"phrase-text-input"_s, "text") == QString(); }));
}

TEST_F(CommunicationScreenScanningTest, OneSwitchComposesReviewsAndSpeaksASentence)
{
    QStringList spoken;
    QObject::connect(&viewModel(), &CommunicationViewModel::playbackChanged, &viewModel(),
                     [&]() { spoken.append(viewModel().speakingTextOrEmpty()); });
    DialogHarness harness;
    harness.showPictograms();
    // A pictogram missing from the local data is not what this test is about: dropped from the
    // harness's warnings before it checks them.
    const auto dropUnrelatedWarnings = qScopeGuard([]() {
        QCoreApplication::processEvents();
        DialogHarness::warnings().removeIf([](const QString &warning) {
            return warning.contains(u"Failed to get image from provider"_s) ||
                   warning.contains(u"Property 'destroy' of object"_s);
        });
    });
    QQuickItem *screen = openScreen(harness);
    ASSERT_TRUE(screen != nullptr && m_controller != nullptr);
    ASSERT_TRUE(m_controller->scanning());

    // The composer's controls come first, then the quick-access zone, then the groups.
    m_clock.advance(250);
    EXPECT_EQ(m_controller->highlightLabel(), u"Tu mensaje"_s);

    const struct
    {
        QString symbolId;
        QString group;
    } words[] = {{u"symbol_me"_s, u"Personas"_s},
                 {u"symbol_want"_s, u"Acciones"_s},
                 {u"symbol_water"_s, u"Bebidas"_s}};
    for (const auto &word : words) {
        SCOPED_TRACE(word.symbolId.toStdString());
        if (auto *quick = qobject_cast<QQuickItem *>(
                lookUp(harness.window().contentItem(), u"quick-"_s + word.symbolId));
            quick != nullptr && quick->isVisible()) {
            ASSERT_TRUE(chooseByScanning(harness, u"quick-"_s + word.symbolId));
        } else {
            ASSERT_TRUE(chooseByScanning(harness, u"board-group-"_s + word.group));
            ASSERT_TRUE(
                waitUntil([&]() { return harness.find(u"board-symbol-"_s + word.symbolId) != nullptr; }));
            ASSERT_TRUE(chooseByScanning(harness, u"board-symbol-"_s + word.symbolId));
        }
    }
    EXPECT_EQ(viewModel().messageLength(), 3);

    QStringList reviews;
    QObject::connect(viewModel().review(), &MessageReview::reviewFinished, &viewModel(),
                     [&](qint64 revision, const QStringList &options) {
                         reviews.append(QString::number(revision) + u":"_s + options.join(u'/'));
                     });
    // Playing opens the review; scanning moves into it, and its confirmation speaks.
    ASSERT_TRUE(chooseByScanning(harness, u"review-message"_s));
    ASSERT_TRUE(waitUntil([&]() {
        QObject *review = lookUp(screen, u"sentence-review-dialog"_s);
        return review != nullptr && review->property("opened").toBool();
    })) << reviews.join(u' ').toStdString()
        << " pending " << screen->property("pendingReview").toInt() << " dialogs "
        << screen->property("openDialogs").toInt() << " current " << viewModel().isReviewCurrent(5)
        << " open " << viewModel().screenOpen() << " shown " << screen->property("shown").toBool() << " "
        << DialogHarness::warnings().join(u'\n').toStdString();
    QCoreApplication::processEvents();
    // Inside the review: its options, then its buttons; "Reproducir" waits for an option.
    for (int intervals = 0; intervals < 10 && m_controller->highlightLabel() != u"Elegir opción 1"_s;
         ++intervals) {
        m_clock.advance(1000);
    }
    ASSERT_EQ(m_controller->highlightLabel(), u"Elegir opción 1"_s);
    QTest::keyClick(&harness.window(), Qt::Key_Space);
    QCoreApplication::processEvents();
    ASSERT_TRUE(chooseByScanning(harness, u"confirm-reviewed-message"_s));
    ASSERT_TRUE(waitUntil([&]() { return spoken.join(u'|').contains(u"quiero agua"_s); }))
        << spoken.join(u'|').toStdString();
    // The review closed and went away; scanning is back on the board.
    EXPECT_TRUE(waitUntil([&]() { return lookUp(screen, u"sentence-review-dialog"_s) == nullptr; }));
    EXPECT_EQ(m_controller->highlightLabel(), u"Tu mensaje"_s);
    EXPECT_TRUE(spoken.join(u'|').startsWith(u"Yo quiero agua"_s) ||
                spoken.join(u'|').contains(u"|Yo quiero agua"_s))
        << spoken.join(u'|').toStdString();
}

// The row of suggested next cards above the groups is scanned with the groups' zone, and one switch
// adds a suggestion from it.
TEST_F(CommunicationScreenScanningTest, OneSwitchChoosesACardFromTheSuggestionRow)
{
    DialogHarness harness;
    QQuickItem *screen = openScreen(harness);
    ASSERT_TRUE(screen != nullptr && m_controller != nullptr);
    ASSERT_TRUE(chooseByScanning(harness, u"quick-symbol_me"_s));
    QString first;
    ASSERT_TRUE(waitUntil([&]() {
        auto *row =
            qobject_cast<QQuickItem *>(lookUp(harness.window().contentItem(), u"board-suggestions-row"_s));
        if (row == nullptr || !row->isVisible() || row->property("count").toInt() == 0) {
            return false;
        }
        QQuickItem *slot = nullptr;
        QMetaObject::invokeMethod(row, "itemAtIndex", Q_RETURN_ARG(QQuickItem *, slot), Q_ARG(int, 0));
        first = slot != nullptr ? slot->property("card").value<QQuickItem *>()->objectName() : QString();
        // The row follows the chosen card a frame later: its first card is the first suggestion for «yo».
        const QList<Recommendation> due = viewModel().suggestions()->recommendations();
        return !due.isEmpty() && first == u"suggestion-row-"_s + due.first().symbol().symbolId();
    })) << "no suggestion row after «yo»";
    ASSERT_TRUE(first.startsWith(u"suggestion-row-"_s)) << first.toStdString();
    ASSERT_TRUE(chooseByScanning(harness, first));
    EXPECT_TRUE(waitUntil([&]() { return viewModel().messageLength() == 2; }));
}

namespace {

/** How a person reaches the cards: one switch, two switches (step and choose) or resting the pointer. */
enum class Access { oneSwitch, twoSwitches, dwell };

/** The cost of one walk: accepted switch presses and the time on the access clock. */
struct WalkCost
{
    int presses = 0;
    qint64 milliseconds = 0;
};

/** One walk: how the person reaches the cards and what they say. */
struct Walk
{
    Access access;
    QString sentence;
};

class CommunicationScreenAccessWalksTest : public parlima::testing::UnlockedSessionFixture,
                                           public ::testing::WithParamInterface<Walk>
{
protected:
    static constexpr int interval = 1500;
    static constexpr int dwellTime = 1000;

    QQuickItem *open(DialogHarness &harness, Access access)
    {
        const int method = access == Access::dwell ? 2 : 1;
        if (!session()->access()->save(
                AccessSettingsFactory().of({{u"method"_s, method},
                                            {u"stepScanning"_s, access == Access::twoSwitches},
                                            {u"intervalMilliseconds"_s, interval},
                                            {u"dwellMilliseconds"_s, dwellTime}}))) {
            ADD_FAILURE() << "the access settings were not stored";
            return nullptr;
        }
        harness.window().resize(1280, 720);
        QQuickItem *screen = harness.load(u"features/communication/views/CommunicationScreen.qml"_s,
                                          {{u"viewModel"_s, QVariant::fromValue(&viewModel())},
                                           {u"session"_s, QVariant::fromValue(session().get())},
                                           {u"access"_s, QVariant::fromValue(session()->access())},
                                           {u"accessClock"_s, QVariant::fromValue(&m_clock)}});
        if (screen == nullptr) {
            return nullptr;
        }
        harness.window().requestActivate();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&harness.window()));
        m_controller = screen->findChild<AccessController *>(u"access-controller"_s);
        EXPECT_NE(m_controller, nullptr);
        m_start = m_clock.now();
        return screen;
    }

    QQuickItem *shown(DialogHarness &harness, const QString &name)
    {
        for (int tries = 0; tries < 50; ++tries) {
            auto *target = qobject_cast<QQuickItem *>(lookUp(harness.window().contentItem(), name));
            if (target != nullptr && target->isVisible()) {
                return target;
            }
            QTest::qWait(20);
        }
        return nullptr;
    }

    /** The switch scanner's way: waits or steps until the highlight is on the target or a group holding it.
     */
    bool scanTo(DialogHarness &harness, Access access, const QString &name)
    {
        for (int moves = 0; moves < 80; ++moves) {
            QQuickItem *target = shown(harness, name);
            if (target == nullptr) {
                ADD_FAILURE() << "no " << name.toStdString() << " on the screen";
                return false;
            }
            const HighlightOver over = highlightOver(*m_controller, *target);
            const bool onTarget = over == HighlightOver::target;
            if (over != HighlightOver::elsewhere) {
                press(harness, access == Access::twoSwitches ? Qt::Key_Return : Qt::Key_Space);
                if (onTarget) {
                    return true;
                }
            } else if (access == Access::twoSwitches) {
                press(harness, Qt::Key_Space);
            } else {
                m_clock.advance(interval);
            }
        }
        ADD_FAILURE() << "the highlight never reached " << name.toStdString();
        return false;
    }

    /** The head pointer's way: moves the pointer onto the target's middle and rests until it is chosen. */
    bool dwellOn(DialogHarness &harness, const QString &name, const std::function<bool()> &chosen)
    {
        QQuickItem *target = shown(harness, name);
        if (target == nullptr) {
            ADD_FAILURE() << "no " << name.toStdString() << " on the screen";
            return false;
        }
        const QPoint center =
            target->mapToScene(QPointF(target->width() / 2, target->height() / 2)).toPoint();
        // Moving there takes a moment.
        m_clock.advance(200);
        QTest::mouseMove(&harness.window(), center);
        // The clock moves in small steps, so the time a choice takes is known closely; the window
        // gets to draw only now and then (drawing is most of what a step would cost).
        for (int steps = 0; steps < 100 && !chosen(); ++steps) {
            m_clock.advance(50);
            if (steps % 5 == 4) {
                QCoreApplication::processEvents();
            }
        }
        if (!chosen()) {
            ADD_FAILURE() << "resting on " << name.toStdString() << " chose nothing";
            return false;
        }
        return true;
    }

    void press(DialogHarness &harness, Qt::Key key)
    {
        QTest::keyClick(&harness.window(), key);
        QCoreApplication::processEvents();
        ++m_presses;
    }

    [[nodiscard]] WalkCost cost() const { return {m_presses, m_clock.now() - m_start}; }

    ManualAccessClock m_clock;
    AccessController *m_controller = nullptr;
    qint64 m_start = 0;
    int m_presses = 0;
};

/** The cards of a message, as where they sit on the home screen. */
QStringList cardsOf(const QString &sentence)
{
    if (sentence == u"Yo quiero agua."_s) {
        return {u"quick-symbol_me"_s, u"quick-symbol_want"_s, u"board-group-Bebidas"_s,
                u"board-symbol-symbol_water"_s};
    }
    return {u"quick-symbol_me"_s, u"quick-symbol_want"_s, u"quick-symbol_eat"_s};
}

void dropUnrelatedWarnings()
{
    QCoreApplication::processEvents();
    DialogHarness::warnings().removeIf([](const QString &warning) {
        return warning.contains(u"Failed to get image from provider"_s) ||
               warning.contains(u"Property 'destroy' of object"_s);
    });
}

} // namespace

// Each message with one switch, with two and by dwell, on the real home screen: composed and spoken
// with nothing else; by dwell the cards rested on are not the first of their row. The presses and the
// time each walk takes are printed, to compare versions.
TEST_P(CommunicationScreenAccessWalksTest, ComposesAndSpeaksTheMessage)
{
    const Walk walk = GetParam();
    QStringList spoken;
    QObject::connect(&viewModel(), &CommunicationViewModel::playbackChanged, &viewModel(),
                     [&]() { spoken.append(viewModel().speakingTextOrEmpty()); });
    DialogHarness harness;
    const auto dropped = qScopeGuard(&dropUnrelatedWarnings);
    QQuickItem *const screen = open(harness, walk.access);
    ASSERT_NE(screen, nullptr);
    const auto said = [&]() { return spoken.join(u'|').contains(walk.sentence.chopped(1)); };

    if (walk.access == Access::dwell) {
        int expected = 0;
        for (const QString &card : cardsOf(walk.sentence)) {
            const bool opensGroup = card.startsWith(u"board-group-"_s);
            expected += opensGroup ? 0 : 1;
            // Cheap to ask at every step: the board says which group it shows.
            QObject *board = screen->property("board").value<QObject *>();
            ASSERT_NE(board, nullptr);
            ASSERT_TRUE(dwellOn(harness, card, [&]() {
                return opensGroup ? board->property("openGroup").toString() == u"Bebidas"_s
                                  : viewModel().messageLength() == expected;
            }));
        }
        ASSERT_TRUE(dwellOn(harness, u"review-message"_s,
                            [&]() { return screen->property("openDialogs").toInt() > 0; }));
        ASSERT_TRUE(dwellOn(harness, u"confirm-reviewed-message"_s, said));
        EXPECT_EQ(viewModel().messageLength(), expected);
        std::cout << "[figure] dwell «" << walk.sentence.toStdString()
                  << "»: " << cost().milliseconds / 1000.0 << " s at " << dwellTime << " ms\n";
        return;
    }
    for (const QString &card : cardsOf(walk.sentence)) {
        ASSERT_TRUE(scanTo(harness, walk.access, card));
        if (card.startsWith(u"board-group-"_s)) {
            // The group opened: the scan is at once on its first line of cards, below its title.
            ASSERT_NE(shown(harness, u"board-symbol-symbol_water"_s), nullptr);
            QCoreApplication::processEvents();
            EXPECT_EQ(m_controller->highlightLabel(), u"AGUA, JUGO, LECHE"_s);
        }
    }
    ASSERT_TRUE(scanTo(harness, walk.access, u"review-message"_s));
    ASSERT_TRUE(waitUntil([&]() { return shown(harness, u"confirm-reviewed-message"_s) != nullptr; }));
    // The review is scanned from "Reproducir".
    EXPECT_EQ(m_controller->highlightLabel(), u"Reproducir"_s);
    ASSERT_TRUE(scanTo(harness, walk.access, u"confirm-reviewed-message"_s));
    ASSERT_TRUE(waitUntil(said)) << spoken.join(u'|').toStdString();
    const WalkCost walked = cost();
    std::cout << "[figure] " << (walk.access == Access::oneSwitch ? "one switch" : "two switches") << " «"
              << walk.sentence.toStdString() << "»: " << walked.presses << " presses, "
              << walked.milliseconds / 1000.0 << " s at " << interval << " ms\n";
}

INSTANTIATE_TEST_SUITE_P(Messages, CommunicationScreenAccessWalksTest,
                         ::testing::Values(Walk{Access::oneSwitch, u"Yo quiero agua."_s},
                                           Walk{Access::oneSwitch, u"Yo quiero comer."_s},
                                           Walk{Access::twoSwitches, u"Yo quiero agua."_s},
                                           Walk{Access::twoSwitches, u"Yo quiero comer."_s},
                                           Walk{Access::dwell, u"Yo quiero agua."_s},
                                           Walk{Access::dwell, u"Yo quiero comer."_s}));

namespace {

/** The real application root: pages opened from the menu go over the home screen in its stack. */
class CommunicationScreenPagesScanningTest : public parlima::testing::HomeScreenFixture
{
protected:
    // The other suites of this file may have loaded QML in the style already.
    static void SetUpTestSuite()
    {
        if (QQuickStyle::name() != u"Material"_s) {
            QQuickStyle::setStyle(u"Material"_s);
        }
    }

    /** Two switches: steps with the first until the highlight is on @p name or a group holding it, chooses
     * with the second. */
    bool stepTo(const QString &name)
    {
        auto *controller = m_root->findChild<AccessController *>(u"access-controller"_s);
        if (controller == nullptr) {
            ADD_FAILURE() << "no access controller";
            return false;
        }
        QStringList seen;
        for (int steps = 0; steps < 80; ++steps) {
            QQuickItem *target = nullptr;
            if (!waitUntil([&]() { return (target = screen.item(name)) != nullptr; })) {
                ADD_FAILURE() << "no " << name.toStdString() << " on the screen";
                return false;
            }
            const HighlightOver over = highlightOver(*controller, *target);
            const bool onTarget = over == HighlightOver::target;
            seen.append(controller->highlightLabel());
            QTest::keyClick(&m_window, over != HighlightOver::elsewhere ? Qt::Key_Return : Qt::Key_Space);
            QCoreApplication::processEvents();
            if (onTarget) {
                return true;
            }
        }
        ADD_FAILURE() << "the highlight never reached " << name.toStdString() << ": "
                      << seen.join(u" | "_s).toStdString();
        return false;
    }
};

} // namespace

// A page opened from the menu is scanned like the screen under it: its way back is reached, and the
// scan is on the home screen again afterwards.
TEST_F(CommunicationScreenPagesScanningTest, TwoSwitchesOpenAPageFromTheMenuAndComeBack)
{
    ASSERT_TRUE(unlockEditing());
    ASSERT_TRUE(
        session()->access()->save(AccessSettingsFactory().of({{u"method"_s, 1}, {u"stepScanning"_s, true}})));
    ASSERT_TRUE(stepTo(u"communication-menu"_s));
    // Its entries answer once the menu has opened, as a person sees it open.
    auto *menu = m_root->findChild<QObject *>(u"communication-menu-entries"_s);
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(waitUntil([menu] { return menu->property("opened").toBool(); }));
    ASSERT_TRUE(stepTo(u"menu-models"_s));
    ASSERT_TRUE(waitUntil([menu] { return !menu->property("visible").toBool(); }));
    ASSERT_TRUE(waitUntil([this] { return screen.item(u"page-back"_s) != nullptr; }));
    ASSERT_TRUE(stepTo(u"page-back"_s));
    ASSERT_TRUE(waitUntil([this] { return screen.item(u"quick-symbol_me"_s) != nullptr; }));
    ASSERT_TRUE(stepTo(u"quick-symbol_me"_s));
    EXPECT_TRUE(waitUntil([this] { return viewModel().messageLength() == 1; }));
}
