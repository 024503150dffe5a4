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
    activity, /**< the activity record; offered unticked, carried only when the person ticks it */
};

/** A set of groups; iterating it yields the groups in their listed order. */
using ProfileCopySections = std::set<ProfileCopySection>;

/**
 * The groups a copy carries unless told otherwise (an older copy without its list of groups carries
 * these), in order. The activity record is not among them: it goes only when the person ticks it.
 */
[[nodiscard]] const ProfileCopySections &allProfileCopySections();

/** The word a copy uses for @p section ("preferences", "vocabulary", "boards", "saved", "activity"). */
[[nodiscard]] QString profileCopySectionName(ProfileCopySection section);

/** The group named @p name, or none for a word that names no group. */
[[nodiscard]] std::optional<ProfileCopySection> profileCopySectionNamed(const QString &name);

} // namespace parlima
