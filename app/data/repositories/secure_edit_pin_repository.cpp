// SPDX-License-Identifier: GPL-3.0-or-later
#include "secure_edit_pin_repository.h"

#include "app/core/errors/app_errors.h"
#include "app/core/localization/storage_strings.h"

#include <utility>

using namespace Qt::Literals::StringLiterals;

namespace parlima {

SecureEditPinRepository::SecureEditPinRepository(std::shared_ptr<PreferencesStore> preferences,
                                                 SecureKeyValueStore secrets)
    : m_preferences(std::move(preferences))
    , m_secrets(std::move(secrets))
{
}

QString SecureEditPinRepository::secretKey()
{
    return u"editLock.pin"_s;
}

QString SecureEditPinRepository::markKey()
{
    return u"editLock.pinSet"_s;
}

bool SecureEditPinRepository::marked() const
{
    const std::optional<PreferenceValue> mark =
        m_preferences ? m_preferences->value(markKey()) : std::nullopt;
    const bool *set = mark ? std::get_if<bool>(&*mark) : nullptr;
    return set != nullptr && *set;
}

bool SecureEditPinRepository::mayBeSet() const
{
    return !m_preferences || marked() || !m_preferences->setAsidePath().isEmpty();
}

QCoro::Task<std::optional<QString>> SecureEditPinRepository::read() const
{
    if (!mayBeSet()) {
        co_return std::nullopt;
    }
    const SecureKeyValueStore secrets = m_secrets;
    try {
        auto reading = secrets.read(secretKey());
        std::optional<QString> stored = co_await std::move(reading);
        if (stored && stored->isEmpty()) {
            stored.reset();
        }
        co_return stored;
    } catch (const StateError &) {
        if (marked()) {
            throw;
        }
    }
    // The keyring never held a PIN of this user: nothing to check.
    co_return std::nullopt;
}

QCoro::Task<> SecureEditPinRepository::write(QString hash) const
{
    const SecureKeyValueStore secrets = m_secrets;
    const std::shared_ptr<PreferencesStore> preferences = m_preferences;
    // The mark goes first: a PIN written without it could be skipped when the keyring fails later.
    if (preferences && !preferences->setBool(markKey(), true)) {
        throw StateError(StorageStrings().pinSaveFailed());
    }
    auto writing = secrets.write(secretKey(), std::move(hash));
    co_await std::move(writing);
}

QCoro::Task<> SecureEditPinRepository::remove() const
{
    const SecureKeyValueStore secrets = m_secrets;
    const std::shared_ptr<PreferencesStore> preferences = m_preferences;
    auto removing = secrets.remove(secretKey());
    co_await std::move(removing);
    // Only once the PIN is gone from the keyring: a failed removal keeps it checked.
    if (preferences) {
        preferences->remove(markKey());
    }
}

} // namespace parlima
