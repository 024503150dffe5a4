// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/data/services/asset_bundle.h"
#include "app/domain/models/local_profiles.h"
#include "app/domain/repositories/local_profiles_repository.h"
#include "app/domain/repositories/pictogram_catalog_repository.h"
#include "app/ui/features/communication/view_models/communication_view_model.h"
#include "app/ui/features/communication/view_models/pictogram_catalog_view_model.h"
#include "app/ui/features/communication/view_models/profile_session_view_model.h"
#include "app/ui/features/communication/view_models/refresh_timer.h"
#include "channels/binary_messenger.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <functional>
#include <memory>

namespace parlima {

class BundledSpanishMorphology;
class CommunicationViewModel;
class DataMutationBarrier;
class DeletePrivateData;
class EncryptedLocalSnapshots;
class LlmSettingsViewModel;
class LocalDocumentService;
class PreferencesStore;
class ProfileRepository;
class PersonalVocabularyRepository;
class ProfileCopyProcedures;

/**
 * @brief Everything that belongs to the active profile while it is active: its encrypted stores, its
 * repositories, its data mutation barrier and its view models. One exists per active profile id: a
 * directory with another active id makes a new session; the same id keeps this one and hands it the
 * new directory.
 *
 * Built in this order: the barrier; the profile's snapshots (unavailable without storage); over them
 * the preferences, the learned counts and the personal vocabulary; the built-in cards and the personal
 * cards over them, the catalog and the vocabulary; the suggestion engine; the language-model
 * settings view model and its first load; the saved-items and boards stores; the erasers (those of
 * boards, saved items and history only with storage) and the deletion use case; the realiser bound to
 * the shared morphology load and the suggestion use case; the communication view model, whose first
 * load starts at once; the catalog dialog's view model over the shared catalog and that view model.
 */
class ProfileSession final : public ProfileSessionViewModel,
                             public std::enable_shared_from_this<ProfileSession>
{
    Q_OBJECT

public:
    /** @brief What the process lends every session; the session never disposes any of it. */
    struct Services
    {
        BinaryMessenger *messenger = nullptr;
        std::shared_ptr<PreferencesStore> preferences;
        /** The secure key/value store's service name for the language-model keys. */
        QString secretsService;
        std::shared_ptr<LocalProfilesRepository> directoryStore;
        std::shared_ptr<PictogramCatalogRepository> catalog;
        std::shared_ptr<BundledSpanishMorphology> morphology;
        /** The suggestion timer of each view model; real timers when none is given. */
        RefreshTimerFactory makeRefreshTimer;
        /** The files shipped with the application: catalog pictures embedded in exported boards. */
        std::shared_ptr<AssetBundle> assets{};
        /** Wrong edit PINs in a row, counted across the sessions of the process. */
        std::shared_ptr<EditLock::UnlockAttempts> unlockAttempts =
            std::make_shared<EditLock::UnlockAttempts>();
    };

    /** @brief The start-up's entries: a new directory to keep, and a reload of the directory. */
    struct Callbacks
    {
        std::function<void(LocalProfiles)> profilesChanged;
        std::function<void()> reloadProfiles;
    };

    [[nodiscard]] static std::shared_ptr<ProfileSession> create(Services services, LocalProfiles profiles,
                                                                bool storageAvailable, Callbacks callbacks);
    ~ProfileSession() override;

    [[nodiscard]] CommunicationViewModel *communication() const override;
    [[nodiscard]] LlmSettingsViewModel *llmSettings() const override;
    [[nodiscard]] QObject *catalog() const override;
    [[nodiscard]] AccessSettingsViewModel *access() const override { return m_access.get(); }
    [[nodiscard]] QString profileId() const override { return m_profileId; }
    [[nodiscard]] QString profileName() const override;
    [[nodiscard]] bool storageAvailable() const override { return m_storageAvailable; }
    [[nodiscard]] QString storageProblem() const override { return m_storageProblem; }
    [[nodiscard]] StoragePassphrase *passphrase() const override { return m_passphrase.get(); }
    [[nodiscard]] bool preferencesSetAside() const override;
    /** Why the last load of the directory could not use the store; empty when it could. */
    void setStorageProblem(const QString &problem);
    [[nodiscard]] const LocalProfiles &profiles() const override { return m_profiles; }

    [[nodiscard]] const std::shared_ptr<CommunicationViewModel> &communicationViewModel() const
    {
        return m_communication;
    }
    [[nodiscard]] const std::shared_ptr<LlmSettingsViewModel> &llmSettingsViewModel() const { return m_llm; }
    [[nodiscard]] const std::shared_ptr<DataMutationBarrier> &barrier() const { return m_barrier; }
    [[nodiscard]] const std::shared_ptr<LocalDocumentService> &documents() const { return m_documents; }
    [[nodiscard]] const std::shared_ptr<ProfileRepository> &preferencesRepository() const
    {
        return m_preferences;
    }
    [[nodiscard]] const std::shared_ptr<PersonalVocabularyRepository> &personalSymbols() const
    {
        return m_personalSymbols;
    }
    [[nodiscard]] const std::shared_ptr<LocalProfilesRepository> &directoryStore() const
    {
        return m_services.directoryStore;
    }
    /** The saved-items and boards stores (present even without storage, when they read nothing). */
    [[nodiscard]] const std::shared_ptr<CommunicationViewModel::LibraryStore> &libraryStore() const
    {
        return m_library;
    }
    [[nodiscard]] const std::shared_ptr<CommunicationViewModel::BoardsStore> &boardsStore() const
    {
        return m_boards;
    }
    /** The activity record's store (present even without storage, when nothing records into it). */
    [[nodiscard]] const std::shared_ptr<ActivityRecorder::Store> &activityStore() const
    {
        return m_activityStore;
    }
    /**
     * Hands a directory already stored (by saveProfiles, or by an import's restore) to the start-up,
     * which switches to its active profile; nothing once this session is disposed.
     */
    void directoryStored(LocalProfiles profiles);
    void forgetAccessSettings(const QString &removedId) const;

    /** The same active profile, with a new directory (a rename, an added profile). */
    void updateProfiles(LocalProfiles profiles);

    [[nodiscard]] QCoro::Task<> saveProfiles(LocalProfiles profiles,
                                             std::optional<QString> removeProfile = std::nullopt) override;
    /** A copy of the active profile, read alone on the barrier and saved through documents(). */
    [[nodiscard]] QCoro::Task<bool> exportProfile(ProfileCopySections sections) override;
    /**
     * A copy opened with documents() and checked; its apply() stores it inside leaveProfile() with
     * directoryStore()->restore() and then hands the directory on with directoryStored().
     */
    [[nodiscard]] QCoro::Task<std::optional<ProfileImportSummary>> chooseImport() override;
    void reloadProfiles() override;

    /**
     * Runs @p work while the profile is left: the communication view model is quieted (speech,
     * listening and card sound stopped) and @p work runs as the barrier's exclusive operation. Export
     * and import build on it, as saveProfiles() does for a switch.
     */
    [[nodiscard]] QCoro::Task<> leaveProfile(std::function<QCoro::Task<>()> work);

    /** The session is replaced: its view models are disposed (the communication one first). */
    void dispose();
    [[nodiscard]] bool disposed() const { return m_disposed; }

private:
    ProfileSession(Services services, LocalProfiles profiles, bool storageAvailable, Callbacks callbacks);
    void build();
    void buildCatalog();

    Services m_services;
    LocalProfiles m_profiles;
    const QString m_profileId;
    const bool m_storageAvailable;
    QString m_storageProblem;
    Callbacks m_callbacks;
    bool m_disposed = false;

    std::shared_ptr<DataMutationBarrier> m_barrier;
    std::shared_ptr<EncryptedLocalSnapshots> m_snapshots;
    std::shared_ptr<ProfileRepository> m_preferences;
    std::shared_ptr<PersonalVocabularyRepository> m_personalSymbols;
    std::shared_ptr<LocalDocumentService> m_documents;
    std::shared_ptr<CommunicationViewModel::LibraryStore> m_library;
    std::shared_ptr<CommunicationViewModel::BoardsStore> m_boards;
    std::shared_ptr<ActivityRecorder::Store> m_activityStore;
    std::shared_ptr<ActivityRecorder> m_activity;
    std::shared_ptr<LlmSettingsViewModel> m_llm;
    std::shared_ptr<AccessSettingsViewModel> m_access;
    std::shared_ptr<StoragePassphrase> m_passphrase;
    std::shared_ptr<DeletePrivateData> m_deletion;
    std::shared_ptr<CommunicationViewModel> m_communication;
    std::shared_ptr<PictogramCatalogViewModel> m_catalog;
    std::shared_ptr<ProfileCopyProcedures> m_copies;
};

} // namespace parlima
