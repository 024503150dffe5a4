// SPDX-License-Identifier: GPL-3.0-or-later
// A draft of the access settings edited property by property, as the accessibility dialog does.
#include "app/domain/models/access_settings.h"

#include <QVariant>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace parlima;

// Each call to with returns a new value with one property changed, which allows the chain below. A
// name or value that cannot be used gives back equal settings instead of an error.
TEST(AccessSettings, ADraftTakesEachPropertyByNameAndKeepsItselfForWhatItCannotUse)
{
    const AccessSettings defaults;
    const AccessSettings edited = defaults.with(u"method"_s, 2)
                                      .with(u"stepScanning"_s, true)
                                      .with(u"loops"_s, 5)
                                      .with(u"secondSwitchKey"_s, 0x31)
                                      .with(u"mouseSwitches"_s, true)
                                      .with(u"dwellMilliseconds"_s, 2000);
    // Index 2 and the dwell method are the same setting seen two ways, so both accessors must
    // agree after a change by number.
    EXPECT_EQ(edited.method(), AccessMethod::dwell);
    EXPECT_EQ(edited.methodIndex(), 2);
    EXPECT_TRUE(edited.stepScanning());
    EXPECT_EQ(edited.loops(), 5);
    EXPECT_EQ(edited.secondSwitchKey(), 0x31);
    EXPECT_TRUE(edited.mouseSwitches());
    EXPECT_EQ(edited.dwellMilliseconds(), 2000);
    // The chain started from defaults, which must still equal freshly made settings.
    EXPECT_EQ(defaults, AccessSettings());

    // The values to reject: an unknown name, method indexes just outside the range at either end,
    // text that does not parse as a number, and an empty QVariant.
    const struct
    {
        const char *what;
        QString property;
        QVariant value;
    } unusable[] = {
        {"an unknown name", u"speed"_s, 3},
        {"a method that is none", u"method"_s, 3},
        {"a negative method", u"method"_s, -1},
        {"a number that is not one", u"loops"_s, u"cinco"_s},
        {"nothing", u"intervalMilliseconds"_s, QVariant()},
    };
    // Compares with the edited draft, not the defaults, so falling back to a default, such as
    // losing the 5 loops, would fail too.
    for (const auto &given : unusable) {
        EXPECT_EQ(edited.with(given.property, given.value), edited) << given.what;
    }
    // Out of range is brought into range, as everywhere the settings are made.
    EXPECT_EQ(edited.with(u"intervalMilliseconds"_s, 90000).intervalMilliseconds(),
              AccessSettings::maximumIntervalMilliseconds);
}
