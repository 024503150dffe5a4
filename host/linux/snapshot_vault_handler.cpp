// SPDX-License-Identifier: GPL-3.0-or-later
#include "snapshot_vault_handler.h"

#include "channels/snapshot_vault_channel.h"
#include "host/host_log_categories.h"
#include "host/host_strings.h"
#include "host/linux/sealed_store_file.h"
#include "host/linux/vault_files.h"
#include "host/snapshot_vault_request.h"
#include "host/vault_store.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QStandardPaths>
#include <QtConcurrent/QtConcurrentRun>

#include <cstring>

using namespace Qt::Literals::StringLiterals;

namespace vault = parlima::channels::vault;

namespace parlima {

using snapshot_vault::StoreProblem;
using snapshot_vault::storeProblemName;

namespace {

void refuseRecordId(const MethodResult &result)
{
    result.error(vault::error::recordId.toString(), HostStrings::unknownLocalRecord());
}

/**
 * @p problem says why in the error's details, for the application to tell the person; @p reason
 * names what failed, for the diagnostic log. Neither ever holds record contents.
 */
void refuseUnavailable(const MethodResult &result, StoreProblem problem, const char *reason)
{
    qCDebug(lcHostVault) << "store unavailable:" << reason;
    result.error(vault::error::unavailable.toString(), HostStrings::localDataUnreachable(),
                 EncodableValue(storeProblemName(problem)));
}

void refuseWrongPassphrase(const MethodResult &result)
{
    result.error(vault::error::passphraseWrong.toString(), u"La frase de paso no es correcta."_s);
}

/** The call's passphrase in a buffer that is wiped when it goes; nothing when there is none. */
std::optional<WipedBytes> passphraseOf(const EncodableValue &arguments)
{
    // A missing argument, a value of another type, an empty text or one over 1024 UTF-16 units
    // yields nothing, and both callers answer that as a wrong passphrase before they touch the
    // lock or the disk. The limit counts units of the QString, not bytes: 1024 times "é" passes
    // and becomes 2048 bytes of UTF-8.
    const EncodableMap *map = arguments.getIf<EncodableMap>();
    const EncodableValue *value = map == nullptr ? nullptr : map->find(vault::key::passphrase);
    const QString *text = value == nullptr ? nullptr : value->getIf<QString>();
    if (text == nullptr || text->isEmpty() || text->size() > 1024) {
        return std::nullopt;
    }
    QByteArray utf8 = text->toUtf8();
    WipedBytes passphrase(utf8.size());
    std::memcpy(passphrase.data(), utf8.constData(), std::size_t(utf8.size()));
    // The UTF-8 form is an intermediate copy on the ordinary heap, so it is overwritten here once
    // its bytes are in the wiped buffer.
    WipedBytes::wipe(utf8);
    return passphrase;
}

/**
 * Runs @p work on a worker thread, then @p then on @p context's thread; @p then is dropped when
 * @p context goes first. Neither may touch @p context from the worker.
 */
void runOffThread(QObject *context, std::function<void()> work, std::function<void()> then)
{
    // The watcher is a child of the context and the connection names the context as receiver, so
    // destroying the context also drops the continuation. The worker may still be running then,
    // which is why callers keep the data it uses in a shared_ptr instead of in the handler.
    auto *watcher = new QFutureWatcher<void>(context);
    // The signal is connected before the future is set, because a short task could otherwise
    // finish before anyone listens and the call would never be answered. deleteLater leaves the
    // watcher alive until this slot has returned.
    QObject::connect(watcher, &QFutureWatcherBase::finished, context, [watcher, then = std::move(then)]() {
        watcher->deleteLater();
        then();
    });
    watcher->setFuture(QtConcurrent::run(std::move(work)));
}

// True when the key exists and fits what is on disk. Without a store file there is nothing to
// contradict the key, so its presence is enough; without a key the answer is false whether or not
// a store exists.
bool opensWith(const std::optional<QByteArray> &sealed, const std::optional<VaultKey> &key)
{
    return key && (!sealed || SealedStoreFile::open(*sealed, *key).has_value());
}

StoreProblem problemOf(const KeyringVaultKey::Lookup &lookup)
{
    switch (lookup.problem) {
    case KeyringVaultKey::Problem::absent:
        return StoreProblem::keyringAbsent;
    case KeyringVaultKey::Problem::locked:
        return StoreProblem::keyringLocked;
    default:
        return StoreProblem::keyringUnavailable;
    }
}

} // namespace

// Travels in a shared_ptr from begin through the keyring callbacks to finish, because the
// PendingCall it is made from is a local of the processNext loop and is gone once begin returns.
struct SnapshotVaultHandler::Work
{
    MethodResult result;
    // False for "read" and for "rotateKey" alike; the two are told apart by the rotate flag.
    bool isWrite = false;
    // Empty for "rotateKey", which concerns the whole store and not one record.
    QString id;
    EncodableMap arguments;
    /** The sealed store as read from disk; none when there is no store file yet. */
    std::optional<QByteArray> sealed;
    /** For a write into a store that does not exist yet: the new store, already checked. */
    std::optional<VaultStore> fresh;
    /** The store is sealed again under a new key ("rotateKey", or a write that removes a profile). */
    bool rotate = false;
};

// Returns an empty string, not a path relative to the working directory, when Qt knows no data
// location.
QString SnapshotVaultHandler::defaultFolder()
{
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    return data.isEmpty() ? QString() : QDir(data).filePath(u"Parlima"_s);
}

// Both keyring members come from one entry description: m_keyring reads and writes the key in use,
// m_nextKeyring the separate entry where a new key waits during rotation.
SnapshotVaultHandler::SnapshotVaultHandler(BinaryMessenger &messenger, QString folder,
                                           KeyringEntry keyringEntry, QObject *parent)
    : QObject(parent)
    , m_channel(messenger, vault::name.toString())
    , m_folder(std::move(folder))
    , m_keyring(keyringEntry)
    , m_nextKeyring(keyringEntry.nextKey())
{
    m_channel.setMethodCallHandler(
        [this](const MethodCall &call, MethodResult result) { enqueue(call, std::move(result)); });
}

SnapshotVaultHandler::~SnapshotVaultHandler()
{
    // The registered lambda captures this, so it has to be taken off the channel before the
    // members it uses are destroyed.
    m_channel.setMethodCallHandler(nullptr);
}

QString SnapshotVaultHandler::pathOf(const char16_t *name) const
{
    return QDir(m_folder).filePath(QString::fromUtf16(name));
}

void SnapshotVaultHandler::enqueue(const MethodCall &call, MethodResult result)
{
    m_calls.push_back(PendingCall{call, std::move(result)});
    processNext();
}

// Starts waiting calls in arrival order until one has to wait for the keyring or a worker. While
// m_busy is set no other call begins, so two calls can't both read the store file and then
// overwrite each other's change.
void SnapshotVaultHandler::processNext()
{
    // Answers that arrive inside this loop only mark the call done; the loop takes the next one.
    if (m_draining) {
        return;
    }
    m_draining = true;
    while (!m_busy && !m_calls.empty()) {
        PendingCall pending = std::move(m_calls.front());
        m_calls.pop_front();
        // Has to be set before begin runs. If a callback answers while begin is still on the
        // stack, done clears the flag, begin returns false and the loop goes on; setting it
        // afterwards would leave the queue stuck.
        m_busy = true;
        if (begin(pending)) {
            m_busy = false;
        }
    }
    m_draining = false;
}

// Ends a call for which begin returned false, and must run exactly once after that call is
// answered. Without it no later call would start; a second run could clear m_busy while the next
// call is still in progress.
void SnapshotVaultHandler::done()
{
    m_busy = false;
    processNext();
}

// The folder is created first because the lock file lives in it. A failure is not remembered:
// m_lock stays null and the next call tries again, while a lock once taken is kept in m_lock for
// the handler's lifetime.
bool SnapshotVaultHandler::holdLock()
{
    if (m_lock) {
        return true;
    }
    if (!vault_files::ensureFolder(m_folder)) {
        return false;
    }
    m_lock = VaultLock::acquire(pathOf(lockFileName));
    return m_lock != nullptr;
}

// Returns true when the call has been answered and false when a later callback will answer it and
// then call done. The order matters: the lock is taken before any file is read, and the cheap
// refusals come before the lock.
bool SnapshotVaultHandler::begin(PendingCall &pending)
{
    const MethodCall &call = pending.call;
    const bool isWrite = call.method == vault::method::write;
    const bool isRotation = call.method == vault::method::rotateKey;
    if (call.method == vault::method::unlockWithPassphrase) {
        return unlock(pending);
    }
    if (call.method == vault::method::protectWithPassphrase) {
        return protect(pending);
    }
    if (!isWrite && !isRotation && call.method != vault::method::read) {
        pending.result.notImplemented();
        return true;
    }
    const std::optional<QString> id =
        isRotation ? std::optional<QString>(QString()) : snapshot_vault::requestedRecordId(call.arguments);
    if (!id) {
        refuseRecordId(pending.result);
        return true;
    }
    if (!holdLock()) {
        refuseLock(pending.result);
        return true;
    }
    const EncodableMap *arguments = call.arguments.getIf<EncodableMap>();
    auto work = std::make_shared<Work>(Work{pending.result, isWrite, *id,
                                            arguments == nullptr ? EncodableMap() : *arguments, std::nullopt,
                                            std::nullopt, isRotation});
    if (isWrite) {
        const EncodableValue *removed = work->arguments.find(vault::key::removeProfile);
        // What a removed profile held must not open from any earlier copy of the file either.
        work->rotate = removed != nullptr && !removed->isNull();
    }
    vault_files::ReadOutcome file =
        vault_files::readWhole(pathOf(storeFileName), SealedStoreFile::maxFileBytes);
    if (std::holds_alternative<vault_files::Unreadable>(file)) {
        refuseUnavailable(work->result, StoreProblem::damaged, "the store file cannot be read");
        return true;
    }
    if (auto *sealed = std::get_if<QByteArray>(&file)) {
        work->sealed = std::move(*sealed);
    } else if (!isWrite) {
        // Nothing stored yet: every record is absent. The keyring is still asked, so that a user
        // without one learns it at the first read and not at the first save.
        if (m_key) {
            work->result.success();
            return true;
        }
    } else {
        // The first record is applied to an empty store before any key is looked up or made, so an
        // invalid first write is refused without leaving a new key in the keyring.
        VaultStore fresh;
        if (!snapshot_vault::applyWrite(fresh, work->id, work->arguments)) {
            refuseUnavailable(work->result, StoreProblem::other, "the first record is not valid");
            return true;
        }
        work->fresh = std::move(fresh);
    }
    // Once a key is known, from the keyring or a passphrase, later calls of this run skip both
    // lookups and are answered from here.
    if (m_key) {
        return finish(work, *m_key);
    }
    const vault_files::ReadOutcome wrapped =
        vault_files::readWhole(pathOf(passphraseFileName), PassphraseKeyFile::fileSize);
    if (!std::holds_alternative<vault_files::Missing>(wrapped)) {
        // The key is behind a passphrase: nothing is read or written until this run is given it.
        const QByteArray *keyFile = std::get_if<QByteArray>(&wrapped);
        refuseUnavailable(work->result,
                          keyFile != nullptr && PassphraseKeyFile::wellFormed(*keyFile)
                              ? StoreProblem::passphraseNeeded
                              : StoreProblem::damaged,
                          "the key is protected by a passphrase not given yet, or its file is damaged");
        return true;
    }
    withKey(std::move(work));
    return false;
}

// The reason is inferred from the folder afterwards: if it is a writable directory, the lock is
// taken to be held by another copy; if it is missing, not a directory or read-only, the folder
// itself is named.
void SnapshotVaultHandler::refuseLock(const MethodResult &result) const
{
    refuseUnavailable(result,
                      QFileInfo(m_folder).isDir() && QFileInfo(m_folder).isWritable()
                          ? StoreProblem::inUse
                          : StoreProblem::folderUnwritable,
                      "the store's lock cannot be taken");
}

// Checks everything that needs no key derivation first, so that a missing or damaged key file is
// refused at once, then derives on a worker and compares the key with the store before adopting
// it.
bool SnapshotVaultHandler::unlock(PendingCall &pending)
{
    std::optional<WipedBytes> passphrase = passphraseOf(pending.call.arguments);
    if (!passphrase) {
        refuseWrongPassphrase(pending.result);
        return true;
    }
    if (!holdLock()) {
        refuseLock(pending.result);
        return true;
    }
    vault_files::ReadOutcome wrapped =
        vault_files::readWhole(pathOf(passphraseFileName), PassphraseKeyFile::fileSize);
    vault_files::ReadOutcome store =
        vault_files::readWhole(pathOf(storeFileName), SealedStoreFile::maxFileBytes);
    if (std::holds_alternative<vault_files::Missing>(wrapped)) {
        refuseUnavailable(pending.result, StoreProblem::other, "no key is protected by a passphrase");
        return true;
    }
    const QByteArray *keyFile = std::get_if<QByteArray>(&wrapped);
    if (keyFile == nullptr || !PassphraseKeyFile::wellFormed(*keyFile) ||
        std::holds_alternative<vault_files::Unreadable>(store)) {
        refuseUnavailable(pending.result, StoreProblem::damaged, "the key file or the store cannot be read");
        return true;
    }
    // Shared between the worker and the continuation without a mutex: the worker is the one that
    // touches it while it runs, and the continuation starts after the worker has finished.
    struct Unlocking
    {
        WipedBytes passphrase;
        QByteArray wrapped;
        std::optional<QByteArray> next;
        std::optional<QByteArray> sealed;
        std::optional<PassphraseKeyFile::WrappingKey> wrapping;
        std::optional<VaultKey> key;
        bool adoptedNext = false;
    };
    auto unlocking = std::make_shared<Unlocking>();
    unlocking->passphrase = std::move(*passphrase);
    unlocking->wrapped = std::get<QByteArray>(std::move(wrapped));
    if (auto *sealed = std::get_if<QByteArray>(&store)) {
        unlocking->sealed = std::move(*sealed);
    }
    // A waiting key file that is missing or unreadable is simply left out; it matters only if the
    // current key turns out not to open the store.
    vault_files::ReadOutcome next =
        vault_files::readWhole(pathOf(nextPassphraseFileName), PassphraseKeyFile::fileSize);
    if (auto *waiting = std::get_if<QByteArray>(&next)) {
        unlocking->next = std::move(*waiting);
    }
    // Copied because the pending call no longer exists when the continuation answers.
    MethodResult result = pending.result;
    runOffThread(
        this,
        [unlocking]() {
            Unlocking &u = *unlocking;
            // The derivation runs once and its result serves both files, since rotation wraps the
            // next key under the same wrapping key. The passphrase is dropped right after it,
            // whether or not it succeeded.
            u.wrapping = PassphraseKeyFile::deriveFor(u.wrapped, u.passphrase);
            u.passphrase = WipedBytes();
            if (!u.wrapping) {
                return;
            }
            u.key = PassphraseKeyFile::unwrap(u.wrapped, *u.wrapping);
            if (u.key && u.next && !opensWith(u.sealed, u.key)) {
                // Perhaps sealed under a new key that did not replace the old one before Parlima stopped.
                std::optional<VaultKey> next = PassphraseKeyFile::unwrap(*u.next, *u.wrapping);
                if (opensWith(u.sealed, next)) {
                    u.key = std::move(next);
                    u.adoptedNext = true;
                }
            }
        },
        [this, unlocking, result]() {
            Unlocking &u = *unlocking;
            // The key file was already found well formed, so a key that can't be unwrapped is
            // reported as a wrong passphrase. A key that unwraps but does not open the store means
            // the passphrase fitted and the store is at fault.
            if (!u.wrapping || !u.key) {
                refuseWrongPassphrase(result);
            } else if (!opensWith(u.sealed, u.key)) {
                refuseUnavailable(result, StoreProblem::damaged, "the store does not open with its key");
            } else {
                if (u.adoptedNext) {
                    qCDebug(lcHostVault)
                        << "the store was sealed under the waiting key; it becomes the vault key";
                    // The waiting file is removed only after its content has become the main key
                    // file. If the replacement fails it stays, and this run still goes on with the
                    // adopted key.
                    if (vault_files::replaceAtomically(pathOf(passphraseFileName),
                                                       pathOf(passphrasePendingFileName), *u.next)) {
                        QFile::remove(pathOf(nextPassphraseFileName));
                    }
                }
                // Both are set together: a present m_wrapping is what makes finish rotate through
                // the key files and not through the keyring.
                m_key = std::move(u.key);
                m_wrapping = std::move(u.wrapping);
                result.success();
            }
            done();
        });
    return false;
}

bool SnapshotVaultHandler::protect(PendingCall &pending)
{
    std::optional<WipedBytes> passphrase = passphraseOf(pending.call.arguments);
    if (!passphrase) {
        refuseWrongPassphrase(pending.result);
        return true;
    }
    if (!holdLock()) {
        refuseLock(pending.result);
        return true;
    }
    // Only a store that does not exist yet can start under a passphrase: one sealed under the
    // keyring's key would never open again.
    if (m_key || QFileInfo::exists(pathOf(storeFileName)) || QFileInfo::exists(pathOf(passphraseFileName))) {
        refuseUnavailable(pending.result, StoreProblem::passphraseRefused,
                          "a store or a protected key exists already");
        return true;
    }
    struct Protecting
    {
        WipedBytes passphrase;
        std::optional<PassphraseKeyFile::WrappingKey> wrapping;
        std::optional<VaultKey> key;
        QByteArray wrapped;
    };
    auto protecting = std::make_shared<Protecting>();
    protecting->passphrase = std::move(*passphrase);
    MethodResult result = pending.result;
    runOffThread(
        this,
        [protecting]() {
            Protecting &p = *protecting;
            p.wrapping = PassphraseKeyFile::deriveNew(p.passphrase);
            p.passphrase = WipedBytes();
            p.key = VaultKey::generate();
            // When either step fails the wrapped form stays empty, and the continuation uses that
            // as its single sign of failure.
            if (p.wrapping && p.key) {
                p.wrapped = PassphraseKeyFile::wrap(*p.key, *p.wrapping);
            }
        },
        [this, protecting, result]() {
            Protecting &p = *protecting;
            if (p.wrapped.isEmpty()) {
                refuseUnavailable(result, StoreProblem::other, "no key could be made for the passphrase");
            } else if (!vault_files::replaceAtomically(pathOf(passphraseFileName),
                                                       pathOf(passphrasePendingFileName), p.wrapped)) {
                refuseUnavailable(result, StoreProblem::writeFailed, "the key file could not be written");
            } else {
                // The key is adopted only after its wrapped form is on disk. Otherwise a write
                // could seal the store under a key that is lost when the process ends.
                m_key = std::move(p.key);
                m_wrapping = std::move(p.wrapping);
                result.success();
            }
            done();
        });
    return false;
}

// Sorts out the keyring's answer. With the entry missing, a read or rotation without a store
// succeeds with nothing, a first write makes a key, and a call on an existing store is refused as
// keyMissing. Every path ends in done, either here, in adoptNextKey or after what finish starts.
void SnapshotVaultHandler::withKey(std::shared_ptr<Work> work)
{
    m_keyring.read([this, work](KeyringVaultKey::Lookup lookup) {
        if (lookup.status == KeyringVaultKey::Status::found) {
            if (work->sealed && !SealedStoreFile::open(*work->sealed, *lookup.key)) {
                // Perhaps sealed under a new key that did not reach the entry before Parlima stopped.
                adoptNextKey(work, std::make_shared<std::optional<VaultKey>>(std::move(lookup.key)));
                return;
            }
            m_key = std::move(lookup.key);
            if (finish(work, *m_key)) {
                done();
            }
            return;
        }
        // This also covers "rotateKey" before anything is stored: there is no file to seal again,
        // so no key is made for it.
        if (lookup.status == KeyringVaultKey::Status::missing && !work->sealed && !work->isWrite) {
            work->result.success();
            done();
            return;
        }
        // A key is made only for the very first store; a store without its key stays unreadable.
        if (lookup.status == KeyringVaultKey::Status::unavailable || work->sealed) {
            refuseUnavailable(work->result,
                              lookup.status == KeyringVaultKey::Status::missing ? StoreProblem::keyMissing
                                                                                : problemOf(lookup),
                              "the keyring cannot be reached, or a store exists without its key");
            done();
            return;
        }
        auto key = std::make_shared<std::optional<VaultKey>>(VaultKey::generate());
        if (!*key) {
            refuseUnavailable(work->result, StoreProblem::other, "no new key could be made");
            done();
            return;
        }
        // m_key is set only when the keyring has confirmed the new key; sealing the first store
        // earlier could leave a file whose key was never kept.
        m_keyring.store(**key, [this, work, key](bool stored) {
            if (!stored) {
                refuseUnavailable(work->result, StoreProblem::keyringUnavailable,
                                  "the keyring refused the new key");
                done();
                return;
            }
            m_key = std::move(*key);
            if (finish(work, *m_key)) {
                done();
            }
        });
    });
}

void SnapshotVaultHandler::adoptNextKey(std::shared_ptr<Work> work,
                                        std::shared_ptr<std::optional<VaultKey>> entryKey)
{
    m_nextKeyring.read([this, work, entryKey](KeyringVaultKey::Lookup next) {
        // Finishes the original call with whichever key was chosen, and is run after the keyring
        // has been brought up to date as far as it allows.
        const auto answer = [this, work]() {
            if (finish(work, *m_key)) {
                done();
            }
        };
        if (next.status != KeyringVaultKey::Status::found ||
            !SealedStoreFile::open(*work->sealed, *next.key)) {
            // The store does not open with either key; finishing refuses the call.
            m_key = std::move(*entryKey);
            answer();
            return;
        }
        qCDebug(lcHostVault) << "the store was sealed under the waiting key; it becomes the vault key";
        m_key = std::move(next.key);
        // The waiting entry is removed only once the main entry holds the same key. If storing
        // fails, the entry stays and the call still goes on, because m_key already opens the
        // store.
        m_keyring.store(*m_key, [this, answer](bool stored) {
            if (!stored) {
                answer();
                return;
            }
            m_nextKeyring.remove([answer](bool) { answer(); });
        });
    });
}

// The last step shared by all calls on the store: open, read or change, check the size, seal,
// replace. The file is untouched until every check has passed, so a refusal before sealing leaves
// the stored records as they were.
bool SnapshotVaultHandler::finish(const std::shared_ptr<Work> &work, const VaultKey &key)
{
    VaultStore store;
    if (!work->sealed && !work->isWrite) {
        work->result.success();
        return true;
    }
    if (work->sealed) {
        std::optional<WipedBytes> plain = SealedStoreFile::open(*work->sealed, key);
        std::optional<VaultStore> opened = plain ? VaultStore::fromPlainForm(*plain) : std::nullopt;
        if (!opened) {
            refuseUnavailable(work->result, StoreProblem::damaged, "the store does not open with its key");
            return true;
        }
        store = std::move(*opened);
        // A read ends here with the record as text, or with an empty value when the id is not in
        // the store. "rotateKey" passes on with the records unchanged, having proved that they
        // open and decode.
        if (!work->isWrite && !work->rotate) {
            const QByteArray *value = store.find(work->id.toUtf8());
            work->result.success(value == nullptr ? EncodableValue()
                                                  : EncodableValue(QString::fromUtf8(*value)));
            return true;
        }
        if (work->isWrite && !snapshot_vault::applyWrite(store, work->id, work->arguments)) {
            refuseUnavailable(work->result, StoreProblem::other, "the record is not valid");
            return true;
        }
    } else {
        // Reached only by a write without a store file, for which begin has already filled in the
        // fresh store.
        store = std::move(*work->fresh);
    }
    const std::optional<WipedBytes> plain = store.plainForm();
    if (!plain) {
        refuseUnavailable(work->result, StoreProblem::other, "the store would be too large");
        return true;
    }
    if (work->rotate) {
        return m_wrapping ? sealUnderNewWrappedKey(work, *plain) : sealUnderNewKey(work, *plain);
    }
    if (!vault_files::replaceAtomically(pathOf(storeFileName), pathOf(pendingFileName),
                                        SealedStoreFile::seal(*plain, key))) {
        refuseUnavailable(work->result, StoreProblem::writeFailed, "the store could not be replaced");
        return true;
    }
    work->result.success();
    return true;
}

// Rotation through the keyring. Suppose the entry holds K1 and the file is sealed under it: K2
// goes to the waiting entry, the file is sealed under K2, the main entry becomes K2, and the
// waiting entry is removed. After a stop between the second and third steps, K1 does not open the
// file and adoptNextKey finds K2.
bool SnapshotVaultHandler::sealUnderNewKey(const std::shared_ptr<Work> &work, const WipedBytes &plain)
{
    auto key = std::make_shared<std::optional<VaultKey>>(VaultKey::generate());
    if (!*key) {
        refuseUnavailable(work->result, StoreProblem::other, "no new key could be made");
        return true;
    }
    // The new key waits in an entry of its own until the file is sealed under it, and only then
    // replaces the old one: a stop at any moment leaves a store that opens with one of the two.
    const QByteArray sealed = SealedStoreFile::seal(plain, **key);
    // The callback captures the sealed bytes and not the plain form, which belongs to finish and
    // is gone when the keyring answers later.
    m_nextKeyring.store(**key, [this, work, key, sealed](bool stored) {
        if (!stored) {
            refuseUnavailable(work->result, StoreProblem::keyringUnavailable,
                              "the keyring refused the new key");
            done();
            return;
        }
        // On failure m_key is left alone, so later calls keep using the key that the file is still
        // sealed under.
        if (!vault_files::replaceAtomically(pathOf(storeFileName), pathOf(pendingFileName), sealed)) {
            refuseUnavailable(work->result, StoreProblem::writeFailed, "the store could not be replaced");
            done();
            return;
        }
        // Switched as soon as the file is replaced, before the main entry is, because the next
        // call reads the new file and needs its key.
        m_key = std::move(*key);
        m_keyring.store(*m_key, [this, work](bool replaced) {
            if (!replaced) {
                // The store opens with the waiting key, which the next start makes the vault key.
                qCDebug(lcHostVault) << "the new key could not replace the old one yet";
                work->result.success();
                done();
                return;
            }
            // The outcome of the removal is ignored: the waiting entry is consulted only when the
            // main entry's key does not open the store.
            m_nextKeyring.remove([this, work](bool) {
                work->result.success();
                done();
            });
        });
    });
    return false;
}

} // namespace parlima

namespace parlima {

// Rotation for a passphrase store. It needs m_wrapping, which finish checks, and so never asks for
// the passphrase again. All its steps are file operations, so it returns true with the call
// answered on each path and nobody has to call done for it.
bool SnapshotVaultHandler::sealUnderNewWrappedKey(const std::shared_ptr<Work> &work, const WipedBytes &plain)
{
    std::optional<VaultKey> key = VaultKey::generate();
    if (!key) {
        refuseUnavailable(work->result, StoreProblem::other, "no new key could be made");
        return true;
    }
    // As with the keyring: the new key waits in a file of its own until the store is sealed under
    // it, and only then replaces the old one, so that a stop at any moment leaves a store that opens.
    const QByteArray wrapped = PassphraseKeyFile::wrap(*key, *m_wrapping);
    if (!vault_files::replaceAtomically(pathOf(nextPassphraseFileName), pathOf(nextPassphrasePendingFileName),
                                        wrapped)) {
        refuseUnavailable(work->result, StoreProblem::writeFailed, "the new key could not be written");
        return true;
    }
    if (!vault_files::replaceAtomically(pathOf(storeFileName), pathOf(pendingFileName),
                                        SealedStoreFile::seal(plain, *key))) {
        QFile::remove(pathOf(nextPassphraseFileName));
        refuseUnavailable(work->result, StoreProblem::writeFailed, "the store could not be replaced");
        return true;
    }
    m_key = std::move(key);
    // With K1 in the main key file, the store sealed under K2 and K2 in the waiting file, a stop
    // here is recoverable: unlock unwraps K1, sees that it does not open the store, and takes K2.
    // The waiting file may therefore go only after this replacement succeeds.
    if (vault_files::replaceAtomically(pathOf(passphraseFileName), pathOf(passphrasePendingFileName),
                                       wrapped)) {
        QFile::remove(pathOf(nextPassphraseFileName));
    } else {
        // The store opens with the waiting key, which the next unlock makes the vault key.
        qCDebug(lcHostVault) << "the new key could not replace the old one yet";
    }
    // The call succeeds even if the main key file could not be replaced, because the store itself,
    // with any change the call made, is already on disk.
    work->result.success();
    return true;
}

} // namespace parlima
