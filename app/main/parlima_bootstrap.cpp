// SPDX-License-Identifier: GPL-3.0-or-later
#include "parlima_bootstrap.h"

#include "app/core/diagnostics/log_categories.h"
#include "app/core/errors/app_errors.h"
#include "app/data/repositories/encrypted_local_profiles_repository.h"
#include "app/data/repositories/local_pictogram_catalog_repository.h"
#include "app/data/services/asset_bundle.h"
#include "app/data/services/bundled_spanish_morphology.h"
#include "app/data/services/encrypted_local_snapshots.h"
#include "app/data/services/offline_pictogram_catalog_service.h"
#include "app/data/services/preferences_store.h"
#include "channels/platform_exception.h"
#include "channels/snapshot_vault_channel.h"

using namespace Qt::Literals::StringLiterals;

namespace parlima {

namespace {

/** The reason the vault gave for a failed load; a directory that does not decode is a damaged store. */
QString storageProblemOf(const std::exception_ptr &failure)
{
    try {
        // An exception_ptr cannot be inspected directly, so it is thrown again to be sorted by
        // type. It must not be null.
        std::rethrow_exception(failure);
    } catch (const PlatformException &error) {
        // getIf yields null when the details hold something other than a string; that case and an
        // empty string both become storeUnavailable.
        const QString *reason = error.details().getIf<QString>();
        return reason != nullptr && !reason->isEmpty()
                   ? *reason
                   : channels::vault::unavailableReason::storeUnavailable.toString();
    } catch (const FormatError &) {
        return channels::vault::unavailableReason::storeDamaged.toString();
    } catch (...) {
    }
    return channels::vault::unavailableReason::storeUnavailable.toString();
}

} // namespace

BootstrapServices BootstrapServices::forHost(BinaryMessenger &messenger, const QString &dataFolder,
                                             std::shared_ptr<PreferencesStore> preferences)
{
    auto assets = std::make_shared<FileAssetBundle>(dataFolder);
    // The preferences pointer is moved away here and must not be used further down.
    auto snapshots = EncryptedLocalSnapshots::create(messenger, std::move(preferences),
                                                     channels::vault::primaryNamespace.toString());
    auto catalog =
        std::make_shared<OfflinePictogramCatalogService>(assets, u"assets/arasaac/catalog/es.compact.tsv"_s);
    // The initializers follow the field order of BootstrapServices. The catalog, the morphology
    // and the assets field share one bundle.
    return BootstrapServices{std::make_shared<EncryptedLocalProfilesRepository>(std::move(snapshots)),
                             std::make_shared<LocalPictogramCatalogRepository>(std::move(catalog)),
                             std::make_shared<BundledSpanishMorphology>(assets), assets};
}

std::shared_ptr<ParlimaBootstrap> ParlimaBootstrap::create(BootstrapServices services,
                                                           std::function<void()> clearImageCache,
                                                           SessionFactory makeSession)
{
    // The constructor is private, which rules out make_shared. The object must be owned by a
    // shared_ptr because loadProfiles() and showSession() take shared and weak pointers to it.
    return std::shared_ptr<ParlimaBootstrap>(
        new ParlimaBootstrap(std::move(services), std::move(clearImageCache), std::move(makeSession)));
}

ParlimaBootstrap::ParlimaBootstrap(BootstrapServices services, std::function<void()> clearImageCache,
                                   SessionFactory makeSession)
    : m_services(std::move(services))
    , m_clearImageCache(std::move(clearImageCache))
    , m_makeSession(std::move(makeSession))
{
}

QString ParlimaBootstrap::activeProfileId() const
{
    return m_profiles ? m_profiles->activeId() : QString();
}

QCoro::Task<> ParlimaBootstrap::loadProfiles()
{
    // Held in the coroutine frame, this keeps the bootstrap alive across the co_await even if its
    // last outside owner lets go meanwhile.
    auto self = shared_from_this();
    std::optional<LocalProfiles> loadedProfiles;
    bool available = false;
    QString problem;
    try {
        // Called inside the try block so that a failure thrown before the first suspension also
        // leads to the fallback.
        auto loading = m_services.directoryStore->load();
        loadedProfiles.emplace(co_await std::move(loading));
        available = true;
    } catch (...) {
        problem = storageProblemOf(std::current_exception());
        // Any failure: run on a fresh profile with saving disabled; the profile manager tells the user.
        qCDebug(lcVault) << "the profile directory could not be read:"
                         << failureKind(std::current_exception());
        // True only when an earlier load failed as well. Reusing the directory keeps its active
        // id, so showSession() updates the current session; a new fallback gets a new id and would
        // replace it. A failed reload after a successful load does take the new fallback.
        if (m_profiles && !m_storageAvailable) {
            // Already on the fallback profile: keep it, and the session with the message being composed.
            loadedProfiles.emplace(*m_profiles);
        } else {
            const LocalProfile fallback(LocalProfile::newId(), QString::fromUtf16(fallbackProfileName));
            loadedProfiles.emplace(fallback.id(), QList<LocalProfile>{fallback});
        }
    }
    // dispose() may have run while the load was suspended, so this check has to come after the
    // await and before any member changes.
    if (m_disposed) {
        co_return;
    }
    // All three members are set before changed() is emitted, so its listeners never see a new
    // directory paired with the old storage state.
    m_profiles = std::move(loadedProfiles);
    m_storageAvailable = available;
    m_storageProblem = problem;
    Q_EMIT changed();
    showSession();
}

void ParlimaBootstrap::onDirectoryChanged(LocalProfiles profiles)
{
    if (m_disposed) {
        return;
    }
    // Compared before m_profiles is overwritten below, as the previous active id is lost after
    // that.
    if (!m_profiles || m_profiles->activeId() != profiles.activeId()) {
        // Pictures of the previous profile must not stay in memory.
        if (m_clearImageCache) {
            m_clearImageCache();
        }
    }
    m_profiles = std::move(profiles);
    Q_EMIT changed();
    showSession();
}

// Brings the session in line with m_profiles. It does nothing until a directory is present, or
// when no session factory was given.
void ParlimaBootstrap::showSession()
{
    if (!m_makeSession || !m_profiles) {
        return;
    }
    // The active profile is the same, so the session object survives and sessionChanged() is not
    // emitted; the interface keeps its root.
    if (m_session && m_session->profileId() == m_profiles->activeId()) {
        m_session->updateProfiles(*m_profiles);
        m_session->setStorageProblem(m_storageProblem);
        return;
    }
    // Kept until the interface has moved to the new session, so nothing on screen points at freed objects.
    const std::shared_ptr<ProfileSession> previous = std::exchange(m_session, nullptr);
    if (previous) {
        // The old session is disposed before the factory makes its successor, so the new one never
        // starts beside a session that is still active.
        previous->dispose();
    }
    // The bootstrap owns the session that receives these callbacks, so shared pointers in them
    // could form a cycle that keeps both alive. Once the bootstrap is gone, lock() fails and the
    // callback does nothing.
    const std::weak_ptr<ParlimaBootstrap> weak = weak_from_this();
    ProfileSession::Callbacks callbacks{
        .profilesChanged =
            [weak](LocalProfiles profiles) {
                if (const auto bootstrap = weak.lock()) {
                    bootstrap->onDirectoryChanged(std::move(profiles));
                }
            },
        .reloadProfiles =
            [weak]() {
                if (const auto bootstrap = weak.lock()) {
                    // Dropping the task does not cancel the load: QCoro tasks start at once and
                    // run on, and the coroutine holds its own reference to the bootstrap.
                    [[maybe_unused]] auto loading = bootstrap->loadProfiles();
                }
            },
    };
    // The factory gets its own copy of the directory. It may return null; the signal below is
    // emitted even then, and the next showSession() tries again.
    m_session = m_makeSession(*m_profiles, m_storageAvailable, std::move(callbacks));
    if (m_session) {
        m_session->setStorageProblem(m_storageProblem);
    }
    Q_EMIT sessionChanged();
}

void ParlimaBootstrap::dispose()
{
    // Set before the session is disposed, so a directory change reported during its disposal is
    // already ignored. m_session is not reset, which leaves the object in place for an interface
    // that still shows it.
    m_disposed = true;
    if (m_session) {
        m_session->dispose();
    }
}

} // namespace parlima
