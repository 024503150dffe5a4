// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/domain/models/access_settings.h"
#include "app/domain/models/activity_record.h"
#include "app/domain/models/local_profile.h"
#include "app/domain/models/personal_boards.h"
#include "app/domain/models/profile_copy_section.h"
#include "app/domain/models/profile_library.h"
#include "app/domain/models/saved_pictogram.h"
#include "app/domain/models/user_profile.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>

namespace parlima {

/**
 * @brief A profile's chosen groups of data as one readable UTF-8 JSON copy that can leave the machine.
 *
 * The value only ever holds portable content: groups that were not chosen hold their empty or default
 * content, the preferences never allow the microphone or external services, and the library never holds
 * any history. Importing a copy always makes a new profile from it.
 */
class PortableProfile
{
public:
    /** The largest copy, written or read. */
    static constexpr qsizetype maxBytes = 5'242'880;
    /** Most personal cards a copy may carry. */
    static constexpr qsizetype maxVocabularyEntries = 20'000;

    /**
     * Keeps of the given data only the groups in @p sections and makes it portable. An empty
     * @p sections is allowed here; encoding such a copy fails.
     */
    PortableProfile(ProfileCopySections sections, LocalProfile profile, const UserProfile &preferences,
                    QList<SavedPictogram> vocabulary, PersonalBoards boards, const ProfileLibrary &library,
                    const AccessSettings &access = AccessSettings(),
                    const ActivityRecord &activity = ActivityRecord());

    [[nodiscard]] const ProfileCopySections &sections() const { return m_sections; }
    [[nodiscard]] const LocalProfile &profile() const { return m_profile; }
    [[nodiscard]] const UserProfile &preferences() const { return m_preferences; }
    [[nodiscard]] const QList<SavedPictogram> &vocabulary() const { return m_vocabulary; }
    [[nodiscard]] const PersonalBoards &boards() const { return m_boards; }
    [[nodiscard]] const ProfileLibrary &library() const { return m_library; }
    /**
     * The access settings (switches, scanning, dwell): the defaults when the copy does not carry them.
     * They are not a vault record: the new profile keeps them with its other access settings.
     */
    [[nodiscard]] const AccessSettings &access() const { return m_access; }
    /** The activity record's events when the copy carries it; its switch is always off in a copy. */
    [[nodiscard]] const ActivityRecord &activity() const { return m_activity; }

    /**
     * The copy as UTF-8 JSON. FormatError "Elegí al menos un grupo para exportar." without groups,
     * "La copia supera los 5 MB." when it would be larger than maxBytes; a copy that would not decode
     * again fails with the decoder's error.
     */
    [[nodiscard]] QByteArray encode() const;

    /**
     * Reads a copy strictly; the first violation ends it with a FormatError and nothing is returned.
     * Groups the copy does not list get their defaults even when the file carries them.
     */
    [[nodiscard]] static PortableProfile decode(const QByteArray &bytes);

    /** The record texts a new profile made from this copy stores (four, five with the activity), by name. */
    [[nodiscard]] QMap<QString, QString> records() const;

    /** @p preferences without microphone and external services; a recommendation mode other than
     * `disabled` becomes `localOnly`. */
    [[nodiscard]] static UserProfile portablePreferences(const UserProfile &preferences);

    bool operator==(const PortableProfile &other) const = default;

private:
    ProfileCopySections m_sections;
    LocalProfile m_profile;
    UserProfile m_preferences;
    QList<SavedPictogram> m_vocabulary;
    PersonalBoards m_boards;
    ProfileLibrary m_library;
    AccessSettings m_access;
    ActivityRecord m_activity;
};

} // namespace parlima
