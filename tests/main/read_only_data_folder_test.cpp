// SPDX-License-Identifier: GPL-3.0-or-later
// A data folder Parlima may not write to, made so for real: the test runs itself again in a mount
// namespace of its own where the folder is bind-mounted read-only (which holds for root too), or,
// for a user other than root, with the folder's write permission taken away. The home screen says
// why nothing is saved, and every save that is off says it too.
#include "app/main/parlima_application.h"
#include "app/main/parlima_bootstrap.h"
#include "app/main/profile_session.h"
#include "host/linux/snapshot_vault_handler.h"
#include "tests/support/keyring_test_support.h"
#include "tests/support/screen_driver.h"
#include "tests/support/wait_until.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QQuickItem>
#include <QQuickView>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <unistd.h>

using namespace Qt::Literals::StringLiterals;
using namespace parlima;
using parlima::testing::ScreenDriver;
using parlima::testing::waitUntil;
using parlima::testing::WarningCatcher;

namespace {

/** Set in the run inside the mount namespace: the read-only folder. */
constexpr const char *readOnlyFolderVariable = "PARLIMA_TEST_READ_ONLY_FOLDER";

const QString unwritable = u"No se guarda nada: no se puede escribir en la carpeta de datos de Parlima."_s;

/** The home screen over a vault in @p folder: the banner and each settings save that is off. */
void checkTheHomeScreenSaysWhy(const QString &folder)
{
    WarningCatcher warnings;
    InProcessMessenger messenger;
    auto vault = std::make_unique<SnapshotVaultHandler>(messenger.hostSide(), folder,
                                                        parlima::testing::freshKeyringEntry());
    QQuickView view;
    std::unique_ptr<ParlimaApplication> application = ParlimaApplication::start(
        view, messenger.appSide(), AppEnvironment{QStringLiteral(PARLIMA_BUILD_DATA_DIR), {}});
    ASSERT_NE(application, nullptr);
    view.resize(900, 700);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    ParlimaBootstrap &bootstrap = application->bootstrap();
    ASSERT_TRUE(waitUntil(
        [&]() { return bootstrap.session() && !bootstrap.session()->communicationViewModel()->loading(); }));
    ScreenDriver screen(view);
    QQuickItem *banner = nullptr;
    ASSERT_TRUE(waitUntil([&]() { return (banner = screen.item(u"storage-banner-text"_s)) != nullptr; }));
    EXPECT_EQ(banner->property("text").toString(), unwritable);
    EXPECT_EQ(bootstrap.session()->storageProblem(), u"folder_unwritable"_s);

    // Unlocked, so that only the store keeps the saves off.
    CommunicationViewModel &home = *bootstrap.session()->communicationViewModel();
    // Unlocked as a caregiver does (no PIN is set), once the lock has read that.
    ASSERT_TRUE(waitUntil([&]() { return !home.editLock()->pinRequired(); }));
    if (home.editingLocked()) {
        home.toggleEditLock();
    }
    ASSERT_FALSE(home.editingLocked());
    const struct
    {
        QString entry;
        QString reason;
        QStringList offControls;
    } dialogs[] = {
        {u"menu-accessibility"_s, u"accessibility-save-off"_s, {u"accessibility-save"_s}},
        {u"menu-voice"_s,
         u"voice-save-off"_s,
         {u"voice-pitch-lower"_s, u"voice-pitch-natural"_s, u"voice-rate"_s}},
    };
    for (const auto &dialog : dialogs) {
        ASSERT_TRUE(screen.click(u"communication-menu"_s));
        ASSERT_TRUE(waitUntil([&] { return screen.item(dialog.entry) != nullptr; }));
        ASSERT_TRUE(screen.click(dialog.entry));
        QQuickItem *reason = nullptr;
        ASSERT_TRUE(waitUntil([&] { return (reason = screen.item(dialog.reason)) != nullptr; }))
            << dialog.entry.toStdString();
        EXPECT_TRUE(reason->isVisible());
        EXPECT_EQ(reason->property("text").toString(), unwritable);
        for (const QString &name : dialog.offControls) {
            QQuickItem *control = screen.item(name);
            ASSERT_NE(control, nullptr) << name.toStdString();
            EXPECT_FALSE(control->isEnabled()) << name.toStdString();
        }
        screen.key(Qt::Key_Escape);
        ASSERT_TRUE(waitUntil([&] { return screen.item(dialog.reason) == nullptr; }));
    }
    EXPECT_FALSE(QFile::exists(QDir(folder).filePath(u"profiles-v1.dpapi"_s)));

    application->close();
    const std::shared_ptr<ProfileSession> last = bootstrap.session();
    application.reset();
    if (last) {
        waitUntil([&last]() { return !last->barrier()->exclusiveActive(); });
    }
    // What the closed application still had queued (the voice stopped as its dialog closed) runs now,
    // while the messenger is there.
    QTest::qWait(200);
    vault.reset();
    EXPECT_TRUE(WarningCatcher::caught().isEmpty()) << WarningCatcher::caught().join(u'\n').toStdString();
}

TEST(ReadOnlyDataFolder, TheHomeScreenAndTheSettingsSaySoAndNothingIsWritten)
{
    const QByteArray inside = qgetenv(readOnlyFolderVariable);
    if (!inside.isEmpty()) {
        checkTheHomeScreenSaysWhy(QString::fromLocal8Bit(inside));
        return;
    }
    QTemporaryDir scratch;
    ASSERT_TRUE(scratch.isValid());
    const QString folder = scratch.filePath(u"Parlima"_s);
    ASSERT_TRUE(QDir().mkpath(folder));
    if (::geteuid() != 0) {
        ASSERT_TRUE(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
        checkTheHomeScreenSaysWhy(folder);
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return;
    }
    // Root writes anywhere a permission says no; a read-only mount stops it too.
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(readOnlyFolderVariable), folder);
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    const QString test = QString::fromUtf8(::testing::UnitTest::GetInstance()->current_test_info()->name());
    child.start(u"unshare"_s,
                {u"--mount"_s, u"--propagation"_s, u"private"_s, u"sh"_s, u"-c"_s,
                 u"mount --bind \"$0\" \"$0\" && mount -o remount,bind,ro \"$0\" && exec \"$@\""_s, folder,
                 QCoreApplication::applicationFilePath(),
                 u"--parlima-test-file=main/read_only_data_folder_test.cpp"_s, u"--parlima-window"_s,
                 u"--gtest_filter=ReadOnlyDataFolder."_s + test});
    ASSERT_TRUE(child.waitForFinished(240'000));
    const QString output = QString::fromUtf8(child.readAll());
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
    EXPECT_TRUE(output.contains(u"[  PASSED  ] 1 test"_s)) << output.toStdString();
    // The mount was the child's alone: the folder is writable again out here.
    EXPECT_TRUE(QFileInfo(folder).isWritable());
}

} // namespace
