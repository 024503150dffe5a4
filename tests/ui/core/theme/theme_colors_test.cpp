// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ui/core/theme/app_theme.h"
#include "app/ui/core/theme/hct_color.h"
#include "app/ui/core/theme/theme_colors.h"
#include "tests/support/qml_snippet.h"

#include <QColor>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace parlima;
using parlima::testing::createQmlSnippet;

namespace {

// Checks that the theme's colors stay readable and distinct. A table pairs each foreground with
// the background it is drawn on and the ratio it needs, and one test measures the whole table in
// the normal and the high contrast look. Other tests fix what high contrast turns black or white,
// how word classes are told apart by fill or by band, and what QML reads. Contrast is computed
// from the L* tones of the two colors, so hue and alpha play no part in it.
double contrastOf(const QColor &foreground, const QColor &background)
{
    return contrastRatioOfTones(lstarOfRgb(foreground.rgb()), lstarOfRgb(background.rgb()));
}

// One row of the table. The label appears only in the failure message, and the minimum is a ratio
// to one, so 4.5 means 4.5:1.
struct Pair
{
    const char *what;
    QColor foreground;
    QColor background;
    double minimum;
};

// Text needs 4.5:1 against what it is drawn on, lines and marks that identify a control 3:1.
std::vector<Pair> pairsOf(const AppTheme &theme)
{
    // Paper, surface and screen are three separate backgrounds. Ink and muted ink are listed
    // against each, because passing on one says nothing about the others.
    const ThemeColors c = theme.colors();
    const QColor surface = theme.colorScheme().surface();
    const QColor screen = theme.screenBackground();
    std::vector<Pair> pairs{
        {"text on paper", c.ink(), c.paper(), 4.5},
        {"text on the surface", c.ink(), surface, 4.5},
        {"text on the screen", c.ink(), screen, 4.5},
        {"muted text on paper", c.mutedInk(), c.paper(), 4.5},
        {"muted text on the surface", c.mutedInk(), surface, 4.5},
        {"muted text on the screen", c.mutedInk(), screen, 4.5},
        {"placeholder on a field", c.placeholderInk(), theme.inputFillColor(), 4.5},
        {"placeholder on paper", c.placeholderInk(), c.paper(), 4.5},
        {"text on a filled button", c.onFilled(), c.filled(), 4.5},
        {"text of a notice", c.onFilled(), c.noticeFill(), 4.5},
        {"text on a tonal fill", c.ink(), c.tonal(), 4.5},
        {"text on a chosen option", c.ink(), c.selectedFill(), 4.5},
        {"text on a pressed control", c.ink(), c.pressedFill(), 4.5},
        {"text on a message card", c.ink(), c.messageFill(), 4.5},
        {"text on a group cell", c.ink(), c.groupFill(), 4.5},
        {"error text on paper", c.error(), c.paper(), 4.5},
        {"error text in a banner", c.error(), c.alertFill(), 4.5},
        {"text in a banner", c.ink(), c.alertFill(), 4.5},
        {"badge text", c.badgeInk(), c.paper(), 4.5},
        {"focus ring on paper", c.focusRing(), c.paper(), 3.0},
        {"accent on paper", c.accent(), c.paper(), 3.0},
        {"accent on the screen", c.accent(), screen, 3.0},
        {"favourite star", c.favourite(), c.paper(), 3.0},
        {"disabled text on paper", c.disabledInk(), c.paper(), 3.0},
    };
    // Fills are taken from the list of classes, so a new class is measured without a new row here.
    // These rows share one label; the color names in the failure message tell them apart.
    for (const QString &wordClass : ThemeColors::wordClasses()) {
        pairs.push_back({"text on a word-class card", c.ink(), c.wordClassFill(wordClass), 4.5});
    }
    for (const QColor &fill : c.boardCardFills()) {
        pairs.push_back({"text on a personal board card", c.ink(), fill, 4.5});
    }
    return pairs;
}

} // namespace

TEST(ThemeColors, EveryPairOfTextAndMarkIsReadableInBothLooks)
{
    for (const bool highContrast : {false, true}) {
        for (const Pair &pair : pairsOf(AppTheme::light(highContrast))) {
            // There is no rounding allowance here, so a pair at 4.49 fails a minimum of 4.5. A new
            // color has to be chosen with that in mind.
            EXPECT_GE(contrastOf(pair.foreground, pair.background), pair.minimum)
                << pair.what << (highContrast ? " (high contrast) " : " ")
                << pair.foreground.name().toStdString() << " on " << pair.background.name().toStdString();
        }
    }
}

TEST(ThemeColors, HighContrastDrawsTextAndLinesInBlackOnWhite)
{
    const ThemeColors c = AppTheme::light(true).colors();
    // Muted text, lines and accents lose their shades in this look and become the same black as
    // the main text, so nothing in it may depend on telling them apart by color.
    for (const QColor &dark :
         {c.ink(), c.mutedInk(), c.line(), c.cardEdge(), c.accent(), c.focusRing(), c.filled()}) {
        EXPECT_EQ(dark, QColor(Qt::black));
    }
    for (const QColor &light : {c.paper(), c.tonal(), c.selectedFill(), c.messageFill(), c.groupFill()}) {
        EXPECT_EQ(light, QColor(Qt::white));
    }
}

// One color key for every class: distinct light fills in the normal look; in high contrast white
// fills and distinct strong bands, each at least 3:1 against the white card.
TEST(ThemeColors, EveryWordClassHasItsOwnFillAndHighContrastBand)
{
    const ThemeColors normal = ThemeColors::forContrast(false);
    const ThemeColors contrast = ThemeColors::forContrast(true);
    const QStringList classes = ThemeColors::wordClasses();
    // Fixes both the names and their order. It stops the test on a mismatch, since the checks
    // below would otherwise run over the wrong classes.
    ASSERT_EQ(classes, (QStringList{u"people"_s, u"actions"_s, u"descriptions"_s, u"nouns"_s, u"social"_s,
                                    u"questions"_s, u"time"_s}));
    // Sets drop repeated colors, so comparing their size with the number of classes at the end
    // proves that no two classes share one: seven classes must leave seven entries.
    QSet<QRgb> fills;
    QSet<QRgb> bands;
    for (const QString &wordClass : classes) {
        fills.insert(normal.wordClassFill(wordClass).rgb());
        bands.insert(contrast.wordClassBand(wordClass).rgb());
        EXPECT_NE(normal.wordClassFill(wordClass), QColor(Qt::white)) << wordClass.toStdString();
        // An alpha of 0 makes the band invisible in the normal look, where the fill already marks
        // the class. High contrast reverses the roles, with a white fill and a visible band.
        EXPECT_EQ(normal.wordClassBand(wordClass).alpha(), 0) << wordClass.toStdString();
        EXPECT_EQ(contrast.wordClassFill(wordClass), QColor(Qt::white)) << wordClass.toStdString();
        EXPECT_GE(contrastOf(contrast.wordClassBand(wordClass), Qt::white), 3.0) << wordClass.toStdString();
    }
    EXPECT_EQ(fills.size(), classes.size());
    EXPECT_EQ(bands.size(), classes.size());
    // A null class name gets a plain white card instead of an invalid color, and an unknown one
    // gets a transparent band, so a card without a known class can still be drawn.
    EXPECT_EQ(normal.wordClassFill(QString()), QColor(Qt::white));
    EXPECT_EQ(contrast.wordClassBand(u"unknown"_s).alpha(), 0);
}

TEST(ThemeColors, ReadableFromQmlThroughTheTheme)
{
    QQmlEngine engine;
    const auto object = createQmlSnippet(engine, R"(
        import QtQuick
        import Parlima
        QtObject {
            readonly property var colors: AppTheme.light(true).colors
            readonly property color ink: AppTheme.light(false).colors.ink
            readonly property color band: colors.wordClassBand("actions")
            readonly property color fill: AppTheme.light(false).colors.wordClassFill("people")
            readonly property color third: AppTheme.light(false).colors.boardCardFills[2]
        })");
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->property("ink").value<QColor>(), QColor::fromRgb(0xFF14324A));
    // The band is compared with the C++ call instead of a literal, which checks that the argument
    // and the result pass through QML unchanged.
    EXPECT_EQ(object->property("band").value<QColor>(),
              ThemeColors::forContrast(true).wordClassBand(u"actions"_s));
    EXPECT_EQ(object->property("fill").value<QColor>(), QColor::fromRgb(0xFFFFF2BE));
    // Index 2 from QML is the third fill, which shows that the list can be indexed from a binding.
    EXPECT_EQ(object->property("third").value<QColor>(), QColor::fromRgb(0xFFD5F0E1));
}
