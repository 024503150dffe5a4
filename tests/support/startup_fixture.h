// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The real start-up of a profile session over the real vault (keyring and files), the preferences
// file, the built catalog and morphology lexicon, and the host's speech and documents handlers on an
// in-process messenger. Screen tests load their QML over the view models it builds.

#include "app/data/services/asset_bundle.h"
#include "app/data/services/bundled_spanish_morphology.h"
#include "app/main/parlima_bootstrap.h"
#include "app/main/profile_session.h"
#include "app/ui/features/communication/view_models/communication_view_model.h"
#include "host/linux/local_documents_handler.h"
#include "host/linux/speech_handler.h"
#include "tests/support/gate.h"
#include "tests/support/manual_refresh_timer.h"
#include "tests/support/scripted_file_dialogs.h"
#include "tests/support/vault_test_fixture.h"
#include "tests/support/wait_until.h"

#include <QUuid>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace parlima::testing {

/** The build's assets, whose reads wait while a test holds them (a lexicon load kept under way). */
class HeldAssetBundle : public AssetBundle
{
public:
    explicit HeldAssetBundle(QString dataFolder)
        : m_files(std::move(dataFolder))
    {
    }

    QCoro::Task<QByteArray> loadBytes(QString key, bool cache = true) override
    {
        if (hold) {
            Gate gate = *hold;
            co_await gate;
        }
        co_return co_await m_files.loadBytes(std::move(key), cache);
    }

    std::optional<Gate> hold;

private:
    FileAssetBundle m_files;
};

/**
 * @brief A fresh data folder started as the application starts it: the bootstrap loads the directory
 * and shows the session of its active profile. Suggestion timers are manual (see `clock`); file
 * dialogs answer from `dialogs`.
 */
class StartupFixture : public VaultTestFixture
{
protected:
    void SetUp() override
    {
        VaultTestFixture::SetUp();
        if (IsSkipped()) {
            return;
        }
        m_speechHandler = std::make_unique<SpeechHandler>(m_messenger.hostSide());
        m_documentsHandler = std::make_unique<LocalDocumentsHandler>(
            m_messenger.hostSide(), std::make_unique<ScriptedFileDialogs>(dialogs));
        BootstrapServices services = BootstrapServices::forHost(
            m_messenger.appSide(), QStringLiteral(PARLIMA_BUILD_DATA_DIR), m_preferences);
        services.morphology = std::make_shared<BundledSpanishMorphology>(m_lexiconAssets);
        ProfileSession::Services shared{
            .messenger = &m_messenger.appSide(),
            .preferences = m_preferences,
            .secretsService = m_secretsService,
            .directoryStore = services.directoryStore,
            .catalog = services.catalog,
            .morphology = services.morphology,
            .makeRefreshTimer = clock.factory(),
            .assets = services.assets,
        };
        m_bootstrap = ParlimaBootstrap::create(
            std::move(services), [this]() { ++imageCacheClears; },
            [shared](LocalProfiles profiles, bool storageAvailable, ProfileSession::Callbacks callbacks) {
                return ProfileSession::create(shared, std::move(profiles), storageAvailable,
                                              std::move(callbacks));
            });
    }

    void TearDown() override
    {
        releaseLexicon();
        if (m_bootstrap) {
            const std::shared_ptr<ProfileSession> last = m_bootstrap->session();
            m_bootstrap->dispose();
            // Writes still running finish before the vault goes away.
            if (last) {
                waitForWrites(*last->barrier());
            }
            m_bootstrap.reset();
        }
        m_documentsHandler.reset();
        m_speechHandler.reset();
        VaultTestFixture::TearDown();
    }

    /** Loads the directory and waits until the session's first load has ended; false on time-out. */
    bool start()
    {
        [[maybe_unused]] auto loading = m_bootstrap->loadProfiles();
        return waitUntilLoaded();
    }

    /**
     * Unlocks editing as a caregiver does before changing settings (a fresh folder has no PIN, so the
     * confirmation alone unlocks once the lock has read that); false when it stayed locked.
     */
    bool unlockEditing()
    {
        waitUntil([this]() { return !viewModel().editLock()->pinRequired(); });
        if (viewModel().editingLocked()) {
            viewModel().toggleEditLock();
        }
        return !viewModel().editingLocked();
    }

    /** Waits until the shown session's view model is not loading. */
    bool waitUntilLoaded()
    {
        return waitUntil([this]() { return session() && !viewModel().loading(); });
    }

    [[nodiscard]] const std::shared_ptr<ProfileSession> &session() const { return m_bootstrap->session(); }
    [[nodiscard]] CommunicationViewModel &viewModel() const { return *session()->communicationViewModel(); }
    [[nodiscard]] ParlimaBootstrap &bootstrap() const { return *m_bootstrap; }

    /** Runs an empty exclusive operation: it starts once every running write has finished. */
    static void waitForWrites(DataMutationBarrier &barrier)
    {
        std::function<QCoro::Task<int>()> quiet = []() -> QCoro::Task<int> { return finished(); };
        bool done = false;
        auto waiting = runQuietly(barrier, std::move(quiet), done);
        waitUntil([&done]() { return done; });
    }

    /** The morphology lexicon's load waits from now on until releaseLexicon(). */
    void holdLexicon() { m_lexiconAssets->hold.emplace(); }
    void releaseLexicon()
    {
        if (m_lexiconAssets->hold) {
            Gate gate = *std::exchange(m_lexiconAssets->hold, std::nullopt);
            gate.open();
        }
    }

    /** Whether the host's documents handler is playing a card sound on the sound server. */
    [[nodiscard]] bool playingCardAudio() const
    {
        return m_documentsHandler && m_documentsHandler->isPlayingCardAudio();
    }

    /** The host's speech handler goes away, as when no voice can be reached: utterances fail. */
    void removeSpeechHandler() { m_speechHandler.reset(); }

    ManualRefreshClock clock;
    std::shared_ptr<ScriptedFileDialogs::Script> dialogs = std::make_shared<ScriptedFileDialogs::Script>();
    int imageCacheClears = 0;

private:
    static QCoro::Task<int> finished() { co_return 0; }

    static QCoro::Task<> runQuietly(DataMutationBarrier &barrier, std::function<QCoro::Task<int>()> quiet,
                                    bool &done)
    {
        try {
            auto running = barrier.exclusive(std::move(quiet));
            (void)co_await std::move(running);
        } catch (...) {
            // Another exclusive operation runs; it too waited for the writes.
        }
        done = true;
    }

    const QString m_secretsService =
        QStringLiteral("Parlima tests ") + QUuid::createUuid().toString(QUuid::Id128);
    std::unique_ptr<SpeechHandler> m_speechHandler;
    std::unique_ptr<LocalDocumentsHandler> m_documentsHandler;
    std::shared_ptr<HeldAssetBundle> m_lexiconAssets =
        std::make_shared<HeldAssetBundle>(QStringLiteral(PARLIMA_BUILD_DATA_DIR));
    std::shared_ptr<ParlimaBootstrap> m_bootstrap;
};

/** @brief A StartupFixture whose session has finished its first load before each test begins. */
class StartedSessionFixture : public StartupFixture
{
protected:
    void SetUp() override
    {
        StartupFixture::SetUp();
        if (IsSkipped()) {
            return;
        }
        ASSERT_TRUE(start()) << "the session did not load";
    }
};

/** @brief A StartedSessionFixture whose caregiver editing is unlocked before each test begins. */
class UnlockedSessionFixture : public StartedSessionFixture
{
protected:
    void SetUp() override
    {
        StartedSessionFixture::SetUp();
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        ASSERT_TRUE(unlockEditing()) << "editing did not unlock";
    }
};

} // namespace parlima::testing
