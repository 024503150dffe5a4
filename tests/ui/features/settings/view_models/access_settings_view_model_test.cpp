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

const QString profileA = u"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"_s;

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

    QVariantMap draft = viewModel.draft();
    draft[u"method"_s] = 1;
    draft[u"stepScanning"_s] = true;
    draft[u"firstSwitchKey"_s] = int(Qt::Key_F5);
    draft[u"acceptanceMilliseconds"_s] = 300;
    // Out of range: brought into range, not refused.
    draft[u"intervalMilliseconds"_s] = 90000;
    ASSERT_TRUE(viewModel.save(draft));
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(viewModel.method(), 1);
    EXPECT_EQ(viewModel.intervalMilliseconds(), AccessSettings::maximumIntervalMilliseconds);

    AccessSettingsViewModel restarted;
    restarted.setRepository(repositoryAt(path));
    EXPECT_EQ(restarted.draft(), viewModel.draft());
    EXPECT_TRUE(restarted.stepScanning());
    EXPECT_EQ(restarted.firstSwitchKey(), int(Qt::Key_F5));
    EXPECT_EQ(restarted.acceptanceMilliseconds(), 300);
    EXPECT_EQ(viewModel.keyName(Qt::Key_Space), u"Space"_s);
}

TEST(AccessSettingsViewModel, ASaveThatCannotBeWrittenIsReportedAndChangesNothing)
{
    QTemporaryDir scratch;
    const QString path = scratch.filePath(u"preferences.json"_s);
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("{\"version\": 2, \"values\": {}}");
    }
    AccessSettingsViewModel viewModel;
    EXPECT_FALSE(viewModel.save({{u"method"_s, 2}}));
    viewModel.setRepository(repositoryAt(path));
    EXPECT_FALSE(viewModel.save({{u"method"_s, 2}}));
    EXPECT_EQ(viewModel.method(), 0);
}

TEST(AccessSettingsViewModel, LabelsAreAnnouncedOnlyWithAuditoryScanning)
{
    QTemporaryDir scratch;
    AccessSettingsViewModel viewModel;
    viewModel.setRepository(repositoryAt(scratch.filePath(u"preferences.json"_s)));
    QStringList said;
    viewModel.setAnnouncer([&said](const QString &label) { said.append(label); });
    viewModel.announce(u"agua"_s);
    ASSERT_TRUE(viewModel.save({{u"auditoryScanning"_s, true}}));
    viewModel.announce(u"agua"_s);
    viewModel.announce(u"  "_s);
    EXPECT_EQ(said, QStringList{u"agua"_s});
}
