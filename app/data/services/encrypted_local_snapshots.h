// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/core/async/serial_queue.h"
#include "app/data/services/preferences_store.h"
#include "channels/method_channel.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QStringList>

#include <functional>
#include <map>
#include <memory>
#include <optional>

namespace parlima {

/**
 * @brief The application's side of the snapshot vault for one profile namespace: named records read
 * and written through "app.kivora/local_snapshots", each write confirmed by reading it back.
 *
 * Operations run one after another in call order. For the profile "primary" the first use of its
 * three oldest records moves their values out of the preferences store into the vault, and retires
 * the old keys once the vault has confirmed them. An instance marked unavailable reads nothing and
 * refuses every save; the directory operations ignore that mark.
 */
class EncryptedLocalSnapshots : public std::enable_shared_from_this<EncryptedLocalSnapshots>
{
public:
    /** Reads the old value of a record from the preferences store; may throw. */
    using LegacyReader = std::function<std::optional<QString>(const PreferencesStore &)>;
    /** Throws when a stored text is not readable. */
    using Validator = std::function<void(const QString &)>;

    /** The records of "primary" that may still have a value in the preferences store. */
    [[nodiscard]] static QStringList legacyRecordNames();
    /** The single-value keys that held the preferences snapshot before it was one record. */
    [[nodiscard]] static QStringList preferencesSnapshotAliases();
    /** "local." + namespace + ".v1." + record name. */
    [[nodiscard]] static QString recordId(const QString &namespaceId, const QString &name);

    [[nodiscard]] static std::shared_ptr<EncryptedLocalSnapshots>
    create(BinaryMessenger &messenger, std::shared_ptr<PreferencesStore> preferences, QString namespaceId,
           bool unavailable = false);

    [[nodiscard]] const QString &namespaceId() const { return m_namespace; }
    [[nodiscard]] bool unavailable() const { return m_unavailable; }

    /** The record's text, or nothing when it is not stored (or the instance is unavailable). */
    [[nodiscard]] QCoro::Task<std::optional<QString>> load(QString name, QStringList aliases = {},
                                                           LegacyReader readLegacy = {});
    /**
     * Stores @p value under the record and confirms it. When @p validate is given and a value is
     * stored already, that value must pass it, or nothing is written.
     */
    [[nodiscard]] QCoro::Task<> save(QString name, QString value, QStringList aliases = {},
                                     Validator validate = {});
    [[nodiscard]] QCoro::Task<std::optional<QString>> readDirectory();
    /**
     * Stores the directory, removing every record of @p removeProfile or adding @p records (full
     * record ids) in the same write, and confirms it.
     */
    [[nodiscard]] QCoro::Task<>
    commitDirectory(QString value, std::optional<QString> removeProfile = std::nullopt,
                    std::optional<std::map<QString, QString>> records = std::nullopt);

    /**
     * Has the vault seal every record again under a new key and forget the old one, so that no
     * earlier copy of the store opens any more.
     */
    [[nodiscard]] QCoro::Task<> rotateKey();

private:
    EncryptedLocalSnapshots(BinaryMessenger &messenger, std::shared_ptr<PreferencesStore> preferences,
                            QString namespaceId, bool unavailable);

    [[nodiscard]] bool migrates(const QString &name) const;
    [[nodiscard]] QCoro::Task<std::optional<QString>> readRecord(QString id) const;
    [[nodiscard]] QCoro::Task<> commit(QString name, QString value) const;
    /** Drops @p keys from the preferences store and checks that none is left. */
    void retire(const QStringList &keys) const;

    QCoro::Task<std::optional<QString>> loadNow(QString name, QStringList aliases, LegacyReader readLegacy);
    QCoro::Task<> saveNow(QString name, QString value, QStringList aliases, Validator validate);
    QCoro::Task<> rotateKeyNow();
    QCoro::Task<> commitDirectoryNow(QString value, std::optional<QString> removeProfile,
                                     std::optional<std::map<QString, QString>> records);

    MethodChannel m_channel;
    std::shared_ptr<PreferencesStore> m_preferences;
    QString m_namespace;
    bool m_unavailable;
    SerialQueue m_queue;
};

} // namespace parlima
