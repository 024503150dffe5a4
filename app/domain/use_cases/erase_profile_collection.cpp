// SPDX-License-Identifier: GPL-3.0-or-later
#include "erase_profile_collection.h"

namespace parlima {

// Copies of a library with one collection emptied, and the tests that recognise the emptied state.
// An erasure counts as done by the test, so each transform must produce what its test accepts.
ProfileLibrary withoutSavedItems(const ProfileLibrary &library)
{
    return library.copyWith({.favorites = QList<FavoritePictogram>(), .phrases = QList<SavedPhrase>()});
}

bool hasNoSavedItems(const ProfileLibrary &library)
{
    return library.favorites().isEmpty() && library.phrases().isEmpty();
}

ProfileLibrary withoutHistory(const ProfileLibrary &library)
{
    return library.copyWith({.historyEnabled = false, .recent = QList<RecentPhrase>()});
}

bool hasNoHistory(const ProfileLibrary &library)
{
    // An empty list is not enough while recording is still on.
    return library.recent().isEmpty() && !library.historyEnabled();
}

bool hasNoBoards(const PersonalBoards &boards)
{
    return boards.boards().isEmpty();
}

} // namespace parlima
