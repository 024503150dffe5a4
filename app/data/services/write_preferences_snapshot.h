// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/data/services/preferences_store.h"

#include <QString>

namespace parlima {

/**
 * Stores @p text under @p key. When the store reports failure: StateError "No se pudieron guardar
 * las preferencias.". On any failure the store is reloaded from disk first, so that its in-memory
 * copy no longer shows the unsaved value.
 */
void writePreferencesSnapshot(PreferencesStore &preferences, const QString &key, const QString &text);

} // namespace parlima
