// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringView>

/**
 * The snapshot vault channel as both sides speak it: its name, methods, argument keys, the record
 * ids it accepts, and its error codes with the reasons a "snapshot_unavailable" error carries in its
 * details. The texts never change: record ids are keys of every stored profile file. Names are
 * QStringViews, for the reasons given in speech_channel.h.
 */
namespace parlima::channels::vault {

inline constexpr QStringView name = u"app.kivora/local_snapshots";

namespace method {
/** The stored text of "id", or null when there is none. */
inline constexpr QStringView read = u"read";
/** Stores "value" under "id"; a directory write may remove a profile or bring profile records. */
inline constexpr QStringView write = u"write";
/** Seals the store under a new key; answers null. */
inline constexpr QStringView rotateKey = u"rotateKey";
/**
 * Opens the store with the key the "passphrase" protects (where no keyring keeps it); answers null,
 * or error::passphraseWrong.
 */
inline constexpr QStringView unlockWithPassphrase = u"unlockWithPassphrase";
/**
 * Where no keyring answers and nothing is stored yet: makes the vault key and protects it with
 * "passphrase" instead; answers null.
 */
inline constexpr QStringView protectWithPassphrase = u"protectWithPassphrase";
} // namespace method

namespace key {
inline constexpr QStringView id = u"id";
inline constexpr QStringView value = u"value";
/** Directory writes only: the profile id whose records go. */
inline constexpr QStringView removeProfile = u"removeProfile";
/** Directory writes only: profile record id → text, stored with the directory. */
inline constexpr QStringView records = u"records";
/** The passphrase of unlockWithPassphrase and protectWithPassphrase; never stored. */
inline constexpr QStringView passphrase = u"passphrase";
} // namespace key

/** The record of the profile directory. */
inline constexpr QStringView directoryId = u"local.directory.v1";
/** The namespace of the first profile's records; others use the profile's 32 hexadecimal digits. */
inline constexpr QStringView primaryNamespace = u"primary";
/** A profile record id is "local." + namespace + ".v1." + one of these names. */
inline constexpr QStringView recordIdPrefix = u"local.";
inline constexpr QStringView recordIdInfix = u".v1.";
namespace record {
inline constexpr QStringView profileSnapshot = u"profile.snapshot.v2";
inline constexpr QStringView personalVocabulary = u"vocabulary.personal.v1";
inline constexpr QStringView transitionCounts = u"prediction.transitionCounts.v1";
inline constexpr QStringView library = u"library.v1";
inline constexpr QStringView boards = u"boards.v1";
inline constexpr QStringView activity = u"activity.v1";
} // namespace record
inline constexpr QStringView recordNames[] = {record::profileSnapshot,  record::personalVocabulary,
                                              record::transitionCounts, record::library,
                                              record::boards,           record::activity};

namespace error {
/** The call names no known record. */
inline constexpr QStringView recordId = u"snapshot_id";
/** The store cannot be used; the details are one of unavailableReason. */
inline constexpr QStringView unavailable = u"snapshot_unavailable";
/** The passphrase does not open the vault key. */
inline constexpr QStringView passphraseWrong = u"snapshot_passphrase";
} // namespace error

/** Why the store cannot be used, as a "snapshot_unavailable" error's details say it. */
namespace unavailableReason {
inline constexpr QStringView storeDamaged = u"store_damaged";
inline constexpr QStringView keyMissing = u"key_missing";
inline constexpr QStringView keyringLocked = u"keyring_locked";
inline constexpr QStringView keyringAbsent = u"keyring_absent";
inline constexpr QStringView keyringUnavailable = u"keyring_unavailable";
inline constexpr QStringView folderUnwritable = u"folder_unwritable";
inline constexpr QStringView storeInUse = u"store_in_use";
inline constexpr QStringView writeFailed = u"write_failed";
/** The vault key is protected by a passphrase that this run has not been given yet. */
inline constexpr QStringView passphraseNeeded = u"passphrase_needed";
/**
 * protectWithPassphrase only: profiles are stored already (under the keyring's key) or a passphrase
 * protects the key already.
 */
inline constexpr QStringView passphraseRefused = u"passphrase_refused";
/** Any other failure. */
inline constexpr QStringView storeUnavailable = u"store_unavailable";
} // namespace unavailableReason

} // namespace parlima::channels::vault
