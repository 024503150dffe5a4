// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/data/services/preferences_store.h"
#include "app/data/services/secure_key_value_store.h"
#include "app/domain/repositories/edit_pin_repository.h"

#include <memory>

namespace parlima {

/**
 * @brief The edit PIN's hash in the user's keyring (the secure key/value store) under "editLock.pin",
 * with a plain mark "editLock.pinSet" in the preferences that a PIN exists.
 *
 * The mark holds nothing secret. It is written before the PIN and removed after it, so without it no
 * PIN is set and the keyring is not asked at all (a start that shows the board does not wait for it);
 * with it a keyring that does not answer means the PIN cannot be checked (read fails, so editing stays
 * locked). A preferences file found damaged and set aside may have held the mark: then the keyring is
 * asked.
 */
class SecureEditPinRepository final : public EditPinRepository
{
public:
    SecureEditPinRepository(std::shared_ptr<PreferencesStore> preferences, SecureKeyValueStore secrets);

    [[nodiscard]] static QString secretKey();
    [[nodiscard]] static QString markKey();

    [[nodiscard]] QCoro::Task<std::optional<QString>> read() const override;
    [[nodiscard]] QCoro::Task<> write(QString hash) const override;
    [[nodiscard]] QCoro::Task<> remove() const override;
    [[nodiscard]] bool mayBeSet() const override;

private:
    [[nodiscard]] bool marked() const;

    const std::shared_ptr<PreferencesStore> m_preferences;
    const SecureKeyValueStore m_secrets;
};

} // namespace parlima
