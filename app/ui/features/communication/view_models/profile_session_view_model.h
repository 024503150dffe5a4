// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/domain/models/local_profiles.h"
#include "app/domain/models/profile_copy_section.h"
#include "app/ui/features/communication/view_models/communication_view_model.h"
#include "app/ui/features/communication/view_models/storage_passphrase.h"
#include "app/ui/features/settings/view_models/access_settings_view_model.h"
#include "app/ui/features/settings/view_models/llm_settings_view_model.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

namespace parlima {

/**
 * @brief What the import of a portable copy found, before anything is stored; apply() stores it as a
 * new active profile (and so switches to it).
 */
struct ProfileImportSummary
{
    QString name;            /**< the copy's profile name */
    QString destinationName; /**< the name the new profile will have */
    ProfileCopySections sections;
    qsizetype vocabularyCount = 0;
    qsizetype boardCount = 0;
    qsizetype boardCardCount = 0;
    qsizetype images = 0;
    qsizetype audios = 0;
    qsizetype favorites = 0;
    qsizetype phrases = 0;
    /** Events of the activity record the copy carries. */
    qsizetype activityEvents = 0;
    std::function<QCoro::Task<>()> apply;
};

/**
 * @brief A profile session as the screens see it: the active profile's view models, its name, the
 * directory of profiles and the operations of the profiles dialog. The application's root is given one
 * (`required property ProfileSessionViewModel session`) and rebuilt when the active profile changes.
 *
 * The profile session of the application's entry is the one implementation; the profiles dialog works
 * through this face only.
 */
class ProfileSessionViewModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The application makes the profile session.")
    /** The main screen's view model. */
    Q_PROPERTY(parlima::CommunicationViewModel *communication READ communication CONSTANT FINAL)
    /** The language-model settings page's view model. */
    Q_PROPERTY(parlima::LlmSettingsViewModel *llmSettings READ llmSettings CONSTANT FINAL)
    /** The active profile's access settings: switch scanning and dwell. */
    Q_PROPERTY(parlima::AccessSettingsViewModel *access READ access CONSTANT FINAL)
    /** The catalog dialog's view model; null until the session has one. */
    Q_PROPERTY(QObject *catalog READ catalog CONSTANT FINAL)
    /** The active profile's id; constant for a session. */
    Q_PROPERTY(QString profileId READ profileId CONSTANT FINAL)
    /** The active profile's name — NOTIFY directoryChanged (a rename keeps the session). */
    Q_PROPERTY(QString profileName READ profileName NOTIFY directoryChanged FINAL)
    /** The directory came from the vault; false when the start-up fell back to a temporary profile. */
    Q_PROPERTY(bool storageAvailable READ storageAvailable CONSTANT FINAL)
    /**
     * Why the profile store could not be used at the last load ("store_damaged", "keyring_locked",
     * ...); empty while it can be.
     */
    Q_PROPERTY(QString storageProblem READ storageProblem NOTIFY storageProblemChanged FINAL)
    /** The passphrase that opens the store, or may protect it, where no system keyring does. */
    Q_PROPERTY(parlima::StoragePassphrase *passphrase READ passphrase CONSTANT FINAL)
    /** A damaged preferences file was set aside at start and the preferences began anew. */
    Q_PROPERTY(bool preferencesSetAside READ preferencesSetAside CONSTANT FINAL)

public:
    using QObject::QObject;

    [[nodiscard]] virtual CommunicationViewModel *communication() const = 0;
    [[nodiscard]] virtual LlmSettingsViewModel *llmSettings() const = 0;
    [[nodiscard]] virtual AccessSettingsViewModel *access() const = 0;
    [[nodiscard]] virtual QObject *catalog() const = 0;
    [[nodiscard]] virtual QString profileId() const = 0;
    [[nodiscard]] virtual QString profileName() const = 0;
    [[nodiscard]] virtual bool storageAvailable() const = 0;
    [[nodiscard]] virtual QString storageProblem() const = 0;
    [[nodiscard]] virtual StoragePassphrase *passphrase() const = 0;
    [[nodiscard]] virtual bool preferencesSetAside() const = 0;
    /** The current directory of profiles. */
    [[nodiscard]] virtual const LocalProfiles &profiles() const = 0;

    /**
     * Stores @p profiles (deleting every record of @p removeProfile in the same write). StateError
     * "Perfiles no disponibles." without storage; "La edición del perfil está bloqueada." for a change
     * other than selecting while editing is locked. A new active profile is left first (speech stopped,
     * run alone on the barrier) and then replaces this session.
     */
    [[nodiscard]] virtual QCoro::Task<> saveProfiles(LocalProfiles profiles,
                                                     std::optional<QString> removeProfile = std::nullopt) = 0;
    /** Exports the active profile's @p sections; true when saved, false when the dialog was cancelled. */
    [[nodiscard]] virtual QCoro::Task<bool> exportProfile(ProfileCopySections sections) = 0;
    /** Reads and checks a portable copy chosen by the user; none when the dialog was cancelled. */
    [[nodiscard]] virtual QCoro::Task<std::optional<ProfileImportSummary>> chooseImport() = 0;

    /**
     * The profile manager was asked for: profilesRequested when storage is available, otherwise
     * profilesUnavailable (the dialog "No se pudieron cargar los perfiles").
     */
    Q_INVOKABLE void openProfiles()
    {
        if (storageAvailable()) {
            Q_EMIT profilesRequested();
        } else {
            Q_EMIT profilesUnavailable();
        }
    }
    /** "Reintentar perfiles": the start-up loads the directory again. */
    Q_INVOKABLE virtual void reloadProfiles() = 0;

Q_SIGNALS:
    /** The directory changed without a change of active profile (a rename, an added profile). */
    void directoryChanged();
    /** Show the profiles dialog. */
    void profilesRequested();
    /** Show "No se pudieron cargar los perfiles" with "Cerrar" and "Reintentar perfiles". */
    void profilesUnavailable();
    void storageProblemChanged();
};

} // namespace parlima
