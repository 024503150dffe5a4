// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QCoro/QCoroTask>
#include <QString>

#include <optional>

namespace parlima {

/**
 * @brief Secrets of the user (such as API keys) by key, kept encrypted by the user's keyring
 * (Secret Service, through QtKeychain). Nothing is ever kept elsewhere, in memory or on disk.
 *
 * Each operation fails with a StateError when the keyring does not answer or refuses.
 */
class SecureKeyValueStore
{
public:
    explicit SecureKeyValueStore(QString service = QStringLiteral("Parlima"));

    /** The text stored under @p key, or nothing when there is none. */
    [[nodiscard]] QCoro::Task<std::optional<QString>> read(QString key) const;
    [[nodiscard]] QCoro::Task<> write(QString key, QString value) const;
    /** Removes @p key; removing a key that is not there succeeds. */
    [[nodiscard]] QCoro::Task<> remove(QString key) const;

private:
    QString m_service;
};

} // namespace parlima
