// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>

#include <optional>
#include <set>

namespace parlima {

/** The groups of profile data a portable copy may carry, in the order a copy lists them. */
enum class ProfileCopySection {
    preferences,
    vocabulary,
    boards,
    saved,
    /** The access settings: how the person chooses (switches, scanning, dwell) and their timing. */
    access,
    activity, /**< the activity record; offered unticked, carried only when the person ticks it */
};

/** A set of groups; iterating it yields the groups in their listed order. */
using ProfileCopySections = std::set<ProfileCopySection>;

/**
 * The groups offered on export, in order. The activity record is not among them: it goes only when
 * the person ticks it.
 */
[[nodiscard]] const ProfileCopySections &allProfileCopySections();

/**
 * The groups of a copy that does not list its groups: the four every copy has carried (a copy that
 * carries the access settings always lists them).
 */
[[nodiscard]] const ProfileCopySections &unlistedProfileCopySections();

/** The word a copy uses for @p section ("preferences", "vocabulary", "boards", "saved", "access", "activity"). */
[[nodiscard]] QString profileCopySectionName(ProfileCopySection section);

/** The group named @p name, or none for a word that names no group. */
[[nodiscard]] std::optional<ProfileCopySection> profileCopySectionNamed(const QString &name);

} // namespace parlima
