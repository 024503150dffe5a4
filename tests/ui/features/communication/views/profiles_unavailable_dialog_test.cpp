// SPDX-License-Identifier: GPL-3.0-or-later
// The application started while its profile store cannot be read: "Perfiles" shows that the profiles
// could not be loaded, "Cerrar" leaves the board as it was, and "Reintentar perfiles" loads them once
// the store is readable again, so that "Perfiles" then opens the profiles themselves.
#include "app/main/parlima_application.h"
#include "app/main/parlima_bootstrap.h"
#include "app/main/profile_session.h"
#include "tests/support/screen_driver.h"
#include "tests/support/vault_test_fixture.h"
#include "tests/support/wait_until.h"

#include <QDir>
#include <QFile>
#include <QQuickStyle>
#include <QQuickView>
#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace parlima;
using parlima::testing::ScreenDriver;
using parlima::testing::waitUntil;
using parlima::testing::WarningCatcher;

namespace {

class ProfilesUnavailableDialogTest : public parlima::testing::VaultTestFixture
{
protected:
    static void SetUpTestSuite() { QQuickStyle::setStyle(u"Material"_s); }

    void TearDown() override
    {
        // As the host closes: the application stops, the window goes, then the application.
        if (m_application) {
            m_application->close();
            const std::shared_ptr<ProfileSession> last = m_application->bootstrap().session();
            m_view.reset();
            m_application.reset();
            // The session's writes end before the vault goes away.
            if (last) {
                waitUntil([&last]() { return !last->barrier()->exclusiveActive(); });
            }
        }
        VaultTestFixture::TearDown();
        EXPECT_TRUE(WarningCatcher::caught().isEmpty()) << WarningCatcher::caught().join(u'\n').toStdString();
    }

    /** The profile store holds bytes that are no sealed store: the start-up cannot read it. */
    void damageStore()
    {
        ASSERT_TRUE(QDir().mkpath(m_scratch.filePath(u"vault"_s)));
        QFile store(storePath());
        ASSERT_TRUE(store.open(QIODevice::WriteOnly));
        store.write("not a sealed store");
    }

    [[nodiscard]] QString storePath() const { return m_scratch.filePath(u"vault/profiles-v1.dpapi"_s); }

    /** Starts the application in its window and waits for the board of the session it shows. */
    void startApplication()
    {
        m_view->resize(1280, 720);
        m_application = ParlimaApplication::start(
            *m_view, m_messenger.appSide(),
            AppEnvironment{QStringLiteral(PARLIMA_BUILD_DATA_DIR), {}, {}, u"Linux"_s});
        ASSERT_NE(m_application, nullptr);
        m_view->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_view.get()));
        m_view->requestActivate();
        ASSERT_TRUE(waitForBoard());
    }

    [[nodiscard]] bool waitForBoard()
    {
        return waitUntil([this] { return screen.item(u"quick-symbol_me"_s) != nullptr; });
    }

    [[nodiscard]] ProfileSession &session() const { return *m_application->bootstrap().session(); }

    void openProfiles()
    {
        ASSERT_TRUE(screen.click(u"communication-menu"_s));
        ASSERT_TRUE(screen.click(u"menu-profiles"_s));
    }

    [[nodiscard]] bool dialogClosed(const QString &name)
    {
        return waitUntil([&] { return screen.item(name) == nullptr; });
    }

    WarningCatcher warnings;
    std::unique_ptr<QQuickView> m_view = std::make_unique<QQuickView>();
    ScreenDriver screen{*m_view};
    std::unique_ptr<ParlimaApplication> m_application;
};

TEST_F(ProfilesUnavailableDialogTest, CloseKeepsTheBoardAndRetryLoadsTheProfilesOnceTheStoreIsBack)
{
    damageStore();
    startApplication();
    ASSERT_FALSE(session().storageAvailable());
    const ProfileSession *fallback = &session();

    // "Perfiles" while the store is unreadable: the board stays usable, the dialog says why.
    openProfiles();
    ASSERT_TRUE(waitUntil([this] { return screen.item(u"profiles-unavailable-dialog"_s) != nullptr; }));
    QObject *dialog = screen.item(u"profiles-unavailable-dialog"_s)->parent();
    EXPECT_EQ(dialog->property("title"), u"No se pudieron cargar los perfiles"_s);
    EXPECT_TRUE(waitUntil([this] {
        return screen.focused() == screen.item(u"profiles-unavailable-retry"_s);
    })) << "retrying is offered first";
    EXPECT_EQ(screen.item(u"profiles-dialog"_s), nullptr);
    ASSERT_TRUE(screen.click(u"profiles-unavailable-close"_s));
    ASSERT_TRUE(dialogClosed(u"profiles-unavailable-dialog"_s));
    EXPECT_EQ(&session(), fallback) << "closing must not load the profiles again";
    ASSERT_TRUE(screen.click(u"quick-symbol_me"_s)) << "the board works beside the unreadable store";
    EXPECT_EQ(session().communicationViewModel()->messageLength(), 1);

    // Still unreadable: retrying by keyboard keeps the fallback session and the message being composed.
    openProfiles();
    ASSERT_TRUE(
        waitUntil([this] { return screen.focused() == screen.item(u"profiles-unavailable-retry"_s); }));
    QSignalSpy reloaded(&m_application->bootstrap(), &ParlimaBootstrap::changed);
    screen.key(Qt::Key_Space);
    ASSERT_TRUE(waitUntil([&] { return reloaded.count() > 0; }));
    EXPECT_EQ(&session(), fallback) << "a retry that fails again must not lose the message";
    EXPECT_FALSE(session().storageAvailable());
    EXPECT_EQ(session().communicationViewModel()->messageLength(), 1);
    const ProfileSession *stillFallback = &session();

    // The store readable again: "Reintentar perfiles" opens a session with storage, whose "Perfiles"
    // are the profiles themselves.
    ASSERT_TRUE(QFile::remove(storePath()));
    openProfiles();
    ASSERT_TRUE(screen.click(u"profiles-unavailable-retry"_s));
    ASSERT_TRUE(waitUntil([&] { return &session() != stillFallback; }));
    ASSERT_TRUE(waitForBoard());
    EXPECT_TRUE(session().storageAvailable());
    EXPECT_EQ(session().profileId(), u"primary"_s);
    openProfiles();
    ASSERT_TRUE(waitUntil([this] { return screen.item(u"profiles-dialog"_s) != nullptr; }));
    EXPECT_EQ(screen.item(u"profiles-unavailable-dialog"_s), nullptr);
    ASSERT_TRUE(screen.click(u"profiles-close"_s));
    ASSERT_TRUE(dialogClosed(u"profiles-dialog"_s));
}

} // namespace
