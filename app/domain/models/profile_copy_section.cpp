// SPDX-License-Identifier: GPL-3.0-or-later
#include "profile_copy_section.h"

using namespace Qt::Literals::StringLiterals;

namespace parlima {

// Supplies two fixed sets of copy groups and translates between a group and its word. Reading a
// word compares it with the output of the function that writes it, so the spelling is kept in one
// place. Both sets are built on first use and returned by reference to shared, constant objects.
const ProfileCopySections &allProfileCopySections()
{
    static const ProfileCopySections all{ProfileCopySection::preferences, ProfileCopySection::vocabulary,
                                         ProfileCopySection::boards, ProfileCopySection::saved,
                                         ProfileCopySection::access};
    return all;
}

const ProfileCopySections &unlistedProfileCopySections()
{
    static const ProfileCopySections unlisted{ProfileCopySection::preferences, ProfileCopySection::vocabulary,
                                              ProfileCopySection::boards, ProfileCopySection::saved};
    return unlisted;
}

QString profileCopySectionName(ProfileCopySection section)
{
    switch (section) {
    case ProfileCopySection::preferences:
        return u"preferences"_s;
    case ProfileCopySection::vocabulary:
        return u"vocabulary"_s;
    case ProfileCopySection::boards:
        return u"boards"_s;
    case ProfileCopySection::saved:
        return u"saved"_s;
    case ProfileCopySection::access:
        return u"access"_s;
    case ProfileCopySection::activity:
        return u"activity"_s;
    }
    return QString();
}

std::optional<ProfileCopySection> profileCopySectionNamed(const QString &name)
{
    for (const ProfileCopySection section : allProfileCopySections()) {
        // The match is exact, case included: "boards" gives a group, "Boards" gives none.
        if (profileCopySectionName(section) == name) {
            return section;
        }
    }
    // The activity record is absent from the set walked above, so without this separate test its
    // word would name no group.
    if (profileCopySectionName(ProfileCopySection::activity) == name) {
        return ProfileCopySection::activity;
    }
    return std::nullopt;
}

} // namespace parlima
