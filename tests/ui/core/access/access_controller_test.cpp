// SPDX-License-Identifier: GPL-3.0-or-later
// Switch scanning and dwell over a small screen of cards, driven by real key and mouse events, on
// a clock the test moves by hand.
#include "app/ui/core/access/access_clock.h"
#include "app/ui/core/access/access_controller.h"
#include "app/ui/core/theme/scan_highlight_style.h"
#include "tests/support/qml_snippet.h"
#include "tests/support/qt_printers.h"

#include <QKeyEvent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace parlima;
using parlima::testing::createQmlSnippet;

namespace {

// Loads one of three QML scenes per fixture, sends its window real key and mouse events, and moves
// a ManualAccessClock by hand, so that scan steps, press times and dwell times can be checked to
// the millisecond. The scenes write what was chosen into window properties such as phrase, spoken
// and chosen, which the tests read back beside the controller's highlight and dwell progress.
// Controller time stands still between calls to advance, so the order of event, advance and check
// decides a result. What QML lays out or closes runs on the real event loop and is awaited with
// QTRY macros or processEvents.
constexpr auto screenQml = R"(
    import QtQuick
    import QtQuick.Controls
    import Parlima
    Window {
        id: window
        width: 800; height: 600; visible: true
        property string phrase: ""
        property string spoken: ""
        property bool highContrast: false

        component Card: Rectangle {
            required property string word
            width: 120; height: 70
            color: "#FFE7B3"
            Accessible.role: Accessible.Button
            Accessible.name: word
            Accessible.onPressAction: window.phrase = (window.phrase + " " + word).trim()
            ScanTarget.kind: ScanTarget.Item
        }

        ManualAccessClock { id: clock; objectName: "clock" }
        AccessController {
            id: access
            objectName: "access"
            root: screen
            clock: clock
            settings: AccessSettingsValues.of({ method: AccessController.SwitchScanning, intervalMilliseconds: 1000, loops: 2 })
            backLabel: "Volver"
        }

        Item {
            id: screen
            anchors.fill: parent
            Row {
                y: 0
                ScanTarget.kind: ScanTarget.Group
                ScanTarget.label: "Frase"
                Rectangle {
                    objectName: "speak"
                    width: 120; height: 70
                    Accessible.role: Accessible.Button
                    Accessible.name: "Hablar"
                    ScanTarget.kind: ScanTarget.Item
                    ScanTarget.onChosen: window.spoken = window.phrase
                }
                Rectangle {
                    width: 120; height: 70
                    Accessible.role: Accessible.Button
                    Accessible.name: "Revisar"
                    ScanTarget.kind: ScanTarget.Item
                    ScanTarget.onChosen: review.open()
                }
            }
            Column {
                y: 100
                spacing: 10
                Grid {
                    columns: 2
                    ScanTarget.kind: ScanTarget.Rows
                    ScanTarget.label: "Personas"
                    Card { word: "yo"; objectName: "yo" }
                    Card { word: "vos" }
                    Card { word: "ella" }
                    Card { word: "nosotros"; enabled: false }
                }
                Grid {
                    columns: 3
                    ScanTarget.kind: ScanTarget.Rows
                    ScanTarget.label: "Acciones"
                    Card { word: "quiero" }
                    Card { word: "tengo" }
                }
                // A scrolled view: what it keeps out of sight is not scanned.
                Item {
                    width: 240; height: 70
                    clip: true
                    Grid {
                        columns: 3
                        ScanTarget.kind: ScanTarget.Rows
                        ScanTarget.label: "Cosas"
                        Card { word: "agua"; objectName: "agua" }
                        Card { word: "pan" }
                        Card { word: "leche" }
                    }
                }
            }
        }

        Popup {
            id: review
            objectName: "review"
            x: 200; y: 150; width: 400; height: 200
            ScanTarget.kind: ScanTarget.Scope
            Row {
                Rectangle {
                    width: 150; height: 70
                    Accessible.role: Accessible.Button
                    Accessible.name: "Confirmar"
                    ScanTarget.kind: ScanTarget.Item
                    ScanTarget.onChosen: { window.spoken = "confirmado"; review.close(); }
                }
                Rectangle {
                    width: 150; height: 70
                    Accessible.role: Accessible.Button
                    Accessible.name: "Cancelar"
                    ScanTarget.kind: ScanTarget.Item
                    ScanTarget.onChosen: review.close()
                }
            }
        }

        ScanHighlight { controller: access; theme: AppTheme.light(window.highContrast, false) }
        DwellRing { controller: access }
    })";

// Dwell over lines of cards, and a zone whose cards are replaced in place when one is chosen (a
// group that opens under the pointer).
constexpr auto dwellQml = R"(
    import QtQuick
    import Parlima
    Window {
        id: window
        width: 800; height: 600; visible: true
        property string phrase: ""
        property bool opened: false

        component Card: Rectangle {
            required property string word
            width: 120; height: 70
            color: "#FFE7B3"
            Accessible.role: Accessible.Button
            Accessible.name: word
            Accessible.onPressAction: window.phrase = (window.phrase + " " + word).trim()
            ScanTarget.kind: ScanTarget.Item
        }

        ManualAccessClock { id: clock; objectName: "clock" }
        AccessController {
            id: access
            objectName: "access"
            root: screen
            clock: clock
            settings: AccessSettingsValues.of({ method: AccessController.Dwell, dwellMilliseconds: 1000 })
        }
        Item {
            id: screen
            anchors.fill: parent
            Grid {
                columns: 3; spacing: 6
                ScanTarget.kind: ScanTarget.Rows
                ScanTarget.label: "Tarjetas"
                Card { word: "yo" }
                Card { word: "quiero"; objectName: "quiero" }
                Card { word: "agua"; objectName: "agua" }
                Card { word: "vos" }
                Card { word: "ella"; objectName: "ella" }
            }
            Grid {
                y: 300
                columns: 2; spacing: 6
                ScanTarget.kind: ScanTarget.Rows
                ScanTarget.label: window.opened ? "Bebidas" : "Grupos"
                Card { word: "Comida"; visible: !window.opened }
                Card {
                    word: "Bebidas"; objectName: "bebidas"; visible: !window.opened
                    ScanTarget.onChosen: window.opened = true
                }
                Card { word: "leche"; visible: window.opened }
                Card { word: "jugo"; objectName: "jugo"; visible: window.opened }
            }
        }
        DwellRing { controller: access }
    })";

// A drop-down and a text field, which carry no marks of their own.
constexpr auto formQml = R"(
    import QtQuick
    import QtQuick.Controls
    import Parlima
    Window {
        id: window
        width: 800; height: 600; visible: true
        property string chosen: ""

        ManualAccessClock { id: clock; objectName: "clock" }
        AccessController {
            id: access
            objectName: "access"
            root: screen
            clock: clock
            settings: AccessSettingsValues.of({ method: AccessController.SwitchScanning, intervalMilliseconds: 1000, loops: 3 })
            backLabel: "Volver"
        }
        Item {
            id: screen
            anchors.fill: parent
            Column {
                spacing: 20
                ComboBox {
                    id: hold
                    objectName: "hold"
                    width: 300
                    model: ["Sin espera", "300 ms", "600 ms"]
                    Accessible.name: "Espera: " + hold.displayText
                    onActivated: index => window.chosen = hold.textAt(index)
                }
                TextField { objectName: "field"; width: 300; Accessible.name: "Texto" }
                TextField { width: 300; readOnly: true; Accessible.name: "Solo lectura" }
                // Longer than the window: its list scrolls.
                ComboBox {
                    id: many
                    width: 300
                    model: Array.from({ length: 30 }, (_, i) => "Entrada " + (i + 1))
                    Accessible.name: "Lista: " + many.displayText
                    onActivated: index => window.chosen = many.textAt(index)
                }
            }
        }
    })";

// Builds the scene that qml() returns and finds the controller and the clock in it by objectName,
// so a scene used here must name them "access" and "clock" and have a Window as its root. Derived
// fixtures change the scene by overriding qml() alone.
class AccessControllerTest : public ::testing::Test
{
protected:
    // SetUp calls this after construction has finished, so the override of a derived fixture is
    // the one that runs.
    [[nodiscard]] virtual const char *qml() const { return screenQml; }

    // A fatal failure here keeps GoogleTest from running the test body, so the tests can use the
    // window, the controller and the clock without checking for null.
    void SetUp() override
    {
        m_root = createQmlSnippet(m_engine, qml());
        m_window = qobject_cast<QQuickWindow *>(m_root.get());
        ASSERT_NE(m_window, nullptr);
        m_window->requestActivate();
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_window));
        m_access = m_root->findChild<AccessController *>(u"access"_s);
        m_clock = m_root->findChild<ManualAccessClock *>(u"clock"_s);
        ASSERT_NE(m_access, nullptr);
        ASSERT_NE(m_clock, nullptr);
    }

    // An empty rectangle means that nothing is highlighted and gives "-", which no label in the
    // scenes uses. A test can so tell "no highlight" from a highlighted target.
    [[nodiscard]] QString highlighted() const
    {
        return m_access->highlightRect().isEmpty() ? u"-"_s : m_access->highlightLabel();
    }
    [[nodiscard]] QString phrase() const { return m_root->property("phrase").toString(); }
    [[nodiscard]] QString spoken() const { return m_root->property("spoken").toString(); }

    // Presses and releases with no clock time in between. With an acceptance time set, as in the
    // two-switch test, the press has to be held by hand instead.
    void tap(Qt::Key key = Qt::Key_Space)
    {
        QTest::keyPress(m_window, key);
        QTest::keyRelease(m_window, key);
    }

    /** Waits, a whole interval at a time, until @p label is highlighted; then presses the switch. */
    void chooseWhenHighlighted(const QString &label)
    {
        // A label that is already highlighted costs no time. The limit of 20 intervals ends the
        // loop when the label never comes up, and the assertion below then reports where the scan
        // stood.
        for (int intervals = 0; intervals < 20 && highlighted() != label; ++intervals) {
            m_clock->advance(m_access->settings().intervalMilliseconds());
        }
        // A fatal failure returns from this helper before the tap, so the switch is not pressed on
        // the wrong target; the calling test itself goes on.
        ASSERT_EQ(highlighted(), label);
        tap();
        // The events of what was chosen (a dialog opening, for one) run before the next step.
        QCoreApplication::processEvents();
    }

    // Declared before m_root, so that it is destroyed after it: the QML objects must not outlive
    // their engine.
    QQmlEngine m_engine;
    std::unique_ptr<QObject> m_root;
    // This pointer and the two below do not own anything; they point into the object tree that
    // m_root holds.
    QQuickWindow *m_window = nullptr;
    AccessController *m_access = nullptr;
    ManualAccessClock *m_clock = nullptr;
};

} // namespace

// Runs the dwell scene, where the cards lie 6 pixels apart and a second zone swaps its cards in
// place.
class AccessControllerDwellTest : public AccessControllerTest
{
protected:
    [[nodiscard]] const char *qml() const override { return dwellQml; }

    // Gives the point in window coordinates, which is what QTest::mouseMove takes. ASSERT macros
    // need a function that returns void, so a missing item is reported with EXPECT and answered
    // with a null point.
    [[nodiscard]] QPoint centerOf(const QString &name) const
    {
        const auto *item = m_root->findChild<QQuickItem *>(name);
        EXPECT_NE(item, nullptr) << name.toStdString();
        return item != nullptr ? item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint()
                               : QPoint();
    }
};

/** The color at @p point of what the window shows. */
QColor shownAt(const QImage &shot, QPointF point)
{
    // The scene point is used directly as a pixel index, which needs a picture with one pixel per
    // scene unit.
    return shot.pixelColor(point.toPoint());
}

/** Where the ring round @p area passes, below its middle: the gap, then the middle of the ring. */
QPointF ringBelow(const QRectF &area, const ScanHighlightStyle &look)
{
    // With a gap of 4 and a ring 6 wide, for example, the point lies 4 + 3 = 7 below the bottom
    // edge, in the middle of the stroke, where a small rounding still hits the ring's color.
    return {area.center().x(), area.bottom() + look.gapWidth() + look.ringWidth() / 2};
}

// Takes a picture at each of two neighboring scan steps and uses each as the control for the
// other: a ring pixel must have the ring's color in one and not in the other.
TEST_F(AccessControllerTest, TheHighlightIsDrawnInTheAccentWhereItIsAndOverDialogs)
{
    auto *drawn = m_root->findChild<QQuickItem *>(u"scanHighlight"_s);
    ASSERT_NE(drawn, nullptr);
    // Both passes run in the same window, so each has to end with the dialog closed and the board
    // scanned again.
    for (const bool highContrast : {false, true}) {
        SCOPED_TRACE(highContrast ? "high contrast" : "normal");
        m_root->setProperty("highContrast", highContrast);
        // Scanning starts again at the top.
        m_access->setSettings(m_access->settings().with(u"method"_s, AccessController::Touch));
        m_access->setSettings(m_access->settings().with(u"method"_s, AccessController::SwitchScanning));
        // Read after highContrast is set, because the theme, and with it the look, depends on that
        // property.
        const auto look = drawn->property("look").value<ScanHighlightStyle>();
        ASSERT_EQ(highlighted(), u"Frase"_s);
        const QRectF frase = m_access->highlightRect();
        // The picture has to be taken before the clock moves on, as the next step takes the
        // highlight away from this zone.
        const QImage onFrase = m_window->grabWindow();
        m_clock->advance(1000);
        ASSERT_EQ(highlighted(), u"Personas"_s);
        const QRectF personas = m_access->highlightRect();
        const QImage onPersonas = m_window->grabWindow();

        // Each picture has the ring where the highlight is and not where it was.
        EXPECT_EQ(shownAt(onFrase, ringBelow(frase, look)), look.ring());
        EXPECT_EQ(shownAt(onPersonas, ringBelow(personas, look)), look.ring());
        // The old place must have lost its ring, which catches a highlight that is drawn anew
        // without the last one being cleared.
        EXPECT_NE(shownAt(onPersonas, ringBelow(frase, look)), look.ring());
        EXPECT_NE(shownAt(onFrase, ringBelow(personas, look)), look.ring());
        // A zone is washed with the band; the cards it holds still show through.
        EXPECT_NE(shownAt(onPersonas, personas.center()), shownAt(onFrase, personas.center()));

        // Over a dialog, around its first button.
        chooseWhenHighlighted(u"Frase"_s);
        // Entering the group Frase leads to its two buttons, and the second one opens the dialog.
        chooseWhenHighlighted(u"Revisar"_s);
        ASSERT_EQ(highlighted(), u"Confirmar"_s);
        EXPECT_EQ(shownAt(m_window->grabWindow(), ringBelow(m_access->highlightRect(), look)), look.ring());
        // Closes the dialog without touching spoken and gives the scan back to the board for the
        // next pass.
        chooseWhenHighlighted(u"Cancelar"_s);
        QCoreApplication::processEvents();
    }
}

TEST_F(AccessControllerTest, TheHighlightFollowsItsItemWhenItMoves)
{
    // One interval takes the scan from the first zone, Frase, to the second.
    m_clock->advance(1000);
    ASSERT_EQ(highlighted(), u"Personas"_s);
    auto *drawn = m_root->findChild<QQuickItem *>(u"scanHighlight"_s);
    // A copy, so it keeps the old place while the controller's own rectangle moves.
    const QRectF before = m_access->highlightRect();
    // The zone moves down (a view scrolled, a line above it grew): the ring goes with it, unasked.
    auto *zone = m_root->findChild<QQuickItem *>(u"yo"_s)->parentItem();
    // The parent of the card is the Grid that carries the zone's mark. The Column round it places
    // its children only when it lays out again, so the position set here stays.
    zone->setY(zone->y() + 40);
    // The clock is not advanced: the rectangle has to follow through the event loop alone, not
    // with the next scan step.
    QTRY_COMPARE(m_access->highlightRect(), before.translated(0, 40));
    // The drawn item starts above the highlighted rectangle by its reach, the room it needs for
    // the ring, hence the subtraction.
    QTRY_COMPARE(drawn->y(), before.y() + 40 - drawn->property("reach").toReal());
}

TEST_F(AccessControllerDwellTest, EveryCardOfALineIsChosenByItsOwnRectangle)
{
    // The pointer goes straight from card to card. Two of them lie in the first line and "ella" in
    // the second, so a dwell that took a whole line as its target would add the wrong word or
    // none.
    for (const QString &card : {u"quiero"_s, u"agua"_s, u"ella"_s}) {
        QTest::mouseMove(m_window, centerOf(card));
        // 999 ms and then 1 ms test both sides of the 1000 ms limit: one too early a choice or one
        // too late fails.
        m_clock->advance(999);
        EXPECT_FALSE(phrase().endsWith(card)) << card.toStdString();
        m_clock->advance(1);
        EXPECT_TRUE(phrase().endsWith(card)) << card.toStdString() << ": " << phrase().toStdString();
    }
    EXPECT_EQ(phrase(), u"quiero agua ella"_s);
}

TEST_F(AccessControllerDwellTest, ACardIsChosenOnceUntilThePointerLeavesItAndJitterDoesNotRestart)
{
    // The card spans x 126 to 246, after one card of 120 and a gap of 6, so its center is at x
    // 186.
    const QPoint quiero = centerOf(u"quiero"_s);
    QTest::mouseMove(m_window, quiero);
    m_clock->advance(600);
    // A tremor of a few pixels, even out past the card's edge into the gap, keeps the dwell going.
    const auto *card = m_root->findChild<QQuickItem *>(u"quiero"_s);
    // Three pixels past the right edge is x 249, inside the gap that ends at 252, so the pointer
    // is on no card at all there.
    const QPoint pastEdge = card->mapToScene(QPointF(card->width() + 3, card->height() / 2)).toPoint();
    // The times add up to exactly one dwell: 600 before, four wobbles of 50, and 200 after make
    // 1000. If the first wobble restarted the dwell, only 400 would have passed at the check and
    // the phrase would still be empty.
    for (const QPoint wobble : {quiero + QPoint(4, -3), quiero + QPoint(-5, 2), pastEdge, quiero}) {
        QTest::mouseMove(m_window, wobble);
        m_clock->advance(50);
    }
    m_clock->advance(200);
    EXPECT_EQ(phrase(), u"quiero"_s);

    // Resting on: chosen once, and the ring stays empty.
    m_clock->advance(8000);
    EXPECT_EQ(phrase(), u"quiero"_s);
    EXPECT_EQ(m_access->dwellProgress(), 0.0);
    // Away and back: a new choice.
    QTest::mouseMove(m_window, QPoint(700, 550));
    // The pointer is off the cards during this time, which ends the stay on the card. Without the
    // move away, the second dwell below would add nothing.
    m_clock->advance(100);
    QTest::mouseMove(m_window, quiero);
    m_clock->advance(1000);
    EXPECT_EQ(phrase(), u"quiero quiero"_s);
}

TEST_F(AccessControllerDwellTest, WhatAppearsUnderAStillPointerWaitsForAMoveOrAPause)
{
    // Covers the two ways in which the new card becomes choosable, starting each from the same
    // state.
    for (const bool moves : {false, true}) {
        SCOPED_TRACE(moves ? "the pointer moves" : "the pointer rests");
        // The window is shared by both passes, so the group is closed again and the phrase emptied
        // before the pointer returns.
        m_root->setProperty("opened", false);
        m_root->setProperty("phrase", QString());
        // Parks the pointer on empty ground, so that the move to the group starts a fresh dwell in
        // the second pass too.
        QTest::mouseMove(m_window, QPoint(700, 550));
        m_clock->advance(100);
        const QPoint bebidas = centerOf(u"bebidas"_s);
        QTest::mouseMove(m_window, bebidas);
        m_clock->advance(1000);
        ASSERT_TRUE(m_root->property("opened").toBool());
        // «jugo» took the group's place under the pointer; a dwell's time later it is not chosen.
        const auto *jugo = m_root->findChild<QQuickItem *>(u"jugo"_s);
        // The Grid leaves hidden cards out of its layout, so "jugo", the second visible card, gets
        // the place "Bebidas" had. The layout runs after the change of visibility, hence the wait.
        QTRY_VERIFY(jugo->contains(jugo->mapFromScene(bebidas)));
        if (moves) {
            m_clock->advance(300);
            // A move of 20 pixels is more than the tremor tolerated elsewhere and still ends
            // inside the card, which reaches 60 to each side of its center.
            QTest::mouseMove(m_window, bebidas + QPoint(20, 0));
            // The dwell counts from the move: the 300 ms before it add nothing, so the full 1000
            // ms are needed, here as 999 and 1.
            m_clock->advance(999);
            EXPECT_EQ(phrase(), QString());
            m_clock->advance(1);
        } else {
            m_clock->advance(1000);
            EXPECT_EQ(phrase(), QString());
            // A progress of 0.2 after 1000 ms means that only 200 ms have counted and 800 went
            // into the pause. The 800 ms that follow complete the dwell, 1800 after the card
            // appeared.
            EXPECT_NEAR(m_access->dwellProgress(), 0.2, 0.05);
            m_clock->advance(800);
        }
        EXPECT_EQ(phrase(), u"jugo"_s);
    }
}

TEST_F(AccessControllerTest, OneSwitchComposesAndSpeaksASentenceThroughZonesAndRows)
{
    // The spy has to exist before auditory scanning is switched on, or labels spoken at once would
    // be missed.
    QSignalSpy said(m_access, &AccessController::speakLabel);
    m_access->setSettings(m_access->settings().with(u"auditoryScanning"_s, true));

    // Reading order: the phrase's controls above the board, then its zones top to bottom.
    QStringList order;
    // The label is read before each step, so the list begins with the zone highlighted at the
    // start. The fourth advance takes the scan round to Frase again.
    for (int step = 0; step < 4; ++step) {
        order.append(highlighted());
        m_clock->advance(1000);
    }
    EXPECT_EQ(order, (QStringList{u"Frase"_s, u"Personas"_s, u"Acciones"_s, u"Cosas"_s}));

    // Rows of a zone (the disabled card left out), then the cards of the row, then a back entry.
    chooseWhenHighlighted(u"Personas"_s);
    // The zone has two columns, so "yo" and "vos" form the first row, whose label joins the names
    // of its cards.
    EXPECT_EQ(highlighted(), u"yo, vos"_s);
    m_clock->advance(1000);
    EXPECT_EQ(highlighted(), u"ella"_s);
    m_clock->advance(1000);
    EXPECT_EQ(highlighted(), u"Volver"_s);
    // The scan stands on the back entry, which comes last, so it goes round once more to reach the
    // first row.
    chooseWhenHighlighted(u"yo, vos"_s);
    chooseWhenHighlighted(u"yo"_s);
    EXPECT_EQ(phrase(), u"yo"_s);
    // After a choice scanning goes on from the zone chosen in, not from the top.
    EXPECT_EQ(highlighted(), u"Personas"_s);

    chooseWhenHighlighted(u"Acciones"_s);
    // This zone has a single row, so choosing it leads straight to the cards with no row step in
    // between. The same holds for "Cosas" below.
    chooseWhenHighlighted(u"quiero"_s);
    chooseWhenHighlighted(u"Cosas"_s);
    chooseWhenHighlighted(u"agua"_s);
    EXPECT_EQ(phrase(), u"yo quiero agua"_s);
    chooseWhenHighlighted(u"Frase"_s);
    // This button copies the phrase composed so far into spoken, so the phrase must be complete
    // before it is chosen.
    chooseWhenHighlighted(u"Hablar"_s);
    EXPECT_EQ(spoken(), u"yo quiero agua"_s);

    // Auditory scanning spoke each highlighted label as it came.
    QStringList labels;
    // The first argument of each recorded signal is the label that was spoken.
    for (const QList<QVariant> &call : said) {
        labels.append(call.first().toString());
    }
    EXPECT_TRUE(labels.contains(u"Volver"_s));
    EXPECT_TRUE(labels.contains(u"quiero"_s));
}

TEST_F(AccessControllerTest, ADialogTakesTheScanAndClosingItReturnsToTheBoard)
{
    chooseWhenHighlighted(u"Frase"_s);
    chooseWhenHighlighted(u"Revisar"_s);
    auto *review = m_root->findChild<QObject *>(u"review"_s);
    ASSERT_TRUE(review->property("visible").toBool());
    // The scan starts on the dialog's first button without any clock step.
    EXPECT_EQ(highlighted(), u"Confirmar"_s);
    // The ring is drawn round the dialog's button, outside its bounds, above the dialog.
    auto *ring = m_root->findChild<QQuickItem *>(u"scanHighlight"_s);
    ASSERT_NE(ring, nullptr);
    EXPECT_TRUE(ring->isVisible());
    // The ring is mapped to the scene because highlightRect is compared in those coordinates.
    const QRectF drawn = ring->mapRectToScene(QRectF(0, 0, ring->width(), ring->height()));
    EXPECT_TRUE(drawn.contains(m_access->highlightRect()));
    // More than 10 wider overall, so the ring leaves room round the button instead of covering it.
    EXPECT_GT(drawn.width(), m_access->highlightRect().width() + 10);
    EXPECT_GT(ring->z(), review->property("z").toReal());
    // The board behind the dialog is not scanned: the dialog's entries go round alone.
    m_clock->advance(1000);
    // The dialog has two entries and its round has no back entry: two steps lead from "Confirmar"
    // to "Cancelar" and back to "Confirmar".
    EXPECT_EQ(highlighted(), u"Cancelar"_s);
    m_clock->advance(1000);
    EXPECT_EQ(highlighted(), u"Confirmar"_s);
    tap();
    // The popup closes through the event loop, so its end is waited for before the highlight is
    // read.
    QTRY_VERIFY(!review->property("visible").toBool());
    EXPECT_EQ(spoken(), u"confirmado"_s);
    EXPECT_EQ(highlighted(), u"Frase"_s);
}

TEST_F(AccessControllerTest, TwoSwitchesStepAndChooseAndHeldOrShortPressesDoNotCount)
{
    // With step scanning the first switch moves the highlight and the second chooses, so time
    // alone must not move it: ten intervals pass below without effect.
    m_access->setSettings(m_access->settings().with(u"stepScanning"_s, true));
    m_access->setSettings(m_access->settings().with(u"acceptanceMilliseconds"_s, 200));
    EXPECT_EQ(highlighted(), u"Frase"_s);
    m_clock->advance(10000);
    EXPECT_EQ(highlighted(), u"Frase"_s);

    // Space moves once it has been held for the acceptance time, and only once while held,
    // whatever the keyboard repeats.
    QTest::keyPress(m_window, Qt::Key_Space);
    // One millisecond short of the 200 ms acceptance time, the press must not count yet; the next
    // millisecond completes it while the key is still down.
    m_clock->advance(199);
    EXPECT_EQ(highlighted(), u"Frase"_s);
    m_clock->advance(1);
    EXPECT_EQ(highlighted(), u"Personas"_s);
    for (int repeat = 0; repeat < 5; ++repeat) {
        // Built by hand because the last argument marks the event as an automatic repeat, which
        // QTest::keyPress does not do.
        QKeyEvent repeated(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, u" "_s, true);
        QCoreApplication::sendEvent(m_window, &repeated);
        // The five repeats add 1500 ms, many times the acceptance time, so a repeat taken for a
        // new press would move the highlight on.
        m_clock->advance(300);
    }
    QTest::keyRelease(m_window, Qt::Key_Space);
    EXPECT_EQ(highlighted(), u"Personas"_s);

    // A tap shorter than the acceptance time is ignored.
    QTest::keyPress(m_window, Qt::Key_Return);
    m_clock->advance(100);
    QTest::keyRelease(m_window, Qt::Key_Return);
    EXPECT_EQ(highlighted(), u"Personas"_s);

    // Enter chooses.
    QTest::keyPress(m_window, Qt::Key_Return);
    // 250 ms is past the acceptance time of 200. The press enters the zone, so its first row is
    // highlighted next.
    m_clock->advance(250);
    QTest::keyRelease(m_window, Qt::Key_Return);
    EXPECT_EQ(highlighted(), u"yo, vos"_s);
}

TEST_F(AccessControllerTest, TheMouseButtonsCanBeTheSwitches)
{
    m_access->setSettings(m_access->settings().with(u"mouseSwitches"_s, true));
    // An empty spot of the screen: a click acts on what is highlighted, not on what lies under the
    // pointer.
    const QPoint anywhere(700, 500);
    // This choice is still made with the space key, so the keyboard works as a switch beside the
    // mouse buttons.
    chooseWhenHighlighted(u"Cosas"_s);
    m_clock->advance(0);
    EXPECT_EQ(highlighted(), u"agua"_s);
    m_clock->advance(1000);
    // "pan" is the last card in sight. The view is 240 wide and "leche" starts at x 240, so the
    // back entry comes next.
    EXPECT_EQ(highlighted(), u"pan"_s);
    m_clock->advance(1000);
    EXPECT_EQ(highlighted(), u"Volver"_s);
    // The right button is the second switch: in automatic scanning it chooses too.
    QTest::mouseClick(m_window, Qt::RightButton, Qt::NoModifier, anywhere);
    // Choosing the back entry goes up one level, to the zone it belongs to, and leaves the phrase
    // unchanged.
    EXPECT_EQ(highlighted(), u"Cosas"_s);
    m_clock->advance(0);
    QTest::mouseClick(m_window, Qt::LeftButton, Qt::NoModifier, anywhere);
    EXPECT_EQ(highlighted(), u"agua"_s);
    // The first left click entered the zone; this second one chooses its first card.
    QTest::mouseClick(m_window, Qt::LeftButton, Qt::NoModifier, anywhere);
    EXPECT_EQ(phrase(), u"agua"_s);
}

TEST_F(AccessControllerTest, RestingThePointerChoosesWithARingAndMovingAwayCancels)
{
    // Reuses the scanning scene with another method, which the controller has to take over while
    // it runs.
    m_access->setSettings(m_access->settings().with(u"method"_s, AccessController::Dwell));
    m_access->setSettings(m_access->settings().with(u"dwellMilliseconds"_s, 1000));
    // Dwell has no moving highlight, so the rectangle is empty here.
    EXPECT_EQ(highlighted(), u"-"_s);
    auto *agua = m_root->findChild<QQuickItem *>(u"agua"_s);
    auto *ring = m_root->findChild<QQuickItem *>(u"dwellRing"_s);
    // The middle of a card of 120 by 70.
    const QPoint onAgua = agua->mapToScene(QPointF(60, 35)).toPoint();

    QTest::mouseMove(m_window, onAgua);
    m_clock->advance(500);
    // Half of the 1000 ms dwell. The tolerance leaves room for progress that is reported in steps.
    EXPECT_NEAR(m_access->dwellProgress(), 0.5, 0.05);
    EXPECT_TRUE(ring->isVisible());
    QTest::mouseMove(m_window, QPoint(700, 560));
    // Leaving the card drops the progress at once, with no clock step needed.
    EXPECT_EQ(m_access->dwellProgress(), 0.0);
    EXPECT_FALSE(ring->isVisible());
    // Twice the dwell time on empty ground must choose nothing, which shows that the half dwell
    // was dropped and not only paused.
    m_clock->advance(2000);
    EXPECT_EQ(phrase(), QString());

    QTest::mouseMove(m_window, onAgua);
    m_clock->advance(1000);
    EXPECT_EQ(phrase(), u"agua"_s);
    // Resting on does not repeat the choice straight away.
    m_clock->advance(1500);
    EXPECT_EQ(phrase(), u"agua"_s);
}

namespace {

// Runs the form scene, whose controls carry no ScanTarget marks and have to be recognized by the
// controller itself.
class AccessControllerFormTest : public AccessControllerTest
{
protected:
    [[nodiscard]] const char *qml() const override { return formQml; }

    // The popup belongs to the ComboBox and has no objectName in the scene, so it is reached
    // through the control's property.
    [[nodiscard]] QObject *list() const
    {
        return m_root->findChild<QQuickItem *>(u"hold"_s)->property("popup").value<QObject *>();
    }
    // Reads the label first and steps afterwards, so the scan ends one step past the last label
    // returned. After a round of 4 over three items it stands on the second.
    [[nodiscard]] QStringList roundOfHighlights(int steps)
    {
        QStringList seen;
        for (int step = 0; step < steps; ++step) {
            seen.append(highlighted());
            m_clock->advance(1000);
        }
        return seen;
    }
};

} // namespace

TEST_F(AccessControllerFormTest, ADropDownOpensIntoItsEntriesWhichChooseOrGoBackUp)
{
    // The drop-down and the editable field are items; the read-only field is not.
    EXPECT_EQ(roundOfHighlights(4), (QStringList{u"Espera: Sin espera"_s, u"Texto"_s, u"Lista: Entrada 1"_s,
                                                 u"Espera: Sin espera"_s}));

    // The round above left the scan on "Texto", so this goes past the long list before it comes
    // back to the drop-down.
    chooseWhenHighlighted(u"Espera: Sin espera"_s);
    ASSERT_TRUE(list()->property("visible").toBool());
    // Inside the open list: its entries, then the back entry, round again.
    EXPECT_EQ(roundOfHighlights(5),
              (QStringList{u"Sin espera"_s, u"300 ms"_s, u"600 ms"_s, u"Volver"_s, u"Sin espera"_s}));
    // Going back up closes the list, choosing nothing; scanning is back on the screen.
    chooseWhenHighlighted(u"Volver"_s);
    QTRY_VERIFY(!list()->property("visible").toBool());
    EXPECT_EQ(m_root->property("chosen").toString(), QString());
    // After going back up, the scan stands on the drop-down it came from.
    EXPECT_EQ(highlighted(), u"Espera: Sin espera"_s);

    chooseWhenHighlighted(u"Espera: Sin espera"_s);
    chooseWhenHighlighted(u"600 ms"_s);
    EXPECT_EQ(m_root->property("chosen").toString(), u"600 ms"_s);
    QTRY_VERIFY(!list()->property("visible").toBool());
    // The label is bound to the text the drop-down displays, so the same item now carries the
    // chosen entry in its name.
    EXPECT_EQ(highlighted(), u"Espera: 600 ms"_s);
}

TEST_F(AccessControllerFormTest, ALongListScrollsToTheEntryHighlighted)
{
    chooseWhenHighlighted(u"Lista: Entrada 1"_s);
    // Written out because entry 25 is 24 steps from the first, more than the 20 intervals
    // chooseWhenHighlighted allows, and because the place has to be checked on the way.
    for (int intervals = 0; intervals < 40 && highlighted() != u"Entrada 25"_s; ++intervals) {
        m_clock->advance(1000);
        // Checked at each step, so an entry that is highlighted before the list has scrolled to it
        // fails even if a later step puts it right.
        ASSERT_TRUE(QRectF(0, 0, 800, 600).contains(m_access->highlightRect()))
            << highlighted().toStdString();
    }
    ASSERT_EQ(highlighted(), u"Entrada 25"_s);
    tap();
    QCoreApplication::processEvents();
    EXPECT_EQ(m_root->property("chosen").toString(), u"Entrada 25"_s);
}

TEST_F(AccessControllerFormTest, ChoosingATextFieldAsksForTheKeyboard)
{
    // Connected before the field is chosen, as the signal is sent during that choice.
    QSignalSpy asked(m_access, &AccessController::textEntryRequested);
    chooseWhenHighlighted(u"Texto"_s);
    // Exactly one request is expected. The check is fatal because the next line reads the first
    // recorded signal.
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked.first().first().value<QQuickItem *>()->objectName(), u"field"_s);
}

TEST_F(AccessControllerFormTest, DwellingOnADropDownOpensItAndDwellingOnAnEntryChoosesIt)
{
    m_access->setSettings(m_access->settings().with(u"method"_s, AccessController::Dwell));
    m_access->setSettings(m_access->settings().with(u"dwellMilliseconds"_s, 1000));
    auto *hold = m_root->findChild<QQuickItem *>(u"hold"_s);
    // The drop-down is 300 wide, so x 150 is its middle.
    QTest::mouseMove(m_window, hold->mapToScene(QPointF(150, hold->height() / 2)).toPoint());
    m_clock->advance(1000);
    QTRY_VERIFY(list()->property("visible").toBool());
    // The list's own items settle once it has opened.
    QTRY_VERIFY(list()->property("opened").toBool());

    // The entries have no objectName, so the right one is found by its text.
    QQuickItem *entry = nullptr;
    const auto *view = list()->property("contentItem").value<QQuickItem *>();
    // The popup's content is a view whose own contentItem holds the entries, hence the two steps
    // down before the children are searched.
    for (QQuickItem *candidate : view->property("contentItem").value<QQuickItem *>()->childItems()) {
        if (candidate->property("text").toString() == u"300 ms"_s) {
            entry = candidate;
        }
    }
    ASSERT_NE(entry, nullptr);
    QTest::mouseMove(m_window, entry->mapToScene(QPointF(entry->width() / 2, entry->height() / 2)).toPoint());
    // The dwell is split in halves: nothing may be chosen at 500 ms, and the entry must be chosen
    // at 1000.
    m_clock->advance(500);
    EXPECT_EQ(m_root->property("chosen").toString(), QString());
    m_clock->advance(500);
    EXPECT_EQ(m_root->property("chosen").toString(), u"300 ms"_s);
    QTRY_VERIFY(!list()->property("visible").toBool());
}

TEST_F(AccessControllerFormTest, DwellingBesideAnOpenListClosesItChoosingNothing)
{
    m_access->setSettings(m_access->settings().with(u"method"_s, AccessController::Dwell));
    m_access->setSettings(m_access->settings().with(u"dwellMilliseconds"_s, 1000));
    auto *hold = m_root->findChild<QQuickItem *>(u"hold"_s);
    // The first dwell opens the list; the test needs it fully open before the pointer leaves.
    QTest::mouseMove(m_window, hold->mapToScene(QPointF(150, hold->height() / 2)).toPoint());
    m_clock->advance(1000);
    QTRY_VERIFY(list()->property("opened").toBool());

    // Beside the list, with the ring round the list it leaves.
    QTest::mouseMove(m_window, QPoint(600, 300));
    // The pointer is over no entry, to the right of a list only 300 wide, and the progress still
    // runs, as leaving the list is itself a choice that takes a full dwell.
    m_clock->advance(500);
    EXPECT_NEAR(m_access->dwellProgress(), 0.5, 0.05);
    m_clock->advance(500);
    QTRY_VERIFY(!list()->property("visible").toBool());
    // Closing this way must not activate an entry, so chosen keeps its initial empty value.
    EXPECT_EQ(m_root->property("chosen").toString(), QString());
}
