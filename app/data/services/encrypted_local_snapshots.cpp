// SPDX-License-Identifier: GPL-3.0-or-later
#include "encrypted_local_snapshots.h"

#include "app/core/errors/app_errors.h"
#include "app/core/localization/storage_strings.h"
#include "channels/snapshot_vault_channel.h"

using namespace Qt::Literals::StringLiterals;

namespace vault = parlima::channels::vault;

namespace parlima {

namespace {

// Keeps named texts in a vault behind a method channel and moves the oldest ones there from the
// preferences store. Each asynchronous public operation wraps its work in a closure and runs it
// through one serial queue, so the reads, writes and read-backs of two operations on the same
// instance do not interleave. Loads and saves build on readRecord and commit, and they call retire
// to clear old preference keys only once the vault is known to hold a value. The directory is a
// record of its own, which can be written together with other records in one call.
EncodableValue textOrNull(const std::optional<QString> &text)
{
    return text ? EncodableValue(*text) : EncodableValue();
}

} // namespace

// These names serve twice: as record names in the vault and, unchanged, as the keys of the old
// values in the preferences store.
QStringList EncryptedLocalSnapshots::legacyRecordNames()
{
    return {vault::record::profileSnapshot.toString(), vault::record::personalVocabulary.toString(),
            vault::record::transitionCounts.toString()};
}

QStringList EncryptedLocalSnapshots::preferencesSnapshotAliases()
{
    return {u"microphoneConsent"_s,  u"externalServicesEnabled"_s,
            u"recommendationMode"_s, u"voiceName"_s,
            u"voiceEngine"_s,        u"voiceRate"_s,
            u"voicePitch"_s};
}

// For the namespace "primary" and a record "x" this gives "local.primary.v1.x". The ids passed to
// commitDirectory must already have this form, because they are sent as they are.
QString EncryptedLocalSnapshots::recordId(const QString &namespaceId, const QString &name)
{
    return vault::recordIdPrefix + namespaceId + vault::recordIdInfix + name;
}

std::shared_ptr<EncryptedLocalSnapshots>
EncryptedLocalSnapshots::create(BinaryMessenger &messenger, std::shared_ptr<PreferencesStore> preferences,
                                QString namespaceId, bool unavailable)
{
    return std::shared_ptr<EncryptedLocalSnapshots>(
        new EncryptedLocalSnapshots(messenger, std::move(preferences), std::move(namespaceId), unavailable));
}

EncryptedLocalSnapshots::EncryptedLocalSnapshots(BinaryMessenger &messenger,
                                                 std::shared_ptr<PreferencesStore> preferences,
                                                 QString namespaceId, bool unavailable)
    : m_channel(messenger, vault::name.toString())
    , m_preferences(std::move(preferences))
    , m_namespace(std::move(namespaceId))
    , m_unavailable(unavailable)
{
}

// The namespace check matters because the old preference keys carry no namespace: without it,
// another profile would take over values that belong to the primary one.
bool EncryptedLocalSnapshots::migrates(const QString &name) const
{
    return m_namespace == vault::primaryNamespace && legacyRecordNames().contains(name);
}

QCoro::Task<std::optional<QString>> EncryptedLocalSnapshots::load(QString name, QStringList aliases,
                                                                  LegacyReader readLegacy)
{
    auto self = shared_from_this();
    // The closure is not a coroutine itself. It calls loadNow, which takes its parameters by
    // value, so the running task owns its copies and does not depend on the closure staying alive.
    // The other queued operations follow the same pattern.
    std::function<QCoro::Task<std::optional<QString>>()> operation = [self, name, aliases, readLegacy]() {
        return self->loadNow(name, aliases, readLegacy);
    };
    co_return co_await self->m_queue.run(std::move(operation));
}

QCoro::Task<> EncryptedLocalSnapshots::save(QString name, QString value, QStringList aliases,
                                            Validator validate)
{
    auto self = shared_from_this();
    std::function<QCoro::Task<>()> operation = [self, name, value, aliases, validate]() {
        return self->saveNow(name, value, aliases, validate);
    };
    co_await self->m_queue.run(std::move(operation));
}

QCoro::Task<std::optional<QString>> EncryptedLocalSnapshots::readDirectory()
{
    auto self = shared_from_this();
    // Queued like the writes, so this read cannot fall between a directory write and its
    // confirmation on the same instance.
    std::function<QCoro::Task<std::optional<QString>>()> operation = [self]() {
        return self->readRecord(vault::directoryId.toString());
    };
    co_return co_await self->m_queue.run(std::move(operation));
}

QCoro::Task<> EncryptedLocalSnapshots::commitDirectory(QString value, std::optional<QString> removeProfile,
                                                       std::optional<std::map<QString, QString>> records)
{
    auto self = shared_from_this();
    std::function<QCoro::Task<>()> operation = [self, value, removeProfile, records]() {
        return self->commitDirectoryNow(value, removeProfile, records);
    };
    co_await self->m_queue.run(std::move(operation));
}

QCoro::Task<> EncryptedLocalSnapshots::rotateKey()
{
    auto self = shared_from_this();
    // The queue keeps a key change from landing between another operation's write and its
    // read-back.
    std::function<QCoro::Task<>()> operation = [self]() { return self->rotateKeyNow(); };
    co_await self->m_queue.run(std::move(operation));
}

QCoro::Task<> EncryptedLocalSnapshots::rotateKeyNow()
{
    if (m_unavailable) {
        // No store this session could open, so nothing was erased from one.
        co_return;
    }
    auto call = m_channel.invokeMethod(vault::method::rotateKey.toString(), EncodableValue());
    co_await std::move(call);
}

QCoro::Task<std::optional<QString>> EncryptedLocalSnapshots::readRecord(QString id) const
{
    EncodableMap arguments{{EncodableValue(vault::key::id), EncodableValue(id)}};
    auto call = m_channel.invokeMethod(vault::method::read.toString(), EncodableValue(std::move(arguments)));
    const EncodableValue result = co_await std::move(call);
    // A null answer means that nothing is stored. An empty text is a stored value and is returned
    // as such.
    if (result.isNull()) {
        co_return std::nullopt;
    }
    const QString *text = result.getIf<QString>();
    if (text == nullptr) {
        throw FormatError(StorageStrings().invalidRecord());
    }
    co_return *text;
}

QCoro::Task<> EncryptedLocalSnapshots::commit(QString name, QString value) const
{
    const QString id = recordId(m_namespace, name);
    EncodableMap arguments{{EncodableValue(vault::key::id), EncodableValue(id)},
                           {EncodableValue(vault::key::value), EncodableValue(value)}};
    auto write =
        m_channel.invokeMethod(vault::method::write.toString(), EncodableValue(std::move(arguments)));
    co_await std::move(write);
    auto readBack = readRecord(id);
    const std::optional<QString> stored = co_await std::move(readBack);
    // A record that is missing after the write also differs from the value, so it throws as well.
    // Callers retire old keys only after this check, so a failure here leaves those keys in place.
    if (stored != value) {
        throw StateError(StorageStrings().recordNotConfirmed());
    }
}

void EncryptedLocalSnapshots::retire(const QStringList &keys) const
{
    for (const QString &key : keys) {
        // Absent keys are passed over, so the call can be repeated: if it fails after removing
        // some keys, the next run deals with those that remain.
        if (m_preferences->contains(key) && !m_preferences->remove(key)) {
            throw StateError(StorageStrings().previousDataNotRemoved());
        }
    }
    // The store is reloaded so that the second pass checks its state after the removals.
    m_preferences->reload();
    for (const QString &key : keys) {
        if (m_preferences->contains(key)) {
            throw StateError(StorageStrings().previousDataRemains());
        }
    }
}

QCoro::Task<std::optional<QString>> EncryptedLocalSnapshots::loadNow(QString name, QStringList aliases,
                                                                     LegacyReader readLegacy)
{
    auto self = shared_from_this();
    // Returns before the vault or the preferences are touched, so an unavailable instance does not
    // migrate anything either.
    if (m_unavailable) {
        co_return std::nullopt;
    }
    auto read = readRecord(recordId(m_namespace, name));
    const std::optional<QString> stored = co_await std::move(read);
    if (!migrates(name)) {
        co_return stored;
    }
    m_preferences->reload();
    const QStringList legacyKeys = QStringList{name} + aliases;
    // The vault's value wins and the old one is not even read. This also finishes a migration
    // whose value was confirmed but whose old keys could not all be removed: the next load comes
    // through here and retires them.
    if (stored) {
        retire(legacyKeys);
        co_return stored;
    }
    // Without a reader, the text under the record's own name is taken as it is. If the reader
    // throws, nothing has been written or removed yet.
    const std::optional<QString> old = readLegacy ? readLegacy(*m_preferences) : m_preferences->string(name);
    if (!old) {
        co_return std::nullopt;
    }
    // The old keys go only once the vault has confirmed the value, so it is always in one place.
    auto migrate = commit(name, *old);
    co_await std::move(migrate);
    retire(legacyKeys);
    co_return old;
}

QCoro::Task<> EncryptedLocalSnapshots::saveNow(QString name, QString value, QStringList aliases,
                                               Validator validate)
{
    auto self = shared_from_this();
    // Unlike a load, which reports nothing stored, a save must fail loudly, or the caller would
    // take the value as kept.
    if (m_unavailable) {
        throw StateError(StorageStrings().storageUnreachable());
    }
    auto read = readRecord(recordId(m_namespace, name));
    std::optional<QString> current = co_await std::move(read);
    const bool migrating = migrates(name);
    if (migrating) {
        m_preferences->reload();
        // A value not yet migrated counts as the current one, so the validator sees it before it
        // is replaced.
        if (!current) {
            current = m_preferences->string(name);
        }
    }
    // The validator judges the text about to be overwritten, not the new one. It runs before
    // commit, so when it throws, the stored text stays untouched.
    if (current && validate) {
        validate(*current);
    }
    auto write = commit(name, value);
    co_await std::move(write);
    // The old value is not copied into the vault first, since the new one replaces it; its keys go
    // once the new text is confirmed.
    if (migrating) {
        retire(QStringList{name} + aliases);
    }
}

QCoro::Task<> EncryptedLocalSnapshots::commitDirectoryNow(QString value, std::optional<QString> removeProfile,
                                                          std::optional<std::map<QString, QString>> records)
{
    auto self = shared_from_this();
    // An unset removeProfile never equals the primary namespace, so this runs only when that
    // profile is being removed. If retire throws, the directory is not written and the profile
    // stays listed.
    if (removeProfile == vault::primaryNamespace) {
        // No old copy of the oldest profile's data may outlive its removal.
        m_preferences->reload();
        retire(legacyRecordNames() + preferencesSnapshotAliases());
    }
    // Stays null when no records are given; an empty map is sent as a map, not as null.
    EncodableValue recordsArgument;
    if (records) {
        EncodableMap map;
        for (const auto &[id, text] : *records) {
            map.append(EncodableValue(id), EncodableValue(text));
        }
        recordsArgument = EncodableValue(std::move(map));
    }
    const QString directory = vault::directoryId.toString();
    // Directory, removal and added records travel in a single write call, so this side never sends
    // a directory change apart from the records it belongs to.
    EncodableMap arguments{{EncodableValue(vault::key::id), EncodableValue(directory)},
                           {EncodableValue(vault::key::value), EncodableValue(value)},
                           {EncodableValue(vault::key::removeProfile), textOrNull(removeProfile)},
                           {EncodableValue(vault::key::records), std::move(recordsArgument)}};
    auto write =
        m_channel.invokeMethod(vault::method::write.toString(), EncodableValue(std::move(arguments)));
    co_await std::move(write);
    auto readBack = readRecord(directory);
    const std::optional<QString> stored = co_await std::move(readBack);
    // Only the directory text is compared, and a missing directory counts as a mismatch too.
    if (stored != value) {
        throw StateError(StorageStrings().profileChangeNotConfirmed());
    }
}

} // namespace parlima
