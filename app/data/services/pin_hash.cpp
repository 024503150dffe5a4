// SPDX-License-Identifier: GPL-3.0-or-later
#include "pin_hash.h"

#include "app/core/errors/app_errors.h"
#include "app/core/localization/storage_strings.h"

#include <QByteArray>

#include <sodium.h>

#include <array>

using namespace Qt::Literals::StringLiterals;

namespace parlima::pin_hash {

namespace {

/** The PIN's bytes, wiped when they go. */
class PinBytes
{
public:
    explicit PinBytes(const QString &pin)
        : m_bytes(pin.toUtf8())
    {
    }
    // Overwrites the UTF-8 copy before the QByteArray frees it, also when hashing throws, because
    // the destructor runs as the stack unwinds.
    ~PinBytes() { sodium_memzero(m_bytes.data(), static_cast<size_t>(m_bytes.size())); }
    // Not copyable, so the buffer isn't shared between two objects: a shared QByteArray would
    // detach in data(), and the wipe would hit a fresh copy instead.
    PinBytes(const PinBytes &) = delete;
    PinBytes &operator=(const PinBytes &) = delete;

    [[nodiscard]] const char *data() const { return m_bytes.constData(); }
    [[nodiscard]] unsigned long long size() const { return static_cast<unsigned long long>(m_bytes.size()); }

private:
    QByteArray m_bytes;
};

void initializeSodium()
{
    // Returns 1 when the library is already initialised, so hash() and matches() can both call
    // this each time; only a negative result is a failure.
    if (sodium_init() < 0) {
        throw StateError(StorageStrings().pinProtectionFailed());
    }
}

} // namespace

bool isWellFormed(const QString &pin)
{
    if (pin.size() < shortestPin || pin.size() > longestPin) {
        return false;
    }
    for (const QChar character : pin) {
        // Compares with the ASCII range because QChar::isDigit() would also accept the digits of
        // other scripts.
        if (character < u'0' || character > u'9') {
            return false;
        }
    }
    return true;
}

QString hash(const QString &pin)
{
    initializeSodium();
    const PinBytes bytes(pin);
    // Receives a null-terminated ASCII string that carries its own salt and limits, so matches()
    // needs nothing but that string and the PIN.
    std::array<char, crypto_pwhash_STRBYTES> out{};
    if (crypto_pwhash_str(out.data(), bytes.data(), bytes.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0) {
        throw StateError(StorageStrings().pinSaveFailed());
    }
    return QString::fromLatin1(out.data());
}

bool matches(const QString &hash, const QString &pin)
{
    initializeSodium();
    const QByteArray stored = hash.toLatin1();
    // A libsodium hash fits in crypto_pwhash_STRBYTES with its terminator, so empty or longer text
    // is turned down before the slow verification.
    if (stored.isEmpty() || stored.size() >= static_cast<qsizetype>(crypto_pwhash_STRBYTES)) {
        return false;
    }
    const PinBytes bytes(pin);
    return crypto_pwhash_str_verify(stored.constData(), bytes.data(), bytes.size()) == 0;
}

} // namespace parlima::pin_hash
