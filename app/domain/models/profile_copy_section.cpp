// SPDX-License-Identifier: GPL-3.0-or-later
#include "profile_copy_section.h"

using namespace Qt::Literals::StringLiterals;

namespace parlima {

// Lists the groups of a portable copy and converts between a group and its word. The switch is the
// only place the words are written; the reverse lookup walks the full set and compares names, so a
// new group needs both a set entry and a case.
const ProfileCopySections &allProfileCopySections()
{
    static const ProfileCopySections all{ProfileCopySection::preferences, ProfileCopySection::vocabulary,
                                         ProfileCopySection::boards, ProfileCopySection::saved};
    return all;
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
    }
    return QString();
}

std::optional<ProfileCopySection> profileCopySectionNamed(const QString &name)
{
    for (const ProfileCopySection section : allProfileCopySections()) {
        // The match is exact and case-sensitive: "boards" finds its group, "Boards" yields none.
        if (profileCopySectionName(section) == name) {
            return section;
        }
    }
    return std::nullopt;
}

} // namespace parlima
