// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ui/core/access/scan_engine.h"
#include "tests/support/qt_printers.h"
#include "tests/support/scan_tree_fixture.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace parlima;
using parlima::testing::FixtureScanTree;
using parlima::testing::homeLikeTree;
using parlima::testing::scanGroup;

namespace {

/** One thing a person (or the clock) does, and where the highlight is afterwards. */
struct Step
{
    enum Kind { start, step, choose, clock } kind;
    qint64 at;
    const char *highlight;
    const char *chosen = "";
};

void play(const FixtureScanTree &tree, ScanEngine &engine, std::initializer_list<Step> steps)
{
    for (const Step &next : steps) {
        SCOPED_TRACE(::testing::Message() << "at " << next.at << " expecting " << next.highlight);
        std::optional<ScanPath> chosen;
        switch (next.kind) {
        case Step::start:
            engine.start(next.at);
            break;
        case Step::step:
            engine.step(next.at);
            break;
        case Step::choose:
            chosen = engine.choose(next.at);
            break;
        case Step::clock:
            engine.advanceTo(next.at);
            break;
        }
        EXPECT_EQ(tree.nameOf(engine.highlighted()), QString::fromUtf8(next.highlight));
        EXPECT_EQ(chosen ? tree.nameOf(chosen) : QString(), QString::fromUtf8(next.chosen));
    }
}

} // namespace

TEST(ScanEngine, StepScanningGoesThroughZonesThenRowsThenCellsWithABackEntryInEachGroup)
{
    const FixtureScanTree tree(homeLikeTree());
    ScanEngine engine(tree);
    engine.configure(ScanMode::step, 1000, 1);
    play(tree, engine,
         {
             {Step::start, 0, "people"},
             {Step::step, 1, "actions"},
             // The empty zone is passed over, and step scanning wraps round without pausing.
             {Step::step, 2, "composer"},
             {Step::step, 3, "people"},
             {Step::step, 4, "actions"},
             {Step::choose, 5, "actions/row1"},
             {Step::step, 6, "actions/<back>"},
             {Step::step, 7, "actions/row1"},
             {Step::choose, 8, "actions/row1/quiero"},
             {Step::step, 9, "actions/row1/tengo"},
             {Step::step, 10, "actions/row1/<back>"},
             // Backing up leaves the highlight on the row it came from.
             {Step::choose, 11, "actions/row1"},
             {Step::step, 12, "actions/<back>"},
             {Step::choose, 13, "actions"},
             {Step::choose, 14, "actions/row1"},
             {Step::choose, 15, "actions/row1/quiero"},
             // Choosing an item reports it and starts again at the top.
             {Step::choose, 16, "people", "actions/row1/quiero"},
             {Step::step, 17, "actions"},
             {Step::step, 18, "composer"},
             {Step::choose, 19, "composer/speak"},
             {Step::choose, 20, "people", "composer/speak"},
         });
}

TEST(ScanEngine, AutomaticScanningMovesEveryIntervalAndPausesAfterTheLoops)
{
    const FixtureScanTree tree(homeLikeTree());
    ScanEngine engine(tree);
    engine.configure(ScanMode::automatic, 1000, 2);
    play(tree, engine,
         {
             {Step::start, 0, "people"},
             {Step::clock, 999, "people"},
             {Step::clock, 1000, "actions"},
             {Step::clock, 2000, "composer"},
             {Step::clock, 3000, "people"},
             // A late clock catches up one interval at a time.
             {Step::clock, 5500, "composer"},
             // The second loop ends: scanning pauses with nothing highlighted.
             {Step::clock, 6000, "-"},
             {Step::clock, 60000, "-"},
             // The switch then only starts scanning again.
             {Step::choose, 60100, "people"},
             {Step::clock, 61100, "actions"},
             // Entering a group restarts the timing and the loop count.
             {Step::choose, 61500, "actions/row1"},
             {Step::clock, 62499, "actions/row1"},
             {Step::clock, 62500, "actions/<back>"},
             {Step::clock, 63500, "actions/row1"},
             {Step::clock, 64500, "actions/<back>"},
             {Step::clock, 65500, "-"},
         });
    EXPECT_TRUE(engine.paused());
    EXPECT_EQ(engine.nextDeadline(), std::nullopt);
}

TEST(ScanEngine, AHeldSwitchStopsTheHighlightUntilItIsLetGo)
{
    const FixtureScanTree tree(homeLikeTree());
    ScanEngine engine(tree);
    engine.configure(ScanMode::automatic, 1000, 3);
    engine.start(0);
    engine.setHeld(true, 400);
    engine.advanceTo(5000);
    EXPECT_EQ(tree.nameOf(engine.highlighted()), u"people"_s);
    // Let go without a choice: the rest of the interval (600 ms) runs from then on.
    engine.setHeld(false, 5000);
    engine.advanceTo(5599);
    EXPECT_EQ(tree.nameOf(engine.highlighted()), u"people"_s);
    engine.advanceTo(5600);
    EXPECT_EQ(tree.nameOf(engine.highlighted()), u"actions"_s);
}

TEST(ScanEngine, AChangedTreeKeepsTheHighlightWhereItStillFits)
{
    FixtureScanTree tree(homeLikeTree());
    ScanEngine engine(tree);
    engine.configure(ScanMode::step, 1000, 1);
    engine.start(0);
    engine.choose(1);
    engine.choose(2);
    engine.step(3);
    EXPECT_EQ(tree.nameOf(engine.highlighted()), u"people/row1/vos"_s);

    // New suggestions replace the row's cells: the highlight stays on the second one.
    auto changed = homeLikeTree();
    changed[0].children[0].children = {{u"nosotros"_s}, {u"ustedes"_s}, {u"ellos"_s}};
    tree.replace(changed);
    engine.revalidate(4);
    EXPECT_EQ(tree.nameOf(engine.highlighted()), u"people/row1/ustedes"_s);

    // The zone's rows go away altogether: scanning starts again at the top, past the empty zone.
    changed[0].children.clear();
    tree.replace(changed);
    engine.revalidate(5);
    EXPECT_EQ(tree.nameOf(engine.highlighted()), u"actions"_s);
}

TEST(ScanEngine, ALeavableTopGroupEndsWithABackEntryThatLeaves)
{
    FixtureScanTree tree({{u"1 s"_s}, {u"2 s"_s}, scanGroup(u"more"_s, {{u"5 s"_s}})});
    tree.setLeavable(true);
    ScanEngine engine(tree);
    engine.configure(ScanMode::automatic, 1000, 1);
    play(tree, engine,
         {
             {Step::start, 0, "1 s"},
             {Step::clock, 2000, "more"},
             {Step::choose, 2100, "more/5 s"},
             {Step::clock, 3100, "more/<back>"},
             // Below the top, back still goes up one level.
             {Step::choose, 3200, "more"},
             {Step::clock, 4200, "<back>"},
             {Step::choose, 4300, "1 s", "<leave>"},
             // The back entry counts in the round: one round ends after it.
             {Step::clock, 7300, "<back>"},
             {Step::clock, 8300, "-"},
         });
}

TEST(ScanEngine, ResumingStartsOnAZoneOrInsideIt)
{
    const FixtureScanTree tree(homeLikeTree());
    ScanEngine engine(tree);
    engine.configure(ScanMode::automatic, 1000, 3);
    const struct
    {
        int zone;
        std::optional<int> inside;
        const char *highlight;
    } cases[] = {
        {1, std::nullopt, "actions"},
        {0, 1, "people/row2"},
        // Inside, past its end: its first entry.
        {0, 7, "people/row1"},
        // An empty zone is not gone into nor highlighted: the top.
        {2, 0, "people"},
        // No such zone: the top.
        {9, std::nullopt, "people"},
    };
    for (const auto &resumed : cases) {
        SCOPED_TRACE(resumed.highlight);
        engine.resumeAt(resumed.zone, resumed.inside, 0);
        EXPECT_TRUE(engine.running());
        EXPECT_EQ(tree.nameOf(engine.highlighted()), QString::fromUtf8(resumed.highlight));
        // The highlight moves on from there at the interval.
        EXPECT_EQ(engine.nextDeadline(), 1000);
    }
}
