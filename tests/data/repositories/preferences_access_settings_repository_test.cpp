// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/data/repositories/preferences_access_settings_repository.h"

#include "app/core/errors/app_errors.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace parlima;

namespace {

// Checks that access settings are kept per profile id in one preferences file, survive a
// reopening, and decode to usable values from damaged text. Store and repository are the real ones
// over a file in a temporary folder, while decode is static and works on text alone. A restart is
// played by building another PreferencesStore on the same path, so the values read back come from
// disk and not from the memory of the store that wrote them. The last test plants a file of
// version 2 and compares its bytes afterwards.
const QString profileA = u"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"_s;
const QString profileB = u"bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb"_s;

AccessSettings scanningSettings()
{
    return AccessSettings().copyWith({.method = AccessMethod::switchScanning,
                                      .scanMode = ScanMode::step,
                                      .intervalMilliseconds = 2500,
                                      .loops = 5,
                                      .firstSwitchKey = 0x31,
                                      .secondSwitchKey = 0x32,
                                      .mouseSwitches = true,
                                      .auditoryScanning = true,
                                      .dwellMilliseconds = 2000,
                                      .acceptanceMilliseconds = 300});
}

} // namespace

TEST(PreferencesAccessSettingsRepository, EachProfileKeepsItsOwnSettingsAcrossARestart)
{
    QTemporaryDir scratch;
    const QString path = scratch.filePath(u"preferences.json"_s);
    {
        auto preferences = std::make_shared<PreferencesStore>(path);
        // A key that belongs to no profile, so the check after erase() can show that the rest of
        // the file stays.
        ASSERT_TRUE(preferences->setString(u"other"_s, u"kept"_s));
        PreferencesAccessSettingsRepository(preferences, profileA).save(scanningSettings());
    }
    auto restarted = std::make_shared<PreferencesStore>(path);
    PreferencesAccessSettingsRepository a(restarted, profileA);
    PreferencesAccessSettingsRepository b(restarted, profileB);
    EXPECT_EQ(a.load(), scanningSettings());
    EXPECT_EQ(b.load(), AccessSettings());
    // Nothing was saved for profile B, so isErased() reports that nothing is stored, not that
    // erase() has run.
    EXPECT_TRUE(b.isErased());
    EXPECT_FALSE(a.isErased());

    a.erase();
    EXPECT_TRUE(a.isErased());
    // A third store reads the file itself; asking `restarted` would not show that the erasure
    // reached the disk.
    EXPECT_EQ(PreferencesAccessSettingsRepository(std::make_shared<PreferencesStore>(path), profileA).load(),
              AccessSettings());
    EXPECT_EQ(restarted->string(u"other"_s), u"kept"_s);
}

TEST(PreferencesAccessSettingsRepository, DamagedOrOutOfRangeValuesGiveUsableSettings)
{
    const AccessSettings defaults;
    // Unreadable text or another version gives the defaults as a whole, while a bad field falls
    // back alone. An interval of 10 rises to 500, 99 loops drop to 10 and a dwell of 1e12 drops to
    // 3000.
    const struct
    {
        const char *stored;
        AccessSettings expected;
    } cases[] = {
        {"not json", defaults},
        {"[1]", defaults},
        {R"({"version": 2, "method": "dwell"})", defaults},
        {R"({"version": 1, "method": "dwell"})", defaults.copyWith({.method = AccessMethod::dwell})},
        {R"({"version": 1, "method": "voice", "scanMode": 1, "loops": "3", "mouseSwitches": 1})", defaults},
        {R"({"version": 1, "intervalMilliseconds": 10, "loops": 99, "dwellMilliseconds": 1e12,
             "acceptanceMilliseconds": -5})",
         defaults.copyWith({.intervalMilliseconds = 500, .loops = 10, .dwellMilliseconds = 3000})},
        {R"({"version": 1, "intervalMilliseconds": 1e400, "firstSwitchKey": -1})", defaults},
        // One key cannot work as both switches.
        {R"({"version": 1, "firstSwitchKey": 16777220, "secondSwitchKey": 16777220})",
         defaults.copyWith({.firstSwitchKey = 16777220})},
    };
    for (const auto &entry : cases) {
        SCOPED_TRACE(entry.stored);
        const AccessSettings decoded =
            PreferencesAccessSettingsRepository::decode(QString::fromUtf8(entry.stored));
        EXPECT_EQ(decoded, entry.expected);
        // The two keys must differ in each row, including the last, where the text gives 16777220
        // to both and only the first switch keeps it.
        EXPECT_NE(decoded.firstSwitchKey(), decoded.secondSwitchKey());
    }
    // copyWith keeps the same rule: giving one switch this key moves the other to the default of
    // the switch just changed, so the pair stays distinct.
    EXPECT_EQ(defaults.copyWith({.firstSwitchKey = 16777220}).secondSwitchKey(),
              AccessSettings::defaultFirstSwitchKey);
    EXPECT_EQ(defaults.copyWith({.secondSwitchKey = 0x20}).firstSwitchKey(),
              AccessSettings::defaultSecondSwitchKey);
}

TEST(PreferencesAccessSettingsRepository, AFileOfANewerVersionIsNeitherOverwrittenNorCountedErased)
{
    QTemporaryDir scratch;
    const QString path = scratch.filePath(u"preferences.json"_s);
    {
        // Written with QFile, past the store, and closed at the end of the block so the bytes are
        // on disk before the repository opens the path.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("{\"version\": 2, \"values\": {}}");
    }
    PreferencesAccessSettingsRepository repository(std::make_shared<PreferencesStore>(path), profileA);
    EXPECT_EQ(repository.load(), AccessSettings());
    EXPECT_THROW(repository.save(scanningSettings()), StateError);
    EXPECT_THROW(repository.erase(), StateError);
    // load() answered with defaults above, yet this must be false: default settings are no proof
    // that nothing is stored.
    EXPECT_FALSE(repository.isErased());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "{\"version\": 2, \"values\": {}}");
}
