// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QCoro/QCoroTask>
#include <QString>

#include <optional>

namespace parlima {

/**
 * @brief Where the caregiver's edit PIN is kept, as its salted hash (never the digits): one for the
 * computer's user, whichever profile is open, so that another profile cannot unlock the editing of
 * this one.
 *
 * Each operation fails with a StateError when the store cannot be reached; read() then fails only
 * when a PIN may be set, so a store that never worked never locks a caregiver out.
 */
class EditPinRepository
{
public:
    virtual ~EditPinRepository() = default;

    /** The stored hash, or nothing when no PIN is set. */
    [[nodiscard]] virtual QCoro::Task<std::optional<QString>> read() const = 0;
    [[nodiscard]] virtual QCoro::Task<> write(QString hash) const = 0;
    /** Removes the PIN; removing when none is set succeeds. */
    [[nodiscard]] virtual QCoro::Task<> remove() const = 0;
    /**
     * Whether a PIN may be set, known at once without reaching the store: false only when none can be,
     * so that read() need not be waited for.
     */
    [[nodiscard]] virtual bool mayBeSet() const { return true; }

protected:
    EditPinRepository() = default;
    EditPinRepository(const EditPinRepository &) = default;
    EditPinRepository &operator=(const EditPinRepository &) = default;
};

} // namespace parlima
