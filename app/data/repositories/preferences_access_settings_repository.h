// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/data/services/preferences_store.h"
#include "app/domain/repositories/access_settings_repository.h"

#include <memory>

namespace parlima {

/**
 * @brief One profile's access settings as a JSON text of their own in the preferences store, under
 * "access.v1." followed by the profile's namespace.
 *
 * They live outside the profile's vault records so that the records, copies and snapshots keep their
 * shape. Reading is lenient: a value of the wrong type gives its default and an out-of-range value is
 * brought into range, because a person who reaches the application by switch or dwell must never be
 * left without a usable way in by a damaged record.
 */
class PreferencesAccessSettingsRepository : public AccessSettingsRepository
{
public:
    PreferencesAccessSettingsRepository(std::shared_ptr<PreferencesStore> preferences, QString namespaceId);

    /** "access.v1." + @p namespaceId. */
    [[nodiscard]] static QString keyOf(const QString &namespaceId);
    [[nodiscard]] static QString encode(const AccessSettings &settings);
    /** The settings of a stored text; the defaults for what is missing, unknown or of the wrong type. */
    [[nodiscard]] static AccessSettings decode(const QString &text);

    [[nodiscard]] AccessSettings load() const override;
    void save(const AccessSettings &settings) override;
    void erase() override;
    [[nodiscard]] bool isErased() const override;

private:
    std::shared_ptr<PreferencesStore> m_preferences;
    QString m_key;
};

} // namespace parlima
