// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/data/services/encrypted_profile_data_store.h"
#include "app/data/services/portable_profile.h"
#include "app/domain/models/local_profiles.h"
#include "app/domain/models/personal_boards.h"
#include "app/domain/models/profile_copy_section.h"
#include "app/domain/models/profile_library.h"
#include "app/ui/features/communication/view_models/profile_session_view_model.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <optional>

namespace parlima {

class AccessSettingsRepository;
class LocalDocumentService;
class LocalProfilesRepository;
class PersonalVocabularyRepository;
class ProfileRepository;

/**
 * @brief Exporting the active profile to a portable copy and importing a copy as a new profile.
 *
 * Export reads the chosen groups as one exclusive read (no write of the profile runs meanwhile), encodes
 * them and hands the bytes to the host's save dialog. Import reads a copy the user chose, decodes it,
 * has the host check every card picture, and works out the directory with the new profile; nothing is
 * stored until the summary's apply() runs, which stores the new directory and the copy's records in one
 * vault write while the current profile is left, and then switches to the new profile. The profile
 * session holds one and answers the profiles dialog's export and import with it.
 */
class ProfileCopyProcedures : public std::enable_shared_from_this<ProfileCopyProcedures>
{
public:
    using LibraryStore = EncryptedProfileDataStore<ProfileLibrary>;
    using BoardsStore = EncryptedProfileDataStore<PersonalBoards>;
    /** Runs a read of the profile's data alone on its barrier; fails when the profile is not ready. */
    using ExclusiveRead =
        std::function<QCoro::Task<PortableProfile>(std::function<QCoro::Task<PortableProfile>()>)>;
    /** Leaves the profile (speech and card sound stopped) and runs the work as its exclusive operation. */
    using LeaveProfile = std::function<QCoro::Task<>(std::function<QCoro::Task<>()>)>;

    /** @brief What the profile session lends the procedures. */
    struct Dependencies
    {
        std::shared_ptr<LocalDocumentService> documents;
        std::shared_ptr<LocalProfilesRepository> directoryStore;
        /** The active profile's preferences and personal pictograms. */
        std::shared_ptr<ProfileRepository> preferences;
        std::shared_ptr<PersonalVocabularyRepository> vocabulary;
        /** None when the session runs without storage: those groups are exported empty. */
        std::shared_ptr<BoardsStore> boardsStore;
        std::shared_ptr<LibraryStore> libraryStore;
        /** The session's current directory. */
        std::function<LocalProfiles()> currentProfiles;
        /** The session still shows the active profile (it has not been replaced). */
        std::function<bool()> sessionAlive;
        /** Structural edits are refused in the communication view model. */
        std::function<bool()> editingLocked;
        ExclusiveRead exclusiveRead;
        LeaveProfile leaveProfile;
        /** Hands the start-up a new directory; a new active id opens its session. */
        std::function<void(LocalProfiles)> profilesChanged;
        /** Where the profile with an id keeps its access settings; none: copies leave them out. */
        std::function<std::shared_ptr<AccessSettingsRepository>(const QString &profileId)> accessSettingsOf;
        /** The activity record; none without storage, when a copy carries it empty. */
        std::shared_ptr<EncryptedProfileDataStore<ActivityRecord>> activityStore{};
    };

    [[nodiscard]] static std::shared_ptr<ProfileCopyProcedures> create(Dependencies dependencies);

    /**
     * Saves a copy of the active profile's @p sections through the host's save dialog: true when saved,
     * false when the dialog was cancelled. FormatError for an empty choice or a copy that is too large.
     */
    [[nodiscard]] QCoro::Task<bool> exportProfile(ProfileCopySections sections);

    /**
     * Opens a copy the user chooses and checks it: none when the dialog was cancelled. StateError "La
     * edición está bloqueada." while editing is locked, "Se alcanzó el máximo de perfiles." at 20
     * profiles; FormatError for a copy that does not decode or holds a picture the host refuses.
     */
    [[nodiscard]] QCoro::Task<std::optional<ProfileImportSummary>> chooseImport();

private:
    explicit ProfileCopyProcedures(Dependencies dependencies);

    QCoro::Task<PortableProfile> readActiveProfile(ProfileCopySections sections);
    QCoro::Task<> applyImport(LocalProfiles before, LocalProfiles after, PortableProfile copy);
    /** Stores the copy's access settings for the new profile, then its records and the directory. */
    QCoro::Task<> storeImport(LocalProfiles after, std::map<QString, QString> records, PortableProfile copy);

    Dependencies m_dependencies;
};

} // namespace parlima
