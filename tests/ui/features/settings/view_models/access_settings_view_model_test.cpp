// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/data/repositories/preferences_access_settings_repository.h"
#include "app/ui/features/settings/view_models/access_settings_view_model.h"
#include "tests/support/qt_printers.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace parlima;

namespace {

// These tests drive AccessSettingsViewModel over a repository that keeps its settings in a real
// file inside a temporary folder. A save goes from the view model through the repository to that
// file, and a second view model on the same path stands in for a restarted app. The tests also
// check that a failed save leaves the current settings alone, and that labels reach the announcer
// only under the right setting.
const QString profileA = u"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"_s;

// Every call builds its own store, so two view models on one path share no store object and can
// agree only through the file.
std::shared_ptr<AccessSettingsRepository> repositoryAt(const QString &path)
{
    return std::make_shared<PreferencesAccessSettingsRepository>(std::make_shared<PreferencesStore>(path),
                                                                 profileA);
}

} // namespace

TEST(AccessSettingsViewModel, ADialogsDraftIsSavedAndReadBackAfterARestart)
{
    QTemporaryDir scratch;
    const QString path = scratch.filePath(u"preferences.json"_s);
    AccessSettingsViewModel viewModel;
    viewModel.setRepository(repositoryAt(path));
    QSignalSpy changed(&viewModel, &AccessSettingsViewModel::settingsChanged);

    // A draft edited as the dialog edits it, property by property.
    const AccessSettings draft = viewModel.settings()
                                     .with(u"method"_s, 1)
                                     .with(u"stepScanning"_s, true)
                                     .with(u"firstSwitchKey"_s, int(Qt::Key_F5))
                                     .with(u"acceptanceMilliseconds"_s, 300)
                                     // Out of range: brought into range, not refused.
                                     .with(u"intervalMilliseconds"_s, 90000);
    ASSERT_TRUE(viewModel.save(draft));
    // Five properties change in the draft, yet the save notifies once because it applies the draft
    // as a whole.
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(viewModel.settings().methodIndex(), 1);
    EXPECT_EQ(viewModel.settings().intervalMilliseconds(), AccessSettings::maximumIntervalMilliseconds);

    AccessSettingsViewModel restarted;
    restarted.setRepository(repositoryAt(path));
    EXPECT_EQ(restarted.settings(), viewModel.settings());
    EXPECT_TRUE(restarted.settings().stepScanning());
    EXPECT_EQ(restarted.settings().firstSwitchKey(), int(Qt::Key_F5));
    EXPECT_EQ(restarted.settings().acceptanceMilliseconds(), 300);
    EXPECT_EQ(viewModel.keyName(Qt::Key_Space), u"Space"_s);
}

TEST(AccessSettingsViewModel, ASaveThatCannotBeWrittenIsReportedAndChangesNothing)
{
    QTemporaryDir scratch;
    const QString path = scratch.filePath(u"preferences.json"_s);
    {
        // The inner scope destroys the QFile, which flushes and closes it before the repository
        // uses the path.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("{\"version\": 2, \"values\": {}}");
    }
    AccessSettingsViewModel viewModel;
    const AccessSettings dwell = AccessSettings().with(u"method"_s, 2);
    // Without a repository the save returns false as well, so the view model can be used before
    // setRepository.
    EXPECT_FALSE(viewModel.save(dwell));
    viewModel.setRepository(repositoryAt(path));
    EXPECT_FALSE(viewModel.save(dwell));
    EXPECT_EQ(viewModel.settings().method(), AccessMethod::touch);
}

TEST(AccessSettingsViewModel, LabelsAreAnnouncedOnlyWithAuditoryScanning)
{
    QTemporaryDir scratch;
    AccessSettingsViewModel viewModel;
    viewModel.setRepository(repositoryAt(scratch.filePath(u"preferences.json"_s)));
    QStringList said;
    viewModel.setAnnouncer([&said](const QString &label) { said.append(label); });
    // Of the three calls only the middle one is heard: this one comes before auditory scanning is
    // on, and the last label is blank.
    viewModel.announce(u"agua"_s);
    ASSERT_TRUE(viewModel.save(AccessSettings().with(u"auditoryScanning"_s, true)));
    viewModel.announce(u"agua"_s);
    viewModel.announce(u"  "_s);
    EXPECT_EQ(said, QStringList{u"agua"_s});
}
