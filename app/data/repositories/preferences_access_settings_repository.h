// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/data/services/preferences_store.h"
#include "app/domain/repositories/access_settings_repository.h"

#include <nlohmann/json.hpp>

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
    /**
     * The settings of @p document read strictly, for a copy brought in from outside: FormatError
     * "Registro inválido." when it is no object, "Versión de la configuración de acceso desconocida."
     * for another version, "La configuración de acceso contiene campos inválidos." for a field of the
     * wrong type; ArgumentError "La configuración de acceso contiene valores inválidos." for an unknown
     * name or a value out of range. A field left out keeps its default.
     */
    [[nodiscard]] static AccessSettings decodeChecked(const nlohmann::ordered_json &document);

    [[nodiscard]] AccessSettings load() const override;
    void save(const AccessSettings &settings) override;
    void erase() override;
    [[nodiscard]] bool isErased() const override;

private:
    std::shared_ptr<PreferencesStore> m_preferences;
    QString m_key;
};

} // namespace parlima
