// SPDX-License-Identifier: GPL-3.0-or-later
// The application in a window over the host's real vault: from the loading screen to the root of the
// active profile's session, rebuilt when the active profile changes.
#include "app/main/parlima_application.h"
#include "app/main/parlima_bootstrap.h"
#include "tests/support/run_task.h"
#include "tests/support/screen_driver.h"
#include "tests/support/vault_test_fixture.h"
#include "tests/support/wait_until.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QQuickItem>
#include <QQuickView>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace parlima;
using parlima::testing::runTask;
using parlima::testing::ScreenDriver;
using parlima::testing::waitUntil;
using parlima::testing::WarningCatcher;

namespace {

// Runs the real start-up in a QQuickView and checks which root the view shows at each stage.
// ParlimaApplication::start puts up the loading root, the bootstrap loads the directory and makes
// a session, and the view's root then carries that session in its "session" property. The tests
// compare that property with bootstrap().session(), so a root left on an old session is noticed.
// The second test starts from an unreadable store file and follows the banner, the disabled save
// and the retry. Warnings caught along the way are checked in TearDown.
class ParlimaApplicationTest : public parlima::testing::VaultTestFixture
{
protected:
    // The last session is held across the reset because its barrier is still polled after the
    // application object has gone. The base TearDown comes after that wait, and the warnings are
    // read last so that those raised during shutdown count too.
    void TearDown() override
    {
        if (m_application) {
            m_application->close();
            const std::shared_ptr<ProfileSession> last = m_application->bootstrap().session();
            m_application.reset();
            // The session's writes end before the vault goes away.
            if (last) {
                waitUntil([&last]() { return !last->barrier()->exclusiveActive(); });
            }
        }
        VaultTestFixture::TearDown();
        // The application may go before its window: its screens must not complain on the way out.
        EXPECT_TRUE(WarningCatcher::caught().isEmpty()) << WarningCatcher::caught().join(u'\n').toStdString();
    }

    // Null both when the view has no root and when the root has no "session" property, as an
    // unknown property gives an invalid QVariant. Waiting for a non-null result therefore waits
    // for the session's root.
    [[nodiscard]] QObject *shownSession() const
    {
        QQuickItem *root = m_view.rootObject();
        return root ? root->property("session").value<QObject *>() : nullptr;
    }

    // Members are destroyed in reverse order, so the application goes before the view, and the
    // catcher outlives both.
    WarningCatcher warnings;
    QQuickView m_view;
    std::unique_ptr<ParlimaApplication> m_application;
};

TEST_F(ParlimaApplicationTest, LeavesTheLoadingScreenForTheSessionAndRebuildsItForAnotherProfile)
{
    m_application = ParlimaApplication::start(m_view, m_messenger.appSide(),
                                              AppEnvironment{QStringLiteral(PARLIMA_BUILD_DATA_DIR), {}});
    ASSERT_NE(m_application, nullptr);
    EXPECT_NE(m_view.rootObject()->findChild<QQuickItem *>(u"bootstrap-progress"_s), nullptr);
    ASSERT_TRUE(waitUntil([this]() { return shownSession() != nullptr; }));
    ParlimaBootstrap &bootstrap = m_application->bootstrap();
    EXPECT_EQ(shownSession(), bootstrap.session().get());
    EXPECT_EQ(m_view.source(), ParlimaApplication::sessionRootUrl());
    ASSERT_TRUE(waitUntil([&]() { return !bootstrap.session()->communicationViewModel()->loading(); }));

    // Kept as an address to compare with; it is not dereferenced after the save, which replaces
    // the session.
    const ProfileSession *first = bootstrap.session().get();
    bootstrap.session()->communicationViewModel()->toggleEditLock();
    runTask(bootstrap.session()->saveProfiles(bootstrap.session()->profiles().create(u"Beto"_s)));
    ASSERT_NE(bootstrap.session().get(), first);
    EXPECT_EQ(shownSession(), bootstrap.session().get());
    EXPECT_EQ(bootstrap.session()->profileName(), u"Beto"_s);
}

TEST_F(ParlimaApplicationTest, AStoreThatCannotOpenIsSaidOnTheHomeScreenWithWhyAndRetry)
{
    ASSERT_TRUE(QDir().mkpath(m_scratch.filePath(u"vault"_s)));
    const QString storeFile = m_scratch.filePath(u"vault/profiles-v1.dpapi"_s);
    {
        // The inner scope closes the file, which flushes the bytes to disk before the application
        // starts and reads them.
        QFile store(storeFile);
        ASSERT_TRUE(store.open(QIODevice::WriteOnly));
        store.write("not a sealed store");
    }
    m_application = ParlimaApplication::start(m_view, m_messenger.appSide(),
                                              AppEnvironment{QStringLiteral(PARLIMA_BUILD_DATA_DIR), {}});
    ASSERT_NE(m_application, nullptr);
    m_view.resize(900, 700);
    m_view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_view));
    ParlimaBootstrap &bootstrap = m_application->bootstrap();
    // The session is null until the directory load has ended, so it is tested before its view
    // model is touched.
    ASSERT_TRUE(waitUntil(
        [&]() { return bootstrap.session() && !bootstrap.session()->communicationViewModel()->loading(); }));
    ScreenDriver screen(m_view);
    QQuickItem *text = nullptr;
    ASSERT_TRUE(waitUntil([&]() { return (text = screen.item(u"storage-banner-text"_s)) != nullptr; }));
    EXPECT_EQ(text->property("text").toString(),
              u"No se guarda nada: falta en el llavero del sistema la clave que abre los perfiles."_s);
    // On screen: the banner's warning fill is drawn where the banner is.
    QQuickItem *banner = screen.item(u"storage-banner"_s);
    ASSERT_NE(banner, nullptr);
    const QImage shot = m_view.grabWindow();
    // Samples 4 units inside the right edge at half height: a banner 800 wide and 40 high gives
    // (796, 20) in its own coordinates, then mapped to the scene. Scene units are used directly as
    // image pixels, which matches a device pixel ratio of 1.
    const QPointF corner = banner->mapToScene(QPointF(banner->width() - 4, banner->height() / 2));
    EXPECT_EQ(shot.pixelColor(corner.toPoint()), QColor(u"#FDECEA"_s));

    // Saving a phrase is off, and the review says why beside its disabled button.
    ASSERT_TRUE(screen.click(u"quick-symbol_yes"_s));
    ASSERT_TRUE(screen.click(u"review-message"_s));
    ASSERT_TRUE(waitUntil([&]() { return screen.item(u"save-reviewed-message"_s) != nullptr; }));
    EXPECT_FALSE(screen.item(u"save-reviewed-message"_s)->isEnabled());
    ASSERT_NE(screen.item(u"review-save-off"_s), nullptr);
    EXPECT_EQ(screen.item(u"review-save-off"_s)->property("text"), text->property("text"));
    screen.key(Qt::Key_Escape);
    // The review must be gone before the retry click below, which is meant for the home screen's
    // banner.
    ASSERT_TRUE(waitUntil([&]() { return screen.item(u"save-reviewed-message"_s) == nullptr; }));

    // Once the file is dealt with (here: set aside), "Reintentar" opens the store and the banner goes.
    ASSERT_TRUE(QFile::remove(storeFile));
    ASSERT_TRUE(screen.click(u"storage-retry"_s));
    ASSERT_TRUE(waitUntil([&]() { return bootstrap.storageAvailable(); }));
    ASSERT_TRUE(waitUntil([&]() { return screen.item(u"storage-banner"_s) == nullptr; }));
    EXPECT_EQ(bootstrap.session()->storageProblem(), QString());
}

} // namespace
