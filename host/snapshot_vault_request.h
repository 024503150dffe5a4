// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "channels/encodable_value.h"
#include "channels/snapshot_vault_channel.h"
#include "host/vault_store.h"

#include <QString>

#include <optional>

namespace parlima::snapshot_vault {

/** Largest text one record may hold, in UTF-8 bytes. */
inline constexpr qsizetype maxValueBytes = 5'242'880;
/** Most profile records a directory write may carry. */
inline constexpr qsizetype maxRecordsPerWrite = 5;

/** Why the store cannot be used; its name goes with every "snapshot_unavailable" error as the details. */
enum class StoreProblem {
    damaged,            /**< "store_damaged": the file cannot be read, or does not open with its key */
    keyMissing,         /**< "key_missing": a store exists and the keyring holds no key for it */
    keyringLocked,      /**< "keyring_locked": the keyring refused access */
    keyringAbsent,      /**< "keyring_absent": no Secret Service answers */
    keyringUnavailable, /**< "keyring_unavailable": the keyring failed otherwise */
    folderUnwritable,   /**< "folder_unwritable": the data folder cannot be made or written */
    inUse,              /**< "store_in_use": another running Parlima holds the store */
    writeFailed,        /**< "write_failed": the new file could not replace the old one (a full disk) */
    passphraseNeeded,   /**< "passphrase_needed": the key is protected by a passphrase not given yet */
    passphraseRefused,  /**< "passphrase_refused": a passphrase cannot protect this store */
    other,              /**< "store_unavailable" */
};

[[nodiscard]] constexpr QStringView storeProblemName(StoreProblem problem)
{
    namespace reason = channels::vault::unavailableReason;
    switch (problem) {
    case StoreProblem::damaged:
        return reason::storeDamaged;
    case StoreProblem::keyMissing:
        return reason::keyMissing;
    case StoreProblem::keyringLocked:
        return reason::keyringLocked;
    case StoreProblem::keyringAbsent:
        return reason::keyringAbsent;
    case StoreProblem::keyringUnavailable:
        return reason::keyringUnavailable;
    case StoreProblem::folderUnwritable:
        return reason::folderUnwritable;
    case StoreProblem::inUse:
        return reason::storeInUse;
    case StoreProblem::writeFailed:
        return reason::writeFailed;
    case StoreProblem::passphraseNeeded:
        return reason::passphraseNeeded;
    case StoreProblem::passphraseRefused:
        return reason::passphraseRefused;
    case StoreProblem::other:
        break;
    }
    return reason::storeUnavailable;
}

/** Whether @p id is "primary" or a profile id of 32 lowercase hexadecimal digits. */
[[nodiscard]] bool isProfileId(const QString &id);
/** The namespace of a profile record id ("local.<namespace>.v1.<record name>"), or nothing. */
[[nodiscard]] std::optional<QString> profileRecordNamespace(const QString &id);

/**
 * The record id a call names: "id" of an argument map, when it is the directory id or a profile
 * record id. Nothing means the call names no known record.
 */
[[nodiscard]] std::optional<QString> requestedRecordId(const EncodableValue &arguments);

/**
 * Applies the arguments of a "write" to @p store: the optional removal of a profile's records, the
 * optional profile records that come with a directory write, then the value under @p id. Returns
 * false, possibly with @p store partly changed, when the arguments break a rule; the caller then
 * keeps the store it had on disk.
 */
[[nodiscard]] bool applyWrite(VaultStore &store, const QString &id, const EncodableMap &arguments);

} // namespace parlima::snapshot_vault
