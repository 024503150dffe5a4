// SPDX-License-Identifier: GPL-3.0-or-later
#include "write_preferences_snapshot.h"

#include "app/core/errors/app_errors.h"
#include "app/core/localization/storage_strings.h"

using namespace Qt::Literals::StringLiterals;

namespace parlima {

void writePreferencesSnapshot(PreferencesStore &preferences, const QString &key, const QString &text)
{
    bool stored = false;
    try {
        // The store changes its memory before it writes the file, so both failure paths must
        // reload before throwing, or readers would go on seeing a value that was not saved.
        stored = preferences.setString(key, text);
    } catch (...) {
        preferences.reload();
        throw;
    }
    if (!stored) {
        preferences.reload();
        throw StateError(StorageStrings().preferencesSaveFailed());
    }
}

} // namespace parlima
