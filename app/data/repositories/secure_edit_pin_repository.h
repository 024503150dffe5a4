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
 * The mark holds nothing secret; it lets a keyring that does not answer be told apart: with the mark
 * the PIN cannot be checked (read fails, so editing stays locked), without it none was ever set here.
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

private:
    [[nodiscard]] bool marked() const;

    const std::shared_ptr<PreferencesStore> m_preferences;
    const SecureKeyValueStore m_secrets;
};

} // namespace parlima
