// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLoggingCategory>

// The host's diagnostic categories. Their debug output is off unless enabled, for example with
// QT_LOGGING_RULES="parlima.*=true" for a bug report. They name what failed and where, never
// message text, profile data, file contents or keys.

/** Start-up and shutdown: the data folder, the one running instance per session. */
Q_DECLARE_LOGGING_CATEGORY(lcHost)
/** The encrypted profile store: files, lock, keyring. */
Q_DECLARE_LOGGING_CATEGORY(lcHostVault)
/** File dialogs, backups, pictures and card audio. */
Q_DECLARE_LOGGING_CATEGORY(lcHostDocuments)
