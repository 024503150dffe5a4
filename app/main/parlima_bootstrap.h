// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/domain/models/local_profiles.h"
#include "app/domain/repositories/local_profiles_repository.h"
#include "app/domain/repositories/pictogram_catalog_repository.h"
#include "app/main/profile_session.h"
#include "channels/binary_messenger.h"

#include <QCoro/QCoroTask>
#include <QObject>

#include <functional>
#include <memory>
#include <optional>

namespace parlima {

class BundledSpanishMorphology;
class PreferencesStore;

/** @brief The services that live as long as the process and are shared with every profile session. */
struct BootstrapServices
{
    std::shared_ptr<LocalProfilesRepository> directoryStore;
    std::shared_ptr<PictogramCatalogRepository> catalog;
    std::shared_ptr<BundledSpanishMorphology> morphology;
    /** The files shipped with the application (the catalog's pictures among them). */
    std::shared_ptr<AssetBundle> assets{};

    /**
     * The directory store over the vault's "primary" snapshots on @p messenger, the offline catalog
     * and the morphology lexicon read from the assets under @p dataFolder.
     */
    [[nodiscard]] static BootstrapServices forHost(BinaryMessenger &messenger, const QString &dataFolder,
                                                   std::shared_ptr<PreferencesStore> preferences);
};

/**
 * @brief Owns the process-wide services, loads the directory of local profiles (falling back to one
 * fresh profile "Tablero básico" when the store cannot be read) and shows one profile session for its
 * active profile. A directory with another active profile replaces the session (the old one disposed
 * first); the same active profile keeps it and hands it the directory. A result that arrives after
 * dispose() is dropped.
 */
class ParlimaBootstrap : public QObject, public std::enable_shared_from_this<ParlimaBootstrap>
{
    Q_OBJECT
    Q_PROPERTY(bool loaded READ loaded NOTIFY changed FINAL)
    Q_PROPERTY(bool storageAvailable READ storageAvailable NOTIFY changed FINAL)
    Q_PROPERTY(QString activeProfileId READ activeProfileId NOTIFY changed FINAL)
public:
    /** Makes the session of the active profile of a directory. */
    using SessionFactory = std::function<std::shared_ptr<ProfileSession>(
        LocalProfiles profiles, bool storageAvailable, ProfileSession::Callbacks callbacks)>;

    /** Name of the profile used when the stored directory cannot be read. */
    static constexpr char16_t fallbackProfileName[] = u"Tablero básico";

    /** @p clearImageCache empties the decoded-image cache when the active profile changes. */
    /** Without @p makeSession the bootstrap only keeps the directory. */
    static std::shared_ptr<ParlimaBootstrap> create(BootstrapServices services,
                                                    std::function<void()> clearImageCache,
                                                    SessionFactory makeSession = {});

    [[nodiscard]] const BootstrapServices &services() const { return m_services; }
    [[nodiscard]] bool loaded() const { return m_profiles.has_value(); }
    [[nodiscard]] bool storageAvailable() const { return m_storageAvailable; }
    /** The loaded directory; nothing until the first load has finished. */
    [[nodiscard]] const std::optional<LocalProfiles> &profiles() const { return m_profiles; }
    [[nodiscard]] QString activeProfileId() const;
    /** The session of the active profile; none before the first load (or without a session factory). */
    [[nodiscard]] const std::shared_ptr<ProfileSession> &session() const { return m_session; }

    /** (Re)loads the directory. Overlapping loads apply their results in completion order. */
    QCoro::Task<> loadProfiles();
    /** Takes the directory after the session stored it or switched profile. */
    void onDirectoryChanged(LocalProfiles profiles);
    /** The bootstrap left the interface: later results are dropped and the session is disposed. */
    void dispose();

Q_SIGNALS:
    void changed();
    /** Another session is shown (the first one, or the one of a new active profile). */
    void sessionChanged();

private:
    ParlimaBootstrap(BootstrapServices services, std::function<void()> clearImageCache,
                     SessionFactory makeSession);
    void showSession();

    BootstrapServices m_services;
    std::function<void()> m_clearImageCache;
    SessionFactory m_makeSession;
    std::shared_ptr<ProfileSession> m_session;
    std::optional<LocalProfiles> m_profiles;
    bool m_storageAvailable = false;
    /** Why the last load could not use the store; empty when it could. */
    QString m_storageProblem;
    bool m_disposed = false;
};

} // namespace parlima
